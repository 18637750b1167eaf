#include "app/LevelOption.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "game/data/DataManager.h"

namespace app {

namespace {
// The record's index of a level number: the first level is index 0.
constexpr int kFirstLevelNumber = 1;

std::string CheckWholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [rest, fault] = std::from_chars(text.data(), end, value);
  if (fault == std::errc::result_out_of_range && rest == end) return text + " is far past every level table";
  if (fault != std::errc() || rest != end) return "\"" + text + "\" is not a whole number";
  // 0 is left to the table's own check, which names the levels there are.
  if (value < 0) return text + " is not a level: levels count from 1";
  return {};
}
}  // namespace

void AddLevelOption(CLI::App& sub, std::optional<int>& level, const std::string& help) {
  sub.add_option("--level", level, help)->check(CLI::Validator(CheckWholeNumber, "LEVEL"));
}

bool ChooseLevelNumber(game::AttemptMode mode, int number, std::string* error) {
  return game::AttemptFlow::ChooseLevel(mode, number - kFirstLevelNumber, error);
}

int RecordLevelNumber(game::AttemptMode mode) {
  game::DataManager* dm = game::DataManager::Instance();
  if (!dm) return kFirstLevelNumber;
  const int index = mode == game::AttemptMode::Halloween ? dm->playerData.hlwLevel : dm->CurLevel();
  return index + kFirstLevelNumber;
}

}  // namespace app
