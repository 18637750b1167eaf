/*
 * Builds the tutorial overlay: a stretched, inactive root carrying the veil and the panel
 * component, with an animated hint and a text as its two children. The finished panel is then
 * stored in the controller.
 */
#include "game/scenes/TutPanelBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/TutPanel.h"

namespace game {
namespace {
using engine::Vec2;

// Tutorial panel: a dim veil over the game, the "hold" hand and a line of text.
constexpr engine::Color kVeilColor{0, 0, 0, 0.35f};
constexpr Vec2 kHintPosition{0, -150};
constexpr float kHintScale = 1.0f;
constexpr Vec2 kTutTextPosition{0, 250};
constexpr Vec2 kTutTextSize{900, 160};
constexpr int kTutFontSize = 64;
constexpr const char* kTutText = "Hold to stop!";

}  // namespace

void BuildTutPanel(engine::Transform* parent, UIController* ui) {
  engine::RectTransform* root = ui_build::Stretched("tutPanel", parent);
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);
  auto* veil = go->AddComponent<engine::Image>();
  veil->color = kVeilColor;
  // The veil only darkens: it must not take the pointer, or a press would stop at it instead of
  // reaching what lies below.
  veil->raycastTarget = false;
  engine::RectTransform* hint = ui_build::Rect("hint", root, {});
  hint->anchoredPosition = kHintPosition;
  hint->localScale = {kHintScale, kHintScale, 1};
  auto* graphic = hint->gameObject()->AddComponent<engine::SkeletonGraphic>();
  graphic->skeletonName = "tutorial_hint";
  engine::RectTransform* textRect = ui_build::Rect("text", root, kTutTextSize);
  textRect->anchoredPosition = kTutTextPosition;
  // The text sits directly on its sized rect, without the extra box that Label needs, so its
  // colour stays at the component's default.
  auto* text = textRect->gameObject()->AddComponent<engine::Text>();
  text->text = kTutText;
  text->fontSize = kTutFontSize;
  text->raycastTarget = false;
  ui->tutPanel = go->AddComponent<TutPanel>();
}
}  // namespace game
