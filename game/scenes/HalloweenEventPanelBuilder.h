#pragma once
// The Halloween event panel: the watcher in costume and the pack above the track's rows.

namespace engine {
class Transform;
}

namespace game {

class HalloweenEventPanel;

/// Builds the panel (hidden) under `parent`.
HalloweenEventPanel* BuildHalloweenEventPanel(engine::Transform* parent);

}  // namespace game
