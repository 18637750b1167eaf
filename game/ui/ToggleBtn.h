#pragma once
// ToggleBtn: a two-state switch on a button (music, sound, vibration). The objects in `ons` show
// in the on state, those in `offs` in the off state. Owners listen on `onEnableChange`.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace game {

class ToggleBtn : public engine::Behaviour {
  ENGINE_COMPONENT(ToggleBtn)

  /// Told the new state; handlers are added in code, so a copy starts with none.
  using OnEnableChangeDelegate = engine::UiEvent<bool>;

  std::vector<engine::Ref<engine::GameObject>> ons;
  std::vector<engine::Ref<engine::GameObject>> offs;
  /// The button on the same object, taken when the switch wakes.
  engine::Ref<engine::Button> btn;
  bool isEnable = true;
  OnEnableChangeDelegate onEnableChange;

  bool IsEnable() const { return isEnable; }
  /// Stores the state and tells the handlers; what is displayed stays as it was.
  void SetIsEnable(bool value);

  /// Sets the state and the display without telling the handlers.
  void SetEnable(bool enable);

  void Awake() override;

 private:
  /// Flips the state (telling the handlers), then shows it.
  void OnClick();
};

}  // namespace game
