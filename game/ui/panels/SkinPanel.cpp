/*
 * Shows the item collection in tabs of paged cards, and lets the player inspect, wear or take off
 * items. Show hides the home screen and the top bar, then Init builds the pages or refreshes the
 * existing cards, updates the tab badges and has the player skin tab clicked a frame later.
 * Clicking a tab moves the camera to the figure it dresses, and Hide sends the camera back and
 * returns the two hidden panels. Build, Refresh and Clear share the cards, the pages and the
 * first-time flag, which tells Init which of the first two to run.
 */
#include "game/ui/panels/SkinPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/platform/SoundController.h"
#include "game/ui/ItemUI.h"
#include "game/ui/PageSwiper.h"
#include "game/ui/TabBtn.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;
// The position in this list is the key under which a type's cards are kept, and the list's order
// is the order in which pages are built.
constexpr ItemType kTypes[] = {ItemType::PlayerSkin, ItemType::EnermyAcc, ItemType::EnermySkin};

void SetShown(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

/// The items of one type, in table order.
std::vector<const ItemData*> ItemsOfType(const DataManager& data, ItemType type) {
  std::vector<const ItemData*> items;
  for (const ItemData& item : data.Content().Items())
    if (item.type == type) items.push_back(&item);
  return items;
}

}  // namespace

// Takes over the wired objects and the services only. The pages, cards, first-time flag, current
// tab and camera height are left at their defaults, so a copy does not hold on to cards built by
// its source.
SkinPanel::SkinPanel(const SkinPanel& o)
    : BasePanel(o),
      homeScreenPanel(o.homeScreenPanel),
      topbarPanel(o.topbarPanel),
      storePanel(o.storePanel),
      rewardPanel(o.rewardPanel),
      pageItem(o.pageItem),
      tabGroup(o.tabGroup),
      rdBtn(o.rdBtn),
      noneBtn(o.noneBtn),
      closeBtn(o.closeBtn),
      itemPrefab(o.itemPrefab),
      tabPrefab(o.tabPrefab),
      tabSelectedPoint(o.tabSelectedPoint),
      tabTrf(o.tabTrf),
      tabPointsTrf(o.tabPointsTrf),
      mainPanel(o.mainPanel),
      infoItemPopup(o.infoItemPopup),
      itemNameTxt(o.itemNameTxt),
      icon(o.icon),
      buyFromShopBtn(o.buyFromShopBtn),
      processImg(o.processImg),
      processTxt(o.processTxt),
      services_(o.services_) {}

// Index of the type in kTypes: PlayerSkin gives 0, EnermySkin gives 2, and a type outside the list
// gives -1.
int SkinPanel::TypeOrdinal(ItemType type) {
  for (int i = 0; i < static_cast<int>(std::size(kTypes)); ++i)
    if (kTypes[i] == type) return i;
  return -1;
}

// The count is used by the level and login captions alone: Level with 5 gives "Level 5 clear".
// Shop items get an empty caption because ShowInfoItem shows the buy button in place of the text.
std::string SkinPanel::UnlockCaption(ItemUnlockType unlockType, int count) {
  switch (unlockType) {
    case ItemUnlockType::Level: return fmt::format("Level {0} clear", count);
    case ItemUnlockType::DailyLogin: return fmt::format(" Clear after {0} day login", count);
    case ItemUnlockType::Shop: return {};
    case ItemUnlockType::RemoveAdsBonus: return " Collect from remove ads pack";
    case ItemUnlockType::HalloweenPack: return " Collect from halloween pack";
    case ItemUnlockType::HalloweenMission: return " Collect from halloween mission";
    case ItemUnlockType::Christmas: return " Collect from Christmas Pack";
    case ItemUnlockType::ChristmasFree: return " Collect from Christmas Pack Free";
    case ItemUnlockType::ChristmasEvent: return " Collect from Christmas mission";
  }
  return {};
}

