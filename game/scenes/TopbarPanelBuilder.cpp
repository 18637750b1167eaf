#include "game/scenes/TopbarPanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/TopbarPanel.h"

namespace game {
namespace {
using engine::Vec2;
// Top bar: a strip across the top of the screen. The gold counter sits in its top-right corner;
// below it, in the middle, the level numbers stand either side of the distance bar, and an
// endless run's score takes their place.
constexpr Vec2 kTopAnchor{0.5f, 1};
constexpr float kTopbarHeight = 240;
constexpr Vec2 kGoldBtnAnchor{1, 1};
constexpr Vec2 kGoldBtnPosition{-30, -24};
constexpr Vec2 kGoldIconPosition{-95, 0};
constexpr float kGoldIconScale = 0.8f;
constexpr Vec2 kGoldTxtPosition{30, 0};
constexpr Vec2 kGoldTxtSize{170, 80};
constexpr int kGoldFontSize = 52;
constexpr float kDistanceRowY = -175;
/// The level badges' centres are this far out from the bar's centre.
constexpr float kLevelBadgeOffset = 300;
constexpr int kLevelFontSize = 50;
constexpr float kLevelLabelInset = 28;
constexpr Vec2 kScoreSize{600, 110};
constexpr int kScoreFontSize = 72;
constexpr engine::Color kScoreOutlineColor{0.11f, 0.07f, 0.16f, 1};
constexpr float kScoreOutlineWidth = 3;
constexpr engine::Color kTopbarTextColor{1, 1, 1, 1};

engine::Text* LevelBadge(const char* name, engine::Transform* parent, const char* sprite, float x) {
  engine::Image* badge = ui_build::Picture(name, parent, sprite);
  static_cast<engine::RectTransform*>(badge->transform())->anchoredPosition = {x, 0};
  engine::Text* label = ui_build::DisplayLabel("Text", badge->transform(), "", kLevelFontSize, kTopbarTextColor);
  // The number keeps inside the badge's inner circle: four-digit levels shrink to fit.
  label->rectTransform()->sizeDelta = {-kLevelLabelInset, 0};
  label->resizeTextForBestFit = true;
  return label;
}

}  // namespace

TopbarPanel* BuildTopbarPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("topbarPanel", parent);
  root->anchorMin = {0, 1};
  root->anchorMax = {1, 1};
  root->pivot = kTopAnchor;
  root->sizeDelta = {0, kTopbarHeight};
  auto* topbar = root->gameObject()->AddComponent<TopbarPanel>(services);

  engine::Image* goldBg = ui_build::Picture("goldBtn", root, "Topbar/goldBg");
  auto* goldRect = static_cast<engine::RectTransform*>(goldBg->transform());
  goldRect->anchorMin = goldRect->anchorMax = goldRect->pivot = kGoldBtnAnchor;
  goldRect->anchoredPosition = kGoldBtnPosition;
  goldBg->raycastTarget = true;
  topbar->goldBtn = goldRect->gameObject()->AddComponent<engine::Button>();
  engine::Image* goldIcon = ui_build::Picture("goldIcon", goldRect, "Gameplay/coin");
  goldIcon->transform()->SetLocalScale({kGoldIconScale, kGoldIconScale, 1});
  static_cast<engine::RectTransform*>(goldIcon->transform())->anchoredPosition = kGoldIconPosition;
  engine::RectTransform* goldTxtRect = ui_build::Rect("goldTxtBox", goldRect, kGoldTxtSize);
  goldTxtRect->anchoredPosition = kGoldTxtPosition;
  topbar->goldTxt = ui_build::DisplayLabel("goldTxt", goldTxtRect, "0", kGoldFontSize, kTopbarTextColor);

  engine::RectTransform* distance = ui_build::Rect("distanceOb", root, {});
  distance->anchorMin = distance->anchorMax = kTopAnchor;
  distance->anchoredPosition = {0, kDistanceRowY};
  topbar->distanceOb = distance->gameObject();
  engine::Image* barBg = ui_build::Picture("barBg", distance, "Topbar/barBg");
  engine::Image* fill = ui_build::Picture("progessbarDistance", barBg->transform(), "Topbar/barFill");
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  topbar->progessbarDistance = fill;
  engine::Image* marker = ui_build::Picture("iconProgess", fill->transform(), "Topbar/marker");
  auto* markerRect = static_cast<engine::RectTransform*>(marker->transform());
  // Anchored at the bar's left end, so its anchored x is the distance along the bar.
  markerRect->anchorMin = markerRect->anchorMax = {0, 0.5f};
  markerRect->anchoredPosition = {TopbarPanel::kMarkerInset, 0};
  topbar->iconProgessTrf = markerRect;
  topbar->curLevelTxt = LevelBadge("curLevel", distance, "Topbar/levelCur", -kLevelBadgeOffset);
  topbar->nextLevelTxt = LevelBadge("nextLevel", distance, "Topbar/levelNext", kLevelBadgeOffset);

  engine::RectTransform* scoreRect = ui_build::Rect("playerScore", root, kScoreSize);
  scoreRect->anchorMin = scoreRect->anchorMax = kTopAnchor;
  scoreRect->anchoredPosition = {0, kDistanceRowY};
  // The score stands on its own plate, shown and hidden with it, never bare over the scene.
  engine::Image* scorePlate = ui_build::Picture("playerScoreTxt", scoreRect, "Topbar/scorePlate");
  topbar->playerScoreTxt = scorePlate->gameObject()->AddComponent<engine::Text>();
  topbar->playerScoreTxt->text = "x 0";
  topbar->playerScoreTxt->fontSize = kScoreFontSize;
  topbar->playerScoreTxt->color = kTopbarTextColor;
  topbar->playerScoreTxt->face = engine::TextFace::Display;
  topbar->playerScoreTxt->outlineColor = kScoreOutlineColor;
  topbar->playerScoreTxt->outlineWidth = kScoreOutlineWidth;
  topbar->playerScoreTxt->raycastTarget = false;
  // Shown by the endless run only.
  topbar->playerScoreTxt->gameObject()->SetActive(false);

  return topbar;
}
}  // namespace game
