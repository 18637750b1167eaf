/*
 * Assembles the popup that asks the player for a store rating. The shared chrome supplies the
 * root, which receives the RateUsPopup component, and the frame, which becomes the parent of the
 * stars, the text and the buttons. Only the two buttons are handed to the component; the stars and
 * the text are fixed decoration that it gets no pointer to.
 */
#include "game/scenes/RateUsPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/PopupChrome.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/RateUsPopup.h"

namespace game {
namespace {
using engine::Vec2;

constexpr const char* kTitle = "Rate Us";
constexpr const char* kAsk = "Enjoying the sneak? Give us five stars on the store!";
constexpr int kStarCount = 5;
constexpr float kStarsY = 165;
constexpr float kStarSpacing = 120;
/// The middle star stands out above the others.
constexpr float kMiddleStarRise = 24;
constexpr Vec2 kAskPosition{0, 35};
constexpr Vec2 kAskSize{600, 150};
constexpr int kAskFontSize = 46;
constexpr engine::Color kAskColor{0.23f, 0.16f, 0.35f, 1};
constexpr float kRateBtnY = -135;
constexpr float kNoThanksBtnY = -280;

}  // namespace

RateUsPopup* BuildRateUsPopup(engine::Transform* parent, const InterfaceServices& services) {
  PopupChrome chrome = BuildPopupChrome("rateUsPopup", parent, kTitle, false);
  auto* popup = chrome.root->gameObject()->AddComponent<RateUsPopup>(services);
  for (int i = 0; i < kStarCount; ++i) {
    engine::Image* star = ui_build::Picture("star" + std::to_string(i + 1), chrome.frame, "Settings/star");
    // Counts from the middle star, so the row stays centred on the frame: with 5 stars, i runs 0
    // to 4, fromMiddle runs -2 to 2 and x runs -240 to 240. Only i = 2 gives 0 and is lifted, to
    // 165 + 24 = 189. An even count would have no star at the centre.
    const int fromMiddle = i - kStarCount / 2;
    const float rise = fromMiddle == 0 ? kMiddleStarRise : 0;
    star->rectTransform()->anchoredPosition = {kStarSpacing * static_cast<float>(fromMiddle), kStarsY + rise};
  }
  engine::RectTransform* askRect = ui_build::Rect("ask", chrome.frame, kAskSize);
  askRect->anchoredPosition = kAskPosition;
  ui_build::Label("text", askRect, kAsk, kAskFontSize, kAskColor);
  popup->rateUsBtn = BuildPopupButton("rateUsBtn", chrome.frame, kRateBtnY, "Rate now", false);
  popup->noThanksBtn = BuildPopupButton("noThanksBtn", chrome.frame, kNoThanksBtnY, "No thanks", true);
  return popup;
}

}  // namespace game
