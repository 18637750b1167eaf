#pragma once
// The settings popup of the gameplay canvas: the frame with its "Settings" ribbon and close
// button, and one row per switch (music, sound effects, vibration): an icon, a name and the
// switch, which shows its on or off face.

namespace engine {
class Transform;
}

namespace game {

class SettingPopup;
struct InterfaceServices;

/// Builds the popup hidden under `parent`.
SettingPopup* BuildSettingPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
