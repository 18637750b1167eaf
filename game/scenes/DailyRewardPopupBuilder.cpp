#include "game/scenes/DailyRewardPopupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/DailyRewardPopup.h"

namespace game {
namespace {
using engine::Vec2;

// Daily rewards: a dim veil, a frame in the middle of the screen with its ribbon title, the rows
// one under the other (icon on the left, name and day bar in the middle, the ad or checked mark
// on the right), and the confirm button at the bottom of the frame.
constexpr engine::Color kVeilColor{0, 0, 0, 0.6f};
constexpr Vec2 kTopCentre{0.5f, 1};
constexpr Vec2 kBottomCentre{0.5f, 0};
constexpr float kTitleLift = 30;
constexpr Vec2 kTitleTextSize{540, 90};
constexpr Vec2 kTitleTextPosition{0, 6};
constexpr int kTitleFontSize = 58;
constexpr const char* kTitle = "DAILY REWARDS";
constexpr float kListTop = -165;
constexpr Vec2 kListSize{880, 1196};
constexpr float kRowSpacing = 8;
constexpr Vec2 kConfirmPosition{0, 110};
constexpr int kConfirmFontSize = 62;
constexpr const char* kConfirmText = "OK";

// A row, 880 x 164, measured from its centre.
constexpr Vec2 kIconSlotPosition{-350, 3};
/// The item icons are drawn at 200 units; the slot shows them at this scale.
constexpr float kIconScale = 0.6f;
constexpr Vec2 kNamePosition{-10, 32};
constexpr Vec2 kNameSize{420, 60};
constexpr int kNameFontSize = 44;
constexpr Vec2 kBarPosition{-10, -32};
constexpr int kDayFontSize = 30;
constexpr Vec2 kMarkPosition{340, 3};
constexpr engine::Color kTextColor{1, 1, 1, 1};

void Place(engine::Component* c, Vec2 position) {
  static_cast<engine::RectTransform*>(c->transform())->anchoredPosition = position;
}

/// The row template: every row of the list is a copy of it.
DailyReward* BuildRow(engine::Transform* list, const InterfaceServices& services) {
  engine::Image* bg = ui_build::Picture("rewardPrefab", list, "Daily/rowBg");
  bg->raycastTarget = true;
  engine::GameObject* go = bg->gameObject();
  go->AddComponent<engine::Button>();
  auto* row = go->AddComponent<DailyReward>(services);

  engine::Image* slot = ui_build::Picture("iconSlot", bg->transform(), "Daily/iconSlot");
  Place(slot, kIconSlotPosition);
  // The item's icon comes with the item.
  row->rewardImg = ui_build::Rect("rewardImg", slot->transform(), {})->gameObject()->AddComponent<engine::Image>();
  row->rewardImg->raycastTarget = false;
  row->rewardImg->transform()->SetLocalScale({kIconScale, kIconScale, 1});

  engine::RectTransform* nameBox = ui_build::Rect("itemName", bg->transform(), kNameSize);
  nameBox->anchoredPosition = kNamePosition;
  row->itemNameTxt = ui_build::Label("itemNameTxt", nameBox, "", kNameFontSize, kTextColor);
  row->itemNameTxt->alignment = engine::TextAlign::MiddleLeft;
  row->itemNameTxt->resizeTextForBestFit = true;

  engine::Image* bar = ui_build::Picture("progress", bg->transform(), "Daily/barBg");
  Place(bar, kBarPosition);
  engine::Image* fill = ui_build::Picture("processImg", bar->transform(), "Daily/barFill");
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  row->processImg = fill;
  row->dayTxt = ui_build::Label("dayTxt", bar->transform(), "", kDayFontSize, kTextColor);

  engine::Image* ad = ui_build::Picture("adsIcon", bg->transform(), "Daily/adMark");
  Place(ad, kMarkPosition);
  row->adsIcon = ad->gameObject();
  engine::Image* checked = ui_build::Picture("checkedIcon", bg->transform(), "Daily/checkMark");
  Place(checked, kMarkPosition);
  row->checkedIcon = checked->gameObject();
  return row;
}

}  // namespace

engine::Image* BuildDailyFrame(engine::Transform* parent, const char* name, const char* frameSprite, const char* title,
                               float titleLift) {
  engine::RectTransform* root = ui_build::Stretched(name, parent);
  root->gameObject()->SetActive(false);
  // The veil takes the pointer, so nothing behind the popup can be pressed.
  root->gameObject()->AddComponent<engine::Image>()->color = kVeilColor;
  engine::Image* frame = ui_build::Picture("frame", root, frameSprite);
  engine::Image* ribbon = ui_build::Picture("title", frame->transform(), "Daily/titleRibbon");
  auto* ribbonRect = static_cast<engine::RectTransform*>(ribbon->transform());
  ribbonRect->anchorMin = ribbonRect->anchorMax = kTopCentre;
  ribbonRect->anchoredPosition = {0, titleLift};
  engine::RectTransform* titleBox = ui_build::Rect("titleTxtBox", ribbonRect, kTitleTextSize);
  titleBox->anchoredPosition = kTitleTextPosition;
  ui_build::Label("titleTxt", titleBox, title, kTitleFontSize, kTextColor)->resizeTextForBestFit = true;
  return frame;
}

DailyRewardPopup* BuildDailyRewardPopup(engine::Transform* parent, const InterfaceServices& services) {
  engine::Image* frame = BuildDailyFrame(parent, "dailyRewardPopup", "Daily/frame", kTitle, kTitleLift);
  engine::GameObject* go = frame->transform()->parent()->gameObject();
  auto* popup = go->AddComponent<DailyRewardPopup>(services);

  engine::RectTransform* list = ui_build::Rect("rewards", frame->transform(), kListSize);
  list->anchorMin = list->anchorMax = list->pivot = kTopCentre;
  list->anchoredPosition = {0, kListTop};
  auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = kRowSpacing;
  layout->childAlignment = engine::TextAlign::UpperCenter;
  popup->rewardParent = list;
  DailyReward* row = BuildRow(list, services);
  row->gameObject()->SetActive(false);
  popup->rewardPrefab = row;

  engine::Image* confirm = ui_build::Picture("confirmBtn", frame->transform(), "Daily/confirmBtn");
  auto* confirmRect = static_cast<engine::RectTransform*>(confirm->transform());
  confirmRect->anchorMin = confirmRect->anchorMax = kBottomCentre;
  confirmRect->anchoredPosition = kConfirmPosition;
  confirm->raycastTarget = true;
  popup->confirmBtn = confirm->gameObject()->AddComponent<engine::Button>();
  ui_build::Label("confirmTxt", confirmRect, kConfirmText, kConfirmFontSize, kTextColor);

  return popup;
}
}  // namespace game
