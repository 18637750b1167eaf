/*
 * Assembles the shared popup shell and its wide buttons from sprites. The veil fills the root, the
 * frame hangs under the root, and the ribbon and optional close button hang under the frame, so
 * moving the frame carries them along. The root is handed back inactive and has to be activated
 * before the popup shows.
 */
#include "game/scenes/PopupChrome.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"

namespace game {
namespace {
using engine::Vec2;

constexpr engine::Color kVeilColor{0, 0, 0, 0.6f};
constexpr engine::Color kTitleColor{1, 1, 1, 1};
constexpr engine::Color kButtonTextColor{1, 1, 1, 1};
/// The ribbon sits on the frame's top edge, its centre this far below it.
constexpr float kRibbonDrop = 20;
constexpr Vec2 kTitleInset{-140, -30};
constexpr Vec2 kTitleOffset{0, 8};
constexpr int kTitleFontSize = 60;
constexpr Vec2 kCloseInset{-20, -20};
// Used as a sizeDelta: against stretched anchors the negative values shrink the label, here 40
// narrower and 24 lower than the button's face.
constexpr Vec2 kButtonLabelInset{-40, -24};
constexpr Vec2 kButtonLabelOffset{0, 6};
constexpr int kButtonFontSize = 56;
constexpr const char* kFrameSprite = "Settings/frame";
constexpr const char* kRibbonSprite = "Settings/ribbon";
constexpr const char* kCloseSprite = "Settings/close";
constexpr const char* kButtonSprite = "Settings/button";
constexpr const char* kGreyButtonSprite = "Settings/buttonGrey";

}  // namespace

PopupChrome BuildPopupChrome(const std::string& name, engine::Transform* parent, const std::string& title,
                             bool withClose) {
  PopupChrome chrome;
  chrome.root = ui_build::Stretched(name, parent);
  chrome.root->gameObject()->SetActive(false);
  // The veil takes the touches meant for the screens under the popup.
  chrome.root->gameObject()->AddComponent<engine::Image>()->color = kVeilColor;

  engine::Image* frame = ui_build::Picture("popup", chrome.root, kFrameSprite);
  chrome.frame = static_cast<engine::RectTransform*>(frame->transform());
  frame->raycastTarget = true;

  engine::Image* ribbon = ui_build::Picture("ribbon", chrome.frame, kRibbonSprite);
  auto* ribbonRect = static_cast<engine::RectTransform*>(ribbon->transform());
  // Both anchors sit at the middle of the frame's top edge, so the drop of 20 is measured from
  // that edge whatever the frame sprite's height.
  ribbonRect->anchorMin = ribbonRect->anchorMax = {0.5f, 1};
  ribbonRect->anchoredPosition = {0, -kRibbonDrop};
  engine::Text* label = ui_build::DisplayLabel("title", ribbonRect, title, kTitleFontSize, kTitleColor);
  label->rectTransform()->sizeDelta = kTitleInset;
  label->rectTransform()->anchoredPosition = kTitleOffset;
  label->resizeTextForBestFit = true;

  if (withClose) {
    engine::Image* close = ui_build::Picture("closeBtn", chrome.frame, kCloseSprite);
    auto* closeRect = static_cast<engine::RectTransform*>(close->transform());
    // The pivot goes to the corner along with the anchors, so the inset places the button's own
    // top-right corner 20 in and 20 down from the frame's, whatever the sprite's size.
    closeRect->anchorMin = closeRect->anchorMax = closeRect->pivot = {1, 1};
    closeRect->anchoredPosition = kCloseInset;
    close->raycastTarget = true;
    chrome.closeBtn = close->gameObject()->AddComponent<engine::Button>();
  }
  return chrome;
}

engine::Button* BuildPopupButton(const std::string& name, engine::Transform* parent, float y, const std::string& label,
                                 bool grey) {
  // Grey swaps only the face sprite; the button still takes touches, so a caller that wants it
  // inert must disable it separately.
  engine::Image* face = ui_build::Picture(name, parent, grey ? kGreyButtonSprite : kButtonSprite);
  face->raycastTarget = true;
  auto* rect = static_cast<engine::RectTransform*>(face->transform());
  rect->anchoredPosition = {0, y};
  engine::Text* text = ui_build::Label("text", rect, label, kButtonFontSize, kButtonTextColor);
  text->rectTransform()->sizeDelta = kButtonLabelInset;
  text->rectTransform()->anchoredPosition = kButtonLabelOffset;
  text->resizeTextForBestFit = true;
  return face->gameObject()->AddComponent<engine::Button>();
}

}  // namespace game
