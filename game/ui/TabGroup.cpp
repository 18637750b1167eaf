#include "game/ui/TabGroup.h"

#include "engine/core/GameObject.h"
#include "game/ui/TabBtn.h"

namespace game {

void TabGroup::Awake() {
  tabs.clear();
  for (TabBtn* tab : gameObject()->GetComponentsInChildren<TabBtn>()) {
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
