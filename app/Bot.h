#pragma once
// Bot: plays a level as a careful player would, from what a player can see: the watcher winding
// up, looking or sweeping; where the switches and covers are; whether a cover stands between the
// watcher's eyes and the cat.
//   - A look is coming or under way: stop on a switch (a still step drops its cover) or under a
//     cover, and wait; otherwise run on to the next one.
//   - A sweep: wait under cover, and cross to the next cover only while the cone rests at the
//     far end, when there is time to get there before it turns back.
//   - The tutorial's hint: touch to close it.

namespace app {

class Bot {
 public:
  /// Decides this frame's touch; called before each frame.
  void Act();

 private:
  void Touch(bool hold);
  bool holding_ = false;
};

}  // namespace app
