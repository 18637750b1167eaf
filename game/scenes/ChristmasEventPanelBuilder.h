#pragma once
// The Christmas event panel: the watcher in costume and the packs above the track's rows.

namespace engine {
class Transform;
}

namespace game {

class ChristmasEventPanel;
struct InterfaceServices;

/// Builds the panel (hidden) under `parent`.
ChristmasEventPanel* BuildChristmasEventPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
