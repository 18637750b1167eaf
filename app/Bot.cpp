#include "app/Bot.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/data/DataManager.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/ActivationObject.h"
#include "game/objects/AutoActivationObject.h"
#include "game/objects/Enermy.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/FailEndlessPopup.h"
#include "game/ui/panels/FailPopup.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "game/ui/panels/TutPanel.h"
#include "game/ui/panels/WinPanel.h"

namespace app {

namespace {
constexpr engine::Vec2 kTouchPoint{540, 1100};
// Where the cat's centre is tested against a switch's zone.
constexpr float kFeetHeight = 0.2f;
// Height of the cat's middle, aimed at when testing whether it can be seen.
constexpr float kBodyHeight = 0.4f;
// Time kept in hand when crossing during a sweep's pause: stopping takes a frame, the cover
// needs a still step, and the cone's first degrees of turn reach the road quickly.
constexpr float kCrossingMargin = 0.45f;
// How far ahead the bot looks for somewhere to hide.
constexpr float kLookAhead = 20.0f;

// The watcher's wind-up and look animations: a look follows or is under way.
bool WindingUp(game::Enermy& e) {
  if (!e.anim) return false;
  const engine::TrackEntry* t = e.anim->AnimationState().GetCurrent(0);
  if (!t || !t->animation) return false;
  const std::string& n = t->animation->name;
  return n == "start_1" || n == "start_2" || n == "start_3" || n == "scan";
}

bool LookComingOrUnderWay(game::GameplayController& gc, game::Enermy& e) {
  return gc.CheckEnermyScan() || e.isScanning || WindingUp(e);
}

engine::Vec2 CatBody(const game::PlayerController& p) {
  return p.transform()->position().xy() + engine::Vec2{0, kBodyHeight};
}

// Hidden when something on the cone's layers stands between the cone's origin and the cat.
bool SafeHere(game::GameplayController& gc, game::Enermy& e) {
  game::PlayerController* p = gc.Player();
  if (!p || gc.Cones().empty() || !gc.Cones()[0]) return false;
  engine::Vec2 origins[] = {e.leftEye ? e.leftEye->position().xy() : engine::Vec2{}, e.minOriginPos.xy(),
                            e.maxOriginPos.xy(), gc.Cones()[0]->GetOrigin().xy()};
  for (engine::Vec2 eye : origins) {
    engine::Vec2 d = CatBody(*p) - eye;
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(eye, d.Normalized(), d.Length() + 1, gc.Cones()[0]->layerMask);
    if (hit && hit.collider->gameObject() == p->gameObject()) return false;
  }
  return true;
}

// A switch whose zone holds the cat and whose cover has not dropped: a still step drops it.
bool OnUnpressedSwitch(game::GameplayController& gc) {
  game::PlayerController* p = gc.Player();
  if (!p) return false;
  engine::Vec2 feet = p->transform()->position().xy() + engine::Vec2{0, kFeetHeight};
  for (const auto& npc : gc.Road().Spawned()) {
    auto* sw = dynamic_cast<game::ActivationObject*>(npc.Get());
    if (!sw || !sw->isActiveAndEnabled() || !sw->col || sw->col->enabled()) continue;
    auto* zone = sw->GetComponent<engine::Collider2D>();
    if (zone && zone->OverlapPoint(feet)) return true;
  }
  return false;
}

// Distance still to run to the end of the level, or in an endless run to the end of the segment,
// where the segment's sweep stops; infinite when no level is under way.
float RunLeft(game::GameplayController& gc, const game::PlayerController& p) {
  const float run = p.DistanceTraveled();
  if (gc.CurLevelData()) return gc.CurLevelData()->totalDistance - run;
  const std::vector<game::Level>& levels = game::DataManager::Instance()->Content().Levels();
  game::Enermy* e = gc.Watcher();
  if (gc.Mode() != game::GameplayMode::Endless || !e || gc.Road().CurEndlessLv() < 0 ||
      static_cast<size_t>(gc.Road().CurEndlessLv()) >= levels.size())
    return std::numeric_limits<float>::infinity();
  // The segment began where the watcher's schedule was started.
  return e->curLvDistanceTraveled + levels[static_cast<size_t>(gc.Road().CurEndlessLv())].totalDistance - run;
}

// World x of the nearest place ahead where the cat can hide (a switch's zone or a cover not
// yet behind it), or of the end of the level or segment when there is none closer.
float NextShelterX(game::GameplayController& gc) {
  game::PlayerController* p = gc.Player();
  const float catX = p ? p->transform()->position().x : 0;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& npc : gc.Road().Spawned()) {
    if (!npc || !npc->isActiveAndEnabled()) continue;
    float x;
    if (auto* sw = dynamic_cast<game::ActivationObject*>(npc.Get())) {
      auto* zone = sw->GetComponent<engine::Collider2D>();
      if (!zone) continue;
      x = sw->transform()->position().x + zone->offset().x * sw->transform()->lossyScale().x;
    } else if (dynamic_cast<game::AutoActivationObject*>(npc.Get())) {
      x = npc->transform()->position().x;
    } else {
      continue;
    }
    if (x > catX + kFeetHeight && x - catX < kLookAhead) best = std::min(best, x);
  }
  if (p) best = std::min(best, catX + RunLeft(gc, *p));
  return best;
}

// A button the player can press now: on screen, interactable and popped in to its full size.
bool Pressable(const engine::Ref<engine::Button>& btn) {
  constexpr float kFullSize = 0.99f;
  return btn && btn->IsInteractable() && btn->transform()->localScale().x >= kFullSize;
}

bool Click(const char* path) { return engine::UiSystem::Get().Click(path); }

// During a sweep's pause at the far end the cone looks away from the road by the cat.
bool SweepWindowOpen(game::GameplayController& gc, game::Enermy& e) {
  if (!e.scanLoop || !e.isScanning || !e.scanCooldown || !(e.targetOrigin == e.minOriginPos)) return false;
  game::PlayerController* p = gc.Player();
  if (!p || p->speedMove <= 0) return false;
  float travel = (NextShelterX(gc) - p->transform()->position().x) / p->speedMove;
  return travel + kCrossingMargin < e.scanCooldownTime;
}
}  // namespace

