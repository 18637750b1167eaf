#pragma once
// TabBtn: a tab header. A click on it resets the group's selected tab, selects this one, shows the
// active look and this tab's targets, then tells the group's owner (the collection lists this
// tab's item type).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "game/data/GameEnums.h"

namespace game {

class TabGroup;

class TabBtn : public engine::Behaviour, public engine::PointerClickHandler {
  ENGINE_COMPONENT(TabBtn)

  /// The item type the tab lists.
  ItemType tabType = ItemType::PlayerSkin;
  /// Set by the group when it wakes.
  engine::Ref<TabGroup> tabGroup;
  /// The image on the same object, taken when the tab wakes.
  engine::Ref<engine::Image> bg;
  engine::SpritePtr tabIdleImg;
  engine::SpritePtr tabActiveImg;
  /// Shown while the tab is selected.
  std::vector<engine::Ref<engine::Transform>> tabTarget;
  std::vector<engine::Ref<engine::Transform>> tabPointTarget;
  /// The tab's badge, driven by the collection.
  engine::Ref<engine::GameObject> notifiIcon;

  void Awake() override;

  /// The idle look, every target hidden.
  void ResetBtn();

  void OnPointerClick(const engine::PointerEventData& e) override;
};

}  // namespace game
