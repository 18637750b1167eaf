#pragma once
// SkinPanel: the collection. Every cosmetic item of the game, by type (the cat's skins, the
// watcher's accessories, the watcher's heads), on pages of 16 cards under three tabs; the player
// wears the owned ones on the characters standing in the scene behind the panel, while the camera
// moves to the one the tab dresses. A locked item shows how it is obtained.

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameEnums.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class HomeScreenPanel;
class ItemUI;
class RewardPanel;
class StorePanel;
class TopbarPanel;
class PageSwiper;
class TabBtn;
class TabGroup;

class SkinPanel : public BasePanel {
  ENGINE_COMPONENT(SkinPanel)

  /// The screens it stands in for while it shows, the store its buy button opens and the popup
  /// an unlocked card opens.
  engine::Ref<HomeScreenPanel> homeScreenPanel;
  engine::Ref<TopbarPanel> topbarPanel;
  engine::Ref<StorePanel> storePanel;
  engine::Ref<RewardPanel> rewardPanel;

  /// Cards on one page.
  static constexpr int kItemsPerPage = 16;
  /// The camera looks this far below the cat (player-skin tab) or the watcher (the other tabs).
  static constexpr float kPlayerCameraOffset = 4;
  static constexpr float kEnermyCameraOffset = 1.9f;
  static constexpr float kCameraToItemSeconds = 0.5f;
  static constexpr float kCameraBackSeconds = 1;
  /// Accessories off.
  static constexpr const char* kNoAccessory = "default";
  /// The developer key that rebuilds the collection.
  static constexpr engine::Key kClearKey = engine::Key::C;

  /// Taken at creation as the first one among the panel's children when not given.
  engine::Ref<PageSwiper> pageItem;
  engine::Ref<TabGroup> tabGroup;
  engine::Ref<engine::Button> rdBtn;
  engine::Ref<engine::Button> noneBtn;
  engine::Ref<engine::Button> closeBtn;
  /// Templates: a card, a page (a container for up to 16 cards), a page dot.
  engine::Ref<ItemUI> itemPrefab;
  engine::Ref<engine::Transform> tabPrefab;
  engine::Ref<engine::Transform> tabSelectedPoint;
  /// The parent of the pages: the page strip's own transform.
  engine::Ref<engine::Transform> tabTrf;
  engine::Ref<engine::Transform> tabPointsTrf;
  /// The tabs, pages and buttons.
  engine::Ref<engine::GameObject> mainPanel;
  /// The info view of a locked item.
  engine::Ref<engine::GameObject> infoItemPopup;
  engine::Ref<engine::Text> itemNameTxt;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Button> buyFromShopBtn;
  /// The info view's progress; its parent holds the whole bar.
  engine::Ref<engine::Image> processImg;
  engine::Ref<engine::Text> processTxt;

  bool isFirstTimeInit = true;
  /// The cards of each type ordinal, in item-table order.
  std::map<int, std::vector<engine::Ref<ItemUI>>> itemsUI;
  /// The card last worn from the collection.
  engine::Ref<ItemUI> curItemClicked;
  engine::Ref<TabBtn> curTabBtnClicked;
  /// Every page built.
  std::vector<engine::Ref<engine::Transform>> tabs;

  explicit SkinPanel(const InterfaceServices& services) : services_(services) {}
  /// A copy listens to nothing.
  SkinPanel(const SkinPanel& o);

  void Awake() override;
  void Update() override;

  /// Base show, the home screen and the top bar hidden, a rebuild when ads are removed, Init.
  void Show() override;
  /// Base hide, info view closed, the camera back, the home badge, the home screen and top bar.
  void Hide() override;

  /// Builds the cards on the first call; later calls show each card's current record.
  void Init();
  /// Destroys every page and dot so that the next Init builds again.
  void Clear();
  /// Each tab's badge: some card of its type is unlocked but unclaimed, or claimed but not worn.
  void SetNotifiTabBtn();
  /// The info view of a locked card: how its item is obtained.
  void ShowInfoItem(const ItemUI& itemUI);
  void SetActiveNoneBtn(bool isActive);

  /// The caption of the info view for an unlock type ("Level {0} clear" with `count` and so
  /// on); empty for store items, which show the store button instead.
  static std::string UnlockCaption(ItemUnlockType unlockType, int count);
  /// The type ordinal of a type: its place among the types in value order.
  static int TypeOrdinal(ItemType type);

 private:
  void Build();
  void Refresh();
  TabBtn* TabOf(ItemType type) const;
  void OnTabClicked(TabBtn* tab);
  void OnCloseClicked();
  void OnRandomClicked();
  void OnNoneClicked();
  void OnBuyFromShopClicked();
  engine::Routine ClickPlayerSkinTabNextFrame();
  static void MoveCameraTo(float y, float seconds);

  /// Where the camera rested when the panel opened; closing the panel takes it back there.
  float cameraRestY_ = 0;
  InterfaceServices services_;
};

}  // namespace game
