/*
 * Builds the collection screen as an inactive tree and wires its parts into SkinPanel. The panel
 * component is added first, because the helpers for the tabs, the pages and the info view write
 * their results into its fields. Pages, cards and dots exist here only as inactive templates, each
 * stored on the panel with sprites or containers to go with it. The strip of pages is shared by
 * the ScrollRect, which moves it, the PageSwiper, which sits on it, and the panel. The main view
 * and the info view are siblings under the root, so either can be hidden without the other.
 */
#include "game/scenes/SkinPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/ItemUI.h"
#include "game/ui/PageSwiper.h"
#include "game/ui/TabBtn.h"
#include "game/ui/TabGroup.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/SkinPanel.h"

namespace game {
namespace {
using engine::Vec2;
// The collection: the top of the screen stays open on the scene, where the cat and the watcher
// stand; a sheet over the lower part holds the three tabs, the page of 4 x 4 cards with its
// arrows and dots, and the random and no-accessory buttons. The close button sits on the sheet's
// corner and also closes the info view, which takes the sheet's place for a locked item.
/// Tall enough that its buttons stand clear of the banner ad along the bottom.
constexpr Vec2 kSheetSize{1080, 1440};
constexpr float kSheetTopInset = 60;  ///< the tab row rises this far above the sheet
constexpr engine::Color kLightText{1, 1, 1, 1};
constexpr engine::Color kDarkText{0.23f, 0.16f, 0.31f, 1};

constexpr Vec2 kTabRowPosition{0, -40};
constexpr float kTabSpacing = 330;
constexpr Vec2 kTabIconPosition{0, 10};
constexpr float kTabIconScale = 0.5f;
constexpr Vec2 kTabBadgePosition{120, 45};
// What sets one tab apart from the others: its object name, the item type it stands for and the
// sprite drawn on it.
struct TabLook {
  const char* name;
  ItemType type;
  const char* icon;
};
// Array order is the order on screen, from left to right.
constexpr TabLook kTabLooks[] = {{"playerSkinTab", ItemType::PlayerSkin, "IconShop/cat_1"},
                                 {"enermyAccTab", ItemType::EnermyAcc, "IconShop/acc_1"},
                                 {"enermySkinTab", ItemType::EnermySkin, "IconShop/boss_1"}};

constexpr Vec2 kCardSize{230, 215};
constexpr Vec2 kCardSpacing{16, 16};
constexpr int kColumns = 4;
// Exactly fits a 4 x 4 block of cards with gaps between them but none outside: 4 * 230 + 3 * 16 =
// 968 wide and 4 * 215 + 3 * 16 = 908 high. The view, the strip's cells and the page template all
// use this size, so a change to the cards carries through to them.
constexpr Vec2 kPageSize{kColumns * kCardSize.x + (kColumns - 1) * kCardSpacing.x,
                         4 * kCardSize.y + 3 * kCardSpacing.y};
constexpr Vec2 kPageViewPosition{0, -600};
constexpr float kCardIconScale = 0.8f;
constexpr Vec2 kCardIconPosition{0, 6};
constexpr Vec2 kLockPosition{70, -62};
constexpr Vec2 kAdMarkPosition{70, -68};
constexpr Vec2 kNewBadgePosition{82, 74};
/// The strip lays its pages out in one row, as many as a tab can have.
constexpr int kMostPagesInARow = 16;

// Used with x as it is for the next arrow and negated for the previous one. The page reaches 484
// units either side of the centre, so an arrow's centre lies 21 units outside it, level with the
// view's own y of -600.
constexpr Vec2 kArrowOffset{505, -600};
constexpr Vec2 kDotsPosition{0, -1085};
constexpr Vec2 kDotSize{34, 34};
constexpr float kDotSpacing = 22;
constexpr Vec2 kDotsSize{600, 40};
constexpr Vec2 kRandomPosition{-250, -1175};
constexpr Vec2 kNonePosition{250, -1175};
constexpr int kButtonFontSize = 44;
constexpr Vec2 kClosePosition{-70, 130};

constexpr engine::Color kInfoVeilColor{0.05f, 0.03f, 0.1f, 0.6f};
constexpr Vec2 kInfoPosition{0, -80};
constexpr Vec2 kInfoNamePosition{0, 385};
constexpr Vec2 kInfoNameSize{760, 100};
constexpr int kInfoNameFontSize = 64;
constexpr Vec2 kInfoIconPosition{0, 90};
constexpr float kInfoIconScale = 1.3f;
constexpr Vec2 kInfoBarPosition{0, -150};
constexpr Vec2 kInfoCaptionPosition{0, -240};
constexpr Vec2 kInfoCaptionSize{780, 90};
constexpr int kInfoCaptionFontSize = 48;
constexpr Vec2 kBuyPosition{0, -320};
constexpr int kBuyFontSize = 48;

// Pins the rectangle to a single point of its parent. With both anchors equal, sizeDelta is the
// real size and the position is an offset from that point, so the rectangle doesn't stretch with
// the parent. For example, anchor {0.5, 1} with y = -600 means 600 units below the middle of the
// parent's top edge.
engine::RectTransform* Place(engine::RectTransform* rect, Vec2 anchor, Vec2 position) {
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  return rect;
}
// The cast is unchecked, so pass only components of UI objects, whose transform is a
// RectTransform.
engine::RectTransform* RectOf(engine::Component* c) { return static_cast<engine::RectTransform*>(c->transform()); }

// Lays the three tabs out around the row's centre, at x = -330, 0 and 330. The start of
// -kTabSpacing suits exactly three tabs; another entry in kTabLooks would put the row off centre.
void BuildTabs(engine::RectTransform* parent, SkinPanel* panel) {
  engine::RectTransform* row = Place(ui_build::Rect("tabGroup", parent, {}), {0.5f, 1}, kTabRowPosition);
  panel->tabGroup = row->gameObject()->AddComponent<TabGroup>();
  float x = -kTabSpacing;
  for (const TabLook& look : kTabLooks) {
    engine::Image* bg = ui_build::Picture(look.name, row, "Collection/tabIdle");
    bg->raycastTarget = true;
    RectOf(bg)->anchoredPosition = {x, 0};
    x += kTabSpacing;
    auto* tab = bg->gameObject()->AddComponent<TabBtn>();
    tab->tabType = look.type;
    // The picture was created with the idle sprite, so that sprite is kept as the idle look and
    // only the active one has to be fetched.
    tab->tabIdleImg = bg->sprite;
    tab->tabActiveImg = engine::SpriteRegistry::Get("Collection/tabActive");
    engine::Image* icon = ui_build::Picture("icon", bg->transform(), look.icon);
    icon->transform()->SetLocalScale({kTabIconScale, kTabIconScale, 1});
    RectOf(icon)->anchoredPosition = kTabIconPosition;
    engine::Image* badge = ui_build::Picture("notifiIcon", bg->transform(), "Collection/badge");
    RectOf(badge)->anchoredPosition = kTabBadgePosition;
    badge->gameObject()->SetActive(false);
    tab->notifiIcon = badge->gameObject();
  }
}

// Makes the one card that serves as the pattern for the others. It goes inactive before its button
// and ItemUI are added, so it is never active while half built. The lock is left on while the ad
// mark and the badge are switched off, and a copy begins in that same state. The caller must still
// set the card's panel.
ItemUI* BuildCardTemplate(engine::Transform* parent, const InterfaceServices& services) {
  engine::Image* frame = ui_build::Picture("itemPrefab", parent, "Collection/cardBase");
  frame->raycastTarget = true;
  engine::GameObject* go = frame->gameObject();
  go->SetActive(false);
  go->AddComponent<engine::Button>();
  auto* card = go->AddComponent<ItemUI>(services);
  card->baseImg = frame->sprite;
  card->selectedImg = engine::SpriteRegistry::Get("Collection/cardSelected");
  engine::Image* icon = ui_build::Picture("icon", frame->transform(), "Collection/unknownItem");
  icon->transform()->SetLocalScale({kCardIconScale, kCardIconScale, 1});
  RectOf(icon)->anchoredPosition = kCardIconPosition;
  card->icon = icon;
  engine::Image* lock = ui_build::Picture("lockIcon", frame->transform(), "Collection/lock");
  RectOf(lock)->anchoredPosition = kLockPosition;
  card->lockIcon = lock->gameObject();
  engine::Image* ad = ui_build::Picture("adsIcon", frame->transform(), "Reward/adMark");
  RectOf(ad)->anchoredPosition = kAdMarkPosition;
  ad->gameObject()->SetActive(false);
  card->adsIcon = ad->gameObject();
  engine::Image* badge = ui_build::Picture("notifiIcon", frame->transform(), "Collection/badge");
  RectOf(badge)->anchoredPosition = kNewBadgePosition;
  badge->gameObject()->SetActive(false);
  card->notifiIcon = badge->gameObject();
  return card;
}

// Builds the nested paging area: a masked view, inside it a strip that scrolls sideways, and
// inside that the page template. The arrows and the dots hang on the parent instead, because the
// view's mask would cut them off.
void BuildPages(engine::RectTransform* parent, SkinPanel* panel, const InterfaceServices& services) {
  engine::RectTransform* view = Place(ui_build::Rect("pageView", parent, kPageSize), {0.5f, 1}, kPageViewPosition);
  view->gameObject()->AddComponent<engine::RectMask2D>();
  // The view takes the drag anywhere over it, between the cards too.
  auto* dragArea = view->gameObject()->AddComponent<engine::Image>();
  // Zero alpha keeps this image invisible; it is there for touches, not for show.
  dragArea->color = {1, 1, 1, 0};
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->vertical = false;

  engine::RectTransform* strip = ui_build::Rect("tabTrf", view, {0, kPageSize.y});
  // Anchored and pivoted at its left edge, the strip keeps that edge in place and grows to the
  // right as pages are added.
  strip->anchorMin = strip->anchorMax = strip->pivot = {0, 0.5f};
  auto* row = strip->gameObject()->AddComponent<engine::GridLayoutGroup>();
  row->cellSize = kPageSize;
  row->constraint = engine::GridConstraint::FixedColumnCount;
  // Up to 16 pages stay side by side; a 17th would wrap to a second row, below the part the view
  // shows.
  row->constraintCount = kMostPagesInARow;
  auto* fit = strip->gameObject()->AddComponent<engine::ContentSizeFitter>();
  // The width follows the pages: with no spacing set, three of them need 3 * 968 = 2904 units. The
  // height is left unfitted and stays at the page height set above.
  fit->horizontalFit = engine::FitMode::PreferredSize;
  fit->verticalFit = engine::FitMode::Unconstrained;
  scroll->content = strip;
  panel->tabTrf = strip;
  auto* swiper = strip->gameObject()->AddComponent<PageSwiper>();
  // The panel and the swiper point at each other, so both links have to be set.
  swiper->panel = panel;
  panel->pageItem = swiper;

  // The strip's position as a bar along the bottom of the view; the pages keep it in step.
  engine::RectTransform* track = Place(ui_build::Rect("scrollBar", view, {kPageSize.x, 8}), {0.5f, 0}, {0, -14});
  engine::RectTransform* handle = ui_build::Stretched("handle", track);
  auto* bar = track->gameObject()->AddComponent<engine::ScrollBar>();
  bar->handleRect = handle;
  // The same bar goes to the ScrollRect and to the swiper, so both act on one position.
  scroll->horizontalScrollbar = bar;
  swiper->scrollBar = bar;

  // The page template is a child of the strip, kept inactive, so the strip counts only real pages.
  engine::RectTransform* page = ui_build::Rect("tabPrefab", strip, kPageSize);
  page->gameObject()->SetActive(false);
  auto* grid = page->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kCardSize;
  grid->spacing = kCardSpacing;
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  grid->constraintCount = kColumns;
  panel->tabPrefab = page;
  // Not inside the page template: every page copy would carry a copy of it.
  panel->itemPrefab = BuildCardTemplate(panel->transform(), services);
  // BuildCardTemplate isn't given the panel, so the link is made here, before the template is put
  // to use.
  panel->itemPrefab->panel = panel;

  swiper->nextBtn = ui_build::PictureButton("nextBtn", parent, "Collection/arrowNext", {}, "", 0, kLightText);
  // PictureButton takes a position but no anchor, so the button is made with an empty position and
  // then pinned to the parent's top edge.
  Place(RectOf(swiper->nextBtn.Get()), {0.5f, 1}, {kArrowOffset.x, kArrowOffset.y});
  swiper->prevBtn = ui_build::PictureButton("prevBtn", parent, "Collection/arrowPrev", {}, "", 0, kLightText);
  Place(RectOf(swiper->prevBtn.Get()), {0.5f, 1}, {-kArrowOffset.x, kArrowOffset.y});

  engine::RectTransform* dots = Place(ui_build::Rect("tabPointsTrf", parent, kDotsSize), {0.5f, 1}, kDotsPosition);
  auto* dotRow = dots->gameObject()->AddComponent<engine::GridLayoutGroup>();
  dotRow->cellSize = kDotSize;
  dotRow->spacing = {kDotSpacing, 0};
  // Dots follow one another every 34 + 22 = 56 units. The column limit matches the strip's, so as
  // many dots as pages fit in one row, and the row stays centred whatever their number.
  dotRow->constraint = engine::GridConstraint::FixedColumnCount;
  dotRow->constraintCount = kMostPagesInARow;
  dotRow->childAlignment = engine::TextAlign::MiddleCenter;
  panel->tabPointsTrf = dots;
  swiper->basePoint = engine::SpriteRegistry::Get("Collection/dot");
  swiper->selectedPoint = engine::SpriteRegistry::Get("Collection/dotSelected");
  engine::Image* dot = ui_build::Picture("tabSelectedPoint", dots, "Collection/dot");
  // Inactive like the page template: it is a pattern for the dots and must not show as one of
  // them.
  dot->gameObject()->SetActive(false);
  panel->tabSelectedPoint = dot->transform();
}

// Builds the details view of a single item, hidden at first. The name and caption start empty and
// the icon starts as the unknown-item picture; the panel gets pointers to them, to the bar's fill
// and to the shop button so that it can set them for the item shown.
void BuildInfoView(engine::RectTransform* parent, SkinPanel* panel) {
  engine::RectTransform* view = ui_build::Stretched("infoItemPopup", parent);
  ui_build::Veil(view->gameObject(), kInfoVeilColor);
  view->gameObject()->SetActive(false);
  panel->infoItemPopup = view->gameObject();
  engine::Image* frame = ui_build::Picture("frame", view, "Collection/infoFrame");
  RectOf(frame)->anchoredPosition = kInfoPosition;
  engine::RectTransform* nameRect = ui_build::Rect("nameBox", frame->transform(), kInfoNameSize);
  nameRect->anchoredPosition = kInfoNamePosition;
  panel->itemNameTxt = ui_build::Label("itemNameTxt", nameRect, "", kInfoNameFontSize, kDarkText);
  engine::Image* glow = ui_build::Picture("glow", frame->transform(), "Reward/glow");
  RectOf(glow)->anchoredPosition = kInfoIconPosition;
  engine::Image* icon = ui_build::Picture("icon", frame->transform(), "Collection/unknownItem");
  icon->transform()->SetLocalScale({kInfoIconScale, kInfoIconScale, 1});
  RectOf(icon)->anchoredPosition = kInfoIconPosition;
  panel->icon = icon;
  engine::Image* barBg = ui_build::Picture("processBar", frame->transform(), "Collection/barBg");
  RectOf(barBg)->anchoredPosition = kInfoBarPosition;
  engine::Image* fill = ui_build::Picture("processImg", barBg->transform(), "Collection/barFill");
  // A filled image shows progress by drawing only part of itself, so the bar's size never has to
  // change.
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  panel->processImg = fill;
  engine::RectTransform* captionRect = ui_build::Rect("captionBox", frame->transform(), kInfoCaptionSize);
  captionRect->anchoredPosition = kInfoCaptionPosition;
  panel->processTxt = ui_build::Label("processTxt", captionRect, "", kInfoCaptionFontSize, kDarkText);
  panel->buyFromShopBtn = ui_build::PictureButton("buyFromShopBtn", frame->transform(), "Collection/shopBtn",
                                                  kBuyPosition, "Get it in the shop", kBuyFontSize, kLightText);
}

}  // namespace

SkinPanel* BuildSkinPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("skinPanel", parent);
  engine::GameObject* go = root->gameObject();
  // Inactive before the component and the children are added, so the panel can't appear while it
  // is being built.
  go->SetActive(false);
  auto* panel = go->AddComponent<SkinPanel>(services);

