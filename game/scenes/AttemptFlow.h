#pragma once
// AttemptFlow: how the game's attempts begin and end, for every way of running it (the window,
// the headless sim, the screenshots, the verifier and the tests): the game is created once, the
// shipped gameplay scene is loaded for the chosen mode, an attempt starts as the start buttons
// start it, and it is over when the win panel or the fail popup would open.
//
// The win panel and the fail popups end each attempt by loading the scene again. The home
// screen's buttons start the attempts in the window; a scene without one starts on the first
// touch (Update).

#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class AttemptMode { Level, Endless, Halloween };

class AttemptFlow {
 public:
  /// "normal", "endless" or "halloween"; nothing for any other name.
  static std::optional<AttemptMode> ParseMode(std::string_view name);
  /// Registers the game's classes and scenes and creates the long-lived controllers (the data
  /// manager loads as it wakes). Needs a running engine with the game's files open. False, with
  /// one line in `error`, when the content has a fault content-check reports: the game does not
  /// play on broken content.
  static bool CreateGame(std::string* error = nullptr);
  /// Makes `level` the save's current level of the mode (the Halloween track's in Halloween
  /// mode; a normal index equal to the table's size plays the drawn fake level) and saves it.
  /// False with one line of reason when the table has no such level; the reason counts levels
  /// from 1, as the screen and the command line do.
  static bool ChooseLevel(AttemptMode mode, int level, std::string* error);
  /// Puts the Halloween switch to the mode and loads the shipped gameplay scene.
  static void LoadScene(AttemptMode mode);
  /// Starts the attempt of the loaded scene as the mode's start button does, hiding the home
  /// screen. False when there is no gameplay scene or an attempt already runs.
  static bool Start(AttemptMode mode);
  /// The loaded scene's attempt has a result: the cat was caught (and not continued) or won.
  static bool HasOutcome();
  /// The attempt is over: the win panel's or the fail popup's moment has come.
  static bool IsOver();

  explicit AttemptFlow(AttemptMode mode = AttemptMode::Level) : mode_(mode) {}
  AttemptMode mode() const { return mode_; }
  /// The window game's first touch starts the attempt while no home screen does; call after
  /// each frame.
  void Update();

 private:
  AttemptMode mode_;
};

}  // namespace game
