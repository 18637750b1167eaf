#pragma once
// CoinObject: a coin on the road. Running into it pays its gold at once; it spins away ("take")
// and goes back to the pool when that ends.

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

class CoinObject : public NPC {
  ENGINE_COMPONENT(CoinObject)

  /// Gold paid by one coin when the template says nothing.
  static constexpr int32_t kDefaultAmount = 1;

  int32_t amountCoin = kDefaultAmount;
  engine::Ref<engine::SkeletonAnimation> anim;

  void Awake() override;
  /// Every spawn, reuse included, starts from the setup pose spinning "idle".
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  /// Pays `amountCoin` (gold and the collect-coins mission) and plays "take".
  void OnAction() override;
  /// "amountCoin": the gold of one coin.
  void ReadFields(const nlohmann::json& fields) override;

 private:
  void PlayFromSetupPose(const char* name, bool loop);
};

}  // namespace game
