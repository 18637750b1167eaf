#include "game/scenes/EndlessModePanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/EndlessModePanel.h"

namespace game {
namespace {
using engine::Vec2;

// Endless start screen: a card in the middle of the screen under the top bar. Its title ribbon
// sits on the card's top edge, the back button on its top-left corner; inside, a moon over a
// line about the run, the gift box with the score that earns it, and the play button below.
constexpr engine::Color kVeilColor{0, 0, 0, 0.55f};
constexpr engine::Color kTextColor{1, 1, 1, 1};
constexpr engine::Color kGiftScoreColor{1, 0.82f, 0.23f, 1};
constexpr Vec2 kCardPosition{0, -80};
constexpr Vec2 kRibbonPosition{0, 560};
constexpr int kTitleFontSize = 72;
constexpr const char* kTitle = "ENDLESS RUN";
constexpr Vec2 kBackBtnPosition{-390, 540};
constexpr Vec2 kMoonPosition{0, 150};
constexpr Vec2 kLinePosition{0, -40};
constexpr Vec2 kLineSize{800, 150};
constexpr int kLineFontSize = 44;
constexpr const char* kLine = "Run as far as you can!\nEach look you slip past scores.";
constexpr Vec2 kGiftPosition{-150, -230};
constexpr Vec2 kGiftLabelPosition{110, -195};
constexpr Vec2 kGiftLabelSize{360, 70};
constexpr int kGiftLabelFontSize = 44;
constexpr const char* kGiftLabel = "Next gift at";
constexpr Vec2 kGiftScorePosition{110, -270};
constexpr Vec2 kGiftScoreSize{260, 100};
constexpr int kGiftScoreFontSize = 90;
constexpr Vec2 kStartBtnPosition{0, -460};
constexpr int kStartFontSize = 72;
constexpr const char* kStartText = "PLAY";

engine::Text* TextAt(const char* name, engine::Transform* parent, Vec2 position, Vec2 size, const char* text,
                     int fontSize, engine::Color color) {
  engine::RectTransform* box = ui_build::Rect(name, parent, size);
  box->anchoredPosition = position;
  return ui_build::Label(name, box, text, fontSize, color);
}

/// A point given from the card's centre, as the root places it.
Vec2 OnCard(Vec2 p) { return {kCardPosition.x + p.x, kCardPosition.y + p.y}; }

void Place(engine::Image* image, Vec2 position) {
  static_cast<engine::RectTransform*>(image->transform())->anchoredPosition = position;
}

}  // namespace

EndlessModePanel* BuildEndlessModePanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("endlessModePanel", parent);
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);
  ui_build::Veil(go, kVeilColor);

  // Everything stands on the card but hangs from the root, so the buttons' paths are short.
  Place(ui_build::Picture("card", root, "Endless/card"), kCardPosition);
  engine::Image* ribbon = ui_build::Picture("ribbon", root, "Endless/ribbon");
  Place(ribbon, OnCard(kRibbonPosition));
  ui_build::Label("title", ribbon->transform(), kTitle, kTitleFontSize, kTextColor);
  Place(ui_build::Picture("moon", root, "Endless/moon"), OnCard(kMoonPosition));
  TextAt("line", root, OnCard(kLinePosition), kLineSize, kLine, kLineFontSize, kTextColor);
  Place(ui_build::Picture("gift", root, "Endless/gift"), OnCard(kGiftPosition));
  TextAt("giftLabel", root, OnCard(kGiftLabelPosition), kGiftLabelSize, kGiftLabel, kGiftLabelFontSize, kTextColor);
  engine::Text* giftScore = TextAt("claimRewardPoint", root, OnCard(kGiftScorePosition), kGiftScoreSize, "",
                                   kGiftScoreFontSize, kGiftScoreColor);

  auto* panel = go->AddComponent<EndlessModePanel>(services);
  panel->claimRewardPoint = giftScore;
  panel->startBtn = ui_build::PictureButton("startBtn", root, "Endless/btnGreen", OnCard(kStartBtnPosition), kStartText,
                                            kStartFontSize, kTextColor);
  panel->backBtn =
      ui_build::PictureButton("backBtn", root, "Endless/backBtn", OnCard(kBackBtnPosition), "", 0, kTextColor);
  return panel;
}
}  // namespace game
