#pragma once
// WebRequest: one GET of an http(s):// or file:// address. The transfer runs on the engine's
// web worker thread; its result is handed over on the main thread at the start of a later frame
// (through Engine::Post), so game code reads it without locks, as a routine would:
//
//   auto req = WebRequest::Get(url);
//   co_await Wait::Until([&] { return req->isDone(); });
//   if (req->result() == WebResult::Success) ...

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class WebResult {
  InProgress,
  Success,
  /// No answer: refused, unreachable, name not resolved, timed out, TLS failure, file missing,
  /// or an answer longer than the request's limit.
  ConnectionError,
  /// The server answered with an HTTP error status (400 and up); the body is still kept.
  ProtocolError,
  /// The request could not be made at all: the address does not parse or its scheme is not
  /// fetched. Completes at once, inside Get.
  InvalidRequest,
};

const char* WebResultName(WebResult result);

struct WebTransfer;

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  struct Token {};

 public:
  static constexpr double kDefaultTimeoutSeconds = 15;
  static constexpr double kDefaultConnectTimeoutSeconds = 10;
  /// The most any answer the game fetches may hold (the JSON reader's own limit): a longer body
  /// is cut off while it arrives and the request fails.
  static constexpr size_t kDefaultMaxBytes = 16u << 20;

  struct Options {
    /// The whole transfer, connection included.
    double timeoutSeconds = kDefaultTimeoutSeconds;
    double connectTimeoutSeconds = kDefaultConnectTimeoutSeconds;
    size_t maxBytes = kDefaultMaxBytes;
  };

  /// Starts fetching `url`. Call on the main thread of a running Engine. Redirects are followed
  /// to http(s) addresses only.
  static std::shared_ptr<WebRequest> Get(std::string url, Options options);
  static std::shared_ptr<WebRequest> Get(std::string url) { return Get(std::move(url), Options{}); }

  WebRequest(Token, std::string url);
  /// Dropping the last handle of an unfinished request cancels its transfer; its completion
  /// handlers are not called.
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  bool isDone() const { return result_ != WebResult::InProgress; }
  WebResult result() const { return result_; }
  /// The last HTTP status received (after redirects); 0 when none was (file://, no answer).
  /// The HTTP status; 200 for a file:// address read in full.
  long responseCode() const { return responseCode_; }
  /// The response body.
  const std::string& text() const { return text_; }
  /// Why the request failed, for the log; empty on success. Never holds the address's query.
  const std::string& error() const { return error_; }

  /// `fn` runs once on the main thread when the request completes; at once if it already has.
  void OnComplete(std::function<void(const WebRequest&)> fn);

 private:
  friend class WebRequestSystem;
  /// Main thread: records the outcome and runs the completion handlers.
  void Complete(WebResult result, long responseCode, std::string text, std::string error);

  std::string url_;
  WebResult result_ = WebResult::InProgress;
  long responseCode_ = 0;
  std::string text_;
  std::string error_;
  std::vector<std::function<void(const WebRequest&)>> onComplete_;
  std::shared_ptr<WebTransfer> transfer_;
};

}  // namespace engine
