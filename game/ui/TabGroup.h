#pragma once
// TabGroup: the tab headers of one panel, at most one of them selected (none before the first
// click). The owning panel listens on `onTabClicked` for the steps of its own that follow a click.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace game {

class TabBtn;

class TabGroup : public engine::Behaviour {
  ENGINE_COMPONENT(TabGroup)

  /// Every active tab of the group's object and its children, in hierarchy order, when it wakes.
  std::vector<engine::Ref<TabBtn>> tabs;
  engine::Ref<TabBtn> tabSelected;
  /// Told after a tab's own click steps, with that tab. A copy starts with no listener.
  engine::UiEvent<TabBtn*> onTabClicked;

  void Awake() override;

  /// `btn` becomes the selected tab; every other tab is reset.
  void OnTabSelected(TabBtn* btn);
};

}  // namespace game
