/*
 * Runs attempts on simulated time and reports how the last one ended. PlayAttempt waits out the
 * loading scene when asked, then opens each attempt with a start press, or a plain frame when the
 * script does the starting, and lets script and bot act before each frame it plays. One frame
 * counter spans loading and all attempts, so they share the time limit and the script's clock.
 */
#include "app/AttemptRun.h"

#include <algorithm>
#include <cmath>

#include "app/Bot.h"
#include "app/InputScript.h"
#include "app/LevelOption.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/UIController.h"

namespace app {

namespace {
// Where the finger presses the start button (reference pixels, low centre of the screen).
constexpr engine::Vec2 kStartButtonPoint{540, 1500};

/// The interface has a panel that answers the loaded attempt's outcome (and loads the scene).
bool OutcomeHasPanel(const game::GameplayController& gc) {
  game::UIController* ui = game::UIController::Instance();
  if (!ui) return false;
  if (gc.HasFinish()) return ui->FindPanel("winPanel") != nullptr;
  return ui->FindPanel(gc.Mode() == game::GameplayMode::Endless ? "failEndlessPopup" : "failPopup") != nullptr;
}

// An attempt that is not over reads as a timeout, so that answer stands if the frames run out
// first.
const char* OutcomeOf(const game::GameplayController& gc) {
  if (gc.phase() != game::AttemptPhase::Over) return "timeout";
  return gc.HasFinish() ? "win" : "caught";
}
}  // namespace

/// The result once the run has played `frames`: the record's gold, level and collection.
SimResult Finish(SimResult r, long long frames, const AttemptRun& run) {
  r.frames = frames;
  r.simulatedSeconds = static_cast<double>(r.frames) * run.dt;
  if (game::DataManager* dm = game::DataManager::Instance()) {
    r.gold = dm->Gold();
    r.level = RecordLevelNumber(run.mode);
    r.collection = static_cast<int>(dm->Record().collections.size());
  }
  return r;
}

void PressStart(engine::Engine& engine, game::AttemptMode mode, double dt) {
  engine::Input::InjectPointerDown(kStartButtonPoint);
  engine.Frame(static_cast<float>(dt));
  engine::Input::InjectPointerUp(kStartButtonPoint);
  game::AttemptFlow::Start(mode);
}

SimResult PlayAttempt(engine::Engine& engine, const AttemptRun& run, long long& frame) {
  SimResult r;
  // Rounded up, so a part frame counts whole: 1 second at a dt of 0.3 gives 4 frames.
  const long long lastFrame = static_cast<long long>(std::ceil(run.seconds / run.dt));
  const bool throughPanels = run.throughPanels || run.attempts > 1;
  frame = 0;
  bool timeUp = false;
  if (run.fromLoading) {
    for (; engine::SceneManager::GetActiveSceneName() != game::GameplayScene::kName; ++frame) {
      if (frame >= lastFrame) return Finish(r, frame, run);
      if (run.script) run.script->ApplyDue(static_cast<double>(frame) * run.dt);
      engine.Frame(static_cast<float>(run.dt));
    }
  }
  while (r.attempts < run.attempts && !timeUp) {
    if (run.fromHome) {
      engine.Frame(static_cast<float>(run.dt));
    } else {
      PressStart(engine, run.mode, run.dt);
    }
    ++r.attempts;
    // Held as a Ref to this attempt's own controller: it turns null once the scene is replaced,
    // where asking Instance() again could find the next scene's controller.
    const engine::Ref<game::GameplayController> attempt = game::GameplayController::Instance();
    r.outcome = "timeout";
    for (++frame;; ++frame) {
      if (frame > lastFrame) {
        timeUp = true;
        break;
      }
      double t = static_cast<double>(frame) * run.dt;
      if (run.script) run.script->ApplyDue(t);
      if (run.bot) run.bot->Act();
      engine.Frame(static_cast<float>(run.dt));
      if (engine::Input::GetPointerDown()) ++r.stops;
      game::GameplayController* gc = attempt.Get();
      // The outcome's panel has loaded the scene again: the next frame presses its start.
      if (!gc) {
        // Moves past the frame just played, so the next start press has its own number: an attempt
        // ending in frame 100 is followed by a press in frame 101.
        ++frame;
        break;
      }
      r.outcome = OutcomeOf(*gc);
      r.distance = gc->Player() ? gc->Player()->DistanceTraveled() : 0;
      r.score = gc->EndlessScore();
      const bool scriptGoesOn = run.script && run.script->Pending();
      if (game::AttemptFlow::IsOver() && (!throughPanels || !OutcomeHasPanel(*gc)) && !scriptGoesOn) {
        ++frame;
        timeUp = true;  // nothing loads the scene again: no next attempt
        break;
      }
    }
  }
  // The counter stands one past the last frame played. The cap matters when the scene reloads in
  // the very last frame: one more start press runs, and the count would end at lastFrame + 1.
  return Finish(r, std::min(frame - 1, lastFrame), run);
}

}  // namespace app
