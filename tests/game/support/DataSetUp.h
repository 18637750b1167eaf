#pragma once
// Direct hold of the data manager's record and content, for a test or a benchmark to set up the
// state it starts from (a level counter, a shortened table) and to look at what it keeps. The game itself changes them only
// through the data manager's operations and the rules.

#include "game/data/DataManager.h"

namespace game {

struct DataSetUp {
  static PlayerData& Record(DataManager& data) { return data.record_.Record(); }
  static std::vector<Level>& Levels(DataManager& data) { return data.content_.levels_; }
  static std::vector<ItemData>& Items(DataManager& data) { return data.content_.items_; }
  static std::vector<SpriteAsset>& ItemIcons(DataManager& data) { return data.content_.itemIcons_; }
  static std::vector<WindRewardData>& WinRewards(DataManager& data) { return data.content_.winRewards_; }
  static std::vector<WindRewardData>& HalloweenWinRewards(DataManager& data) {
    return data.content_.halloweenWinRewards_;
  }
  static std::vector<EventData>& Missions(DataManager& data) { return data.content_.missions_; }
  static std::vector<HalloweenEventData>& HalloweenSteps(DataManager& data) { return data.content_.halloweenSteps_; }
  /// How many listeners the gold change has now.
  static int GoldListeners(const DataManager& data) { return data.onGoldChange_.Count(); }
};

}  // namespace game
