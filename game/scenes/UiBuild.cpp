/*
 * Creates the basic interface objects that the scene builders share, under a parent given by the
 * caller. Rect makes the object itself: Stretched widens its anchors, Label and DisplayLabel put a
 * text on a stretched one, and Picture and PictureButton put an image on one sized by its sprite.
 * Veil alone makes no object and adds its image to an existing one.
 */
#include "game/scenes/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::ui_build {

namespace {
/// The display font's rim: a dark plum, a twentieth of the letters' height wide.
constexpr engine::Color kDisplayOutlineColor{0.11f, 0.07f, 0.16f, 1};
// At font size 50 the rim is 2.5 wide, at 72 it is 3.6.
constexpr float kDisplayOutlineShare = 0.05f;
}  // namespace

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 size) {
  auto* rt = static_cast<engine::RectTransform*>(
      engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
  rt->sizeDelta = size;
  return rt;
}

engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent) {
  // With the anchors on opposite corners the size is a difference from the parent's, so zero means
  // exactly the same size, also after the parent is resized.
  engine::RectTransform* rt = Rect(name, parent, {0, 0});
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  return rt;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Color color) {
  auto* label = Stretched(name, parent)->gameObject()->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->raycastTarget = false;
  return label;
}

engine::Text* DisplayLabel(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                           engine::Color color) {
  engine::Text* label = Label(name, parent, text, fontSize, color);
  label->face = engine::TextFace::Display;
  label->outlineColor = kDisplayOutlineColor;
  label->outlineWidth = static_cast<float>(fontSize) * kDisplayOutlineShare;
  return label;
}

engine::Image* Picture(const std::string& name, engine::Transform* parent, const char* sprite) {
  auto* image = Rect(name, parent, {})->gameObject()->AddComponent<engine::Image>();
  image->sprite = engine::SpriteRegistry::Get(sprite);
  image->raycastTarget = false;
  // Needs the sprite set above; until here the rectangle has zero size.
  image->SetNativeSize();
  return image;
}

engine::Image* Veil(engine::GameObject* go, engine::Color color) {
  auto* veil = go->AddComponent<engine::Image>();
  veil->color = color;
  veil->raycastTarget = true;
  return veil;
}

engine::Button* PictureButton(const std::string& name, engine::Transform* parent, const char* sprite,
                              engine::Vec2 position, const std::string& text, int fontSize, engine::Color textColor) {
  engine::Image* image = Picture(name, parent, sprite);
  image->raycastTarget = true;
  auto* rect = static_cast<engine::RectTransform*>(image->transform());
  rect->anchoredPosition = position;
  // The label covers the picture but lets the pointer through, so presses on the text still reach
  // the button.
  if (!text.empty()) Label("Text", rect, text, fontSize, textColor);
  return rect->gameObject()->AddComponent<engine::Button>();
}

}  // namespace game::ui_build
