#pragma once
// AttemptPhase: where one attempt stands. The gameplay controller holds it and sets its flags
// (isPlaying, hasDetected, isContinue, hasFinish) together with it, in one place.

#include <string_view>

namespace game {

enum class AttemptPhase {
  WaitingForTouch,  ///< the scene is loaded, nothing started
  Running,          ///< the cat runs (or stands, finger down) and no look is under way
  Looking,          ///< running while a look or sweep of the watcher is under way
  Paused,           ///< a gift box's reward shows: play stands still
  Caught,           ///< a cone reached the cat; the fail popup follows
  Continuing,       ///< a continue was granted; the next touch resumes
  Won,              ///< the distance reached the level's length; the camera closes in
  Over,             ///< the attempt has ended (the win panel or the fail popup would open)
};

constexpr std::string_view AttemptPhaseName(AttemptPhase phase) {
  switch (phase) {
    case AttemptPhase::WaitingForTouch: return "waiting";
    case AttemptPhase::Running: return "running";
    case AttemptPhase::Looking: return "looking";
    case AttemptPhase::Paused: return "paused";
    case AttemptPhase::Caught: return "caught";
    case AttemptPhase::Continuing: return "continuing";
    case AttemptPhase::Won: return "won";
    case AttemptPhase::Over: return "over";
  }
  return "?";
}

}  // namespace game
