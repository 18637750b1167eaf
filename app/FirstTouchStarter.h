#pragma once
// Until the home screen exists, the first touch starts the current level as its start button
// will: isPlaying, OnStartGame and the watcher's "main_down".

namespace app {

class FirstTouchStarter {
 public:
  /// Call after each frame.
  void Update();
  /// A reloaded scene waits for a touch again.
  void Reset() { started_ = false; }

 private:
  bool started_ = false;
};

}  // namespace app
