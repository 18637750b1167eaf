#include "game/ui/TabGroup.h"

#include "engine/core/GameObject.h"
#include "game/ui/TabBtn.h"

namespace game {
namespace {

/// Active whenever `top` is: this object and every parent up to `top` are set active. (While the
/// group wakes, its children's hierarchy flags may not have caught up with its activation yet.)
bool ActiveBelow(const engine::GameObject* go, const engine::Transform* top) {
  for (const engine::Transform* t = go->transform(); t && t != top; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

}  // namespace

void TabGroup::Awake() {
  tabs.clear();
  for (TabBtn* tab : gameObject()->GetComponentsInChildren<TabBtn>(/*includeInactive=*/true)) {
    if (!ActiveBelow(tab->gameObject(), transform())) continue;
    tab->tabGroup = this;
    tabs.emplace_back(tab);
  }
}

void TabGroup::OnTabSelected(TabBtn* btn) {
  for (const auto& tab : tabs) {
    if (!tab) continue;
    if (tab.Get() == btn) {
      tabSelected = btn;
    } else {
      tab->ResetBtn();
    }
  }
}

}  // namespace game
