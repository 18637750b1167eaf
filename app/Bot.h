#pragma once
// Bot: plays a level as a careful player would. It reads what a player can see: the watcher
// winding up or looking, and whether the cat stands where the cone cannot reach it (on a
// pressed switch under its cover). It holds the screen there while a look is coming or under
// way and runs otherwise.

namespace app {

class Bot {
 public:
  /// Decides this frame's touch; called before each frame.
  void Act();

 private:
  bool holding_ = false;
};

}  // namespace app
