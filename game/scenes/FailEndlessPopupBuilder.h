#pragma once
// The endless run's result popup on the gameplay canvas: a card over a dim veil with the score
// and the best, the continue offer with its countdown ring, the gift bar and the two claims.

namespace engine {
class Transform;
}

namespace game {

class FailEndlessPopup;
struct InterfaceServices;

/// Builds the popup hidden under `parent`.
FailEndlessPopup* BuildFailEndlessPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
