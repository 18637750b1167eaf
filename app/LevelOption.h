#pragma once
// `--level N`, as every command takes it: N counts levels as the screen does, 1 being the first.
// The record keeps its own index from 0; the conversion happens here and nowhere else.

#include <optional>
#include <string>

#include "game/scenes/AttemptFlow.h"

namespace app {

/// Why `text` is no level number (not a whole number, or below 0); empty when it is one. 0 is
/// left to the level table's own check, which names the levels there are.
std::string LevelNumberFault(const std::string& text);

/// Makes level `number` (counted from 1) the save's level of the mode; false with one line of
/// reason when the mode's table has no such level (0 included).
bool ChooseLevelNumber(game::AttemptMode mode, int number, std::string* error);

/// The level the record stands at for the mode, as the screen numbers it.
int RecordLevelNumber(game::AttemptMode mode);

}  // namespace app
