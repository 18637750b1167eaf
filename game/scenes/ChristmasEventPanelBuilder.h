#pragma once
// The Christmas event panel: the watcher in costume and the packs above the track's rows.

namespace engine {
class Transform;
}

namespace game {

class ChristmasEventPanel;

/// Builds the panel (hidden) under `parent`.
ChristmasEventPanel* BuildChristmasEventPanel(engine::Transform* parent);

}  // namespace game
