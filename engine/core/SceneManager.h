#pragma once
// Scenes: registered by name with a builder; loading one destroys every object not kept with
// DontDestroyOnLoad and builds the new one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

/// A scene load in progress. Activation waits while allowSceneActivation is false.
class AsyncOperation {
 public:
  bool allowSceneActivation = true;
  bool isDone() const { return done_; }
  /// 0 until the scene is ready, 0.9 while it waits for activation, 1 once active.
  float progress() const { return progress_; }

 private:
  friend class SceneManager;
  friend class Engine;
  std::string scene_;
  bool done_ = false;
  float progress_ = 0;
  long long requestedFrame_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  /// Inside a frame the load happens at the end of the frame; outside one it happens at once.
  /// An unknown name logs an error and changes nothing.
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static const std::string& GetActiveSceneName();
  /// Fires after each switch with the old and the new scene's names.
  static Event<const std::string&, const std::string&>& activeSceneChanged();
};

}  // namespace engine
