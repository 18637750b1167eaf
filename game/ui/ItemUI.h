#pragma once
// ItemUI: one card of the collection. It shows an item of the item table with the state of its
// record in the save's collection (locked, waiting to be claimed, new, worn before), and a touch
// on it shows how a locked item is obtained, opens the claim popup of an unlocked one, or puts an
// owned one on the cat or the watcher at once. The card's object is named after the item: that
// name is the skin name the skeletons know and the name of the item's picture.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemData.h"
#include "game/data/SaveDataItem.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class DataManager;
class GameplayController;
class SkinPanel;

class ItemUI : public engine::Behaviour {
  ENGINE_COMPONENT(ItemUI)

  explicit ItemUI(const InterfaceServices& services) : services_(services) {}

  /// The collection the card stands in.
  engine::Ref<SkinPanel> panel;

  int32_t id = 0;
  std::string displayName;
  ItemType type = ItemType::PlayerSkin;
  ItemUnlockType unlockType = ItemUnlockType::Level;
  /// The item's record in the save's collection. A card whose item has none holds a Locked
  /// record of its own that is never added to the collection.
  SaveDataItem saveData;
  /// The level or the number of login days that unlocks the item.
  int32_t count = 0;
  /// The button on the card's own object, taken when the card wakes.
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> lockIcon;
  /// The mark of an item claimed by watching an ad.
  engine::Ref<engine::GameObject> adsIcon;
  /// The "new" badge.
  engine::Ref<engine::GameObject> notifiIcon;
  engine::SpritePtr baseImg;
  engine::SpritePtr selectedImg;
  ItemData data;

  void Awake() override;

  /// Shows `item` with the state of its record.
  void SetData(const ItemData& item);
  /// The touch of the card (see the file comment).
  void OnBtnItemClicked();

  /// The item as a content record, from the card's own values (its object's name is the name).
  ItemData AsItemData() const;
  /// The card's background: `selectedImg` when selected, else `baseImg`.
  void ShowSelected(bool selected);

  /// The picture of the item named `name` in the data manager's icon folder; null when the
  /// folder has none.
  static engine::SpritePtr IconFor(const DataManager& data, std::string_view name);
  /// Puts the item named `name` on the cat (a player skin) or on the watcher (an accessory or a
  /// head), saving the choice in the record.
  static void WearItem(GameplayController& attempt, std::string_view name, ItemType type);

 private:
  void Select();
  engine::Image* ButtonImage() const;
  InterfaceServices services_;
};

}  // namespace game
