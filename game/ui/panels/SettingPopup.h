#pragma once
// SettingPopup: the settings popup, with switches for the music, the sound effects and the
// vibration. The switches take the saved state when the popup is created; from then on a flip
// of a switch changes the save record at once. Every flip clicks first, so turning the sound
// effects on is silent and turning them off still clicks.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BasePanel.h"
#include "game/ui/ToggleBtn.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class SettingPopup : public BasePanel {
  ENGINE_COMPONENT(SettingPopup)

  explicit SettingPopup(const InterfaceServices& services) : services_(services) {}

  /// The frame's size whenever the popup shows.
  static constexpr engine::Vec2 kFrameSize{719, 780};

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<ToggleBtn> toggleBgm;
  engine::Ref<ToggleBtn> toggleSfx;
  engine::Ref<ToggleBtn> toggleVib;
  /// The popup's frame.
  engine::Ref<engine::RectTransform> popup;

  void Awake() override;
  void Show() override;
  /// Hides, then clicks.
  void Hide() override;

 private:
  /// Adds a switch's handler: the click, then `change` with the new state.
  void OnSwitch(ToggleBtn& toggle, std::function<void(bool enable)> change);
  InterfaceServices services_;
};

}  // namespace game
