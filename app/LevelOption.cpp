#include "app/LevelOption.h"

#include <CLI/CLI.hpp>

#include "app/NumberChecks.h"
#include "game/data/DataManager.h"

namespace app {

namespace {
// The record's index of a level number: the first level is index 0.
constexpr int kFirstLevelNumber = 1;

std::string CheckLevelNumber(const std::string& text) {
  if (std::string fault = WholeNumberFault(text); !fault.empty()) return fault;
  // 0 is left to the table's own check, which names the levels there are.
  if (*ParseWholeNumber(text) < 0) return text + " is not a level: levels count from 1";
  return {};
}
}  // namespace

void AddLevelOption(CLI::App& sub, std::optional<int>& level, const std::string& help) {
  sub.add_option("--level", level, help)->check(CLI::Validator(CheckLevelNumber, "LEVEL"));
}

bool ChooseLevelNumber(game::AttemptMode mode, int number, std::string* error) {
  return game::AttemptFlow::ChooseLevel(mode, number - kFirstLevelNumber, error);
}

int RecordLevelNumber(game::AttemptMode mode) {
  game::DataManager* dm = game::DataManager::Instance();
  if (!dm) return kFirstLevelNumber;
  const int index = mode == game::AttemptMode::Halloween ? dm->Record().hlwLevel : dm->CurLevel();
  return index + kFirstLevelNumber;
}

}  // namespace app
