#pragma once
// Button: calls its onClick listeners when the player presses and releases over it. Panels bind
// their buttons in code: `btn->onClick.RemoveAllListeners(); btn->onClick.AddListener(...)`.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
  ENGINE_COMPONENT(Button)

  UiEvent<> onClick;

  /// A click routed by the UI: calls onClick when the button is interactable.
  void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
