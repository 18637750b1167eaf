/*
 * Ids from the road scan in Update and from the watcher's sweep signal both pass through Offer
 * into one first-in, first-out queue. showing_ at -1 means idle, and Offer starts the queue only
 * then, so a new id does not cut short the line on display. Update runs the clock that retires a
 * line and then pulls the next one.
 */
#include "game/ui/HintBanner.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/data/FirstTimeHints.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/objects/NPC.h"

namespace game {

void HintBanner::Start() {
  if (Enermy* watcher = services_.attempt.Watcher()) {
    watcher_ = watcher;
    sweepListener_ = watcher_->onSweepComing.Add([this] { Offer(kSweepHintId); });
  }
}

void HintBanner::OnDestroy() {
  // The listener captures this banner, so it must come off before the banner is gone.
  if (watcher_) watcher_->onSweepComing.Remove(sweepListener_);
}

void HintBanner::Offer(int32_t id) {
  if (!services_.data.Rules().TakeFirstTimeHint(id)) return;
  queue_.push_back(id);
  if (showing_ < 0) ShowNext();
}

void HintBanner::Update() {
  // Road objects come into view at the screen's right edge, in the order they were spawned.
  if (const engine::Camera* camera = engine::Camera::main()) {
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    const float rightEdge = camera->transform()->position().x + camera->HalfWidth(screen);
    const auto& objects = services_.attempt.Road().Spawned();
    for (; objectsSeen_ < objects.size(); ++objectsSeen_) {
      const NPC* npc = objects[objectsSeen_].Get();
      // The scan stops at the first active object still beyond the right edge without counting it
      // as seen, so the next frame tries it again. An empty entry is stepped over, and a disabled
      // object is offered without waiting for its position.
      if (npc && npc->isActiveAndEnabled() && npc->transform()->position().x > rightEdge) break;
      if (npc) Offer(npc->id);
    }
  }
  if (showing_ < 0) return;
  // The lesson teaches with its own words: the line waits, hidden, until it is over.
  const bool lesson = services_.attempt.IsTutorialPaused();
  if (plate) plate->gameObject()->SetActive(!lesson);
  if (lesson) return;
  // Time spent under the lesson does not count: a line seen for 1 s before the lesson still has 2
  // s left after it.
  shownFor_ += engine::Time::unscaledDeltaTime;
  if (shownFor_ < kShowSeconds) return;
  // Idle has to be set first, because ShowNext returns at once on an empty queue and leaves
  // showing_ as it is.
  showing_ = -1;
  if (plate) plate->gameObject()->SetActive(false);
  ShowNext();
}

void HintBanner::ShowNext() {
  if (queue_.empty()) return;
  showing_ = queue_.front();
  queue_.pop_front();
  shownFor_ = 0;
  const FirstTimeHint* hint = FindFirstTimeHint(showing_);
  if (line && hint) line->text = std::string(hint->text);
  engine::Trace::Emit("hint", {{"id", showing_}});
  if (!plate) return;
  plate->gameObject()->SetActive(true);
  Place();
}

void HintBanner::Place() {
  const engine::Camera* camera = engine::Camera::main();
  const PlayerController* cat = services_.attempt.Player();
  if (!camera || !cat) return;
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
  // Only the height comes from the cat: the plate keeps its own x. The height is worked out once
  // per line, as the line appears, so a later move of the cat does not carry the plate along.
  const engine::Vec3 below = cat->transform()->position() - engine::Vec3{0, kDepthBelowCat, 0};
  const engine::Vec2 at = engine::UiSystem::ScreenToWorld(camera->WorldToScreenPoint(below, screen));
  plate->Resolve();
  plate->SetPosition({plate->WorldCenter().x, at.y, 0});
}

}  // namespace game
