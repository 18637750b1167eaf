#pragma once
// The replayed level: once the player has won every level of the table, each new level is one
// drawn from the table (the record's `fakeLevel`) while the level counter keeps rising.

#include <cstdint>

#include "game/data/PlayerData.h"

namespace game {

/// A new fakeLevel from 10 to (levelCount − 5) exclusive, other than the previous one. A table
/// too small for two such candidates is logged and draws from the whole table instead.
void DrawFakeLevel(PlayerData& record, int32_t levelCount);

}  // namespace game
