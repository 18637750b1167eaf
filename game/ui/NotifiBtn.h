#pragma once
// NotifiBtn: a button with a notification badge, its first child. The badge starts hidden and
// shows only when an owner asks for it.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class NotifiBtn : public engine::Button {
  ENGINE_COMPONENT(NotifiBtn)

  /// The badge: the first child of the button, taken (and hidden) when the button wakes.
  engine::Ref<engine::GameObject> notifiIcon;

  /// Shows or hides the badge.
  void SetNotifi(bool isActive);
  /// True while the badge is active in the hierarchy.
  bool IsOnNotifiIcon() const;

  void Awake() override;
};

}  // namespace game
