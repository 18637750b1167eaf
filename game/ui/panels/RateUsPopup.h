#pragma once
// RateUsPopup: asks the player to rate the game and sends them to its page on the store. Rating
// from here counts as rated: the review flow is not asked for again.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class RateUsPopup : public BasePanel {
  ENGINE_COMPONENT(RateUsPopup)

  explicit RateUsPopup(const InterfaceServices& services) : services_(services) {}

  engine::Ref<engine::Button> rateUsBtn;
  engine::Ref<engine::Button> noThanksBtn;

  void Awake() override;
  /// Hides, then clicks.
  void Hide() override;
  /// Clicks, opens the game's store page, records the rating and hides.
  void OnRateUs();

 private:
  InterfaceServices services_;
};

}  // namespace game
