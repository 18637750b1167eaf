/*
 * Puts together the hidden tutorial panel: a dim veil on the root, with two skeletons and a text
 * plate as its children. BuildTutPanel creates the children first and adds TutPanel last, then
 * hands it the arrow's rectangle and the lesson's plate. The hand and the veil are not handed
 * over; they show and hide with the root.
 */
#include "game/scenes/TutPanelBuilder.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/TextPlate.h"
#include "game/scenes/UiBuild.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/panels/TutPanel.h"

namespace game {
namespace {
using engine::Vec2;

// Tutorial panel: a dim veil over the game, the "hold" hand, an arrow at the switch and the
// lesson on a dark backing over the road, clear of the watcher's face.
constexpr engine::Color kVeilColor{0, 0, 0, 0.35f};
constexpr Vec2 kHintPosition{0, -150};
constexpr float kHintScale = 1.0f;
constexpr Vec2 kTutTextPosition{0, -620};
constexpr Vec2 kTutTextSize{960, 170};
constexpr int kTutFontSize = 50;
constexpr const char* kTutText = "Hold to stop on the switch:\nits cover hides you!";

}  // namespace

TutPanel* BuildTutPanel(engine::Transform* parent, const InterfaceServices& services) {
  engine::RectTransform* root = ui_build::Stretched("tutPanel", parent);
  engine::GameObject* go = root->gameObject();
  go->SetActive(false);
  auto* veil = go->AddComponent<engine::Image>();
  veil->color = kVeilColor;
  // A press goes through the veil, so the player can hold on the game while the lesson shows.
  veil->raycastTarget = false;
  engine::RectTransform* hint = ui_build::Rect("hint", root, {});
  hint->anchoredPosition = kHintPosition;
  hint->SetLocalScale({kHintScale, kHintScale, 1});
  auto* graphic = hint->gameObject()->AddComponent<engine::SkeletonGraphic>();
  graphic->skeletonName = "tutorial_hint";
  engine::Text* text = BuildTextPlate("backing", root, kTutTextSize, kTutFontSize);
  text->text = kTutText;
  // BuildTextPlate returns the text; the plate that has to move is its parent.
  auto* backing = engine::RectTransform::Of(text->transform()->parent());
  backing->anchoredPosition = kTutTextPosition;
  // No position is set, so the arrow starts at the root's centre.
  engine::RectTransform* pointer = ui_build::Rect("pointer", root, {});
  auto* arrow = pointer->gameObject()->AddComponent<engine::SkeletonGraphic>();
  arrow->skeletonName = "tutorial_arrow";
  arrow->initialAnimation = "point";
  auto* panel = go->AddComponent<TutPanel>(services);
  panel->pointer = pointer;
  panel->lesson = backing;
  return panel;
}
}  // namespace game
