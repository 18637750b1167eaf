#pragma once
// DailyReward: one row of the daily rewards popup, paired with one daily-login item. Before the
// item's day it shows how many days are still to come; once the day has come it shows either the
// ad mark (the item waits to be claimed for a rewarded ad) or the checked mark (the item is owned).

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemData.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class DataManager;

class DailyReward : public engine::Behaviour {
  ENGINE_COMPONENT(DailyReward)

  explicit DailyReward(const InterfaceServices& services) : services_(services) {}

  /// Filled 0 to 1 by the days logged in; its parent holds the whole progress display.
  engine::Ref<engine::Image> processImg;
  engine::Ref<engine::Image> rewardImg;
  /// "{0} / {1} Day": days logged in over the item's day.
  engine::Ref<engine::Text> dayTxt;
  engine::Ref<engine::Text> itemNameTxt;
  /// The row's own button, taken when the row wakes.
  engine::Ref<engine::Button> btn;
  /// Shown while the item can be claimed for a rewarded ad.
  engine::Ref<engine::GameObject> adsIcon;
  /// Shown once the item is owned.
  engine::Ref<engine::GameObject> checkedIcon;

  /// "{0} / {1} Day" with the days logged in and the item's day.
  static std::string DayText(int32_t day, int32_t count);

  void Awake() override;

  /// Pairs the row with `item` (its icon and its name in upper case, both marks hidden) and shows
  /// where the player stands with it.
  void SetItem(const ItemData& item, const DataManager& data);
  /// Shows where the player stands with the row's item: the progress while its day has not come;
  /// afterwards, by its collection record, the claim for an ad (unlocked) or the checked mark
  /// (owned). A reached item that is not recorded yet (one unlock per check) keeps the row as it is.
  void Refresh(const DataManager& data);
  const ItemData& item() const { return item_; }

 private:
  void ShowProgress(int32_t day);
  void OfferClaim();
  void ShowOwned();
  /// Asks for a rewarded ad; only an ad watched to the end claims the item.
  void Claim();

  ItemData item_;
  InterfaceServices services_;
};

}  // namespace game
