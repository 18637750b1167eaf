#pragma once
// The fail popup of the gameplay canvas: a veil and a card with the caught title, the countdown
// ring, the continue and give-up buttons in one group, and the failed-level ribbon.

namespace engine {
class Transform;
}

namespace game {

class FailPopup;
struct InterfaceServices;

/// Builds the popup hidden under `parent`.
FailPopup* BuildFailPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
