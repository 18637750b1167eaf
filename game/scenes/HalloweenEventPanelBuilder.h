#pragma once
// The Halloween event panel: the watcher in costume and the pack above the track's rows.

namespace engine {
class Transform;
}

namespace game {

class HalloweenEventPanel;
struct InterfaceServices;

/// Builds the panel (hidden) under `parent`.
HalloweenEventPanel* BuildHalloweenEventPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
