/*
 * Turns the controller's catch event into four separate effects: held cone pictures, a frozen cat,
 * a flash and a camera shake. A subscription made at start sets them all off in one call, and each
 * effect then ends through its own delayed call or tween. Those callbacks carry their own
 * references and test them first, so an effect whose object has gone by then does nothing.
 */
#include "game/gameplay/CatchMoment.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"

namespace game {

void CatchMoment::Start() {
  GameplayController* gc = GameplayController::Instance();
  if (!gc) return;
  attempt_ = gc;
  caught_ = gc->onCaught.Subscribe([this] { OnCaught(); });
}

engine::Vec3 CatchMoment::ShakeOffset(float t) {
  if (t <= 0 || t >= kShakeSeconds) return {};
  // A fixed pattern, not random: a catch must not draw from the game's random numbers.
  const float fade = 1 - t / kShakeSeconds;
  // Halfway, at t = 0.15, fade is 0.5 and the phase is 3.6 turns, so x is 0.18 * 0.5 * sin(216°),
  // about -0.053. The 1.3 below keeps y out of step with x.
  const float phase = 2 * engine::kPi * kShakeHz * t;
  return {kShakeStrength * fade * std::sin(phase), kShakeStrength * fade * 0.6f * std::cos(phase * 1.3f), 0};
}

void CatchMoment::OnCaught() {
  if (!attempt_) return;
  // The cones are off now and rebuild no more: shared, their meshes keep the catching frame's
  // fan (the rebuild that saw the cat finishes its mesh after this call).
  const auto& cones = attempt_->Cones();
  for (size_t i = 0; i < heldCones.size() && i < cones.size(); ++i) {
    engine::GameObject* held = heldCones[i].Get();
    const FieldOfView* cone = cones[i].Get();
    if (!held || !cone) continue;
    held->GetComponent<engine::MeshFilter>()->mesh = cone->mesh;
    if (cone->edge && held->transform()->childCount() > 0)
      held->transform()->GetChild(0)->GetComponent<engine::MeshFilter>()->mesh = cone->edge->mesh;
    held->SetActive(true);
  }
  engine::Tweens::DelayedCall(kHoldSeconds, [held = heldCones] {
    for (const auto& h : held)
      if (h) h->SetActive(false);
  });

  if (PlayerController* cat = attempt_->Player()) {
    // The controller sets the lose animation before it raises the event, so this holds that
    // animation until the delayed call releases it.
    cat->SetTimeScaleAnim(0);
    engine::Ref<PlayerController> frozen(cat);
    engine::Tweens::DelayedCall(kFreezeSeconds, [frozen] {
      if (frozen) frozen->SetTimeScaleAnim(1);
    });
  }

  if (flash) {
    engine::Ref<engine::MeshRenderer> quad = flash;
    quad->gameObject()->SetActive(true);
    engine::Tweens::Value(kFlashAlpha, 0, kFlashSeconds, [quad](float alpha) {
      if (quad) quad->material.color.a = alpha;
    })
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([quad] {
          if (quad) quad->gameObject()->SetActive(false);
        });
  }

  if (engine::Camera* cam = engine::Camera::main()) {
    engine::Ref<engine::Transform> camera(cam->transform());
    const engine::Vec3 rest = camera->localPosition();
    // Linear from 0 to 0.3 in 0.3 seconds, the value is the elapsed time itself. Each offset is
    // added to the captured rest position, so offsets never pile up.
    engine::Tweens::Value(0, kShakeSeconds, kShakeSeconds, [camera, rest](float t) {
      if (camera) camera->SetLocalPosition(rest + ShakeOffset(t));
    })
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([camera, rest] {
          if (camera) camera->SetLocalPosition(rest);
        });
  }
}

}  // namespace game
