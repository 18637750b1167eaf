#include "game/scenes/FailEndlessPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/FailEndlessPopup.h"

namespace game {
namespace {
using engine::Vec2;

// Endless result: a card in the middle of the screen with the title ribbon on its top edge.
// Below the ribbon the score and the best stand in two badges. The middle of the card first
// holds the continue offer (the countdown ring, the continue button and the give-up button);
// once that is over, the gift bar takes its place, with the cat riding along it towards the gift
// box, and the two claims pop in below: nine times the score for an ad, then three times.
constexpr engine::Color kVeilColor{0, 0, 0, 0.6f};
constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr engine::Color kDimTextColor{0.85f, 0.8f, 0.95f, 1};
constexpr engine::Color kGoldColor{1, 0.82f, 0.23f, 1};
constexpr Vec2 kCardPosition{0, -60};
constexpr Vec2 kRibbonPosition{0, 560};
constexpr int kTitleFontSize = 80;
constexpr const char* kTitle = "CAUGHT!";

// The two badges: an icon on the left, a caption and the value.
constexpr Vec2 kScoreBadgePosition{0, 370};
constexpr Vec2 kBestBadgePosition{0, 250};
constexpr Vec2 kBadgeIconPosition{-230, 4};
constexpr Vec2 kBadgeCaptionPosition{-70, 0};
constexpr Vec2 kBadgeCaptionSize{200, 80};
constexpr int kBadgeCaptionFontSize = 44;
constexpr Vec2 kBadgeValuePosition{150, 0};
constexpr Vec2 kBadgeValueSize{240, 90};
constexpr int kBadgeValueFontSize = 64;

// The continue offer.
constexpr Vec2 kRingPosition{0, 20};
constexpr int kRingLabelFontSize = 46;
constexpr const char* kRingLabel = "Keep\ngoing?";
constexpr Vec2 kContinueBtnPosition{0, -260};
constexpr Vec2 kContinueTextPosition{30, 0};
constexpr Vec2 kContinueTextSize{360, 120};
constexpr int kContinueFontSize = 60;
constexpr const char* kContinueText = "Continue";
constexpr Vec2 kAdMarkPosition{-180, 0};
constexpr Vec2 kCloseBtnPosition{0, -430};
constexpr int kCloseFontSize = 46;
constexpr const char* kCloseText = "No, thanks";

// The gift bar: its caption, the bar with the riding cat and the run's score over it, and the
// gift box at its right end with the gift score under it.
constexpr Vec2 kProgressPosition{0, -10};
constexpr Vec2 kProgressCaptionPosition{0, 110};
constexpr Vec2 kProgressCaptionSize{700, 70};
constexpr int kProgressCaptionFontSize = 46;
constexpr const char* kProgressCaption = "Next gift";
constexpr Vec2 kBarPosition{-60, -20};
constexpr Vec2 kMarkerScorePosition{0, 62};
constexpr Vec2 kMarkerScoreSize{160, 64};
constexpr int kMarkerScoreFontSize = 48;
constexpr Vec2 kGiftPosition{370, -10};
constexpr Vec2 kGiftPointPosition{370, -110};
constexpr Vec2 kGiftPointSize{180, 64};
constexpr int kGiftPointFontSize = 50;

// The claims.
constexpr Vec2 kClaimBonusBtnPosition{0, -250};
constexpr Vec2 kClaimBtnPosition{0, -430};
constexpr Vec2 kClaimAdMarkPosition{-190, 0};
constexpr Vec2 kClaimCoinPosition{-80, 0};
constexpr Vec2 kClaimAmountPosition{60, 0};
constexpr Vec2 kClaimAmountSize{220, 110};
constexpr int kClaimFontSize = 64;

/// A point given from the card's centre, as the root places it.
Vec2 OnCard(Vec2 p) { return {kCardPosition.x + p.x, kCardPosition.y + p.y}; }

void Place(engine::Transform* t, Vec2 position) { static_cast<engine::RectTransform*>(t)->anchoredPosition = position; }

engine::Image* PictureAt(const char* name, engine::Transform* parent, const char* sprite, Vec2 position) {
  engine::Image* image = ui_build::Picture(name, parent, sprite);
  Place(image->transform(), position);
  return image;
}

engine::Text* TextAt(const char* name, engine::Transform* parent, Vec2 position, Vec2 size, const char* text,
                     int fontSize, engine::Color color) {
  engine::RectTransform* box = ui_build::Rect(name, parent, size);
  box->anchoredPosition = position;
  return ui_build::Label(name, box, text, fontSize, color);
}

/// A badge with an icon, a caption and the value it shows.
engine::Text* Badge(const char* name, engine::Transform* parent, Vec2 position, const char* icon, const char* caption,
                    const char* valueName) {
  engine::Image* badge = PictureAt(name, parent, "Endless/badge", position);
  PictureAt("icon", badge->transform(), icon, kBadgeIconPosition);
  TextAt("caption", badge->transform(), kBadgeCaptionPosition, kBadgeCaptionSize, caption, kBadgeCaptionFontSize,
         kDimTextColor);
  return TextAt(valueName, badge->transform(), kBadgeValuePosition, kBadgeValueSize, "x 0", kBadgeValueFontSize,
                kGoldColor);
}

/// A claim: the coin and the amount, with the ad mark when it asks for an ad.
engine::Button* ClaimButton(const char* name, engine::Transform* parent, const char* sprite, Vec2 position, bool forAd,
                            engine::Text** amount) {
  engine::Button* btn = ui_build::PictureButton(name, parent, sprite, position, "", 0, kTextColor);
  if (forAd) PictureAt("adMark", btn->transform(), "Endless/adMark", kClaimAdMarkPosition);
  PictureAt("coin", btn->transform(), "Gameplay/coin", kClaimCoinPosition);
  *amount = TextAt("amount", btn->transform(), kClaimAmountPosition, kClaimAmountSize, "0", kClaimFontSize, kTextColor);
  // Hidden until the gift bar has filled.
  btn->gameObject()->SetActive(false);
  return btn;
}

}  // namespace

FailEndlessPopup* BuildFailEndlessPopup(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("failEndlessPopup", parent);
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);
  ui_build::Veil(go, kVeilColor);
  auto* popup = go->AddComponent<FailEndlessPopup>(services);

