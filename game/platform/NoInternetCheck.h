#pragma once
// NoInternetCheck: the game needs the network. It probes a well-known page when it starts and,
// while that fails, keeps the no-connection popup up and probes again every five seconds of
// real time until the connection is back. `haveInternet` is what the loading scene waits for.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/Singleton.h"

namespace game {

class NoInternetCheck : public Singleton<NoInternetCheck> {
  ENGINE_COMPONENT(NoInternetCheck)

  /// Real seconds between two repeated probes.
  static constexpr double kRetrySeconds = 5;

  /// Shown while a repeated probe fails. Set in the scene.
  engine::Ref<engine::GameObject> noInternetPopup;
  /// The result of the last probe; false until one succeeds.
  bool haveInternet = false;
  /// The running check routine; 0 when none was started.
  engine::RoutineId CStartCheckInternet = 0;
  /// The page probed; empty: the settings' probe address (Settings::Current().probeUrl).
  std::string probeUrl;

  /// A line the popup adds under its message on how to start the game without a network; the
  /// desktop program sets it before the game is created (none elsewhere).
  static void SetOfflineHint(std::string hint);
  static const std::string& OfflineHint();

  void Start() override;
  /// Stops the running check, if any, and starts a new one: at most one runs per checker.
  void StartCheckInternet();

 private:
  engine::Routine CheckRoutine();
  /// The first probe, through the engine's web request. It never touches the popup.
  engine::Routine CheckInternetConnectionAsync();
  /// A repeated probe, through the page fetch; shows the popup exactly when it fails.
  engine::Routine MakeRequest();
  std::string ProbeUrl() const;
};

}  // namespace game
