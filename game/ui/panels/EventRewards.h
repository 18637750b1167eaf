#pragma once
// What the three event panels (missions, Halloween, Christmas) share: the look of a progress
// row, the effect of a claim's gold and the one-by-one reveal of the items a pack grants.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ItemData.h"
#include "game/ui/InterfaceServices.h"

namespace game {
class DataManager;
class TopbarPanel;
}

namespace game::event_rewards {

/// Every payment of an event row is a flight of this many coins lasting this long.
constexpr float kGoldFlightSeconds = 1;
constexpr int kGoldFlightCoins = 10;

/// The name of a track's row at `index` ("event0", "event1"...), so that scripts can reach it.
std::string RowName(size_t index);

bool Contains(const std::vector<int32_t>& ids, int32_t id);

/// Writes "progress/target" and the bar's fill; past the target both sides read the target and
/// the bar is full. True when the target is reached.
bool ShowProgress(engine::Text* fillAmountTxt, engine::Image* processBar, int32_t progress, int32_t target);

/// Exactly one of the three shows: `goBtn` while not done, `claimBtn` while done and not
/// claimed, `checkIcon` once claimed.
void ShowRowState(engine::Button* claimBtn, engine::Button* goBtn, engine::GameObject* checkIcon, bool done,
                  bool claimed);

/// Gold already paid, shown as a coin flight from `from` to the top bar's gold counter with
/// CLAIM_COIN: the counter shows `shownFrom` until the first coin lands, then counts up.
void ShowGoldPaid(const InterfaceServices& services, TopbarPanel& topbar, engine::Transform* from, int32_t shownFrom);

/// The item's icon among the item icons, by its name; null when there is none.
engine::SpritePtr ItemIcon(const DataManager& data, const ItemData& item);

/// For each item in turn: UNLOCK_CASE, the unlock popup, and a wait until it has closed; then
/// `done`.
engine::Routine RevealInTurn(InterfaceServices services, std::vector<ItemData> items, std::function<void()> done);

/// A seasonal track's rows, one per step of `steps`, the last of them the complete-all step: made
/// from `prefab` under `parent` on the first showing and given the steps again on later ones.
/// True when the rows were made now.
template <class Row, class Step>
bool FillTrackRows(std::vector<engine::Ref<Row>>& rows, engine::Ref<Row>& completeAll, Row* prefab,
                   engine::Transform* parent, const std::vector<Step>& steps) {
  if (!rows.empty()) {
    for (size_t i = 0; i < rows.size() && i < steps.size(); ++i)
      if (rows[i]) rows[i]->SetData(steps[i]);
    if (completeAll) completeAll->SetData(rows);
    return false;
  }
  if (!prefab || steps.empty()) return false;
  for (const Step& step : steps) {
    auto* row = engine::Instantiate(prefab, parent);
    row->gameObject()->name = RowName(rows.size());
    row->gameObject()->SetActive(true);
    row->SetData(step);
    rows.emplace_back(row);
  }
  completeAll = rows.back();
  completeAll->SetData(rows);
  return true;
}

}  // namespace game::event_rewards