void SkinPanel::Awake() {
  // References that were wired beforehand are kept; the search among the children only fills the
  // empty ones.
  if (!pageItem) pageItem = gameObject()->GetComponentInChildren<PageSwiper>(true);
  if (!tabGroup) tabGroup = gameObject()->GetComponentInChildren<TabGroup>(true);
  if (tabGroup) tabGroup->onTabClicked.AddListener([this](TabBtn* tab) { OnTabClicked(tab); });
  if (rdBtn) rdBtn->onClick.AddListener([this] { OnRandomClicked(); });
  if (noneBtn) noneBtn->onClick.AddListener([this] { OnNoneClicked(); });
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseClicked(); });
  if (buyFromShopBtn) buyFromShopBtn->onClick.AddListener([this] { OnBuyFromShopClicked(); });
}

// The key only discards the collection; nothing is built again until the next Show reaches Init.
void SkinPanel::Update() {
  if (engine::Input::GetKeyDown(kClearKey)) Clear();
}

void SkinPanel::Show() {
  // The resting height is read only when the panel is not showing yet. Tab clicks move the camera,
  // so reading it on a repeated Show would store a moved height and Hide would return the camera
  // to the wrong place.
  if (!IsShowing())
    if (engine::Camera* camera = engine::Camera::main()) cameraRestY_ = camera->transform()->position().y;
  BasePanel::Show();
  AsPanel(homeScreenPanel)->Hide();
  topbarPanel->Hide();
  // With ads removed every opening builds the collection afresh.
  if (services_.ads.IsRemovedAds()) Clear();
  Init();
}

void SkinPanel::Hide() {
  BasePanel::Hide();
  SetShown(infoItemPopup.Get(), false);
  MoveCameraTo(cameraRestY_, kCameraBackSeconds);
  services_.ui.SetNotifiCollectionBtn();
  AsPanel(homeScreenPanel)->Show();
  topbarPanel->Show();
}

// Badges come after the build or refresh because they are worked out from the state held by the
// cards.
void SkinPanel::Init() {
  if (isFirstTimeInit) {
    Build();
  } else {
    Refresh();
  }
  SetNotifiTabBtn();
  StartCoroutine(ClickPlayerSkinTabNextFrame());
}

void SkinPanel::Build() {
  // With a template or container missing nothing is built and the first-time flag stays set, so
  // the next opening tries again.
  if (!itemPrefab || !tabPrefab || !tabSelectedPoint || !tabTrf || !tabPointsTrf) return;
  // Copies of active templates start active.
  itemPrefab->gameObject()->SetActive(true);
  tabPrefab->gameObject()->SetActive(true);
  tabSelectedPoint->gameObject()->SetActive(true);
  for (ItemType type : kTypes) {
    const std::vector<const ItemData*> items = ItemsOfType(services_.data, type);
    // A type without items gets no entry in the card map, which is why Refresh and SetNotifiTabBtn
    // look types up and skip the absent ones.
    if (items.empty()) continue;
    TabBtn* tab = TabOf(type);
    std::vector<engine::Ref<ItemUI>>& cards = itemsUI[TypeOrdinal(type)];
    // Rounds up, so a partly filled last page still counts: if a page held 9 cards, 9 items would
    // need one page and 10 items two.
    const size_t pages = (items.size() + kItemsPerPage - 1) / kItemsPerPage;
    for (size_t page = 0; page < pages; ++page) {
      engine::GameObject* pageGo = engine::Instantiate(tabPrefab->gameObject(), tabTrf.Get());
      // The page is listed twice: here so that Clear can discard it, and in its tab as one of the
      // pages that tab leads to.
      tabs.emplace_back(pageGo->transform());
      if (tab) tab->tabTarget.emplace_back(pageGo->transform());
      for (size_t i = page * kItemsPerPage; i < items.size() && i < (page + 1) * kItemsPerPage; ++i) {
        ItemUI* card = engine::Instantiate(itemPrefab.Get(), pageGo->transform());
        card->SetData(*items[i]);
        cards.emplace_back(card);
      }
      engine::GameObject* dot = engine::Instantiate(tabSelectedPoint->gameObject(), tabPointsTrf.Get());
      if (tab) tab->tabPointTarget.emplace_back(dot->transform());
    }
  }
  // The templates go back to inactive, leaving just their copies visible.
  itemPrefab->gameObject()->SetActive(false);
  tabPrefab->gameObject()->SetActive(false);
  tabSelectedPoint->gameObject()->SetActive(false);
  isFirstTimeInit = false;
}

