#pragma once
// The win panel of the gameplay canvas: a veil and a card with the title, the complete badge,
// the bar towards the next level item with its icon, and the two claim buttons.

namespace engine {
class Transform;
}

namespace game {

class WinPanel;
struct InterfaceServices;

/// Builds the panel hidden under `parent`.
WinPanel* BuildWinPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
