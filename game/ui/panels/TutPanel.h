#pragma once
// TutPanel: the first level's "hold" hint. It shows while the tutorial holds the game (the cat
// does not advance, the watcher and the cat are frozen: the gameplay does that) and goes with
// the touch that lets the game go on. Its arrow points at the switch under the cat, the thing
// that hides it.

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class TutPanel : public BasePanel {
  ENGINE_COMPONENT(TutPanel)

  explicit TutPanel(const InterfaceServices& services) : services_(services) {}

  engine::Ref<engine::SkeletonGraphic> anim;
  /// The arrow, its tip at its position, placed beside the switch the cat stands on.
  engine::Ref<engine::RectTransform> pointer;
  /// The lesson's text on its backing, moved onto the road under the switch.
  engine::Ref<engine::RectTransform> lesson;

  void Awake() override;
  void Show() override;

  /// True while the panel shows in the running scene.
  static bool Showing();

 private:
  /// Puts the arrow's tip just right of the nearest switch by the cat and the lesson on the road
  /// below it; with no switch there, hides the arrow and leaves the lesson where it is.
  void PointAtSwitch();
  InterfaceServices services_;
};

}  // namespace game