void SkinPanel::Refresh() {
  for (ItemType type : kTypes) {
    auto found = itemsUI.find(TypeOrdinal(type));
    if (found == itemsUI.end()) continue;
    const std::vector<const ItemData*> items = ItemsOfType(services_.data, type);
    std::vector<engine::Ref<ItemUI>>& cards = found->second;
    // Cards are matched to items by position, which holds because Build made them in the same
    // table order. If the counts differ, the surplus on either side is left alone.
    for (size_t i = 0; i < items.size() && i < cards.size(); ++i)
      if (cards[i]) cards[i]->SetData(*items[i]);
  }
}

// Empties everything Build made, so that the next Init builds again. Tabs merely drop their page
// references, since the pages are discarded once through the panel's own list; the dots are held
// by the tabs alone and are discarded there.
void SkinPanel::Clear() {
  // Destroyed objects stay until the frame ends: switched off at once, the strip no longer
  // counts them among the pages of a tab clicked before then.
  auto discard = [](const engine::Ref<engine::Transform>& t) {
    if (!t) return;
    t->gameObject()->SetActive(false);
    engine::Destroy(t->gameObject());
  };
  for (ItemType type : kTypes) {
    TabBtn* tab = TabOf(type);
    if (!tab) continue;
    tab->tabTarget.clear();
    for (const auto& dot : tab->tabPointTarget) discard(dot);
    tab->tabPointTarget.clear();
  }
  for (const auto& page : tabs) discard(page);
  tabs.clear();
  itemsUI.clear();
  isFirstTimeInit = true;
}

engine::Routine SkinPanel::ClickPlayerSkinTabNextFrame() {
  // By the next frame any pages discarded by Clear are gone, so the click meets only the current
  // ones.
  co_await engine::Wait::NextFrame();
  if (TabBtn* tab = TabOf(ItemType::PlayerSkin)) tab->OnPointerClick(engine::PointerEventData{});
}

TabBtn* SkinPanel::TabOf(ItemType type) const {
  if (!tabGroup) return nullptr;
  for (const auto& tab : tabGroup->tabs)
    if (tab && tab->tabType == type) return tab.Get();
  return nullptr;
}

void SkinPanel::OnTabClicked(TabBtn* tab) {
  if (pageItem) pageItem->OnUpdateTab();
  curTabBtnClicked = tab;
  // The camera shows what the tab dresses.
  const GameplayController& gc = services_.attempt;
  // The accessory and enemy skin tabs both look at the watcher. The target is the figure's height
  // less an offset: a figure at 5 with an offset of 2 would put the camera at 3. Without the
  // figure the camera stays where it is.
  if (tab->tabType == ItemType::PlayerSkin) {
    if (gc.Player()) MoveCameraTo(gc.Player()->transform()->position().y - kPlayerCameraOffset, kCameraToItemSeconds);
  } else if (gc.Watcher()) {
    MoveCameraTo(gc.Watcher()->transform()->position().y - kEnermyCameraOffset, kCameraToItemSeconds);
  }
  // Accessories are the one type that can be taken off altogether, so the button shows on their
  // tab only.
  SetActiveNoneBtn(tab->tabType == ItemType::EnermyAcc);
}

void SkinPanel::MoveCameraTo(float y, float seconds) {
  if (engine::Camera* camera = engine::Camera::main()) engine::Tweens::MoveY(camera->transform(), y, seconds);
}

void SkinPanel::SetNotifiTabBtn() {
  for (ItemType type : kTypes) {
    auto found = itemsUI.find(TypeOrdinal(type));
    TabBtn* tab = TabOf(type);
    if (found == itemsUI.end() || !tab || !tab->notifiIcon) continue;
    bool news = false;
    for (const auto& card : found->second) {
      if (!card) continue;
      const ItemStatus status = card->saveData.status;
      // One card that is unlocked or claimed is enough to light the tab's badge; cards in other
      // states do not count.
      news = news || status == ItemStatus::HasUnlocked || status == ItemStatus::HasClaim;
    }
    tab->notifiIcon->SetActive(news);
  }
}

