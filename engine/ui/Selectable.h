#pragma once
// Selectable: the base of the widgets the player presses (Button, ScrollBar, InputField). A
// widget that is not interactable still takes the press (it does not fall through to what lies
// behind it) but does nothing with it. With the colour-tint transition it tints its target
// graphic while pressed and when not interactable.

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct ColorBlock {
  static constexpr Color kNormal{1, 1, 1, 1};
  static constexpr Color kPressed{0.78f, 0.78f, 0.78f, 1};
  static constexpr Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};

  Color normalColor = kNormal;
  Color pressedColor = kPressed;
  Color disabledColor = kDisabled;
};

enum class SelectableTransition { None, ColorTint };

class Selectable : public Behaviour, public PointerClickHandler {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  /// The graphic tinted by the transition; the Graphic on the same object when left empty.
  Ref<Graphic> targetGraphic;

  /// True between a press on it and the release (or the press being taken by a drag).
  bool isPressed() const { return pressed_; }
  /// Interactable and enabled on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData&) override {}

 protected:
  /// Applies the tint of the current state to the target graphic.
  void RefreshTint();

 private:
  bool pressed_ = false;
};

}  // namespace engine
