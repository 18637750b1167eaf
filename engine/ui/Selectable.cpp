#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

// The game flips `interactable` as a plain field; the tint catches up by the end of the frame.
void Selectable::LateUpdate() { RefreshTint(); }

void Selectable::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != SelectableTransition::ColorTint) return;
  if (!interactable)
    g->tint = colors.disabledColor;
  else if (pressed_ && isActiveAndEnabled())
    g->tint = colors.pressedColor;
  else
    g->tint = colors.normalColor;
}

}  // namespace engine