  // Everything stands on the card but hangs from the root (the continue offer from its group),
  // so the buttons' paths are short.
  PictureAt("card", root, "Endless/card", kCardPosition);
  engine::Image* ribbon = PictureAt("ribbon", root, "Endless/ribbon", OnCard(kRibbonPosition));
  ui_build::Label("title", ribbon->transform(), kTitle, kTitleFontSize, kTextColor);
  popup->scoreTxt = Badge("score", root, OnCard(kScoreBadgePosition), "Endless/star", "Score", "scoreTxt");
  popup->bestScoreTxt = Badge("best", root, OnCard(kBestBadgePosition), "Endless/crown", "Best", "bestScoreTxt");

  // The continue group is also the give-up button's parent: the countdown's end hides both.
  engine::RectTransform* offer = ui_build::Rect("continueOb", root, {});
  offer->anchoredPosition = kCardPosition;
  popup->continueOb = offer->gameObject();
  engine::Image* ring = PictureAt("ring", offer, "Endless/ringBg", kRingPosition);
  engine::Image* countdown = ui_build::Picture("cdTimeImg", ring->transform(), "Endless/ringFill");
  countdown->type = engine::ImageType::Filled;
  countdown->fillMethod = engine::FillMethod::Radial360;
  popup->cdTimeImg = countdown;
  engine::Image* inner = ui_build::Picture("inner", ring->transform(), "Endless/ringInner");
  ui_build::Label("label", inner->transform(), kRingLabel, kRingLabelFontSize, kTextColor);
  popup->continueBtn =
      ui_build::PictureButton("continueBtn", offer, "Endless/btnGreen", kContinueBtnPosition, "", 0, kTextColor);
  PictureAt("adMark", popup->continueBtn->transform(), "Endless/adMark", kAdMarkPosition);
  TextAt("Text", popup->continueBtn->transform(), kContinueTextPosition, kContinueTextSize, kContinueText,
         kContinueFontSize, kTextColor);
  popup->closeBtn = ui_build::PictureButton("closeBtn", offer, "Endless/btnSmall", kCloseBtnPosition, kCloseText,
                                            kCloseFontSize, kTextColor);

  engine::RectTransform* progress = ui_build::Rect("processSkinOb", root, {});
  progress->anchoredPosition = OnCard(kProgressPosition);
  popup->processSkinOb = progress->gameObject();
  TextAt("caption", progress, kProgressCaptionPosition, kProgressCaptionSize, kProgressCaption,
         kProgressCaptionFontSize, kTextColor);
  engine::Image* barBg = PictureAt("barBg", progress, "Endless/barBg", kBarPosition);
  engine::Image* bar = ui_build::Picture("processBar", barBg->transform(), "Endless/barFill");
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  bar->fillAmount = 0;
  popup->processBar = bar;
  engine::Image* marker = ui_build::Picture("processIcon", bar->transform(), "Topbar/marker");
  auto* markerRect = static_cast<engine::RectTransform*>(marker->transform());
  // Anchored at the bar's left end, so its anchored x is the distance along the bar.
  markerRect->anchorMin = markerRect->anchorMax = {0, 0.5f};
  popup->processIcon = markerRect;
  popup->scorePointTxt = TextAt("scorePointTxt", markerRect, kMarkerScorePosition, kMarkerScoreSize, "0",
                                kMarkerScoreFontSize, kGoldColor);
  PictureAt("gift", progress, "Endless/gift", kGiftPosition);
  popup->giftPointTxt =
      TextAt("giftPointTxt", progress, kGiftPointPosition, kGiftPointSize, "10", kGiftPointFontSize, kGoldColor);
  progress->gameObject()->SetActive(false);

  engine::Text* amount = nullptr;
  popup->claimBonusBtn =
      ClaimButton("claimBonusBtn", root, "Endless/btnGreen", OnCard(kClaimBonusBtnPosition), true, &amount);
  popup->amountClaimBonusTxt = amount;
  popup->claimBtn = ClaimButton("claimBtn", root, "Endless/btnBlue", OnCard(kClaimBtnPosition), false, &amount);
  popup->amountClaimTxt = amount;

  return popup;
}
}  // namespace game
