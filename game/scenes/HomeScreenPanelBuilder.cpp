#include "game/scenes/HomeScreenPanelBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/HomeScreenPanel.h"

namespace game {
namespace {
using engine::Vec2;

// Home screen: the title under the top bar, the meta buttons in a column down each side, the
// seasonal buttons (the Halloween switch, the Halloween and Christmas tracks) in a column between
// the watcher and the right-hand column, clear of the cat on the road, and the start button at
// the bottom.
constexpr Vec2 kLogoPosition{0, -420};
constexpr int kTitleFontSize = 150;
constexpr Vec2 kTitleSize{680, 190};
constexpr Vec2 kTitleOffset{0, -30};
constexpr const char* kTitle = "TIPTOE";

/// The columns' first button centre, measured from the top corner of their side.
constexpr float kColumnInset = 130;
constexpr float kColumnTop = -620;
constexpr float kColumnStep = 235;
/// The label plate under each round button, and the badge on its upper right.
constexpr Vec2 kLabelPosition{0, -112};
constexpr int kLabelFontSize = 34;
constexpr Vec2 kBadgePosition{60, 60};
/// A locked button: its padlock small at the top of the veil, "Unlock at / Lv n" in two lines
/// below it, inside the circle.
constexpr int kLockCaptionFontSize = 26;
constexpr Vec2 kLockPosition{0, 58};
constexpr float kLockScale = 0.55f;
/// The missions countdown under its button: a title line over the time left.
constexpr Vec2 kCountdownPosition{0, -192};
constexpr int kCountdownFontSize = 32;
constexpr int kCountdownTitleFontSize = 22;
constexpr const char* kCountdownTitle = "New missions in";

constexpr Vec2 kStartPosition{0, 300};
constexpr int kStartFontSize = 96;
constexpr const char* kStartText = "PLAY";
/// The seasonal column's centre line, right of the screen's middle.
constexpr float kSeasonalColumnX = 195;
constexpr Vec2 kHalloweenCaptionPosition{0, -110};
constexpr int kHalloweenCaptionFontSize = 30;
constexpr Vec2 kHalloweenCaptionSize{220, 100};

constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr engine::Color kCaptionColor{1, 0.93f, 0.55f, 1};
constexpr engine::Color kOutlineColor{0.11f, 0.07f, 0.16f, 1};
constexpr float kOutlineWidth = 4;

engine::RectTransform* RectOf(engine::Component* part) {
  return static_cast<engine::RectTransform*>(part->transform());
}

void Place(engine::RectTransform* rect, Vec2 anchor, Vec2 position) {
  rect->anchorMin = rect->anchorMax = anchor;
  rect->anchoredPosition = position;
}

/// A text with a dark rim, so that it reads over the bright scenery and the buttons' icons.
engine::Text* OutlinedLabel(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                            engine::Color color) {
  engine::Text* label = ui_build::Label(name, parent, text, fontSize, color);
  label->outlineColor = kOutlineColor;
  label->outlineWidth = kOutlineWidth;
  return label;
}

/// A picture that takes the pointer, carrying a button of type Btn.
template <class Btn>
Btn* PictureButton(const std::string& name, engine::Transform* parent, const char* sprite, Vec2 anchor, Vec2 position) {
  engine::Image* image = ui_build::Picture(name, parent, sprite);
  image->raycastTarget = true;
  Place(RectOf(image), anchor, position);
  return image->gameObject()->template AddComponent<Btn>();
}

/// A round meta button with its icon and its name on a plate below. A badge button gets its
/// badge as its first child, where NotifiBtn looks for it.
template <class Btn>
Btn* MetaButton(const std::string& name, engine::Transform* parent, const char* icon, const char* label, Vec2 anchor,
                Vec2 position) {
  engine::Image* bg = ui_build::Picture(name, parent, "Home/btnRound");
  bg->raycastTarget = true;
  Place(RectOf(bg), anchor, position);
  if constexpr (std::is_same_v<Btn, NotifiBtn>) {
    engine::Image* badge = ui_build::Picture("badge", bg->transform(), "Home/badge");
    RectOf(badge)->anchoredPosition = kBadgePosition;
  }
  ui_build::Picture("icon", bg->transform(), icon);
  engine::Image* plate = ui_build::Picture("labelPlate", bg->transform(), "Home/labelPlate");
  RectOf(plate)->anchoredPosition = kLabelPosition;
  ui_build::Label("label", plate->transform(), label, kLabelFontSize, kTextColor);
  return bg->gameObject()->template AddComponent<Btn>();
}

/// The lock over a locked button: a dark veil with "Unlock at / Lv n" on it and a padlock on its
/// top edge, all on the caption's own object and its child, so that they show and hide as one.
engine::Text* LockCaption(const char* name, engine::Button* btn) {
  engine::Image* veil = ui_build::Picture(name, btn->transform(), "Home/lockVeil");
  engine::Text* caption = veil->gameObject()->AddComponent<engine::Text>();
  caption->fontSize = kLockCaptionFontSize;
  caption->color = kCaptionColor;
  caption->outlineColor = kOutlineColor;
  caption->outlineWidth = kOutlineWidth;
  caption->alignment = engine::TextAlign::MiddleCenter;
  caption->raycastTarget = false;
  engine::Image* lock = ui_build::Picture("lock", veil->transform(), "Home/lock");
  RectOf(lock)->anchoredPosition = kLockPosition;
  lock->transform()->SetLocalScale({kLockScale, kLockScale, 1});
  return caption;
}

/// The missions countdown: its text on its own plate, shown and hidden as one.
engine::Text* Countdown(engine::Button* btn) {
  engine::Image* plate = ui_build::Picture("cdEventTxt", btn->transform(), "Home/cdPlate");
  RectOf(plate)->anchoredPosition = kCountdownPosition;
  engine::Text* text = plate->gameObject()->AddComponent<engine::Text>();
  text->fontSize = kCountdownFontSize;
  text->color = kTextColor;
  text->alignment = engine::TextAlign::LowerCenter;
  text->raycastTarget = false;
  ui_build::Label("title", plate->transform(), kCountdownTitle, kCountdownTitleFontSize, kCaptionColor)->alignment =
      engine::TextAlign::UpperCenter;
  return text;
}

constexpr Vec2 kLeftTop{0, 1};
constexpr Vec2 kRightTop{1, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Vec2 kTop{0.5f, 1};

Vec2 LeftColumn(int row) { return {kColumnInset, kColumnTop - row * kColumnStep}; }
Vec2 RightColumn(int row) { return {-kColumnInset, kColumnTop - row * kColumnStep}; }
Vec2 SeasonalColumn(int row) { return {kSeasonalColumnX, kColumnTop - row * kColumnStep}; }

}  // namespace

HomeScreenPanel* BuildHomeScreenPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("homeScreenPanel", parent);
  auto* home = root->gameObject()->AddComponent<HomeScreenPanel>(services);

