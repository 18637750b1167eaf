#pragma once
// The one-line hints the road gives the first time the player meets something new: each kind
// of road object that acts on the cat or the view, and the watcher's first sweep. Each shows
// once ever; the record keeps which have shown.

#include <cstdint>
#include <span>
#include <string_view>

#include "game/data/PlayerData.h"

namespace game {

struct FirstTimeHint {
  int32_t id;  ///< a road object's id, or kSweepHintId
  std::string_view text;
};

/// The hint of the watcher's first sweep; road objects' ids are all below it.
inline constexpr int32_t kSweepHintId = 1000;

/// Every hint, in no particular order.
std::span<const FirstTimeHint> FirstTimeHints();
/// The hint for `id`; null when that kind has none (the finish, plain obstacles).
const FirstTimeHint* FindFirstTimeHint(int32_t id);
/// The hint for `id` if it has not shown yet, marked shown in `record` in the same step; null
/// when it has shown before or the kind has none.
const FirstTimeHint* TakeFirstTimeHint(PlayerData& record, int32_t id);

}  // namespace game
