#include "game/ui/panels/TutPanel.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/GameplayController.h"
#include "game/objects/ActivationObject.h"

namespace game {

namespace {
// The arrow's tip stops this far (world units) right of the switch's middle, clear of the cat,
// at the height of its button.
constexpr float kPointerGap = 0.75f;
constexpr float kButtonHeight = 0.15f;
// The lesson's middle lies this far below the switch, on the road, whatever the screen's shape.
constexpr float kLessonDepth = 0.62f;
// Only a switch this close to the cat is the one the lesson is about.
constexpr float kNearCat = 3.0f;
}  // namespace

void TutPanel::Awake() { anim = gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true); }

bool TutPanel::Showing() {
  if (!engine::Engine::Exists()) return false;
  const TutPanel* tut = engine::Engine::Get().FindObjectOfType<TutPanel>();
  return tut && tut->IsShowing();
}

void TutPanel::Show() {
  BasePanel::Show();
  if (anim) anim->AnimationState().SetAnimation(0, "hold", false);
  PointAtSwitch();
}

void TutPanel::PointAtSwitch() {
  if (!pointer) return;
  const engine::Camera* camera = engine::Camera::main();
  const ActivationObject* nearest = nullptr;
  float nearestGap = std::numeric_limits<float>::infinity();
  if (camera) {
    for (const auto& npc : services_.attempt.Road().Spawned()) {
      auto* sw = dynamic_cast<const ActivationObject*>(npc.Get());
      if (!sw || !sw->isActiveAndEnabled()) continue;
      const float gap = std::fabs(sw->transform()->position().x);
      if (gap < nearestGap) {
        nearest = sw;
        nearestGap = gap;
      }
    }
  }
  pointer->gameObject()->SetActive(nearest && nearestGap <= kNearCat);
  if (!pointer->gameObject()->activeSelf()) return;
  engine::Vec3 target = nearest->transform()->position();
  if (const auto* zone = nearest->GetComponent<engine::Collider2D>())
    target.x += zone->offset().x * nearest->transform()->lossyScale().x;
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
  auto place = [&](engine::RectTransform* rect, engine::Vec3 world) {
    // The panel has only just been shown: its layout is brought up to date before placing.
    rect->Resolve();
    rect->SetPosition(engine::Vec3(engine::UiSystem::ScreenToWorld(camera->WorldToScreenPoint(world, screen))));
  };
  place(pointer.Get(), {target.x + kPointerGap, target.y + kButtonHeight, 0});
  if (lesson) {
    const engine::Vec2 middle = lesson->WorldCenter();
    const engine::Vec2 below = engine::UiSystem::ScreenToWorld(
        camera->WorldToScreenPoint({0, target.y - kLessonDepth, 0}, screen));
    lesson->Resolve();
    lesson->SetPosition({middle.x, below.y, 0});
  }
}

}  // namespace game
