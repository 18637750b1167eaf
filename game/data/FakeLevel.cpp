#include "game/data/FakeLevel.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

// The draw replays levels from index 10 up to, not including, the table size - 5.
constexpr int32_t kFakeLevelFirst = 10;
constexpr int32_t kFakeLevelTailExcluded = 5;

}  // namespace

void DrawFakeLevel(PlayerData& record, int32_t levelCount) {
  int32_t first = kFakeLevelFirst;
  int32_t end = levelCount - kFakeLevelTailExcluded;
  if (end - first < 2) {
    engine::Log::Warningf(
        "the level table holds {} levels, too few to draw a replayed level from {} to {}; "
        "drawing from the whole table",
        levelCount, kFakeLevelFirst, levelCount - kFakeLevelTailExcluded - 1);
    first = 0;
    end = levelCount;
  }
  if (end <= first) {
    engine::Log::Error("no level to replay: the level table is empty");
    return;
  }
  int32_t previous = record.fakeLevel;
  bool previousIsCandidate = previous >= first && previous < end;
  if (previousIsCandidate && end - first == 1) return;  // the only level there is
  // One draw among the candidates other than the previous one: the same odds as drawing again
  // until it differs, without the loop.
  int32_t draw = engine::Random::Range(first, previousIsCandidate ? end - 1 : end);
  if (previousIsCandidate && draw >= previous) ++draw;
  record.fakeLevel = draw;
}

}  // namespace game
