/*
 * Keeps one page index, possisi, which the arrows and the release of a drag step within the page
 * range, and pulls the scroll bar towards that page while no pointer is held. OnUpdateTab counts
 * the active pages and gathers the active dots, so it has to run again whenever the set of active
 * pages changes. Dots and arrows are refreshed after each step.
 */
#include "game/ui/PageSwiper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/SkinPanel.h"

namespace game {
namespace {

int ActiveChildCount(const engine::Transform* parent) {
  int count = 0;
  for (int i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->gameObject()->activeSelf()) ++count;
  return count;
}

}  // namespace

void PageSwiper::Awake() {
  if (nextBtn) nextBtn->onClick.AddListener([this] { Next(); });
  if (prevBtn) prevBtn->onClick.AddListener([this] { Prev(); });
}

void PageSwiper::Start() { OnUpdateTab(); }

void PageSwiper::OnUpdateTab() {
  // Only the size matters here, since Update fills in the positions before it uses them.
  pos.assign(static_cast<size_t>(ActiveChildCount(transform())), 0.0f);
  if (scrollBar) scrollBar->SetValue(0);
  possisi = 0;
  listPoint.clear();
  if (SkinPanel* collection = panel.Get(); collection->tabPointsTrf) {
    engine::Transform* dots = collection->tabPointsTrf.Get();
    for (int i = 0; i < dots->childCount(); ++i) {
      engine::GameObject* dot = dots->GetChild(i)->gameObject();
      // Skipping hidden dots keeps the index in listPoint equal to the page index that
      // UpdatePoints compares it with.
      if (!dot->activeSelf()) continue;
      if (auto* image = dot->GetComponent<engine::Image>()) listPoint.emplace_back(image);
    }
  }
  UpdatePoints();
  startValue = endValue = 0;
  SetActiveNextPrevBtn();
}

void PageSwiper::Update() {
  const int n = PageCount();
  // Pages spread evenly over 0 to 1: three pages sit at 0, 0.5 and 1. A single page sits at 0,
  // which avoids dividing by zero.
  for (int i = 0; i < n; ++i) pos[static_cast<size_t>(i)] = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
  if (!scrollBar) return;
  if (engine::Input::GetPointerDown()) startValue = scrollBar->value();
  if (engine::Input::GetPointerUp()) {
    endValue = scrollBar->value();
    // Only the direction counts: a press at 0.50 released at 0.52 moves one page on, and equal
    // values move none.
    if (endValue > startValue && possisi < n - 1) ++possisi;
    if (endValue < startValue && possisi > 0) --possisi;
    UpdatePoints();
    SetActiveNextPrevBtn();
  }
  // The glide waits while the pointer is down so that it does not pull against the drag. From 0
  // towards 0.5 the bar goes to 0.075, then to about 0.139.
  if (!engine::Input::GetPointer() && possisi >= 0 && possisi < n) {
    const float value = scrollBar->value();
    scrollBar->SetValue(value + (pos[static_cast<size_t>(possisi)] - value) * kGlideShare);
  }
}

void PageSwiper::Next() {
  if (possisi < PageCount() - 1) ++possisi;
  UpdatePoints();
  SetActiveNextPrevBtn();
}

void PageSwiper::Prev() {
  if (possisi > 0) --possisi;
  UpdatePoints();
  SetActiveNextPrevBtn();
}

void PageSwiper::SetActiveNextPrevBtn() {
  if (nextBtn) nextBtn->gameObject()->SetActive(possisi < PageCount() - 1);
  if (prevBtn) prevBtn->gameObject()->SetActive(possisi > 0);
}

void PageSwiper::UpdatePoints() {
  for (size_t i = 0; i < listPoint.size(); ++i)
    if (listPoint[i]) listPoint[i]->sprite = static_cast<int>(i) == possisi ? selectedPoint : basePoint;
}

}  // namespace game
