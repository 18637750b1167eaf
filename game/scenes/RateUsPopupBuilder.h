#pragma once
// The rate-us popup of the gameplay canvas: the frame with its "Rate Us" ribbon, five stars, a
// line asking for a rating, the rate button and the no-thanks button.

namespace engine {
class Transform;
}

namespace game {

class RateUsPopup;
struct InterfaceServices;

/// Builds the popup hidden under `parent`.
RateUsPopup* BuildRateUsPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
