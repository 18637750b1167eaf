/*
 * Turns level numbers as typed into the record's index and back, and checks their text first.
 */
#include "app/LevelOption.h"

#include "app/NumberChecks.h"
#include "game/data/DataManager.h"

namespace app {

namespace {
// The record's index of a level number: the first level is index 0.
constexpr int kFirstLevelNumber = 1;
}  // namespace

std::string LevelNumberFault(const std::string& text) {
  if (std::string fault = WholeNumberFault(text); !fault.empty()) return fault;
  // Reading the value unchecked is fine here, since the check above has already parsed it.
  if (*ParseWholeNumber(text) < 0) return text + " is not a level: levels count from 1";
  return {};
}

bool ChooseLevelNumber(game::AttemptMode mode, int number, std::string* error) {
  // Level 1 becomes index 0, and 0 becomes -1, which ChooseLevel is left to refuse.
  return game::AttemptFlow::ChooseLevel(mode, number - kFirstLevelNumber, error);
}

int RecordLevelNumber(game::AttemptMode mode) {
  game::DataManager* dm = game::DataManager::Instance();
  if (!dm) return kFirstLevelNumber;
  const int index = mode == game::AttemptMode::Halloween ? dm->Record().hlwLevel : dm->CurLevel();
  return index + kFirstLevelNumber;
}

}  // namespace app
