#pragma once
// MoveObject: a car parked on the road. When the cat touches it, it starts driving along the
// road on its own, until it meets an obstacle of id 0 or the level ends.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

class MoveObject : public NPC {
  ENGINE_COMPONENT(MoveObject)

  /// World units per second along the road; positive drives towards +x.
  float speed = 0;
  bool isMove = false;
  engine::Ref<engine::SkeletonAnimation> anim;
  engine::Ref<engine::AudioSource> audioSource;

  void Awake() override;
  /// A car taken from the pool starts parked: the last placement's drive must not carry over.
  void OnEnable() override;
  void FixedUpdate() override;
  /// One physics step of driving, while driving.
  void OnAction() override;
  void OnInit() override {}
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  /// The level is over: the engine noise stops.
  void OnDisableObject() override;
  /// "speed": the driving speed.
  void ReadFields(const nlohmann::json& fields) override;
};

}  // namespace game
