#pragma once
// The look the small popups of the interface share (settings, rate-us, no-ads): a dim veil that
// takes every touch, the popup's frame in the middle, its title on a ribbon across the frame's
// top edge and, when asked, a round close button on the frame's top-right corner.

#include <string>

namespace engine {
class Button;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

struct PopupChrome {
  /// The panel's object, stretched over the screen, hidden.
  engine::RectTransform* root = nullptr;
  /// The frame ("popup"), at its sprite's size; the popup's contents go under it.
  engine::RectTransform* frame = nullptr;
  /// Named "closeBtn"; null when not asked for.
  engine::Button* closeBtn = nullptr;
};

/// Builds the veil, frame, ribbon and title under `parent` for the panel named `name`.
PopupChrome BuildPopupChrome(const std::string& name, engine::Transform* parent, const std::string& title,
                             bool withClose);

/// A wide button of the popups: a green (or grey) face with its label, named `name`, at `y` in `parent`.
engine::Button* BuildPopupButton(const std::string& name, engine::Transform* parent, float y, const std::string& label,
                                 bool grey);

}  // namespace game
