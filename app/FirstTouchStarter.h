#pragma once
// Until the home screen and the result popups exist, touches drive the attempts: the first touch
// starts the current level as the start button will (isPlaying, OnStartGame, the watcher's
// "main_down"), and once a level is won or the cat is caught, a touch after a short pause loads
// the gameplay scene again for the next attempt (the popups will do that).

namespace app {

class FirstTouchStarter {
 public:
  /// Seconds an outcome is shown before a touch may start the next attempt.
  static constexpr double kOutcomePause = 1.5;

  /// Call after each frame.
  void Update();
  /// A reloaded scene waits for a touch again.
  void Reset();

 private:
  bool started_ = false;
  double outcomeAt_ = -1;
};

}  // namespace app
