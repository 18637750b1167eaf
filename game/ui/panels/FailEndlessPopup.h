#pragma once
// FailEndlessPopup: the endless run's result, shown when the watcher has caught the cat. It shows
// the run's score and the best, offers a continue for a rewarded ad while a five-second ring runs
// down, then fills a bar towards the gift score, hands over a shop item when the run reached it,
// and pays gold from the score: three times it, or nine times for a rewarded ad. A claim keeps
// the best score and loads the gameplay scene again for the next attempt.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class TopbarPanel;
class RewardPanel;

struct ItemData;

class FailEndlessPopup : public BasePanel {
  ENGINE_COMPONENT(FailEndlessPopup)

  explicit FailEndlessPopup(const InterfaceServices& services) : services_(services) {}

  /// The top bar its gold flies to, and the popup that offers a score's gift.
  engine::Ref<TopbarPanel> topbarPanel;
  engine::Ref<RewardPanel> rewardPanel;

  /// The continue is offered this long (scaled seconds); the ring shows the share left.
  static constexpr float kCountdownSeconds = 5;
  /// The give-up button appears once this much of the countdown is left.
  static constexpr float kCloseShowsAtSeconds = 3;
  /// The gift bar fills over this long, then holds until kProgressSeconds.
  static constexpr float kFillSeconds = 1;
  static constexpr float kProgressSeconds = 1.5f;
  /// The plain claim pops in this long (unscaled) after the rewarded one.
  static constexpr float kClaimBtnDelaySeconds = 2;
  static constexpr int kGoldIcons = 10;
  static constexpr float kGoldFlightSeconds = 1;
  /// The score the popup shows when opened on its own for a look at its art.
  static constexpr int32_t kPreviewScore = 25;

  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Button> claimBonusBtn;
  engine::Ref<engine::Text> amountClaimTxt;
  engine::Ref<engine::Text> amountClaimBonusTxt;
  /// Filled horizontally by the run's share of the gift score.
  engine::Ref<engine::Image> processBar;
  engine::Ref<engine::Text> scoreTxt;
  engine::Ref<engine::Text> bestScoreTxt;
  engine::Ref<engine::Text> giftPointTxt;
  engine::Ref<engine::Text> scorePointTxt;
  /// Gives up the continue; its parent groups the continue buttons.
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> continueBtn;
  /// The gift bar with its labels.
  engine::Ref<engine::GameObject> processSkinOb;
  /// Anchored at the bar's left end; rides along the filled edge.
  engine::Ref<engine::RectTransform> processIcon;
  /// The continue offer: the ring and the continue buttons.
  engine::Ref<engine::GameObject> continueOb;
  /// The countdown ring, filled by the share of the countdown left.
  engine::Ref<engine::Image> cdTimeImg;

  void Awake() override;
  /// Shows the run's score against the best and the gift score, and starts the countdown.
  void Show() override;
  /// As Show, with a sample score.
  void ShowPreview() override;

  /// Rewarded ad; when watched, the run goes on and the popup goes.
  void OnBtnContinueClicked();
  /// Gives up the continue: the gift bar fills at once.
  void OnBtnCloseClicked();
  /// Pays score × 3, then an interstitial, then the next attempt.
  void OnBtnClaimClicked();
  /// Pays score × 9 for a rewarded ad, then the next attempt.
  void OnBtnClaimBonusClicked();

 private:
  void ShowWithScore(int32_t score);
  /// The continue offer up and the claims away. A continue's ad outlasts the countdown, so a
  /// popup shown again after one may have been left at its claims.
  void ResetToOffer();
  engine::Routine Countdown();
  engine::Routine GiftProgress();
  void StartGiftProgress();
  /// The bar and its marker at `fill` of the gift score (the bar stops at its end).
  void SetProgress(float fill);
  /// The gift the rules hand over for the score goes to the reward panel.
  void HandOverGift();
  /// Claims the result at score × `multiplier` (the best score with it), then shows the gold
  /// flying from `from`; once counted the next attempt loads (after an interstitial when asked).
  void Pay(engine::Button* from, int32_t multiplier, bool interstitial);
  void SetClaimsInteractable(bool interactable);

  /// The score shown and paid from; set by the last show.
  int32_t score_ = 0;
  /// The gift score as the best stood before this run.
  int32_t giftPoint_ = 0;
  engine::RoutineId countdown_ = 0;
  InterfaceServices services_;
};

}  // namespace game
