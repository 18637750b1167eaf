#include "app/Bot.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Input.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/FieldOfView.h"
#include "game/objects/ActivationObject.h"
#include "game/ui/panels/TutPanel.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"

namespace app {

namespace {
constexpr engine::Vec2 kTouchPoint{540, 1100};
// Where the cat's centre is tested against a switch's zone.
constexpr float kFeetHeight = 0.2f;

// The watcher's wind-up animations: a look follows them.
bool WindingUp(game::Enermy& e) {
  if (!e.anim) return false;
  const engine::TrackEntry* t = e.anim->AnimationState().GetCurrent(0);
  if (!t || !t->animation) return false;
  const std::string& n = t->animation->name;
  return n == "start_1" || n == "start_2" || n == "start_3" || n == "scan";
}

bool LookComingOrUnderWay(game::GameplayController& gc) {
  if (gc.CheckEnermyScan()) return true;
  game::Enermy* e = gc.enermy.Get();
  return e && (e->isScanning || WindingUp(*e));
}

// Hidden when something on the cone's layers stands between the watcher's eyes and the cat.
bool SafeHere(game::GameplayController& gc) {
  game::PlayerController* p = gc.playerController.Get();
  game::Enermy* e = gc.enermy.Get();
  if (!p || !e || !e->leftEye || gc.fovs.empty() || !gc.fovs[0]) return false;
  engine::Vec2 eye = e->leftEye->position().xy();
  engine::Vec2 target = p->transform()->position().xy() + engine::Vec2{0, 0.4f};
  engine::Vec2 d = target - eye;
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(eye, d.Normalized(), d.Length() + 1, gc.fovs[0]->layerMask);
  return hit && hit.collider->gameObject() != p->gameObject();
}
// Standing on a switch that is not pressed yet: a still step there drops its cover.
bool OnUnpressedSwitch(game::GameplayController& gc) {
  game::PlayerController* p = gc.playerController.Get();
  if (!p) return false;
  engine::Vec2 feet = p->transform()->position().xy() + engine::Vec2{0, kFeetHeight};
  for (const auto& npc : gc.objects) {
    auto* sw = dynamic_cast<game::ActivationObject*>(npc.Get());
    if (!sw || !sw->isActiveAndEnabled() || !sw->col || sw->col->enabled()) continue;
    auto* zone = sw->GetComponent<engine::Collider2D>();
    if (zone && zone->OverlapPoint(feet)) return true;
  }
  return false;
}
}  // namespace

void Bot::Act() {
  game::GameplayController* gc = game::GameplayController::Existing();
  if (!gc || !gc->isPlaying || gc->hasDetected) return;
  if (game::TutPanel::Showing()) {
    // A touch closes the hint: lift the finger if it is down, then touch.
    if (holding_) {
      engine::Input::InjectPointerUp(kTouchPoint);
    } else {
      engine::Input::InjectPointerDown(kTouchPoint);
    }
    holding_ = !holding_;
    return;
  }
  bool hold = LookComingOrUnderWay(*gc) && (SafeHere(*gc) || OnUnpressedSwitch(*gc));
  if (hold && !holding_) engine::Input::InjectPointerDown(kTouchPoint);
  if (!hold && holding_) engine::Input::InjectPointerUp(kTouchPoint);
  holding_ = hold;
}

}  // namespace app
