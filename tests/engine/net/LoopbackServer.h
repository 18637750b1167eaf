#pragma once
// LoopbackServer: an HTTP server on 127.0.0.1 (a free port) answering each path as a test
// scripts it, so web requests are tested without the outside network.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Engine;
}  // namespace engine

namespace engine::test {

struct LoopbackResponse {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  /// When set, sent as the Location header (redirects).
  std::string location;
  /// When not 0, the body is this many bytes of 'x' sent in chunks with no length announced,
  /// so a client learns the size only as it arrives; sending stops when the client hangs up.
  size_t streamBytes = 0;
};

class LoopbackServer {
 public:
  /// Listens at once; every path answers 404 until Set.
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Set(std::string path, LoopbackResponse response);
  void Set(std::string path, int status, std::string body) {
    Set(std::move(path), LoopbackResponse{status, std::move(body), "text/plain", ""});
  }
  /// Answers to every path wait until Release (a server that does not answer in time).
  void Hold();
  void Release();
  /// Closes the port: later requests are refused.
  void Stop();

  int port() const;
  /// "http://127.0.0.1:<port><path>".
  std::string Url(std::string_view path) const;
  /// Requests received for `path` so far.
  int Hits(std::string_view path) const;
  /// Body bytes of streamed answers to `path` handed to the connection so far.
  size_t Streamed(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// A loopback address where nothing listens.
std::string ClosedPortUrl();

/// Runs frames of `dt` until `done()` holds, giving the web worker real time between frames;
/// gives up after `wallLimit`. Returns done().
bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done, float dt = 1.0f / 60.0f,
               std::chrono::milliseconds wallLimit = std::chrono::seconds(20));

/// Waits, without running frames, until `done()` holds or `wallLimit` passes; returns done().
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds wallLimit = std::chrono::seconds(20));

}  // namespace engine::test
