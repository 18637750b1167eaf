#pragma once
// The tutorial panel of the gameplay canvas: a dim veil, the "hold" hand and a line of text.

namespace engine {
class Transform;
}

namespace game {

class TutPanel;
struct InterfaceServices;

/// Builds the panel hidden under `parent`.
TutPanel* BuildTutPanel(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
