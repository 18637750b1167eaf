/*
 * Builds a dark plate with an outlined text as its child and returns the text, both letting the
 * pointer through; a caller moves the whole by the text's parent.
 */
#include "game/scenes/TextPlate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/UiBuild.h"

namespace game {
namespace {
constexpr engine::Color kPlateColor{0.1f, 0.08f, 0.14f, 0.8f};
constexpr float kOutlineWidth = 4;
}  // namespace

engine::Text* BuildTextPlate(const std::string& name, engine::Transform* parent, engine::Vec2 size, int fontSize) {
  engine::RectTransform* plate = ui_build::Rect(name, parent, size);
  auto* backing = plate->gameObject()->AddComponent<engine::Image>();
  backing->color = kPlateColor;
  backing->raycastTarget = false;
  // Given the plate's size, not stretched to it: resizing the plate later leaves the text box as
  // it was.
  engine::RectTransform* textRect = ui_build::Rect("text", plate, size);
  auto* text = textRect->gameObject()->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->outlineWidth = kOutlineWidth;
  text->raycastTarget = false;
  return text;
}

}  // namespace game
