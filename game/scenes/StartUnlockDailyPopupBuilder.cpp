#include "game/scenes/StartUnlockDailyPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/DailyRewardPopupBuilder.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/StartUnlockDailyPopup.h"

namespace game {
namespace {
using engine::Vec2;

// Daily unlock: a dim veil and a frame with its ribbon title. The progress view shows a calendar
// over the day bar and its text; the item view, in its place, the item's icon in a glow over its
// name.
constexpr float kTitleLift = 40;
constexpr const char* kTitle = "DAILY REWARD";
constexpr Vec2 kCalendarPosition{0, 130};
constexpr Vec2 kBarPosition{0, -130};
constexpr Vec2 kBarSize{640, 70};
constexpr Vec2 kProgressTextPosition{0, -240};
constexpr Vec2 kProgressTextSize{640, 90};
constexpr int kProgressFontSize = 60;
constexpr Vec2 kItemPosition{0, 60};
/// The item icons are drawn at 200 units; the popup shows them larger.
constexpr float kIconScale = 1.4f;
constexpr Vec2 kNamePosition{0, -270};
constexpr Vec2 kNameSize{760, 100};
constexpr int kNameFontSize = 70;
constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr engine::Color kNameColor{1, 0.86f, 0.35f, 1};

void Place(engine::Component* c, Vec2 position) {
  static_cast<engine::RectTransform*>(c->transform())->anchoredPosition = position;
}

}  // namespace

StartUnlockDailyPopup* BuildStartUnlockDailyPopup(engine::Transform* parent, const InterfaceServices& services) {
  // The veil takes the pointer: the popup plays to its end untouched.
  engine::Image* frame = BuildDailyFrame(parent, "startUnlockDailyPopup", "Daily/unlockFrame", kTitle, kTitleLift);
  engine::GameObject* go = frame->transform()->parent()->gameObject();
  auto* popup = go->AddComponent<StartUnlockDailyPopup>(services);

  engine::RectTransform* process = ui_build::Rect("process", frame->transform(), {});
  popup->process = process->gameObject();
  Place(ui_build::Picture("calendar", process, "Daily/calendar"), kCalendarPosition);
  engine::Image* bar = ui_build::Picture("bar", process, "Daily/barBg");
  static_cast<engine::RectTransform*>(bar->transform())->sizeDelta = kBarSize;
  Place(bar, kBarPosition);
  engine::Image* fill = ui_build::Picture("processBar", bar->transform(), "Daily/barFill");
  auto* fillRect = static_cast<engine::RectTransform*>(fill->transform());
  fillRect->anchorMin = {0, 0};
  fillRect->anchorMax = {1, 1};
  fillRect->sizeDelta = {};
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  popup->processBar = fill;
  engine::RectTransform* progressBox = ui_build::Rect("progessTxtBox", process, kProgressTextSize);
  progressBox->anchoredPosition = kProgressTextPosition;
  popup->progessTxt = ui_build::Label("progessTxt", progressBox, "", kProgressFontSize, kTextColor);

  engine::RectTransform* info = ui_build::Rect("info", frame->transform(), {});
  popup->info = info->gameObject();
  Place(ui_build::Picture("glow", info, "Daily/glow"), kItemPosition);
  // The item's icon comes with the item.
  engine::RectTransform* iconRect = ui_build::Rect("icon", info, {});
  iconRect->anchoredPosition = kItemPosition;
  iconRect->SetLocalScale({kIconScale, kIconScale, 1});
  popup->icon = iconRect->gameObject()->AddComponent<engine::Image>();
  popup->icon->raycastTarget = false;
  engine::RectTransform* nameBox = ui_build::Rect("nameTxtBox", info, kNameSize);
  nameBox->anchoredPosition = kNamePosition;
  popup->nameTxt = ui_build::Label("nameTxt", nameBox, "", kNameFontSize, kNameColor);
  info->gameObject()->SetActive(false);

  return popup;
}
}  // namespace game
