#pragma once
// The gameplay scene's panels, built under the interface controller's object, each by its own
// builder (TopbarPanelBuilder, TutPanelBuilder...) from the shared pieces of UiBuild.

namespace engine {
class Transform;
}

namespace game {

class UIController;

/// Builds every panel that exists and hands it to the controller (before the controller wakes).
void BuildGameplayPanels(engine::Transform* parent, UIController* ui);

}  // namespace game
