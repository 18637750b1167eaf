/*
 * Keeps the table of one-line hints and hands each out once per record. TakeFirstTimeHint looks
 * the id up through FindFirstTimeHint, then uses the record's shownHints as its memory of what has
 * been given. The table is constant for the whole run, so the pointers and views returned stay
 * valid.
 */
#include "game/data/FirstTimeHints.h"

#include <algorithm>
#include <array>

#include "game/data/RoadObjectIds.h"

namespace game {

namespace {
// Short enough for one line on the narrowest screen.
constexpr std::array kHints{
    FirstTimeHint{RoadObjectId::kGiftBox, "Gift box! Run into it for a surprise"},
    FirstTimeHint{RoadObjectId::kCoin, "Coins! Grab them on the way"},
    FirstTimeHint{RoadObjectId::kSwitch, "Stop on a switch: its cover hides you"},
    FirstTimeHint{RoadObjectId::kAutoCover, "This cover drops by itself as you reach it"},
    FirstTimeHint{RoadObjectId::kMover, "Touch the car and it drives off"},
    FirstTimeHint{RoadObjectId::kBird, "Birds fly off when a look hits them"},
    FirstTimeHint{RoadObjectId::kSlip, "Slippery! Standing on it slides you back"},
    FirstTimeHint{RoadObjectId::kStrip, "A sliding strip moves you, running or standing"},
    FirstTimeHint{RoadObjectId::kSlowZone, "Sticky! It slows you down"},
    FirstTimeHint{RoadObjectId::kFastZone, "Fast zone: it speeds you up"},
    FirstTimeHint{RoadObjectId::kScreenCover, "Something hides the view: trust the sounds"},
    FirstTimeHint{RoadObjectId::kSpeedZone, "Speed zone: it rushes you ahead"},
    FirstTimeHint{RoadObjectId::kScreenCoverToEnd, "Something hides the view: trust the sounds"},
    FirstTimeHint{kSweepHintId, "It sweeps! Move while it looks the other way"},
};
}  // namespace

std::span<const FirstTimeHint> FirstTimeHints() { return kHints; }

// Linear search by id; the pointer leads into the static table, so callers neither own nor free
// it.
const FirstTimeHint* FindFirstTimeHint(int32_t id) {
  auto it = std::find_if(kHints.begin(), kHints.end(), [id](const FirstTimeHint& h) { return h.id == id; });
  return it == kHints.end() ? nullptr : &*it;
}

// An id without a hint returns before the record is touched, so shownHints gathers just ids that
// have a text.
const FirstTimeHint* TakeFirstTimeHint(PlayerData& record, int32_t id) {
  const FirstTimeHint* hint = FindFirstTimeHint(id);
  if (!hint) return nullptr;
  auto& shown = record.shownHints;
  if (std::find(shown.begin(), shown.end(), id) != shown.end()) return nullptr;
  // Noted before the caller gets the hint, so a second call with the same id yields null and the
  // list holds no id twice.
  shown.push_back(id);
  return hint;
}

}  // namespace game
