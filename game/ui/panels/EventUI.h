#pragma once
// EventUI: one row of the missions panel. A mission row shows one of the current missions with
// its progress, and pays the mission's gold when claimed; the complete-all row ("Complete
// Campaign") counts the mission rows that are done and pays a random store item.
//
// A filled row shows exactly one of: the go button (in progress), the claim button (done, not
// claimed) or the check (claimed). Every fill replaces the handlers of the one before.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EventData.h"
#include "game/data/GameEnums.h"
#include "game/data/GameRules.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class EventPanel;

class EventUI : public engine::Behaviour {
  ENGINE_COMPONENT(EventUI)

  explicit EventUI(const InterfaceServices& services) : services_(services) {}

  /// The panel the row stands in.
  engine::Ref<EventPanel> panel;

  /// The description of the complete-all row.
  static constexpr const char* kCompleteAllDetail = "Complete Campaign";
  /// The claim key of the complete-all row in eventIdHasClaim.
  static constexpr int32_t kCompleteAllId = GameRules::kCompleteAllId;

  int32_t id = 0;
  engine::Ref<engine::Text> detailTxt;
  engine::Ref<engine::Text> fillAmountTxt;
  engine::Ref<engine::Image> processBar;
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Button> goBtn;
  engine::Ref<engine::GameObject> checkIcon;
  engine::Ref<engine::GameObject> giftBoxIcon;
  /// The gold reward; its parent holds the gold icon.
  engine::Ref<engine::Text> amountCoin;
  /// The background the complete-all row takes.
  engine::SpritePtr popupHighlighImg;
  bool hasDoneEvent = false;

  /// Fills a mission row from the mission and its counter.
  void SetData(const EventData& data);
  /// Fills the complete-all row from the mission rows.
  void SetData(const std::vector<engine::Ref<EventUI>>& rows);

  /// The row's claim through the rules: a mission row's gold, shown flying to the counter; the
  /// complete-all row's random store item not owned yet, or "Het Skin roi" when none is left
  /// (the claim is used up either way).
  void OnBtnClaimClicked();
  /// Closes the missions panel; the store opens for the store missions.
  void OnBtnGoClicked(EventType eventType);

 private:
  bool IsClaimed() const;
  void ShowState();
  void SetCoinShown(bool shown);
  InterfaceServices services_;
};

}  // namespace game
