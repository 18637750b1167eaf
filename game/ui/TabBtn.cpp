/*
 * Tabs in a group hide their targets before the clicked one shows its own, so a target shared by
 * two tabs stays visible.
 */
#include "game/ui/TabBtn.h"

#include "game/ui/TabGroup.h"

namespace game {
namespace {

void SetAllActive(const std::vector<engine::Ref<engine::Transform>>& targets, bool active) {
  for (const auto& target : targets)
    if (target) target->gameObject()->SetActive(active);
}

}  // namespace

void TabBtn::Awake() { bg = GetComponent<engine::Image>(); }

void TabBtn::ResetBtn() {
  if (bg) bg->sprite = tabIdleImg;
  SetAllActive(tabTarget, false);
  SetAllActive(tabPointTarget, false);
}

void TabBtn::OnPointerClick(const engine::PointerEventData&) {
  // The selected tab may be this very one; its targets then go off and come on again below.
  if (tabGroup && tabGroup->tabSelected) tabGroup->tabSelected->ResetBtn();
  if (tabGroup) tabGroup->OnTabSelected(this);
  if (bg) bg->sprite = tabActiveImg;
  SetAllActive(tabTarget, true);
  SetAllActive(tabPointTarget, true);
  if (tabGroup) tabGroup->onTabClicked.Invoke(this);
}

}  // namespace game
