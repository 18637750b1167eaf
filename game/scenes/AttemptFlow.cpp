/*
 * Carries an attempt from creating the game to reading its result, working through the singletons:
 * the one field an AttemptFlow holds is the mode that Update starts with. A caller creates the
 * game, may choose a level, which goes into the save through the data manager's rules, then loads
 * the scene and starts the attempt. Start, HasOutcome and IsOver read the gameplay controller's
 * phase and give false while there is no controller.
 */
#include "game/scenes/AttemptFlow.h"

#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/data/ContentCheck.h"
#include "game/data/ContentStamp.h"
#include "game/data/DataManager.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/scenes/Bootstrap.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/HomeScreenPanel.h"

namespace game {
namespace {

/// The loaded scene's home screen; null in a scene built without one.
HomeScreenPanel* HomeScreen() {
  UIController* ui = UIController::Instance();
  return ui ? ui->FindPanelOf<HomeScreenPanel>("homeScreenPanel") : nullptr;
}

}  // namespace

std::optional<AttemptMode> AttemptFlow::ParseMode(std::string_view name) {
  if (name == "normal") return AttemptMode::Level;
  if (name == "endless") return AttemptMode::Endless;
  if (name == "halloween") return AttemptMode::Halloween;
  return std::nullopt;
}

bool AttemptFlow::CreateGame(std::string* error) {
  // Registration has to come first: the data manager loads as soon as it is created, with the
  // template loader that RegisterAll sets.
  Bootstrap::RegisterAll();
  Bootstrap::CreateLongLivedControllers();
  DataManager* dm = DataManager::Instance();
  if (!dm) {
    if (error) *error = "content fault: no data manager";
    return false;
  }
  // Content that loaded cleanly and passed before, unchanged, is not checked again.
  const ContentStamp stamp(engine::Resources::ContentDirectory(), ContentStamp::DefaultStampFile());
  // A recorded pass counts only if this load reported no problems itself; otherwise the full check
  // runs.
  if (dm->LoadProblems().empty() && stamp.Passed()) return true;
  std::vector<std::string> faults = CheckLoadedContent(*dm);
  if (faults.empty()) {
    stamp.RecordPass();
    return true;
  }
  if (error) {
    *error = "content fault: " + faults.front();
    // Only the first fault is spelled out; with three faults the line ends in "(and 2 more: run
    // content-check)".
    if (faults.size() > 1) *error += " (and " + std::to_string(faults.size() - 1) + " more: run content-check)";
  }
  return false;
}

bool AttemptFlow::ChooseLevel(AttemptMode mode, int level, std::string* error) {
  DataManager* dm = DataManager::Instance();
  if (!dm) {
    if (error) *error = "the game has not been created";
    return false;
  }
  if (mode == AttemptMode::Halloween) {
    const int size = static_cast<int>(dm->Content().HalloweenLevels().size());
    if (level < 0 || level >= size) {
      if (error)
        *error = "--level " + std::to_string(level + 1) + " is outside the Halloween table (levels 1 to " +
                 std::to_string(size) + ")";
      return false;
    }
    dm->Rules().SetNextLevel(level, true);
  } else {
    // The table's size itself is a valid level: past the table the fake level is played.
    const int size = static_cast<int>(dm->Content().Levels().size());
    // `level` counts from 0. With 50 levels in the table, 0 to 50 pass and 51 is refused, in a
    // message that calls it 52 and gives the range 1 to 51.
    if (level < 0 || level > size) {
      if (error)
        *error = "--level " + std::to_string(level + 1) + " is outside the level table (levels 1 to " +
                 std::to_string(size + 1) + ", the last one drawn)";
      return false;
    }
    dm->Rules().SetNextLevel(level, false);
  }
  dm->Save();
  return true;
}

void AttemptFlow::LoadScene(AttemptMode mode) {
  // The switch is set before the load is requested, so the new scene finds the right mode. Level
  // and Endless both turn it off, which clears what an earlier Halloween attempt left.
  if (HalloweenController* hlw = HalloweenController::Instance()) hlw->halloweenMode = mode == AttemptMode::Halloween;
  engine::SceneManager::LoadScene(GameplayScene::kName);
}

bool AttemptFlow::Start(AttemptMode mode) {
  GameplayController* gc = GameplayController::Instance();
  if (!gc || gc->phase() != AttemptPhase::WaitingForTouch) return false;
  if (mode == AttemptMode::Endless) {
    gc->StartEndlessAttempt();
  } else {
    // Halloween starts through the same call as Level and passes nothing to tell them apart:
    // LoadScene must already have set the switch.
    gc->StartLevelAttempt();
  }
  // As the start buttons do, the home screen makes way for the attempt.
  if (HomeScreenPanel* home = HomeScreen()) home->Hide();
  return true;
}

bool AttemptFlow::HasOutcome() {
  GameplayController* gc = GameplayController::Instance();
  if (!gc) return false;
  const AttemptPhase phase = gc->phase();
  // Caught and Won count here before the attempt reaches Over, the one phase that IsOver accepts.
  return phase == AttemptPhase::Caught || phase == AttemptPhase::Won || phase == AttemptPhase::Over;
}

bool AttemptFlow::IsOver() {
  GameplayController* gc = GameplayController::Instance();
  return gc && gc->phase() == AttemptPhase::Over;
}

void AttemptFlow::Update() {
  // The home screen's buttons start the attempts of a scene that has one.
  if (HomeScreen()) return;
  GameplayController* gc = GameplayController::Instance();
  if (gc && gc->phase() == AttemptPhase::WaitingForTouch && engine::Input::GetPointerDown()) Start(mode_);
}

}  // namespace game
