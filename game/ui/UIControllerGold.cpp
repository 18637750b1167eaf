// The gold effects of UIController: the coin burst and flight, and the counting of the counter.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/objects/SmartPool.h"
#include "game/platform/Vibration.h"
#include "game/ui/UIController.h"

namespace game {
namespace {

/// Each coin bursts to a whole-number offset in [-50, 50) canvas units on both axes.
constexpr int kScatterRange = 50;
constexpr float kScatterSeconds = 0.5f;
/// Flight times spread this much either side of the asked duration.
constexpr float kFlightSpread = 0.5f;
constexpr int kLandingVibrateMs = 50;
/// The counter covers the difference twice per second of frames, so a count lasts half a second.
constexpr int64_t kCountRate = 2;
/// The step of a count started outside a frame (no frame time yet) assumes the target rate.
constexpr float kNominalFrameSeconds = 1.0f / 60.0f;
/// The count runs in millionths of a coin, the frame time in microseconds: whole numbers keep
/// every step of a count the same size, where a float counter near 2^24 stops moving.
constexpr int64_t kCountUnitsPerCoin = 1'000'000;
constexpr double kMicrosecondsPerSecond = 1e6;

/// Screen pixels per canvas unit at `t`: the scale of the canvas it is drawn in (1 outside one).
float PixelsPerCanvasUnit(const engine::Transform* t) {
  for (; t; t = t->parent())
    if (t->gameObject()->GetComponent<engine::Canvas>()) return t->lossyScale().x;
  return 1;
}

/// Where a UI element is now, its layout brought up to date first.
engine::Vec3 CurrentPosition(engine::Transform* t) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->Resolve();
  return t->position();
}

/// The counter text for `counter` (in count units), truncated, never beyond the target in the
/// direction counted.
void ShowCount(const engine::Ref<engine::Text>& txtGold, int64_t counter, int64_t target, bool rising) {
  const int64_t shown = rising ? std::min(counter, target) : std::max(counter, target);
  if (txtGold) txtGold->text = std::to_string(shown / kCountUnitsPerCoin);
}

engine::Routine CountGold(engine::Ref<engine::Text> txtGold, int32_t from, int32_t to, std::function<void()> callback) {
  const bool rising = from < to;
  const float frame = engine::Time::deltaTime > 0 ? engine::Time::deltaTime : kNominalFrameSeconds;
  const int64_t frameMicroseconds = std::max<int64_t>(1, std::llround(frame * kMicrosecondsPerSecond));
  const int64_t step = std::abs(int64_t{to} - int64_t{from}) * kCountRate * frameMicroseconds;
  const int64_t target = int64_t{to} * kCountUnitsPerCoin;
  int64_t counter = int64_t{from} * kCountUnitsPerCoin;
  while (rising ? counter < target : counter > target) {
    counter += rising ? step : -step;
    ShowCount(txtGold, counter, target, rising);
    co_await engine::Wait::NextFrame();
  }
  if (txtGold) txtGold->text = std::to_string(to);
  if (callback) callback();
}

}  // namespace

void UIController::SpawnGold(engine::Transform* startPos, engine::Transform* des, float duration, int count,
                             std::function<void()> callback) {
  if (!startPos || count <= 0) return;
  engine::GameObject* goldPrefab = parts_.goldPrefab.Get();
  SmartPool& pool = services().pool;
  const engine::Ref<engine::Transform> target = des;
  // The burst is measured in canvas units, whatever the start's own scale.
  const float pixelsPerUnit = PixelsPerCanvasUnit(startPos);
  for (int i = 0; i < count; ++i) {
    const engine::Vec3 start = CurrentPosition(startPos);
    const int dx = engine::Random::Range(-kScatterRange, kScatterRange);
    const int dy = engine::Random::Range(-kScatterRange, kScatterRange);
    engine::GameObject* coin = pool.Spawn(goldPrefab, startPos);
    if (!coin) continue;
    const float flight = engine::Random::Range(duration - kFlightSpread, duration + kFlightSpread);
    coin->name = std::to_string(i);
    engine::Transform* t = coin->transform();
    // A reused coin keeps no scale from the parent it last flew under.
    t->SetLocalScale(goldPrefab->transform()->localScale());
    t->SetPosition({start.x, start.y, 0});
    engine::Vec3 burst =
        startPos->InverseTransformPoint({start.x + dx * pixelsPerUnit, start.y + dy * pixelsPerUnit, 0});
    burst.z = 0;
    const bool first = i == 0;
    const engine::Ref<engine::GameObject> coinRef = coin;
    const engine::Ref<SmartPool> poolRef = &pool;
    engine::Tweens::LocalMove(t, burst, kScatterSeconds).OnComplete([coinRef, poolRef, target, flight, first, callback] {
      if (!coinRef) return;
      engine::Transform* ct = coinRef->transform();
      // A counter that went away meanwhile: the coin lands where it is.
      const engine::Vec3 to = target ? CurrentPosition(target.Get()) : ct->position();
      engine::Tweens::Move(ct, to, flight).OnComplete([coinRef, poolRef, first, callback] {
        if (first && callback) callback();
        Vibration::Vibrate(kLandingVibrateMs);
        // The coin's tween dies with the scene, and the pool with it, so the pool is still here.
        poolRef->Despawn(coinRef.Get());
      });
    });
  }
}

void UIController::PlayChangeGoldEffect(engine::Text* txtGold, std::function<void()> callback) {
  PlayChangeGoldEffect(txtGold, services().data.GoldBefore(), std::move(callback));
}

void UIController::PlayChangeGoldEffect(engine::Text* txtGold, int32_t from, std::function<void()> callback) {
  StartCoroutine(CountGold(txtGold, from, services().data.Gold(), std::move(callback)));
}

void UIController::ShowGoldPaid(engine::Transform* from, engine::Text* counter, int32_t shownFrom, float duration,
                                int count, std::function<void()> done) {
  if (counter) counter->text = std::to_string(shownFrom);
  const engine::Ref<engine::Text> counterRef = counter;
  const engine::Ref<UIController> self = this;
  auto land = [self, counterRef, shownFrom, done] {
    if (self) {
      self->PlayChangeGoldEffect(counterRef.Get(), shownFrom, done);
    } else if (done) {
      done();
    }
  };
  if (!from || !counter || count <= 0) {
    land();
    return;
  }
  SpawnGold(from, counter->transform(), duration, count, land);
}

}  // namespace game