  engine::Image* logo = ui_build::Picture("logo", root, "Home/logo");
  Place(RectOf(logo), kTop, kLogoPosition);
  engine::RectTransform* titleBox = ui_build::Rect("titleBox", logo->transform(), kTitleSize);
  titleBox->anchoredPosition = kTitleOffset;
  ui_build::DisplayLabel("title", titleBox, kTitle, kTitleFontSize, kTextColor);

  home->dailyRewardBtn = MetaButton<NotifiBtn>("dailyRewardBtn", root, "Home/daily", "Daily", kLeftTop, LeftColumn(0));
  home->collectionBtn =
      MetaButton<NotifiBtn>("collectionBtn", root, "Home/collection", "Skins", kLeftTop, LeftColumn(1));
  home->shopBtn = MetaButton<NotifiBtn>("shopBtn", root, "Home/shop", "Shop", kLeftTop, LeftColumn(2));
  home->eventBtn = MetaButton<NotifiBtn>("eventBtn", root, "Home/event", "Missions", kLeftTop, LeftColumn(3));
  home->unlockLvEventTxt = LockCaption("unlockLvEventTxt", home->eventBtn.Get());
  home->cdEventTxt = Countdown(home->eventBtn.Get());

  home->settingBtn =
      MetaButton<engine::Button>("settingBtn", root, "Home/setting", "Settings", kRightTop, RightColumn(0));
  home->removeAdsBtn =
      MetaButton<engine::Button>("removeAdsBtn", root, "Home/removeAds", "No Ads", kRightTop, RightColumn(1));
  home->endLessBtn =
      MetaButton<engine::Button>("endLessBtn", root, "Home/endless", "Endless", kRightTop, RightColumn(2));
  home->unlockLvEndlessTxt = LockCaption("unlockLvEndlessTxt", home->endLessBtn.Get());
  home->storeLinkBtn =
      MetaButton<engine::Button>("storeLinkBtn", root, "Home/storeLink", "Rate", kRightTop, RightColumn(3));

  home->hlwModeSprites = {engine::SpriteRegistry::Get("Home/hlwOn"), engine::SpriteRegistry::Get("Home/hlwOff")};
  home->btnHlwMode = PictureButton<engine::Button>("btnHlwMode", root, "Home/hlwOff", kTop, SeasonalColumn(0));
  engine::RectTransform* hlwCaption =
      ui_build::Rect("txtHlwModeBox", home->btnHlwMode->transform(), kHalloweenCaptionSize);
  hlwCaption->anchoredPosition = kHalloweenCaptionPosition;
  home->txtHlwMode = OutlinedLabel("txtHlwMode", hlwCaption, "", kHalloweenCaptionFontSize, kCaptionColor);
  home->hlwEventBtn =
      MetaButton<NotifiBtn>("hlwEventBtn", root, "Home/hlwEvent", "Halloween", kTop, SeasonalColumn(1));
  home->christmasEventBtn =
      MetaButton<engine::Button>("christmasEventBtn", root, "Home/xmasEvent", "Christmas", kTop, SeasonalColumn(2));

  home->startBtn = PictureButton<engine::Button>("startBtn", root, "Home/startBtn", kBottom, kStartPosition);
  ui_build::DisplayLabel("label", home->startBtn->transform(), kStartText, kStartFontSize, kTextColor);

  return home;
}

}  // namespace game
