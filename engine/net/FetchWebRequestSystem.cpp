// The browser's web worker: every transfer goes through the page's own fetch, whose callbacks
// arrive on the main thread between frames; their outcome is posted to the engine like the
// desktop worker's. A file:// address names a file of the page's virtual file system (the
// packed content). No worker thread is started.
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/net/WebRequestSystem.h"

namespace engine {
namespace {
constexpr long kFileReadStatus = 200;
constexpr long kFirstHttpErrorStatus = 400;
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr std::string_view kFileScheme = "file://";
}  // namespace

namespace {
/// Hands one outcome to the engine's main thread, unless the transfer was cancelled.
using Finish = std::function<void(const std::shared_ptr<WebTransfer>&, WebResult, long, std::string, std::string)>;

struct InFlight {
  std::weak_ptr<Finish> finish;
  std::shared_ptr<WebTransfer> transfer;
};
}  // namespace

struct WebRequestSystem::Shared {
  /// Expires with the system: a fetch that answers after the engine went only frees itself.
  std::shared_ptr<Finish> finish;
};

WebRequestSystem::WebRequestSystem(Engine& engine) : engine_(engine), shared_(std::make_unique<Shared>()) {
  shared_->finish = std::make_shared<Finish>(
      [this](const std::shared_ptr<WebTransfer>& t, WebResult result, long status, std::string body, std::string error) {
        --pending_;
        if (t->cancelled) return;
            engine_.Post([owner = t->owner, result, status, body = std::move(body), error = std::move(error)]() mutable {
          if (auto req = owner.lock()) req->Complete(result, status, std::move(body), std::move(error));
        });
      });
}

WebRequestSystem::~WebRequestSystem() = default;

// The browser game is a window game: its outcomes arrive when the page's fetch answers, so nothing
// waits for the simulated clock of the headless runs, which the page never starts.
void WebRequestSystem::SetSimulatedLatency(std::optional<double> latency) { simulatedLatency_ = latency; }
std::optional<double> WebRequestSystem::SimulatedLatency() { return simulatedLatency_; }
void WebRequestSystem::PollInput() {}

WebRequestSystem& WebRequestSystem::Get() {
  Engine& engine = Engine::Get();
  return engine.GetOrAddSubsystem<WebRequestSystem>(engine);
}

void WebRequestSystem::Start(std::shared_ptr<WebTransfer> transfer) {
  ++pending_;
  const Finish& post = *shared_->finish;

  if (std::string_view(transfer->url).substr(0, kFileScheme.size()) == kFileScheme) {
    std::string why;
    auto text = AtomicFile::Read(transfer->url.substr(kFileScheme.size()), &why);
    if (text) {
      post(transfer, WebResult::Success, kFileReadStatus, std::move(*text), {});
    } else {
      post(transfer, WebResult::ConnectionError, 0, {}, why);
    }
    return;
  }

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(transfer->options.timeoutSeconds * kMillisecondsPerSecond);
  attr.userData = new InFlight{shared_->finish, transfer};
  // Both ends come here: an answer of any status, or none (status 0).
  attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
    std::unique_ptr<InFlight> flight(static_cast<InFlight*>(fetch->userData));
    const long status = fetch->status;
    std::string body(fetch->data ? fetch->data : "", fetch->data ? static_cast<size_t>(fetch->numBytes) : 0);
    emscripten_fetch_close(fetch);
    auto finish = flight->finish.lock();
    if (!finish) return;
    WebResult result = WebResult::Success;
    std::string error;
    if (status == 0) {
      result = WebResult::ConnectionError;
      error = "no answer";
    } else if (status >= kFirstHttpErrorStatus) {
      result = WebResult::ProtocolError;
      error = fmt::format("HTTP error {}", status);
    }
    (*finish)(flight->transfer, result, status, std::move(body), std::move(error));
  };
  emscripten_fetch(&attr, transfer->url.c_str());
}

}  // namespace engine
