#include "app/AttemptRun.h"

#include <algorithm>
#include <cmath>

#include "app/Bot.h"
#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"

namespace app {

namespace {
// Where the finger presses the start button (reference pixels, low centre of the screen).
constexpr engine::Vec2 kStartButtonPoint{540, 1500};
}  // namespace

SimResult PlayAttempt(engine::Engine& engine, const AttemptRun& run, long long& frame) {
  // As the home screen's start buttons do: the click lands as the finger leaves the button, so
  // the game starts in the frame that sees the release.
  frame = 0;
  if (run.fromHome) {
    engine.Frame(static_cast<float>(run.dt));
  } else {
    engine::Input::InjectPointerDown(kStartButtonPoint);
    engine.Frame(static_cast<float>(run.dt));
    engine::Input::InjectPointerUp(kStartButtonPoint);
    game::AttemptFlow::Start(run.mode);
  }

  SimResult r;
  const long long lastFrame = static_cast<long long>(std::ceil(run.seconds / run.dt));
  // The run lasts until the attempt is over: the win panel's or the fail popup's moment.
  for (frame = 1; frame <= lastFrame; ++frame) {
    double t = static_cast<double>(frame) * run.dt;
    if (run.script) run.script->ApplyDue(t);
    if (run.bot) run.bot->Act();
    engine.Frame(static_cast<float>(run.dt));
    if (engine::Input::GetPointerDown()) ++r.stops;
    if (game::AttemptFlow::IsOver()) break;
  }
  r.frames = std::min(frame, lastFrame);
  r.simulatedSeconds = static_cast<double>(r.frames) * run.dt;
  if (auto* gc = game::GameplayController::Instance(); gc && game::AttemptFlow::IsOver()) {
    r.outcome = gc->hasFinish ? "win" : "caught";
  } else {
    r.outcome = "timeout";
  }
  if (auto* gc = game::GameplayController::Instance()) {
    r.distance = gc->playerController ? gc->playerController->DistanceTraveled() : 0;
    r.score = gc->EndlessScore();
  }
  if (game::DataManager* dm = game::DataManager::Instance()) r.gold = dm->Gold();
  return r;
}

}  // namespace app
