#pragma once
// The Christmas event panel: the watcher in costume and the packs above the track's rows.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the panel (hidden) under `parent` and hands it to `ui` (before the controller wakes).
void BuildChristmasEventPanel(engine::Transform* parent, UIController* ui);

}  // namespace game
