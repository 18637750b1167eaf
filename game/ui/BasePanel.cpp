#include "game/ui/BasePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void BasePanel::Show() { gameObject()->SetActive(true); }

void BasePanel::Hide() { gameObject()->SetActive(false); }

void BasePanel::ForceShow() {
  Show();
  transform()->SetAsLastSibling();
}

bool BasePanel::IsShowing() const { return gameObject()->activeInHierarchy(); }

}  // namespace game
