#pragma once
// The first-time hint's line on the gameplay canvas: a dark plate with an outlined line of text,
// hidden until a hint shows.

namespace engine {
class Transform;
}

namespace game {

struct InterfaceServices;

/// Builds the banner under `parent`, below every panel.
void BuildHintBanner(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
