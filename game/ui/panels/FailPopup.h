#pragma once
// FailPopup: the watcher caught the cat in a level. For five seconds it offers a continue for a
// rewarded ad (the give-up button joins after two); declined or run out, the level is lost: the
// title shows with the lose sound, an interstitial may show and the gameplay scene loads again.
// Every catch opens it afresh, with a new countdown and a new offer.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BasePanel.h"
#include "game/ui/InterfaceServices.h"

namespace game {

class FailPopup : public BasePanel {
  ENGINE_COMPONENT(FailPopup)

  explicit FailPopup(const InterfaceServices& services) : services_(services) {}

  /// The offer lasts this long, in the game's (scaled) time.
  static constexpr float kCountdownSeconds = 5;
  /// The give-up button shows once this much of the countdown is left (two seconds in).
  static constexpr float kCloseBtnShowsAt = 3;
  /// The title and the lose sound stand this long before the interstitial.
  static constexpr float kLoseSeconds = 1;

  /// The countdown ring; fill = time left / kCountdownSeconds.
  engine::Ref<engine::Image> cdTimeImg;
  engine::Ref<engine::Button> continueBtn;
  /// Gives up; its parent groups both buttons.
  engine::Ref<engine::Button> closeBtn;
  /// Announces the failed level.
  engine::Ref<engine::GameObject> failTitle;

  void Awake() override;
  void Show() override;

  void OnBtnContinueClicked();
  void OnBtnCloseClicked();

  /// Seconds left of the running countdown.
  float TimeLeft() const { return timeLeft_; }

 private:
  engine::Routine Countdown();
  engine::Routine Closing();
  /// The continue and give-up buttons' group.
  void SetButtonsShown(bool shown);
  void SetButtonsInteractable(bool interactable);

  engine::RoutineId countdown_{};
  float timeLeft_ = 0;
  InterfaceServices services_;
};

}  // namespace game
