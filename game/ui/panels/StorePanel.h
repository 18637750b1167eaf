#pragma once
// StorePanel: the store. Its machine trades gold for a random store item the player does not own
// yet, and its ad button pays gold for a rewarded ad once every five minutes. Both follow the
// store table at the row of the number of items bought so far; the store keeps no state of its
// own, so closing and opening it again resumes the ad's cool-down where the clock has it.
//
// When the store opens, the player's character runs in from the left in its current skin; once
// it stands beside the machine, the machine starts and the purchase button becomes available.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ItemData.h"
#include "game/ui/BasePanel.h"
#include "game/ui/NotifiBtn.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class DataManager;
class HomeScreenPanel;
class UnlockItemPopup;
struct ShopData;

class StorePanel : public BasePanel {
  ENGINE_COMPONENT(StorePanel)

  /// The home screen whose store badge it sets, and the popup that shows a drawn item.
  engine::Ref<HomeScreenPanel> homeScreenPanel;
  engine::Ref<UnlockItemPopup> unlockItemPopup;

  static constexpr int64_t kSecondsPerMinute = 60;

  // The machine's animations, and the figure's.
  static constexpr const char* kMachineNoStart = "no start";
  static constexpr const char* kMachineStart = "start";
  static constexpr const char* kMachineIdle = "idle";
  static constexpr const char* kMachineTrade = "trade";
  static constexpr const char* kFigureRun = "run";
  static constexpr const char* kFigureStand = "stand";

  /// The figure runs in from here (anchored at the store's bottom-left) to kFigureStopX.
  static constexpr float kFigureScale = 1.4f;
  static constexpr float kFigureStartX = -291;
  static constexpr float kFigureStartY = 500;
  static constexpr float kFigureStopX = 780;
  static constexpr float kFigureRunSeconds = 2;

  /// The ad's gold flies as every reward's does.
  static constexpr float kGoldFlightSeconds = 1;
  static constexpr int kGoldCoins = 10;

  engine::Ref<engine::Button> purchaseBtn;
  engine::Ref<engine::Button> backBtn;
  /// Its badge shows while the ad is available.
  engine::Ref<NotifiBtn> watchAdsBtn;
  /// The price of the next draw.
  engine::Ref<engine::Text> priceTxt;
  /// The gold the next ad pays.
  engine::Ref<engine::Text> amountAdsTxt;
  /// "mm : ss" until the ad is available again.
  engine::Ref<engine::Text> cdTxt;
  /// The store's own gold counter; the ad's gold lands here.
  engine::Ref<engine::Text> goldTxt;
  /// The draw machine.
  engine::Ref<engine::SkeletonGraphic> anim;
  /// The running figure of the player's character.
  engine::Ref<engine::SkeletonGraphic> character;

  explicit StorePanel(const InterfaceServices& services) : services_(services) {}
  /// A copy listens to nothing and runs no cool-down.
  StorePanel(const StorePanel& o);

  void Awake() override;

  void Show() override;
  void Hide() override;

  /// The purchase button follows the gold; the price, the ad's payout and the counter are
  /// refreshed from the row in force.
  void OnGoldChange();
  /// The purchase button: the draw is made and the machine trades.
  void OnBtnPurchaseClicked();
  /// The ad button: a rewarded ad, paid in gold when watched to the end.
  void OnBtnWatchAdsClicked();
  /// The ad's cool-down, counted down once a second until the ad is available again.
  engine::Routine CdBtnWatchAds();

  /// Seconds until the ad pays again (0 or less: it is available now).
  static int64_t AdCooldownLeft(DataManager& dm);
  /// "mm : ss" of a whole number of seconds.
  static std::string FormatCooldown(int64_t seconds);

 private:
  /// One of the machine's animations has finished.
  void OnMachineComplete(const std::string& animationName);
  /// The end of "trade": the item drawn is shown.
  void OnTradeFinished();
  void StartCooldown();
  /// The figure runs in beside the machine, which then starts.
  void RunFigureIn();
  /// While the store shows, it follows the gold.
  engine::Subscription goldChange_;
  engine::RoutineId cooldown_ = 0;
  /// The item of the draw the machine is trading.
  std::optional<ItemData> drawn_;
  InterfaceServices services_;
};

}  // namespace game
