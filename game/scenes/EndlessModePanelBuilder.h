#pragma once
// The endless run's start screen on the gameplay canvas: a card over a dim veil with its title,
// the next gift's score, the play button and the way back.

namespace engine {
class Transform;
}

namespace game {

class EndlessModePanel;
struct InterfaceServices;

/// Builds the panel hidden under `parent`.
EndlessModePanel* BuildEndlessModePanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
