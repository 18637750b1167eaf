/*
 * State and display change separately; a click joins them, with the handlers running in between
 * while the old display still shows.
 */
#include "game/ui/ToggleBtn.h"

namespace game {

void ToggleBtn::SetIsEnable(bool value) {
  isEnable = value;
  if (onEnableChange.Count() > 0) onEnableChange.Invoke(value);
}

void ToggleBtn::SetEnable(bool enable) {
  isEnable = enable;
  for (const auto& off : offs)
    if (off) off->SetActive(!enable);
  for (const auto& on : ons)
    if (on) on->SetActive(enable);
}

void ToggleBtn::Awake() {
  btn = GetComponent<engine::Button>();
  if (btn) btn->onClick.AddListener([this] { OnClick(); });
}

void ToggleBtn::OnClick() {
  SetIsEnable(!IsEnable());
  // Reads the state afresh, so a handler's own change to it decides the display.
  SetEnable(IsEnable());
}

}  // namespace game
