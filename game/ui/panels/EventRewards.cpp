/*
 * Holds the stateless helpers behind the event rows: progress text and bar, the choice of button
 * or mark, the gold effect and the item reveal. ShowProgress() returns the done flag that
 * ShowRowState() takes. The gold and reveal helpers only display; the grant itself is made by the
 * caller beforehand.
 */
#include "game/ui/panels/EventRewards.h"

#include <algorithm>

#include "engine/render/SpriteRegistry.h"
#include "game/data/DataManager.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game::event_rewards {
namespace {

/// The item icons' folder among the sprites.
constexpr std::string_view kIconFolder = "IconShop/";

}  // namespace

std::string RowName(size_t index) { return "event" + std::to_string(index); }

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Progress 3 of 5 gives "3/5" and a fill of 0.6; 7 of 5 gives "5/5" and 1. At 0 of 0 the row
// counts as done, which also skips the division.
bool ShowProgress(engine::Text* fillAmountTxt, engine::Image* processBar, int32_t progress, int32_t target) {
  const bool done = progress >= target;
  const int32_t shown = done ? target : progress;
  if (fillAmountTxt) fillAmountTxt->text = std::to_string(shown) + "/" + std::to_string(target);
  if (processBar) processBar->fillAmount = done ? 1.0f : static_cast<float>(progress) / static_cast<float>(target);
  return done;
}

// `done` is decisive: a row not done shows the go button whatever `claimed` says.
void ShowRowState(engine::Button* claimBtn, engine::Button* goBtn, engine::GameObject* checkIcon, bool done,
                  bool claimed) {
  if (claimBtn) claimBtn->gameObject()->SetActive(done && !claimed);
  if (checkIcon) checkIcon->SetActive(done && claimed);
  if (goBtn) goBtn->gameObject()->SetActive(!done);
}

void ShowGoldPaid(const InterfaceServices& services, TopbarPanel& topbar, engine::Transform* from, int32_t shownFrom) {
  services.ui.ShowGoldPaid(from, topbar.GetGoldTxt(), shownFrom, kGoldFlightSeconds, kGoldFlightCoins, nullptr);
  services.sound.PlayOneShotClipByName(SoundController::CLAIM_COIN);
}

// The content's icon list decides: a name absent from it gives null without asking the sprite
// registry.
engine::SpritePtr ItemIcon(const DataManager& data, const ItemData& item) {
  for (const SpriteAsset& icon : data.Content().ItemIcons())
    if (icon.name == item.name) return engine::SpriteRegistry::Get(std::string(kIconFolder) + item.name);
  return nullptr;
}

// The parameters are taken by value because the coroutine outlives the call; references to a
// caller's locals could dangle after the first wait.
engine::Routine RevealInTurn(InterfaceServices services, std::vector<ItemData> items, std::function<void()> done) {
  for (const ItemData& item : items) {
    services.sound.PlayOneShotClipByName(SoundController::UNLOCK_CASE);
    engine::Ref<engine::GameObject> popup(services.ui.ShowUnlockItemPopup(item));
    // A popup that is null or destroyed ends the wait too, so the remaining items still get their
    // turn.
    co_await engine::Wait::Until([&popup] { return !popup || !popup->activeInHierarchy(); });
  }
  if (done) done();
}

}  // namespace game::event_rewards