  engine::RectTransform* main = ui_build::Stretched("mainPanel", root);
  panel->mainPanel = main->gameObject();
  engine::Image* sheet = ui_build::Picture("sheet", main, "Collection/sheet");
  sheet->raycastTarget = true;  // the scene behind the sheet takes no touches
  engine::RectTransform* sheetRect = Place(RectOf(sheet), {0.5f, 0}, {0, 0});
  // With anchor and pivot both at bottom centre, the sheet stands on the screen's bottom edge and
  // its 1440 units of height all go upwards.
  sheetRect->pivot = {0.5f, 0};
  sheetRect->sizeDelta = kSheetSize;

  // Everything on the sheet is placed from its top edge.
  engine::RectTransform* content = Place(ui_build::Rect("content", main, {kSheetSize.x, kSheetSize.y}), {0.5f, 0},
                                         {0, kSheetSize.y / 2 + kSheetTopInset / 2});
  BuildTabs(content, panel);
  BuildPages(content, panel, services);
  panel->rdBtn =
      ui_build::PictureButton("rdBtn", content, "Collection/randomBtn", {}, "Random", kButtonFontSize, kLightText);
  Place(RectOf(panel->rdBtn.Get()), {0.5f, 1}, kRandomPosition);
  panel->noneBtn = ui_build::PictureButton("noneBtn", content, "Collection/noneBtn", {}, "No accessory",
                                           kButtonFontSize, kLightText);
  Place(RectOf(panel->noneBtn.Get()), {0.5f, 1}, kNonePosition);
  // Starts hidden, unlike the random button beside it.
  panel->noneBtn->gameObject()->SetActive(false);

  // The info view must be built before the close button: later siblings draw on top, so the button
  // stays visible and touchable over the info view's veil. As a child of the root, it also remains
  // when the main view is hidden.
  BuildInfoView(root, panel);
  panel->closeBtn = ui_build::PictureButton("closeBtn", root, "Collection/closeBtn", {}, "", 0, kLightText);
  // Measured from the screen's bottom right corner: 70 units in from the side and 1440 + 130 =
  // 1570 up, so it follows the top of the sheet if kSheetSize changes.
  Place(RectOf(panel->closeBtn.Get()), {1, 0}, {kClosePosition.x, kSheetSize.y + kClosePosition.y});

  return panel;
}
}  // namespace game
