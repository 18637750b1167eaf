/*
 * Drives one row of the missions panel, either a mission or the complete-all step, told apart by
 * id. Both SetData() forms set the id, work out hasDoneEvent, show the state and wire the buttons
 * anew. A claim goes through the game rules first, and the row changes only if they report a
 * payment. Mission rows must be filled before the complete-all row, which counts their flags.
 */
#include "game/ui/panels/EventUI.h"

#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/EventPanel.h"
#include "game/ui/panels/EventRewards.h"

namespace game {
namespace {

// A type with no counter yet reads as 0, so a fresh record shows an unstarted mission.
int32_t CounterOf(const std::vector<PlayerEventData>& counters, EventType type) {
  for (const PlayerEventData& counter : counters)
    if (counter.type == type) return counter.value;
  return 0;
}

}  // namespace

bool EventUI::IsClaimed() const {
  return services_.data.Rules().MissionClaimed(id);
}

void EventUI::ShowState() {
  event_rewards::ShowRowState(claimBtn.Get(), goBtn.Get(), checkIcon.Get(), hasDoneEvent, IsClaimed());
}

void EventUI::SetCoinShown(bool shown) {
  if (!amountCoin) return;
  // The amount's parent is switched, so whatever else sits under that holder shows and hides with
  // the number.
  if (engine::Transform* holder = amountCoin->transform()->parent()) holder->gameObject()->SetActive(shown);
}

void EventUI::SetData(const EventData& data) {
  // Set before ShowState(), which asks the rules about the claim by this id.
  id = data.id;
  if (detailTxt) detailTxt->text = data.detail;
  const int32_t progress = CounterOf(services_.data.Record().playerEventDatas, data.type);
  hasDoneEvent = event_rewards::ShowProgress(fillAmountTxt.Get(), processBar.Get(), progress, data.value);
  ShowState();
  if (amountCoin) amountCoin->text = std::to_string(data.reward);
  if (giftBoxIcon) giftBoxIcon->SetActive(false);
  SetCoinShown(true);
  const EventType type = data.type;
  if (claimBtn) {
    // Rows are refilled on every opening; without the removal listeners would pile up and one tap
    // would run the handler several times.
    claimBtn->onClick.RemoveAllListeners();
    claimBtn->onClick.AddListener([this] { OnBtnClaimClicked(); });
  }
  if (goBtn) {
    goBtn->onClick.RemoveAllListeners();
    goBtn->onClick.AddListener([this, type] { OnBtnGoClicked(type); });
  }
}

// With three rows of which two are done it shows "2/3" and offers the go button; at "3/3" it can
// be claimed. Null rows are not counted as done but still count in the total.
void EventUI::SetData(const std::vector<engine::Ref<EventUI>>& rows) {
  id = kCompleteAllId;
  if (detailTxt) detailTxt->text = kCompleteAllDetail;
  int32_t done = 0;
  for (const auto& row : rows)
    if (row && row->hasDoneEvent) ++done;
  // Without missions there is nothing to complete: 0/0 is not a campaign won.
  hasDoneEvent =
      event_rewards::ShowProgress(fillAmountTxt.Get(), processBar.Get(), done, static_cast<int32_t>(rows.size())) &&
      !rows.empty();
  ShowState();
  // This step pays an item instead of gold, so the gift box takes the place of the coin amount.
  SetCoinShown(false);
  if (giftBoxIcon) giftBoxIcon->SetActive(true);
  if (auto* background = gameObject()->GetComponent<engine::Image>()) background->sprite = popupHighlighImg;
  if (claimBtn) {
    claimBtn->onClick.RemoveAllListeners();
    claimBtn->onClick.AddListener([this] { OnBtnClaimClicked(); });
  }
  if (goBtn) {
    goBtn->onClick.RemoveAllListeners();
    goBtn->onClick.AddListener([this] { OnBtnGoClicked(EventType::CompleteAllEvent); });
  }
}

void EventUI::OnBtnClaimClicked() {
  DataManager& dm = services_.data;
  // A second tap, or a row refilled by another opening, finds the claim already made.
  const GameRules::Payment paid = dm.Rules().ClaimMission(id);
  if (!paid.paid) return;
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // The button and mark are switched directly, without a refill; hasDoneEvent stays true and the
  // claim is known from the rules.
  if (claimBtn) claimBtn->gameObject()->SetActive(false);
  if (checkIcon) checkIcon->SetActive(true);
  if (id != kCompleteAllId) {
    // The flight starts at the check mark just shown, or at the row itself when it has none.
    event_rewards::ShowGoldPaid(services_, *panel->topbarPanel, checkIcon ? checkIcon->transform() : transform(),
                                dm.GoldBefore());
    return;
  }
  services_.sound.PlayOneShotClipByName(SoundController::UNLOCK_CASE);
  // The step can be paid without an item, and then no popup opens.
  if (paid.item) services_.ui.ShowUnlockItemPopup(*paid.item);
}

void EventUI::OnBtnGoClicked(EventType eventType) {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // The missions panel closes first, updating its badge; only the coin and shop missions then open
  // the store.
  panel->Hide();
  if (eventType == EventType::UseCoin || eventType == EventType::BuyShopCount) AsPanel(panel->storePanel)->Show();
}

}  // namespace game
