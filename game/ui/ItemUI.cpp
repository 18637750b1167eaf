/*
 * Fills a collection card from an item and its save record, then turns a touch into locked info, a
 * claim popup or wearing the item, depending on the record's status. SetData copies the record
 * into saveData, and the click handler refreshes that copy before it switches on the status. The
 * cards share one selection through the panel's curItemClicked, which Select moves from the
 * previous card to this one. SetData has to run before a touch, since the touch uses the id, type
 * and object name set there.
 */
#include "game/ui/ItemUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "game/data/ContentPaths.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/platform/SoundController.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/RewardPanel.h"
#include "game/ui/panels/SkinPanel.h"

namespace game {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}


}  // namespace

engine::SpritePtr ItemUI::IconFor(const DataManager& data, std::string_view name) {
  const bool known = std::any_of(data.Content().ItemIcons().begin(), data.Content().ItemIcons().end(),
                                 [name](const SpriteAsset& sprite) { return sprite.name == name; });
  // The content's icon list is checked first, so the registry is asked only for names the folder
  // is known to hold.
  if (!known) return nullptr;
  // The folder is given from the content root; sprites are named from the sprites folder.
  constexpr std::string_view kSpritesRoot = "sprites/";
  std::string_view folder = ContentPaths::kIconShop;
  // A folder written "sprites/a/b" with the name "hat" asks the registry for "a/b/hat"; a folder
  // without the prefix is used unchanged.
  if (folder.substr(0, kSpritesRoot.size()) == kSpritesRoot) folder.remove_prefix(kSpritesRoot.size());
  return engine::SpriteRegistry::Get(std::string(folder) + "/" + std::string(name));
}

void ItemUI::WearItem(GameplayController& attempt, std::string_view name, ItemType type) {
  if (type == ItemType::PlayerSkin) {
    if (attempt.Player()) attempt.Player()->SetSkin(name, true);
  } else if (attempt.Watcher()) {
    // Every type other than PlayerSkin lands here. Without a cat or a watcher to dress, the call
    // does nothing.
    attempt.Watcher()->CreateEnermySkin(name, type, true);
  }
}

void ItemUI::Awake() {
  btn = GetComponent<engine::Button>();
  if (btn) btn->onClick.AddListener([this] { OnBtnItemClicked(); });
}

void ItemUI::SetData(const ItemData& item) {
  data = item;
  id = item.id;
  type = item.type;
  displayName = item.displayname;
  unlockType = item.unlocktype;
  count = item.count;
  // AsItemData and the wearing step read the name back from the object, so renaming it elsewhere
  // would change which item is granted and worn.
  gameObject()->name = item.name;

  if (engine::SpritePtr picture = IconFor(services_.data, item.name)) {
    if (icon) {
      icon->sprite = picture;
      icon->SetNativeSize();
    }
  } else {
    engine::Log::Error("dont exist item " + item.name);
  }
  SetShown(notifiIcon, false);

  const SaveDataItem* record = services_.data.Record().FindCollectionItem(item.id);
  if (!record) {
    // No record: the card stays locked with a record of its own.
    saveData = SaveDataItem{};
    saveData.SetData(item.id, item.name, item.displayname, ItemStatus::Locked, item.type, item.unlocktype);
    return;
  }
  saveData = *record;
  switch (record->status) {
    // Returning here skips the steps after the switch, which hide the lock and set the unselected
    // background; a locked card keeps both as they stand.
    case ItemStatus::Locked: return;
    case ItemStatus::HasUnlocked:
      SetShown(adsIcon, true);
      SetShown(notifiIcon, true);
      break;
    case ItemStatus::HasClaim:
      SetShown(adsIcon, false);
      SetShown(notifiIcon, true);
      break;
    case ItemStatus::HasUsed: SetShown(adsIcon, false); break;
  }
  SetShown(lockIcon, false);
  ShowSelected(false);
}

ItemData ItemUI::AsItemData() const {
  // Starting from the stored item carries over the fields that have no counterpart on the card;
  // the card's own values then replace the rest.
  ItemData item = data;
  item.id = id;
  item.name = gameObject()->name;
  item.displayname = displayName;
  item.type = type;
  item.unlocktype = unlockType;
  item.count = count;
  return item;
}

void ItemUI::OnBtnItemClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  SkinPanel* collection = panel.Get();
  // A touch on the card already selected ends after the tap sound, so the item is not put on
  // again.
  if (collection && collection->curItemClicked.Get() == this) return;
  // The card's record may have moved on since it was shown (a claim from the reward popup).
  if (const SaveDataItem* record = services_.data.Record().FindCollectionItem(id)) saveData = *record;
  switch (saveData.status) {
    case ItemStatus::Locked:
      if (collection) collection->ShowInfoItem(*this);
      return;
    case ItemStatus::HasUnlocked: {
      collection->rewardPanel->Show(*this);
      return;
    }
    // The first wear moves the item on from HasClaim: the card's copy becomes HasUsed, GrantItem
    // is given the same status, and the badge goes.
    case ItemStatus::HasClaim:
      Select();
      SetShown(adsIcon, false);
      saveData.status = ItemStatus::HasUsed;
      services_.data.Rules().GrantItem(AsItemData(), ItemStatus::HasUsed);
      SetShown(notifiIcon, false);
      break;
    case ItemStatus::HasUsed: Select(); break;
  }
  // Only HasClaim and HasUsed get this far; the locked and unclaimed cases have returned above.
  WearItem(services_.attempt, gameObject()->name, type);
  if (collection) collection->SetNotifiTabBtn();
}

void ItemUI::Select() {
  ShowSelected(true);
  SkinPanel* collection = panel.Get();
  if (!collection) return;
  // The previous card must be read before curItemClicked is overwritten, or its highlight would
  // stay on. The test against this card keeps it from switching off the highlight it has just been
  // given.
  if (ItemUI* previous = collection->curItemClicked.Get(); previous && previous != this) previous->ShowSelected(false);
  collection->curItemClicked = this;
}

void ItemUI::ShowSelected(bool selected) {
  if (engine::Image* background = ButtonImage()) background->sprite = selected ? selectedImg : baseImg;
}

engine::Image* ItemUI::ButtonImage() const {
  // With no button there is no image, and ShowSelected then leaves the background alone.
  if (!btn) return nullptr;
  return btn->GetComponent<engine::Image>();
}

}  // namespace game
