/*
 * Assembles the popup that offers the ad-free pack. The shared chrome gives the root, frame and
 * close button; the badge, the offer text, the row of bonus cells and the claim button are then
 * laid out on the frame. The component receives the two buttons, plus one hidden cell and the row
 * it belongs to, so the bonus items themselves are not decided here.
 */
#include "game/scenes/RemoveAdsPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/PopupChrome.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/RemoveAdsPopup.h"

namespace game {
namespace {
using engine::Vec2;

constexpr const char* kTitle = "No Ads";
constexpr const char* kOffer = "No more ads, and these bonus items are yours:";
constexpr float kBadgeY = 165;
constexpr float kBadgeScale = 0.8f;
constexpr Vec2 kOfferPosition{0, 20};
constexpr Vec2 kOfferSize{600, 110};
constexpr int kOfferFontSize = 42;
constexpr engine::Color kOfferColor{0.23f, 0.16f, 0.35f, 1};
/// The cells keep their sprite's size in a row scaled down to fit the frame.
constexpr float kCellsY = -120;
constexpr float kCellsScale = 0.7f;
constexpr Vec2 kCellSize{200, 200};
constexpr Vec2 kCellSpacing{16, 16};
// Unscaled size of the row: four cells need 4 * 200 + 3 * 16 = 848 of the 900 units, and a fifth
// would need 1064.
constexpr Vec2 kCellsSize{900, 200};
constexpr float kClaimBtnY = -290;

}  // namespace

RemoveAdsPopup* BuildRemoveAdsPopup(engine::Transform* parent, const InterfaceServices& services) {
  PopupChrome chrome = BuildPopupChrome("removeAdsPopup", parent, kTitle, true);
  auto* popup = chrome.root->gameObject()->AddComponent<RemoveAdsPopup>(services);
  popup->closeBtn = chrome.closeBtn;

  engine::Image* badge = ui_build::Picture("badge", chrome.frame, "Settings/noAds");
  badge->rectTransform()->anchoredPosition = {0, kBadgeY};
  badge->transform()->SetLocalScale({kBadgeScale, kBadgeScale, 1});
  engine::RectTransform* offerRect = ui_build::Rect("offer", chrome.frame, kOfferSize);
  offerRect->anchoredPosition = kOfferPosition;
  ui_build::Label("text", offerRect, kOffer, kOfferFontSize, kOfferColor);

  engine::RectTransform* cells = ui_build::Rect("ItemBonusTransform", chrome.frame, kCellsSize);
  cells->anchoredPosition = {0, kCellsY};
  // Scaling the row scales its children too, so the grid goes on working in unscaled units: a
  // 200-unit cell shows at 140 and the 900-unit row at 630.
  cells->SetLocalScale({kCellsScale, kCellsScale, 1});
  auto* grid = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = kCellSize;
  grid->spacing = kCellSpacing;
  grid->childAlignment = engine::TextAlign::MiddleCenter;
  // The template: the cell's frame, then the item's picture, kept hidden until copied.
  engine::Image* cell = ui_build::Picture("ItemBonusPrefab", cells, "Settings/cell");
  // The item's image starts with no sprite and a zero-size rectangle, and it takes no touches.
  ui_build::Rect("item", cell->transform(), {})->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
  cell->gameObject()->SetActive(false);
  popup->ItemBonusPrefab = cell->gameObject();
  popup->ItemBonusTransform = cells;

  popup->claimBtn = BuildPopupButton("claimBtn", chrome.frame, kClaimBtnY, "Claim", false);
  return popup;
}

}  // namespace game