void Bot::Touch(bool hold) {
  if (hold && !holding_) engine::Input::InjectPointerDown(kTouchPoint);
  if (!hold && holding_) engine::Input::InjectPointerUp(kTouchPoint);
  holding_ = hold;
}

bool Bot::AnswerOutcome() {
  game::UIController* ui = game::UIController::Instance();
  if (!ui) return false;
  if (game::RewardPanel* reward = ui->FindPanelOf<game::RewardPanel>("rewardPanel"); reward && reward->IsShowing()) {
    Touch(false);
    const engine::GameObject* adMark = reward->AdMark();
    if (!adMark || !adMark->activeSelf()) {
      if (Pressable(reward->claimBtn)) Click("rewardPanel/claimBtn");
    } else if (Pressable(reward->noThanksBtn)) {
      Click("rewardPanel/noThanksBtn");
    }
    return true;
  }
  if (const game::BasePanel* unlock = ui->FindPanel("unlockItemPopup"); unlock && unlock->IsShowing()) {
    Touch(false);
    return true;
  }
  if (game::WinPanel* win = ui->FindPanelOf<game::WinPanel>("winPanel"); win && win->IsShowing()) {
    Touch(false);
    if (Pressable(win->claimBtn)) {
      Click("winPanel/claimBtn");
    } else if (!win->claimBtn->gameObject()->activeSelf() && Pressable(win->claimBonusBtn)) {
      Click("winPanel/claimBonusBtn");
    }
    return true;
  }
  if (AnswerEndlessResult(*ui)) return true;
  game::FailPopup* fail = ui->FindPanelOf<game::FailPopup>("failPopup");
  if (!fail || !fail->IsShowing()) {
    continueAsked_ = false;
    return false;
  }
  Touch(false);
  if (takeContinue_) {
    if (!continueAsked_ && Pressable(fail->continueBtn)) continueAsked_ = Click("failPopup/buttons/continueBtn");
  } else if (Pressable(fail->closeBtn)) {
    Click("failPopup/buttons/closeBtn");
  }
  return true;
}

bool Bot::AnswerEndlessResult(game::UIController& ui) {
  game::FailEndlessPopup* result = ui.FindPanelOf<game::FailEndlessPopup>("failEndlessPopup");
  if (!result || !result->IsShowing()) return false;
  Touch(false);
  if (result->continueOb && result->continueOb->activeInHierarchy()) {
    if (takeContinue_) {
      if (!continueAsked_ && Pressable(result->continueBtn))
        continueAsked_ = Click("failEndlessPopup/continueOb/continueBtn");
    } else if (Pressable(result->closeBtn)) {
      Click("failEndlessPopup/continueOb/closeBtn");
    }
  } else if (Pressable(result->claimBtn)) {
    Click("failEndlessPopup/claimBtn");
  }
  return true;
}

void Bot::Act() {
  if (AnswerOutcome()) return;
  game::GameplayController* gc = game::GameplayController::Instance();
  if (!gc) return;
  if (gc->phase() == game::AttemptPhase::Continuing) {
    // After the continue the next touch runs on: lift the finger if it is down, then touch.
    Touch(!holding_);
    return;
  }
  if (!gc->IsPlaying() || gc->HasDetected()) return;
  if (roadSeconds_ >= 0 && engine::Time::unscaledTime > roadSeconds_) return Touch(false);
  if (game::TutPanel::Showing()) {
    // A touch closes the hint: lift the finger if it is down, then touch.
    Touch(!holding_);
    return;
  }
  game::Enermy* e = gc->Watcher();
  if (!e) return Touch(false);
  const bool sweeping = e->scanLoop && e->isScanning;
  const bool looking = sweeping || LookComingOrUnderWay(*gc, *e);
  lookFor_ = looking ? lookFor_ + 1 : 0;
  if (lookFor_ <= lateFrames_) return Touch(false);
  const bool hidden = SafeHere(*gc, *e);
  if (OnUnpressedSwitch(*gc)) return Touch(true);
  if (sweeping && hidden) return Touch(!SweepWindowOpen(*gc, *e));
  // Hidden from a look: wait it out. In the open: make for the next shelter.
  Touch(hidden);
}

}  // namespace app
