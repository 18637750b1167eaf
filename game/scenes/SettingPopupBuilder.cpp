/*
 * Assembles the settings popup on the shared chrome. The chrome's close button and frame are
 * passed on to the SettingPopup component, then SwitchRow is called once for each setting and its
 * ToggleBtn is stored in the matching field. The row number passed to SwitchRow alone decides how
 * far down the frame a row sits.
 */
#include "game/scenes/SettingPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/PopupChrome.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/SettingPopup.h"

namespace game {
namespace {
using engine::Vec2;

constexpr const char* kTitle = "Settings";
/// The rows' centres, from the top row down, below the frame's centre.
constexpr float kFirstRowY = 110;
constexpr float kRowSpacing = 170;
constexpr float kIconX = -230;
// The name box spans x from -160 to 90, between the icon centred at -230 and the switch centred at
// 200.
constexpr Vec2 kNamePosition{-35, 0};
constexpr Vec2 kNameSize{250, 100};
constexpr int kNameFontSize = 50;
constexpr float kSwitchX = 200;
constexpr engine::Color kNameColor{0.23f, 0.16f, 0.35f, 1};

ToggleBtn* SwitchRow(const char* name, const char* label, const char* icon, engine::Transform* frame, int row) {
  engine::RectTransform* line = ui_build::Rect(std::string(name) + "Row", frame, {});
  // Rows step down from the first: 110, -60 and -230 for rows 0, 1 and 2.
  line->anchoredPosition = {0, kFirstRowY - kRowSpacing * static_cast<float>(row)};
  engine::Image* picture = ui_build::Picture("icon", line, icon);
  static_cast<engine::RectTransform*>(picture->transform())->anchoredPosition = {kIconX, 0};
  engine::RectTransform* nameRect = ui_build::Rect("name", line, kNameSize);
  nameRect->anchoredPosition = kNamePosition;
  engine::Text* text = ui_build::Label("text", nameRect, label, kNameFontSize, kNameColor);
  text->alignment = engine::TextAlign::MiddleLeft;
  // A long name shrinks rather than runs under the switch.
  text->resizeTextForBestFit = true;

  // The off face is made first, under the row, because its sizeDelta gives the switch its size. It
  // then moves under the switch with its local placement kept, so both faces share the switch's
  // centre.
  engine::Image* off = ui_build::Picture("off", line, "Settings/toggleOff");
  auto* switchRect = ui_build::Rect(name, line, off->rectTransform()->sizeDelta);
  switchRect->anchoredPosition = {kSwitchX, 0};
  off->transform()->SetParent(switchRect, false);
  engine::Image* on = ui_build::Picture("on", switchRect, "Settings/toggleOn");
  // The faces take the touch for the switch they stand for.
  off->raycastTarget = on->raycastTarget = true;
  switchRect->gameObject()->AddComponent<engine::Button>();
  auto* toggle = switchRect->gameObject()->AddComponent<ToggleBtn>();
  // ToggleBtn holds its faces in two lists, one per state, so each face must go into the list of
  // the state it shows.
  toggle->ons.emplace_back(on->gameObject());
  toggle->offs.emplace_back(off->gameObject());
  return toggle;
}

}  // namespace

SettingPopup* BuildSettingPopup(engine::Transform* parent, const InterfaceServices& services) {
  PopupChrome chrome = BuildPopupChrome("settingPopup", parent, kTitle, true);
  auto* popup = chrome.root->gameObject()->AddComponent<SettingPopup>(services);
  popup->closeBtn = chrome.closeBtn;
  popup->popup = chrome.frame;
  popup->toggleBgm = SwitchRow("toggleBgm", "Music", "Settings/music", chrome.frame, 0);
  popup->toggleSfx = SwitchRow("toggleSfx", "Sound", "Settings/sound", chrome.frame, 1);
  popup->toggleVib = SwitchRow("toggleVib", "Vibration", "Settings/vibration", chrome.frame, 2);
  return popup;
}

}  // namespace game
