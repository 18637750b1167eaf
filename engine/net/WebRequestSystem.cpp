/*
 * Runs web transfers on one worker thread with a curl multi handle and posts their outcomes to the
 * engine. Start queues a transfer and wakes the worker; Run swaps the queue out, gives each
 * transfer an easy handle and drives them together. When curl reports one done, a posted lambda
 * completes its request if that still exists. The mutex guards the queue and the stop flag, while
 * the running list stays private to the worker.
 */
#include "engine/net/WebRequestSystem.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
/// The status a successful file:// read reports.
constexpr long kFileReadStatus = 200;

/// How long the worker sleeps in one wait when no transfer has news; a cancelled transfer is
/// noticed within this time.
constexpr int kPollMilliseconds = 50;
constexpr long kMaxRedirects = 10;
constexpr long kFirstHttpErrorStatus = 400;
constexpr double kMillisecondsPerSecond = 1000.0;

/// One transfer on the worker thread: its handle and what has arrived so far.
struct Running {
  std::shared_ptr<WebTransfer> transfer;
  CURL* easy = nullptr;
  std::string body;
  // curl keeps raw pointers to this buffer and to the Running itself, so each one lives behind a
  // unique_ptr and stays put when the vector grows.
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

// curl aborts a transfer when fewer bytes are accepted than were offered, so the full count is
// returned.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<Running*>(user)->body.append(data, size * count);
  return size * count;
}

// Cuts off fractions of a millisecond; 1.5 s gives 1500. To curl, 0 means no limit for the whole
// transfer and its built-in default for the connect timeout.
long ToMilliseconds(double seconds) { return static_cast<long>(seconds * kMillisecondsPerSecond); }

CURL* MakeEasy(Running& r) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  const WebRequest::Options& o = r.transfer->options;
  static const std::string userAgent = "tiptoe/" + Application::version();
  curl_easy_setopt(easy, CURLOPT_URL, r.transfer->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.errorBuffer);
  // Keeps curl from using signals for timeouts, which do not mix with a threaded program.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server must not be able to send the request on to the local disk.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(o.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(o.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
  return easy;
}

}  // namespace

// `mutex` covers `queued` and `stop`. `multi` needs no lock to be read: it is set before the
// worker starts and freed after the worker is joined.
struct WebRequestSystem::Shared {
  std::mutex mutex;
  std::vector<std::shared_ptr<WebTransfer>> queued;
  bool stop = false;
  CURLM* multi = nullptr;
};

WebRequestSystem::WebRequestSystem(Engine& engine) : engine_(engine), shared_(std::make_unique<Shared>()) {
  // curl's global setup belongs to the process, so a second Engine must not repeat it.
  static std::once_flag curlInit;
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  shared_->multi = curl_multi_init();
  worker_ = std::thread([this] { Run(); });
}

WebRequestSystem::~WebRequestSystem() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  // Cuts short a poll in progress, so the join need not wait out its timeout.
  curl_multi_wakeup(shared_->multi);
  worker_.join();
  // Must follow the join: the worker takes its easy handles off the multi handle on its way out.
  curl_multi_cleanup(shared_->multi);
}

WebRequestSystem& WebRequestSystem::Get() {
  Engine& engine = Engine::Get();
  return engine.GetOrAddSubsystem<WebRequestSystem>(engine);
}

void WebRequestSystem::Start(std::shared_ptr<WebTransfer> transfer) {
  // Counted before the worker can see the transfer, so its decrement cannot come first and take
  // the count below zero.
  ++pending_;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queued.push_back(std::move(transfer));
  }
  curl_multi_wakeup(shared_->multi);
}

void WebRequestSystem::Run() {
  CURLM* multi = shared_->multi;
  std::vector<std::unique_ptr<Running>> running;

  // The easy handle leaves the multi handle before it is cleaned up, and both happen before erase
  // frees the Running that curl points into. Returns the next iterator so a loop can go on.
  auto release = [&](std::vector<std::unique_ptr<Running>>::iterator it) {
    curl_multi_remove_handle(multi, (*it)->easy);
    curl_easy_cleanup((*it)->easy);
    --pending_;
    return running.erase(it);
  };
  // A transport error outranks the status: a timeout after a 200 header is still a
  // ConnectionError. A 404 that arrives in full is a ProtocolError.
  auto finish = [&](Running& r, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
    WebResult result = WebResult::Success;
    std::string error;
    if (code != CURLE_OK) {
      result = WebResult::ConnectionError;
      error = r.errorBuffer[0] ? std::string(r.errorBuffer) : std::string(curl_easy_strerror(code));
    } else if (status >= kFirstHttpErrorStatus) {
      result = WebResult::ProtocolError;
      error = fmt::format("HTTP error {}", status);
    } else if (status == 0) {
      // A local file has no status line: a file read in full answers as a page would.
      status = kFileReadStatus;
    }
    // The lambda carries its own copies, as the Running is gone by the time it runs.
    engine_.Post(
        [owner = r.transfer->owner, result, status, body = std::move(r.body), error = std::move(error)]() mutable {
          if (auto req = owner.lock()) req->Complete(result, status, std::move(body), std::move(error));
        });
  };

  for (;;) {
    std::vector<std::shared_ptr<WebTransfer>> fresh;
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->stop) break;
      // Swapping keeps the lock short; the handles are set up after it is released.
      fresh.swap(shared_->queued);
    }
    for (auto& t : fresh) {
      auto r = std::make_unique<Running>();
      r->transfer = std::move(t);
      r->easy = MakeEasy(*r);
      if (!r->easy) {
        finish(*r, CURLE_FAILED_INIT);
        // This transfer never joined `running`, so release will not lower the count for it.
        --pending_;
        continue;
      }
      curl_multi_add_handle(multi, r->easy);
      running.push_back(std::move(r));
    }
    // Nothing is posted for a cancelled transfer, since its request no longer exists.
    for (auto it = running.begin(); it != running.end();) it = (*it)->transfer->cancelled ? release(it) : it + 1;

    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it =
          std::find_if(running.begin(), running.end(), [&](const auto& r) { return r->easy == msg->easy_handle; });
      if (it == running.end()) continue;
      // Removing the handle invalidates `msg`, so its result is read before release.
      finish(**it, msg->data.result);
      release(it);
    }
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  while (!running.empty()) release(running.begin());
}

}  // namespace engine
