#pragma once
// TutPanel: the first level's "hold" hint. While it shows the world stands still (the cat does
// not advance, the watcher and the cat are frozen); the next touch closes it.

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"

namespace game {

class TutPanel : public BasePanel {
  ENGINE_COMPONENT(TutPanel)

  engine::Ref<engine::SkeletonGraphic> anim;

  void Awake() override;
  void Update() override;
  void Show() override;
  void Hide() override;

  /// True while the panel shows in the running scene.
  static bool Showing();
};

}  // namespace game
