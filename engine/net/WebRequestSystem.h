#pragma once
// WebRequestSystem: the engine's web worker, one thread running every transfer of the running
// Engine through libcurl's multi interface. A plain file:// address (PlainFileUrl.h) it reads
// itself, so a run that fetches nothing else never maps libcurl. It is an engine subsystem, so
// it lives and dies with the Engine: when the Engine goes, unfinished transfers are cancelled
// and the thread is joined before the Engine's posted work is dropped.
//
// A headless run must play the same way every time, so there the outcomes do not reach the game
// when the worker happens to finish: each is delivered at the first frame at which the engine's
// clock (the sum of the frames' dt) has passed the request's start by a fixed simulated latency,
// the frame waiting for the worker when it is late. A request that timed out is delivered when
// its timeout has passed on that same clock.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

class Engine;

/// How a transfer ended, as the worker saw it.
struct WebOutcome {
  WebResult result = WebResult::ConnectionError;
  long status = 0;
  std::string body;
  std::string error;
  bool timedOut = false;
};

/// What the worker thread knows of one request. `owner` is only locked on the main thread.
struct WebTransfer {
  std::string url;
  WebRequest::Options options;
  std::weak_ptr<WebRequest> owner;
  std::atomic<bool> cancelled{false};
  /// Set before the worker sees the transfer.
  bool onSimulatedClock = false;
  /// On the simulated clock: the worker leaves its outcome here for the frame that delivers it.
  std::mutex mutex;
  std::condition_variable finished;
  std::optional<WebOutcome> outcome;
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

  /// From now on, outcomes are delivered on the simulated clock, `latency` seconds after their
  /// request started (headless runs); nullopt: when the worker has them (the window game).
  /// Process-wide, read by every engine's worker.
  static void SetSimulatedLatency(std::optional<double> latency);
  static std::optional<double> SimulatedLatency();

  /// Delivers the outcomes whose time has come on the simulated clock.
  void PollInput() override;

 private:
  struct Shared;
  /// A transfer waiting for its frame on the simulated clock.
  struct Scheduled {
    std::shared_ptr<WebTransfer> transfer;
    double deliverAt;
    double timeoutAt;
  };
  void Run();
  /// Hands an outcome to its request: posted to the next frame, or left for the simulated clock.
  void Deliver(const std::shared_ptr<WebTransfer>& transfer, WebOutcome outcome);

  static inline std::optional<double> simulatedLatency_;
  std::vector<Scheduled> scheduled_;

  Engine& engine_;
  std::unique_ptr<Shared> shared_;
  std::atomic<int> pending_{0};
  std::thread worker_;
};

}  // namespace engine
