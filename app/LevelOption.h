#pragma once
// `--level N`, as every command takes it: N counts levels as the screen does, 1 being the first.
// The record keeps its own index from 0; the conversion happens here and nowhere else.

#include <optional>
#include <string>

#include "game/scenes/AttemptFlow.h"

namespace CLI {
class App;
}

namespace app {

/// Adds `--level` to a subcommand; a value that is not a whole number is refused as such.
void AddLevelOption(CLI::App& sub, std::optional<int>& level, const std::string& help);

/// Makes level `number` (counted from 1) the save's level of the mode; false with one line of
/// reason when the mode's table has no such level (0 included).
bool ChooseLevelNumber(game::AttemptMode mode, int number, std::string* error);

/// The level the record stands at for the mode, as the screen numbers it.
int RecordLevelNumber(game::AttemptMode mode);

}  // namespace app
