#pragma once
// PageSwiper: the collection's page strip. It steps through the pages of the selected tab one at a
// time: any drag of the strip to the right or the left, however short, moves exactly one page, and
// the arrows do the same; the strip then glides to its page. One dot per page marks the current
// one.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"

namespace game {

class SkinPanel;

class PageSwiper : public engine::Behaviour {
  ENGINE_COMPONENT(PageSwiper)

  /// The collection whose page dots it moves.
  engine::Ref<SkinPanel> panel;

  /// Share of the way to the current page's position the strip moves each frame.
  static constexpr float kGlideShare = 0.15f;

  /// The strip's horizontal position, 0 to 1.
  engine::Ref<engine::ScrollBar> scrollBar;
  engine::Ref<engine::Button> nextBtn;
  engine::Ref<engine::Button> prevBtn;
  /// The scroll position of each page.
  std::vector<float> pos;
  /// The current page.
  int possisi = 0;
  /// The page dots of the current tab.
  std::vector<engine::Ref<engine::Image>> listPoint;
  engine::SpritePtr selectedPoint;
  engine::SpritePtr basePoint;
  /// The scroll position at the last press and at the last release.
  float startValue = 0;
  float endValue = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// The pages and dots of the tab just selected, from its first page.
  void OnUpdateTab();
  void Next();
  void Prev();
  /// Next shows exactly when a page follows, previous exactly when one comes before.
  void SetActiveNextPrevBtn();
  int PageCount() const { return static_cast<int>(pos.size()); }

 private:
  void UpdatePoints();
};

}  // namespace game
