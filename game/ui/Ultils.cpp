/*
 * Plays the scale effects of buttons with tweens and builds two small strings. The pop-in and
 * pop-out each chain a second tween from the completion of the first, so they are still running
 * when the call returns. A null button makes the effect calls do nothing.
 */
#include "game/ui/Ultils.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "game/data/Settings.h"

namespace game {
namespace {

constexpr float kPopPeakScale = 1.2f;
constexpr float kPopRiseSeconds = 0.2f;
constexpr float kPopSettleSeconds = 0.1f;
constexpr float kPulseScale = 0.9f;
constexpr float kPulseSeconds = 1.0f;
constexpr int kForever = -1;
constexpr int kLargestOneDigit = 9;

constexpr const char* kStoreUrlPrefix = "market://details?id=";

constexpr bool kUnscaled = true;

}  // namespace

void Ultils::ShowBtn(engine::Transform* btn) {
  if (!btn) return;
  btn->gameObject()->SetActive(true);
  btn->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(btn, kPopPeakScale, kPopRiseSeconds).SetUpdate(kUnscaled).OnComplete([btn] {
    engine::Tweens::Scale(btn, 1.0f, kPopSettleSeconds).SetUpdate(kUnscaled);
  });
}

// With a null `btn` the return comes before any tween, so `callBack` doesn't run either.
void Ultils::HideBtn(engine::Transform* btn, std::function<void()> callBack) {
  if (!btn) return;
  btn->SetLocalScale({1, 1, 1});
  engine::Tweens::Scale(btn, kPopPeakScale, kPopRiseSeconds)
      .SetUpdate(kUnscaled)
      .OnComplete([btn, callBack = std::move(callBack)]() mutable {
        // The lambda is `mutable` so that the callback can be moved on into the second tween's
        // completion.
        engine::Tweens::Scale(btn, 0.0f, kPopSettleSeconds)
            .SetUpdate(kUnscaled)
            .OnComplete([btn, callBack = std::move(callBack)] {
              // The callback runs while the object is still active, and the deactivation comes
              // last: a callback that activates this same object would be undone by the next line.
              if (callBack) callBack();
              btn->gameObject()->SetActive(false);
            });
      });
}

void Ultils::ReadyBtn(engine::Button* btn) {
  if (!btn) return;
  engine::Transform* t = btn->transform();
  if (btn->interactable) {
    engine::Tweens::Scale(t, kPulseScale, kPulseSeconds).SetLoops(kForever, engine::LoopType::Yoyo);
  } else {
    // The kill comes before the reset, since a pulse stopped midway leaves the scale somewhere
    // between 0.9 and 1.
    engine::Tweens::Kill(t);
    t->SetLocalScale({1, 1, 1});
  }
}

std::string Ultils::FormatNumberTime(int value) {
  // 7 gives "07" and 0 gives "00", while 12 and 125 are printed as they are.
  if (value > kLargestOneDigit) return fmt::format("{}", value);
  return fmt::format("0{}", value);
}

std::string Ultils::GetUrlGameOnStore() { return kStoreUrlPrefix + Settings::Current().applicationId; }

}  // namespace game
