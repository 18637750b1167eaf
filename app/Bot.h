#pragma once
// Bot: plays a level as a careful player would, from what a player can see: the watcher winding
// up, looking or sweeping; where the switches and covers are; whether a cover stands between the
// watcher's eyes and the cat.
//   - A look is coming or under way: stop on a switch (a still step drops its cover) or under a
//     cover, and wait; otherwise run on to the next one.
//   - A sweep: wait under cover, and cross to the next cover only while the cone rests at the
//     far end, when there is time to get there before it turns back.
//   - The tutorial's hint: touch to close it.
//   - Won: take an item the reward panel offers when it is free, else decline it, and wait for
//     the unlock popup; then claim the plain gold once the buttons show (the six times on a first
//     win, when it is the only button).
//   - Caught: give up once the fail popup's give-up button shows, or, when told to, take the
//     continue's ad once per offer and touch to run on after it.

namespace game {
class UIController;
}

namespace app {

class Bot {
 public:
  explicit Bot(bool takeContinue = false) : takeContinue_(takeContinue) {}
  /// After `seconds` of the run the bot stops playing the road (the cat runs on until it is
  /// caught) and only answers the panels; negative: it plays the road throughout.
  void PlayRoadFor(double seconds) { roadSeconds_ = seconds; }
  /// The bot notices each look `frames` frames after the watcher starts to wind up (and a
  /// sweep as late), running on meanwhile: how late a player may react and still hide is a
  /// level's margin.
  void ReactLate(int frames) { lateFrames_ = frames; }
  /// Decides this frame's touch or click; called before each frame.
  void Act();

 private:
  void Touch(bool hold);
  /// The outcome's panels: true when they took this frame.
  bool AnswerOutcome();
  /// The endless run's result popup: continue, give up, then claim the plain gold.
  bool AnswerEndlessResult(game::UIController& ui);
  bool takeContinue_;
  double roadSeconds_ = -1;
  bool holding_ = false;
  bool continueAsked_ = false;  ///< the continue was clicked on the popup now showing
  int lateFrames_ = 0;
  int lookFor_ = 0;  ///< frames a look has been coming or under way, without a break
};

}  // namespace app
