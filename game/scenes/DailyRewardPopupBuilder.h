#pragma once
// The daily rewards popup: a framed list of one row per daily-login item and a confirm button.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds the popup (hidden) under `parent` and hands it to `ui` (before the controller wakes).
void BuildDailyRewardPopup(engine::Transform* parent, UIController* ui);

}  // namespace game
