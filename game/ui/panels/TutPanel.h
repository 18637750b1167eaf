#pragma once
// TutPanel: the first level's "hold" hint. It shows while the tutorial holds the game (the cat
// does not advance, the watcher and the cat are frozen: the gameplay does that) and goes with
// the touch that lets the game go on.

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"

namespace game {

class TutPanel : public BasePanel {
  ENGINE_COMPONENT(TutPanel)

  engine::Ref<engine::SkeletonGraphic> anim;

  void Awake() override;
  void Show() override;

  /// True while the panel shows in the running scene.
  static bool Showing();
};

}  // namespace game
