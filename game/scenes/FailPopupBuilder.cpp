/*
 * Builds the fail popup's object tree under a hidden root, then adds the FailPopup component and
 * hands it the parts it drives: the countdown ring, the two buttons and the failed-level ribbon.
 * The card, heading, ring, button group, ribbon and ad slot all hang directly from the root, so
 * their positions are root offsets and moving the card alone would leave the rest behind.
 */
#include "game/scenes/FailPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/NativeAdSlotBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/FailPopup.h"

namespace game {
namespace {
using engine::Vec2;

// Fail popup: a veil over the caught cat and a card. "Caught!" heads the card; the countdown
// ring runs round the watcher's eye in the middle; the continue button (with the ad mark) and the
// give-up button below it form the button group, whose place the failed-level ribbon takes when
// the offer ends.
constexpr engine::Color kVeilColor{0, 0, 0, 0.6f};
constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr Vec2 kHeadingPosition{0, 390};
constexpr Vec2 kHeadingSize{760, 140};
constexpr int kHeadingFontSize = 96;
constexpr const char* kHeadingText = "Caught!";
constexpr Vec2 kRingPosition{0, 110};
constexpr float kEyeScale = 5;
// The group's offset adds to its buttons' own: continue ends up at -250 + 40 = -210 and give-up at
// -250 - 130 = -380. The ribbon at -230 therefore covers much the same place.
constexpr Vec2 kButtonsPosition{0, -250};
constexpr Vec2 kContinuePosition{0, 40};
constexpr Vec2 kContinueLabelSize{400, 120};
constexpr int kContinueFontSize = 64;
constexpr const char* kContinueText = "Continue";
// Measured from the continue button's centre, up and to the right, so the mark follows the button.
constexpr Vec2 kAdMarkPosition{225, 58};
constexpr Vec2 kClosePosition{0, -130};
constexpr int kCloseFontSize = 48;
constexpr Vec2 kCloseLabelSize{300, 90};
constexpr const char* kCloseText = "No thanks";
constexpr Vec2 kFailTitlePosition{0, -230};
constexpr Vec2 kFailTitleSize{600, 140};
constexpr int kFailTitleFontSize = 70;
constexpr const char* kFailTitleText = "Level failed";

/// A button's label sits a little above its centre, on the lit face above the shadow edge.
constexpr Vec2 kLabelLift{0, 7};
/// Under the card, above the banner.
constexpr Vec2 kNativeAdPosition{0, -662};

// The button component sits on the art itself, which is why the art must be a raycast target. The
// label gets a box of its own, smaller than the art if need be, and best fit shrinks longer text
// to stay inside `labelSize`.
engine::Button* TextButton(const char* name, engine::Transform* parent, const char* sprite, Vec2 position,
                           const char* text, int fontSize, Vec2 labelSize) {
  engine::Image* art = ui_build::Picture(name, parent, sprite);
  static_cast<engine::RectTransform*>(art->transform())->anchoredPosition = position;
  art->raycastTarget = true;
  engine::RectTransform* box = ui_build::Rect("labelBox", art->transform(), labelSize);
  box->anchoredPosition = kLabelLift;
  ui_build::Label("label", box, text, fontSize, kTextColor)->resizeTextForBestFit = true;
  return art->gameObject()->AddComponent<engine::Button>();
}

}  // namespace

FailPopup* BuildFailPopup(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("failPopup", parent);
  engine::GameObject* go = root->gameObject();
  // Switched off before anything is added, so the popup cannot show half built.
  go->SetActive(false);
  auto* veil = go->AddComponent<engine::Image>();
  veil->color = kVeilColor;

  ui_build::Picture("card", root, "FailPopup/card");
  engine::RectTransform* heading = ui_build::Rect("heading", root, kHeadingSize);
  heading->anchoredPosition = kHeadingPosition;
  ui_build::Label("headingTxt", heading, kHeadingText, kHeadingFontSize, kTextColor);

  // The ring and the eye are both children of this background and get no offset, so they stay
  // concentric and move with it.
  engine::Image* ringBg = ui_build::Picture("ringBg", root, "FailPopup/ringBg");
  static_cast<engine::RectTransform*>(ringBg->transform())->anchoredPosition = kRingPosition;
  engine::Image* ring = ui_build::Picture("cdTimeImg", ringBg->transform(), "FailPopup/ring");
  // A radial fill lets the countdown sweep round the ring by changing fillAmount alone.
  ring->type = engine::ImageType::Filled;
  ring->fillMethod = engine::FillMethod::Radial360;
  engine::Image* eye = ui_build::Picture("eye", ringBg->transform(), "Gameplay/eye");
  eye->transform()->SetLocalScale({kEyeScale, kEyeScale, 1});

  // A sizeless rect that only serves as the buttons' common parent. The popup gets no pointer to
  // it, just the two buttons, so both must stay its direct children if the group is to be reached
  // through them.
  engine::RectTransform* buttons = ui_build::Rect("buttons", root, {});
  buttons->anchoredPosition = kButtonsPosition;
  engine::Button* continueBtn = TextButton("continueBtn", buttons, "FailPopup/continueBtn", kContinuePosition,
                                           kContinueText, kContinueFontSize, kContinueLabelSize);
  engine::Image* adMark = ui_build::Picture("adMark", continueBtn->transform(), "WinPanel/adMark");
  static_cast<engine::RectTransform*>(adMark->transform())->anchoredPosition = kAdMarkPosition;
  engine::Button* closeBtn = TextButton("closeBtn", buttons, "FailPopup/closeBtn", kClosePosition, kCloseText,
                                        kCloseFontSize, kCloseLabelSize);

  engine::Image* ribbon = ui_build::Picture("failTitle", root, "FailPopup/ribbon");
  static_cast<engine::RectTransform*>(ribbon->transform())->anchoredPosition = kFailTitlePosition;
  engine::RectTransform* ribbonText = ui_build::Rect("text", ribbon->transform(), kFailTitleSize);
  ribbonText->anchoredPosition = {0, 10};
  ui_build::Label("failTitleTxt", ribbonText, kFailTitleText, kFailTitleFontSize, kTextColor);
  // Starts hidden because it would overlap the buttons while the offer stands. The text is its
  // child and is hidden with it.
  ribbon->gameObject()->SetActive(false);
  // The slot belongs to the root, so it is shown and hidden with the popup.
  BuildNativeAdSlot(root, kNativeAdPosition);

  // Added last, when every part it points to exists; the fields are set before the caller can
  // activate the root.
  auto* popup = go->AddComponent<FailPopup>(services);
  popup->cdTimeImg = ring;
  popup->continueBtn = continueBtn;
  popup->closeBtn = closeBtn;
  popup->failTitle = ribbon->gameObject();
  return popup;
}

}  // namespace game
