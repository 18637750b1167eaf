#pragma once
// SeasonalEventUI: what a row of the Halloween and of the Christmas track share. A step row
// shows one record of the track's table with its counter and pays gold or an item when claimed;
// the table's last row is the complete-all step, done once every other row is done. The track
// lives in the save record for good: a claim, once recorded, is never paid again.
//
// `Track` names the track's table, counters and claims; `Row` is the concrete row, whose go
// button leads toward the step's activity.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameRules.h"
#include "game/platform/SoundController.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/EventRewards.h"

namespace game {

template <class Track, class Row>
class SeasonalEventUI : public engine::Behaviour {
 public:
  using Data = typename Track::Data;
  using Type = decltype(Data::type);
  using RewardType = decltype(Data::rewardtype);

  /// The claim key of the complete-all row.
  static constexpr int32_t kCompleteAllId = GameRules::kCompleteAllId;


  int32_t id = 0;
  engine::Ref<engine::Text> detailTxt;
  engine::Ref<engine::Text> fillAmountTxt;
  engine::Ref<engine::Image> processBar;
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Button> goBtn;
  engine::Ref<engine::GameObject> checkIcon;
  /// The reward item's icon.
  engine::Ref<engine::Image> icon;
  /// The gold reward; its parent holds the gold icon.
  engine::Ref<engine::Text> amountCoin;
  /// The background the complete-all row takes.
  engine::SpritePtr popupHighlighImg;
  bool hasDoneEvent = false;
  /// The record shown.
  Data data;

  /// Fills a step row from its record and the track's counter.
  void SetData(const Data& record) {
    data = record;
    id = record.id;
    if (detailTxt) detailTxt->text = record.detail;
    hasDoneEvent =
        event_rewards::ShowProgress(fillAmountTxt.Get(), processBar.Get(), Counter(record.type), record.value);
    ShowState();
    if (record.rewardtype == RewardType::Item) {
      SetCoinShown(false);
      if (icon) {
        icon->gameObject()->SetActive(true);
        const ItemData* item = services_.data.Content().FindItem(record.reward);
        icon->sprite = item ? event_rewards::ItemIcon(services_.data, *item) : nullptr;
      }
    } else {
      if (amountCoin) amountCoin->text = std::to_string(record.reward);
      SetCoinShown(true);
      if (icon) icon->gameObject()->SetActive(false);
    }
    BindHandlers(record.type);
  }

  /// Fills the complete-all row (the last of `rows`, already filled as a step) from the rows
  /// before it.
  void SetData(const std::vector<engine::Ref<Row>>& rows) {
    id = kCompleteAllId;
    const int32_t total = static_cast<int32_t>(rows.size()) - 1;
    int32_t done = 0;
    for (int32_t i = 0; i < total; ++i)
      if (rows[i] && rows[i]->hasDoneEvent) ++done;
    hasDoneEvent = event_rewards::ShowProgress(fillAmountTxt.Get(), processBar.Get(), done, total);
    ShowState();
    // An item reward keeps the icon of the step fill.
    SetCoinShown(false);
    if (auto* background = gameObject()->template GetComponent<engine::Image>()) background->sprite = popupHighlighImg;
    BindHandlers(Track::kCompleteAll);
  }

  /// The claim through the rules: the step's gold, shown flying to the counter, or its item,
  /// revealed. A row claimed already (a second tap, a row refilled by another opening) pays
  /// nothing more.
  void OnBtnClaimClicked() {
    const GameRules::Payment paid = services_.data.Rules().template ClaimStep<Track>(id);
    if (!paid.paid) return;
    services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
    if (claimBtn) claimBtn->gameObject()->SetActive(false);
    if (checkIcon) checkIcon->SetActive(true);
    if (data.rewardtype == RewardType::Item) {
      services_.sound.PlayOneShotClipByName(SoundController::UNLOCK_CASE);
      if (paid.item) services_.ui.ShowUnlockItemPopup(*paid.item);
    } else {
      event_rewards::ShowGoldPaid(services_, *static_cast<Row*>(this)->panel->topbarPanel,
                                  checkIcon ? checkIcon->transform() : transform(), services_.data.GoldBefore());
    }
  }

  /// Done and not claimed yet.
  bool CanClaim() const { return hasDoneEvent && !IsClaimed(); }

 protected:
  explicit SeasonalEventUI(const InterfaceServices& services) : services_(services) {}
  SeasonalEventUI(const SeasonalEventUI&) = default;

  InterfaceServices services_;

 private:
  int32_t Counter(Type type) const { return services_.data.Rules().template Counter<Track>(type); }

  bool IsClaimed() const { return services_.data.Rules().template StepClaimed<Track>(id); }

  void ShowState() {
    event_rewards::ShowRowState(claimBtn.Get(), goBtn.Get(), checkIcon.Get(), hasDoneEvent, IsClaimed());
  }

  void SetCoinShown(bool shown) {
    if (!amountCoin) return;
    if (engine::Transform* holder = amountCoin->transform()->parent()) holder->gameObject()->SetActive(shown);
  }

  void BindHandlers(Type goType) {
    if (claimBtn) {
      claimBtn->onClick.RemoveAllListeners();
      claimBtn->onClick.AddListener([this] { OnBtnClaimClicked(); });
    }
    if (goBtn) {
      goBtn->onClick.RemoveAllListeners();
      goBtn->onClick.AddListener([this, goType] { static_cast<Row*>(this)->OnBtnGoClicked(goType); });
    }
  }
};

}  // namespace game
