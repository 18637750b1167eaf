#pragma once
// LoadingScenceController: the start of every run. The long-lived controllers already run while
// it shows (the record and tables load, the ads and remote configuration start up); it plays the
// loading music, loads the gameplay scene in the background with its activation held, waits for
// the advertising id and (a bounded time) for the ad network, fills its bar over ten seconds,
// waits for the connection, shows one full-screen ad and then lets the gameplay scene take over.
// The bar is a fixed animation, not the loading's progress.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class LoadingScenceController : public engine::Behaviour {
  ENGINE_COMPONENT(LoadingScenceController)

 public:
  /// The bar fills over this many seconds whatever the loading does.
  static constexpr float kBarSeconds = 10;
  /// The longest wait for the ad network's start before the bar begins (none on a test device).
  static constexpr float kSdkWaitSeconds = 10;

  /// Filled from 0 to 1. Set in the scene.
  engine::Ref<engine::Image> loadingScenceBar;
  /// Rides along the bar's filled edge: anchored at the bar's left end. Set in the scene.
  engine::Ref<engine::RectTransform> loadingIcon;

  void Start() override;

  /// The gameplay scene's load, held until the ad has answered; null before the start.
  const std::shared_ptr<engine::AsyncOperation>& gameplayLoad() const { return gameplayLoad_; }

 private:
  engine::Routine Sequence();
  void DrawBar(float fill);

  std::shared_ptr<engine::AsyncOperation> gameplayLoad_;
};

}  // namespace game
