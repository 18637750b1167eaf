#pragma once
// StartUnlockDailyPopup: announces a daily-login item the moment it is unlocked. The day bar
// fills up to the item's day, then the item itself shows, and the popup hands it on to the
// reward popup, where it is claimed.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class RewardPanel;

class StartUnlockDailyPopup : public BasePanel {
  ENGINE_COMPONENT(StartUnlockDailyPopup)

  explicit StartUnlockDailyPopup(const InterfaceServices& services) : services_(services) {}

  /// The popup that offers the unlocked item.
  engine::Ref<RewardPanel> rewardPanel;

  /// The bar fills from the day before the item's day up to it in this long.
  static constexpr float kFillSeconds = 1.5f;
  /// The full bar stays this long before the item shows.
  static constexpr float kFullBarSeconds = 0.5f;
  /// The item shows this long before it is handed on.
  static constexpr float kItemSeconds = 1.0f;

  /// The progress view: the day bar and its text.
  engine::Ref<engine::GameObject> process;
  /// The item view: its icon and name.
  engine::Ref<engine::GameObject> info;
  engine::Ref<engine::Text> nameTxt;
  /// "{0} / {1} Day".
  engine::Ref<engine::Text> progessTxt;
  /// Filled 0 to 1.
  engine::Ref<engine::Image> processBar;
  engine::Ref<engine::Image> icon;

  /// Shows the popup for `itemData`, just unlocked, and runs its sequence.
  void Show(const ItemData& itemData);
  using BasePanel::Show;
  /// The first daily-login item of the table.
  void ShowPreview() override;

  /// Where the bar starts for an item of day `count`: the share of the day before it.
  static float FillStart(int32_t count);

 private:
  engine::Routine Unlock(ItemData item);
  /// The reward popup takes the item over; it is claimed there.
  void HandOver(const ItemData& item);

  engine::RoutineId unlocking_ = 0;
  InterfaceServices services_;
};

}  // namespace game
