#pragma once
// WebRequestSystem: the engine's web worker, one thread running every transfer of the running
// Engine through libcurl's multi interface. It is an engine subsystem, so it lives and dies
// with the Engine: when the Engine goes, unfinished transfers are cancelled and the thread is
// joined before the Engine's posted work is dropped.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

class Engine;

/// What the worker thread knows of one request. `owner` is only locked on the main thread.
struct WebTransfer {
  std::string url;
  WebRequest::Options options;
  std::weak_ptr<WebRequest> owner;
  std::atomic<bool> cancelled{false};
};

class WebRequestSystem : public Subsystem {
 public:
  explicit WebRequestSystem(Engine& engine);
  ~WebRequestSystem() override;

  /// The running engine's web worker, started on first use. Main thread.
  static WebRequestSystem& Get();

  /// Queues a transfer; its outcome is posted to the engine's main thread. Main thread.
  void Start(std::shared_ptr<WebTransfer> transfer);
  /// Transfers queued or running.
  int Pending() const { return pending_.load(); }

 private:
  struct Shared;
  void Run();

  Engine& engine_;
  std::unique_ptr<Shared> shared_;
  std::atomic<int> pending_{0};
  std::thread worker_;
};

}  // namespace engine
