/*
 * Takes the first child as the badge on waking and hides it. A button without children keeps an
 * empty reference, so SetNotifi does nothing and IsOnNotifiIcon stays false.
 */
#include "game/ui/NotifiBtn.h"

#include "engine/core/Transform.h"

namespace game {

void NotifiBtn::Awake() {
  engine::Button::Awake();
  if (transform()->childCount() == 0) return;
  notifiIcon = transform()->GetChild(0)->gameObject();
  notifiIcon->SetActive(false);
}

void NotifiBtn::SetNotifi(bool isActive) {
  if (notifiIcon) notifiIcon->SetActive(isActive);
}

bool NotifiBtn::IsOnNotifiIcon() const { return notifiIcon && notifiIcon->activeInHierarchy(); }

}  // namespace game