// Replaces the card pages with the details of one item. Level and login items get a progress bar,
// shop items a buy button, and all but shop items a caption saying how they are obtained.
void SkinPanel::ShowInfoItem(const ItemUI& itemUI) {
  SetShown(mainPanel.Get(), false);
  SetShown(infoItemPopup.Get(), true);
  if (itemNameTxt) itemNameTxt->text = itemUI.displayName;
  if (icon && itemUI.icon) {
    icon->sprite = itemUI.icon->sprite;
    icon->SetNativeSize();
  }
  const PlayerData& record = services_.data.Record();
  float fill = -1;  // no bar
  // Guards the divisions below against a zero count. With a count of 12, a level of 3 fills a
  // quarter of the bar, while a level of 15 gives 1.25 and is capped at full.
  if (itemUI.count > 0) {
    if (itemUI.unlockType == ItemUnlockType::Level)
      fill = static_cast<float>(record.level) / static_cast<float>(itemUI.count);
    if (itemUI.unlockType == ItemUnlockType::DailyLogin)
      fill = static_cast<float>(record.dayLoginCount) / static_cast<float>(itemUI.count);
  }
  const bool hasBar = itemUI.unlockType == ItemUnlockType::Level || itemUI.unlockType == ItemUnlockType::DailyLogin;
  if (processImg) {
    // The bar's parent is switched, not the fill image, so the surroundings of the fill disappear
    // with it.
    if (engine::Transform* bar = processImg->transform()->parent()) SetShown(bar->gameObject(), hasBar);
    // A threshold of 0 is reached from the start.
    if (hasBar) processImg->fillAmount = fill < 0 ? 1.0f : std::min(fill, 1.0f);
  }
  const bool shop = itemUI.unlockType == ItemUnlockType::Shop;
  if (buyFromShopBtn) SetShown(buyFromShopBtn->gameObject(), shop);
  if (processTxt) {
    SetShown(processTxt->gameObject(), !shop);
    if (!shop) processTxt->text = UnlockCaption(itemUI.unlockType, itemUI.count);
  }
}

void SkinPanel::SetActiveNoneBtn(bool isActive) {
  if (noneBtn) SetShown(noneBtn->gameObject(), isActive);
}

void SkinPanel::OnCloseClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // The button closes one layer at a time: with the item details open it returns to the card
  // pages, otherwise it leaves the panel.
  if (!infoItemPopup || !infoItemPopup->activeSelf()) {
    Hide();
    return;
  }
  infoItemPopup->SetActive(false);
  SetShown(mainPanel.Get(), true);
}

void SkinPanel::OnRandomClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  if (!curTabBtnClicked) return;
  std::vector<const SaveDataItem*> owned;
  // The comparison relies on the order of the ItemStatus values: only those greater than
  // HasUnlocked count as owned, so an item that is unlocked but unclaimed cannot be drawn.
  for (const SaveDataItem& record : services_.data.Record().collections)
    if (record.status > ItemStatus::HasUnlocked && record.type == curTabBtnClicked->tabType) owned.push_back(&record);
  // Owning nothing of this type leaves the worn item unchanged and keeps the draw below from
  // indexing an empty list.
  if (owned.empty()) return;
  const SaveDataItem* pick = owned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))];
  ItemUI::WearItem(services_.attempt, pick->name, pick->type);
}

void SkinPanel::OnNoneClicked() {
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  // The choice goes to the rules first, so it is made even when there is no watcher to redraw.
  services_.data.Rules().WearEnemyAccessory(kNoAccessory);
  if (Enermy* watcher = services_.attempt.Watcher()) watcher->CreateEnermySkin(kNoAccessory, ItemType::EnermyAcc, true);
}

void SkinPanel::OnBuyFromShopClicked() {
  // Hide brings back the home screen and the top bar, so it runs before the store is shown.
  Hide();
  services_.sound.PlayOneShotClipByName(SoundController::BTN_TAP);
  AsPanel(storePanel)->Show();
}

}  // namespace game
