#include "tests/engine/net/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {
constexpr auto kPumpPause = std::chrono::milliseconds(1);
constexpr int kNotFound = 404;
constexpr size_t kStreamChunk = 64 * 1024;
}  // namespace

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::condition_variable released;
  bool holding = false;
  bool stopped = false;
  std::map<std::string, LoopbackResponse, std::less<>> routes;
  std::map<std::string, int, std::less<>> hits;
  std::map<std::string, size_t, std::less<>> streamed;

  void Answer(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex);
    ++hits[req.path];
    released.wait(lock, [&] { return !holding || stopped; });
    auto it = routes.find(req.path);
    if (it == routes.end()) {
      res.status = kNotFound;
      return;
    }
    res.status = it->second.status;
    if (!it->second.location.empty()) res.set_header("Location", it->second.location);
    if (it->second.streamBytes > 0) {
      Stream(req.path, it->second.streamBytes, res);
      return;
    }
    res.set_content(it->second.body, it->second.contentType.c_str());
  }

  void Stream(const std::string& path, size_t total, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [this, path, total](size_t offset, httplib::DataSink& sink) {
      static const std::string chunk(kStreamChunk, 'x');
      size_t n = std::min(chunk.size(), total - offset);
      if (!sink.write(chunk.data(), n)) return false;
      {
        std::lock_guard lock(mutex);
        streamed[path] += n;
      }
      if (offset + n >= total) sink.done();
      return true;
    });
  }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { impl_->Answer(req, res); });
  // Each answer closes its connection: a connection kept open for the next request would hold
  // the server's stop for the whole keep-alive timeout (seconds) after the test is done with it.
  impl_->server.set_keep_alive_max_count(1);
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  WaitUntil([this] { return impl_->server.is_running(); });
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Set(std::string path, LoopbackResponse response) {
  std::lock_guard lock(impl_->mutex);
  impl_->routes[std::move(path)] = std::move(response);
}

void LoopbackServer::Hold() {
  std::lock_guard lock(impl_->mutex);
  impl_->holding = true;
}

void LoopbackServer::Release() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->holding = false;
  }
  impl_->released.notify_all();
}

void LoopbackServer::Stop() {
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->stopped) return;
    impl_->stopped = true;
  }
  impl_->released.notify_all();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

int LoopbackServer::Hits(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

size_t LoopbackServer::Streamed(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->streamed.find(path);
  return it == impl_->streamed.end() ? 0 : it->second;
}

std::string ClosedPortUrl() {
  LoopbackServer server;
  std::string url = server.Url("/");
  server.Stop();
  return url;
}

bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done, float dt,
               std::chrono::milliseconds wallLimit) {
  auto deadline = std::chrono::steady_clock::now() + wallLimit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    engine.Frame(dt);
    if (!done()) std::this_thread::sleep_for(kPumpPause);
  }
  return done();
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds wallLimit) {
  auto deadline = std::chrono::steady_clock::now() + wallLimit;
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kPumpPause);
  return done();
}

}  // namespace engine::test
