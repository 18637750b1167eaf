#pragma once
// The no-ads pack popup of the gameplay canvas: the frame with its "No Ads" ribbon and close
// button, the no-ads badge, a line on what the pack gives, the row of bonus-item cells (built
// from a template cell when the popup first shows) and the claim button.

namespace engine {
class Transform;
}

namespace game {

class RemoveAdsPopup;
struct InterfaceServices;

/// Builds the popup hidden under `parent`.
RemoveAdsPopup* BuildRemoveAdsPopup(engine::Transform* parent, const InterfaceServices& services);

}  // namespace game
