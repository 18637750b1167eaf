#pragma once
// HiddenObject: the screen cover, an animated overlay on the interface canvas. At a level
// milestone it slides in over the view ("move_in", then "stop" looping) and slides away
// ("move_out") once the cat has run `showDistance` past the place it was shown at, or when the
// level ends. The interface controller holds one for normal levels and one for Halloween.

#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/objects/NPC.h"

namespace game {

class HiddenObject : public NPC {
  ENGINE_COMPONENT(HiddenObject)

  /// The cover drawn on the canvas; its object is shown only while the cover is in view.
  engine::Ref<engine::SkeletonGraphic> anim;
  /// How far past `distance` the cat runs before the cover slides away.
  float showDistance = 0;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  void Start() override;
  /// The cover stands on the canvas, not on the road: it is never sent back to a pool.
  void Update() override {}

  /// Where the cover was shown, the milestone's id, and how long (in run distance) it stays.
  void SetData(float showAt, int32_t milestoneId, float stayFor);
  /// Slides the cover in and starts watching the run distance.
  void OnAction() override;
  /// The level is over: stops watching and slides the cover out.
  void OnDisableObject() override;

 private:
  engine::Routine WaitToMoveOut();
  void PlaySound();

  engine::RoutineId routine_ = 0;
};

}  // namespace game
