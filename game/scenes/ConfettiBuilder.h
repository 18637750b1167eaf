#pragma once
// The confetti of a celebration, drawn in the interface canvas: one burst, then a light rain for
// `seconds`, falling over the screen.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game::ui_build {

/// An emitter at `position` under `parent`. With `playOnShow` it bursts the first time its object
/// becomes active; without, the owner plays its ParticleSystem.
engine::GameObject* Confetti(const std::string& name, engine::Transform* parent, engine::Vec2 position, float seconds,
                             bool playOnShow);

}  // namespace game::ui_build
