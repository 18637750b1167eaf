/*
 * Assembles the store screen as a hidden tree of interface objects and hands the parts that change
 * to StorePanel. BuildStorePanel makes the stretched root, adds the backdrop and the panel
 * component, then passes root and component to BuildHeader, BuildStage and BuildButtons, which
 * create the children and write the widget pointers into the component. The component must
 * therefore exist before those three run, and its pointers are filled once they return. Small
 * helpers do the placing: an anchor picks a corner or middle of the parent, and a position is the
 * offset from there.
 */
#include "game/scenes/StorePanelBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/NotifiBtn.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/StorePanel.h"

namespace game {
namespace {
using engine::Vec2;

// The store covers the screen. The stage (machine and figure) is placed from the bottom-left
// corner, where the figure's run is measured; its floor line is where the figure stands.
constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTopCentre{0.5f, 1};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
// The floor is taken from StorePanel, so the machine, its shadow and the figure stay on one line
// when the panel's start height changes.
constexpr float kFloorY = StorePanel::kFigureStartY;

constexpr Vec2 kTitlePosition{0, -210};
constexpr int kTitleFontSize = 78;
constexpr const char* kTitle = "STORE";
constexpr Vec2 kBackBtnPosition{100, -110};
constexpr Vec2 kGoldPosition{-30, -70};
constexpr Vec2 kGoldIconPosition{-95, 0};
constexpr float kGoldIconScale = 0.8f;
constexpr Vec2 kGoldTxtPosition{30, 0};
constexpr Vec2 kGoldTxtSize{170, 80};
constexpr int kGoldFontSize = 52;

constexpr Vec2 kCaptionPosition{0, -460};
constexpr Vec2 kCaptionSize{900, 70};
constexpr int kCaptionFontSize = 46;
constexpr const char* kCaption = "Try your luck: a new item every draw!";
constexpr Vec2 kMysteryPosition{0, -590};

constexpr float kMachineX = 380;
constexpr float kMachineScale = 1.6f;
constexpr Vec2 kShadowPosition{kMachineX, kFloorY};

constexpr Vec2 kPurchasePosition{290, 345};
constexpr Vec2 kWatchAdsPosition{790, 345};
constexpr Vec2 kButtonLabelSize{360, 110};
constexpr Vec2 kButtonLabelPosition{30, 6};
constexpr Vec2 kButtonIconPosition{-140, 6};
constexpr int kButtonFontSize = 64;
constexpr Vec2 kBadgePosition{200, 75};
// Added to either button's position: {290, 345} puts drawCaption at {290, 220}, and {790, 345}
// puts cdTxt at {790, 220}.
constexpr Vec2 kCaptionUnderButton{0, -125};
// The buttons stand 500 apart, so two labels 400 wide leave a gap of 100 between them.
constexpr Vec2 kSmallLabelSize{400, 60};
constexpr int kSmallFontSize = 40;
constexpr const char* kDrawCaption = "Random item";
constexpr int kCdFontSize = 44;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCream{1, 0.93f, 0.78f, 1};

// Pins both anchors to one point, so the rectangle keeps its own size whatever the parent's is,
// and `position` is measured from that point. Returns its argument so that calls can nest.
engine::RectTransform* Placed(engine::RectTransform* rect, Vec2 anchor, Vec2 position) {
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = position;
  return rect;
}

engine::RectTransform* PictureAt(const char* name, engine::Transform* parent, const char* sprite, Vec2 anchor,
                                 Vec2 position) {
  // The cast holds because Picture creates its object with a RectTransform. The picture already
  // has its sprite's size here, and moving both anchors together leaves that size alone.
  return Placed(static_cast<engine::RectTransform*>(ui_build::Picture(name, parent, sprite)->transform()), anchor,
                position);
}

/// A button on its own sprite: the picture takes the pointer.
template <class ButtonType>
ButtonType* MakeButton(const char* name, engine::Transform* parent, const char* sprite, Vec2 anchor, Vec2 position) {
  engine::RectTransform* rect = PictureAt(name, parent, sprite, anchor, position);
  rect->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
  return rect->gameObject()->AddComponent<ButtonType>();
}

// Label stretches its text over the parent, so a box of the wanted size is made first and carries
// the anchor and position; the text inside just fills it.
engine::Text* LabelAt(const char* name, engine::Transform* parent, const char* text, int fontSize, engine::Color color,
                      Vec2 size, Vec2 anchor, Vec2 position) {
  engine::RectTransform* box = Placed(ui_build::Rect(std::string(name) + "Box", parent, size), anchor, position);
  return ui_build::Label(name, box, text, fontSize, color);
}

/// A skeleton on the canvas, anchored at the bottom-left corner.
engine::SkeletonGraphic* Skeleton(const char* name, engine::Transform* parent, const char* skeleton, Vec2 position,
                                  float scale) {
  // The rectangle is created with zero size; `scale` is what sizes the skeleton, alike in x and y.
  engine::RectTransform* rect = Placed(ui_build::Rect(name, parent, {}), kBottomLeft, position);
  rect->SetLocalScale({scale, scale, 1});
  auto* graphic = rect->gameObject()->AddComponent<engine::SkeletonGraphic>();
  graphic->skeletonName = skeleton;
  return graphic;
}

void BuildHeader(engine::RectTransform* root, StorePanel* store) {
  engine::RectTransform* ribbon = PictureAt("titleRibbon", root, "Store/titleRibbon", kTopCentre, kTitlePosition);
  ui_build::Label("title", ribbon, kTitle, kTitleFontSize, kWhite);
  store->backBtn = MakeButton<engine::Button>("backBtn", root, "Store/backBtn", kTopLeft, kBackBtnPosition);

  engine::RectTransform* gold = PictureAt("gold", root, "Topbar/goldBg", kTopRight, kGoldPosition);
  // With the pivot in the same corner as the anchor, the counter's top-right corner lands 30 in
  // from the right edge and 70 below the top, however wide its background is.
  gold->pivot = kTopRight;
  engine::Image* goldIcon = ui_build::Picture("goldIcon", gold, "Gameplay/coin");
  goldIcon->transform()->SetLocalScale({kGoldIconScale, kGoldIconScale, 1});
  static_cast<engine::RectTransform*>(goldIcon->transform())->anchoredPosition = kGoldIconPosition;
  store->goldTxt = LabelAt("goldTxt", gold, "0", kGoldFontSize, kWhite, kGoldTxtSize, kCentre, kGoldTxtPosition);

  LabelAt("caption", root, kCaption, kCaptionFontSize, kCream, kCaptionSize, kTopCentre, kCaptionPosition);
  PictureAt("mystery", root, "Store/mystery", kTopCentre, kMysteryPosition);
}

void BuildStage(engine::RectTransform* root, StorePanel* store) {
  // Machine and shadow share the point {kMachineX, kFloorY}, so a change of kMachineX carries
  // both.
  PictureAt("machineShadow", root, "Store/shadow", kBottomLeft, kShadowPosition);
  store->anim = Skeleton("anim", root, "store_machine", {kMachineX, kFloorY}, kMachineScale);
  store->character = Skeleton("character", root, "cat", {StorePanel::kFigureStartX, kFloorY}, StorePanel::kFigureScale);
}

void BuildButtons(engine::RectTransform* root, StorePanel* store) {
  auto* purchase = MakeButton<engine::Button>("purchaseBtn", root, "Store/purchaseBtn", kBottomLeft, kPurchasePosition);
  static_cast<engine::RectTransform*>(ui_build::Picture("coin", purchase->transform(), "Gameplay/coin")->transform())
      ->anchoredPosition = kButtonIconPosition;
  store->priceTxt = LabelAt("priceTxt", purchase->transform(), "0", kButtonFontSize, kWhite, kButtonLabelSize, kCentre,
                            kButtonLabelPosition);
  LabelAt("drawCaption", root, kDrawCaption, kSmallFontSize, kCream, kSmallLabelSize, kBottomLeft,
          kPurchasePosition + kCaptionUnderButton);
  store->purchaseBtn = purchase;

  // The badge is the ad button's first child.
  engine::RectTransform* adsRect = PictureAt("watchAdsBtn", root, "Store/watchAdsBtn", kBottomLeft, kWatchAdsPosition);
  // Created before the icon and the label, which go under the same button, to hold that first
  // place.
  PictureAt("notifi", adsRect, "Store/badge", kCentre, kBadgePosition);
  static_cast<engine::RectTransform*>(ui_build::Picture("adIcon", adsRect, "Store/adIcon")->transform())
      ->anchoredPosition = kButtonIconPosition;
  store->amountAdsTxt =
      LabelAt("amountAdsTxt", adsRect, "0", kButtonFontSize, kWhite, kButtonLabelSize, kCentre, kButtonLabelPosition);
  // The two steps of MakeButton, done after the children: the badge is already in place when
  // NotifiBtn is added.
  adsRect->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
  store->watchAdsBtn = adsRect->gameObject()->AddComponent<NotifiBtn>();
  // Under the button, not on it: the text stays still while the button pulses.
  store->cdTxt = LabelAt("cdTxt", root, "", kCdFontSize, kWhite, kSmallLabelSize, kBottomLeft,
                         kWatchAdsPosition + kCaptionUnderButton);
}

}  // namespace

StorePanel* BuildStorePanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("storePanel", parent);
  engine::GameObject* go = root->gameObject();
  // Hidden until the home screen or the collection opens it; the backdrop keeps the pointer
  // from the screens below.
  go->SetActive(false);
  // Added straight to the root, not through ui_build::Picture, which would make a child at the
  // sprite's native size that ignores the pointer.
  auto* backdrop = go->AddComponent<engine::Image>();
  backdrop->sprite = engine::SpriteRegistry::Get("Store/bg");
  auto* store = go->AddComponent<StorePanel>(services);
  BuildHeader(root, store);
  BuildStage(root, store);
  BuildButtons(root, store);
  return store;
}

}  // namespace game
