#pragma once
// DailyRewardPopup: the daily rewards, opened from the home screen. It lists every daily-login
// item as a row, earliest day first: the days still to come, or the item to claim for a rewarded
// ad, or the item owned. The rows are made from the row template on the first opening in the
// scene and refreshed on every later one.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/ItemData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/panels/DailyReward.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class DataManager;

class DailyRewardPopup : public BasePanel {
  ENGINE_COMPONENT(DailyRewardPopup)

  explicit DailyRewardPopup(const InterfaceServices& services) : services_(services) {}

  /// The row template, kept inactive; every row is a copy of it.
  engine::Ref<DailyReward> rewardPrefab;
  /// Where the rows are made.
  engine::Ref<engine::Transform> rewardParent;
  /// Closes the popup.
  engine::Ref<engine::Button> confirmBtn;
  /// The rows made, paired in order with the daily-login items.
  std::vector<engine::Ref<DailyReward>> dailyRewards;
  /// True until the rows are made.
  bool isFirstTimeInit = true;

  /// The daily-login items of the item table by ascending day (equal days keep table order).
  static std::vector<const ItemData*> DailyItems(const DataManager& data);

  void Awake() override;
  void Show() override;
  /// Closes the popup; the home screen's daily badge follows what is left to claim.
  void Hide() override;

 private:
  void MakeRows(const DataManager& data);
  InterfaceServices services_;
};

}  // namespace game
