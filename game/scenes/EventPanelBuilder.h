#pragma once
// The missions panel: a frame with the mission rows under its title and the close button.

namespace engine {
class Transform;
}

namespace game {

class EventPanel;
struct InterfaceServices;

/// Builds the panel (hidden) under `parent`.
EventPanel* BuildEventPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
