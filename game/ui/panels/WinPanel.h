#pragma once
// WinPanel: the screen of a won level. It celebrates with the badge and a fanfare, fills the bar
// towards the next level item (its icon and name above the bar) and hands that item over when the
// bar is full, hands over a gift found on the road, and then offers the level's gold: plainly, or
// six times over for a rewarded ad (the very first win pays the six times without an ad).
// Claiming loads the gameplay scene again. With no bar to fill (Halloween mode, or every level
// item owned, which a line says) the badge stays on the card.

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class TopbarPanel;
class RewardPanel;
class UnlockItemPopup;

class DataManager;
struct ItemData;

class WinPanel : public BasePanel {
  ENGINE_COMPONENT(WinPanel)

  explicit WinPanel(const InterfaceServices& services) : services_(services) {}

  /// The top bar its gold flies to, and the popups that offer the level's item or gift.
  engine::Ref<TopbarPanel> topbarPanel;
  engine::Ref<RewardPanel> rewardPanel;
  engine::Ref<UnlockItemPopup> unlockItemPopup;

  /// The badge stays this long before it pops out, then the panel waits a little more.
  static constexpr float kBadgeSeconds = 1.5f;
  static constexpr float kBadgeOutSeconds = 0.5f;
  /// The bar fills over the first second and holds for the rest.
  static constexpr float kFillSeconds = 1.0f;
  static constexpr float kBarSeconds = 1.5f;
  /// Every payer's coin burst: ten coins, a second's flight.
  static constexpr int kCoinCount = 10;
  static constexpr float kCoinFlightSeconds = 1.0f;

  /// Pays goldAmount; its child text shows the amount.
  engine::Ref<engine::Button> claimBtn;
  /// Pays GameRules::kWinBonusFactor times goldAmount; its child text shows that amount; its last child is the ad mark.
  engine::Ref<engine::Button> claimBonusBtn;
  /// The progress group: the bar, the percentage and the item's icon.
  engine::Ref<engine::GameObject> processGo;
  /// Progress towards the next level item, filled from 0 to 1.
  engine::Ref<engine::Image> processBar;
  engine::Ref<engine::Text> processPercentTxt;
  /// The next level item's icon, and its name under it.
  engine::Ref<engine::Image> iconImg;
  engine::Ref<engine::Text> itemNameTxt;
  /// The line shown instead of the bar once every level item is owned.
  engine::Ref<engine::GameObject> collectionCompleteGo;
  /// The badge that celebrates the completed level; it pops out for the bar, if there is one.
  engine::Ref<engine::GameObject> compteleIcon;
  /// The gold this win pays.
  int32_t goldAmount = 0;

  void Awake() override;
  void Show() override;

  void OnBtnClaimClicked();
  void OnBtnClaimBonusBtnClicked();

  /// The bar's fill `elapsed` seconds into its animation, from (progress - 1) / span towards
  /// progress / span over the fill time, where progress counts the levels won since the last
  /// level item and span the levels from that item to the next; kept within 0 to 1.
  static float BarFill(int32_t progress, int32_t span, float elapsed);
  /// "<fill x 100, rounded half to even> %".
  static std::string PercentText(float fill);

 private:
  engine::Routine Celebrate();
  /// The very first win: the bonus is free and the plain button stays away.
  bool IsFirstWin() const;
  void SetButtonsInteractable(bool interactable);
  /// Shows the win's gold, already paid, flying from `from` to the counter; then the menu music
  /// plays and the scene loads again, after an interstitial when `withInterstitial`.
  void ShowPaid(engine::Button* from, bool withInterstitial);
  /// Offers `item` on the reward panel and waits until it and the unlock popup it leads to have
  /// closed, so the next offer never covers it.
  engine::Routine OfferInTurn(const ItemData& item);
  bool OfferShowing() const;

  /// The balance before the win paid: the counter shows it until the coins land.
  int32_t shownGold_ = 0;
  InterfaceServices services_;
};

}  // namespace game
