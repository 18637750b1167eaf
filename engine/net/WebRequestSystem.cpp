#include "engine/net/WebRequestSystem.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/PlainFileUrl.h"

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
/// On the simulated clock, how much longer than a request's own timeout a frame waits for the
/// worker before it gives the request up as timed out.
constexpr double kWorkerGraceSeconds = 2;
/// Frames whose clock is this close to a delivery time count as reaching it (sums of float dt).
constexpr double kClockEpsilon = 1e-9;

/// One transfer on the worker thread: its handle and what has arrived so far.
struct Running {
  std::shared_ptr<WebTransfer> transfer;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  // curl keeps raw pointers to this buffer and to the Running itself, so each one lives behind a
  // unique_ptr and stays put when the vector grows.
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto& r = *static_cast<Running*>(user);
  size_t n = size * count;
  // Cut off as it arrives: taking less than offered makes the transfer fail at once.
  if (n > r.transfer->options.maxBytes - std::min(r.body.size(), r.transfer->options.maxBytes)) {
    r.tooLarge = true;
    return 0;
  }
  r.body.append(data, n);
  return n;
}

// Cuts off fractions of a millisecond; 1.5 s gives 1500. To curl, 0 means no limit for the whole
// transfer and its built-in default for the connect timeout.
long ToMilliseconds(double seconds) { return static_cast<long>(seconds * kMillisecondsPerSecond); }

std::string TooLongError(size_t maxBytes) {
  return fmt::format("the answer is longer than the {} bytes a download may hold", maxBytes);
}

/// A plain file:// address, read as the HTTP client reads one: the whole file, cut off past
/// `maxBytes`, answering with the status a page read in full has.
WebOutcome ReadLocalFile(const std::string& path, size_t maxBytes) {
  WebOutcome outcome;
  // O_NONBLOCK: a FIFO with no writer reads as empty instead of holding the worker.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    outcome.error = fmt::format("cannot open {}: {}", path, std::strerror(errno));
    return outcome;
  }
  constexpr size_t kChunk = 64 * 1024;
  std::string body;
  for (;;) {
    const size_t at = body.size();
    body.resize(at + kChunk);
    const ssize_t n = ::read(fd, body.data() + at, kChunk);
    if (n < 0 && errno == EINTR) {
      body.resize(at);
      continue;
    }
    if (n < 0) {
      outcome.error = fmt::format("cannot read {}: {}", path, std::strerror(errno));
      ::close(fd);
      return outcome;
    }
    body.resize(at + static_cast<size_t>(n));
    if (body.size() > maxBytes) {
      outcome.error = TooLongError(maxBytes);
      ::close(fd);
      return outcome;
    }
    if (n == 0) break;
  }
  ::close(fd);
  outcome.result = WebResult::Success;
  outcome.status = kFileReadStatus;
  outcome.body = std::move(body);
  return outcome;
}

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
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server must not be able to send the request on to the local disk.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(o.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(o.connectTimeoutSeconds));
  // An announced length past the limit is refused before any of the body arrives.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
  return easy;
}

}  // namespace

struct WebRequestSystem::Shared {
  std::mutex mutex;
  /// Wakes a worker that has no HTTP transfer running (and so does not poll the client).
  std::condition_variable wake;
  std::vector<std::shared_ptr<WebTransfer>> queued;
  bool stop = false;
  /// Made by the worker for the first transfer that needs the HTTP client, so a run that only
  /// reads plain files never maps it.
  CURLM* multi = nullptr;
};

WebRequestSystem::WebRequestSystem(Engine& engine) : engine_(engine), shared_(std::make_unique<Shared>()) {
  worker_ = std::thread([this] { Run(); });
}

WebRequestSystem::~WebRequestSystem() {
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
    multi = shared_->multi;
  }
  if (multi) curl_multi_wakeup(multi);
  shared_->wake.notify_all();
  worker_.join();
  if (multi) curl_multi_cleanup(multi);
}

WebRequestSystem& WebRequestSystem::Get() {
  Engine& engine = Engine::Get();
  return engine.GetOrAddSubsystem<WebRequestSystem>(engine);
}

void WebRequestSystem::SetSimulatedLatency(std::optional<double> latency) { simulatedLatency_ = latency; }

std::optional<double> WebRequestSystem::SimulatedLatency() { return simulatedLatency_; }

void WebRequestSystem::Start(std::shared_ptr<WebTransfer> transfer) {
  if (simulatedLatency_) {
    transfer->onSimulatedClock = true;
    scheduled_.push_back({transfer, Time::unscaledTime + *simulatedLatency_,
                          Time::unscaledTime + transfer->options.timeoutSeconds});
  }
  ++pending_;
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->queued.push_back(std::move(transfer));
    multi = shared_->multi;
  }
  if (multi) curl_multi_wakeup(multi);
  shared_->wake.notify_one();
}

void WebRequestSystem::Deliver(const std::shared_ptr<WebTransfer>& transfer, WebOutcome outcome) {
  if (transfer->onSimulatedClock) {
    {
      std::lock_guard lock(transfer->mutex);
      transfer->outcome = std::move(outcome);
    }
    transfer->finished.notify_all();
    return;
  }
  engine_.Post([owner = transfer->owner, outcome = std::move(outcome)]() mutable {
    if (auto req = owner.lock()) req->Complete(outcome.result, outcome.status, std::move(outcome.body), std::move(outcome.error));
  });
}

namespace {
/// The worker's outcome of `t`, waiting for it as long as the transfer itself may take.
WebOutcome AwaitOutcome(WebTransfer& t) {
  std::unique_lock lock(t.mutex);
  auto wait = std::chrono::duration<double>(t.options.timeoutSeconds + kWorkerGraceSeconds);
  if (!t.finished.wait_for(lock, wait, [&] { return t.outcome.has_value(); })) {
    t.cancelled = true;
    WebOutcome late;
    late.error = fmt::format("no answer within {} s", t.options.timeoutSeconds);
    late.timedOut = true;
    t.outcome = late;
  }
  return *t.outcome;
}
}  // namespace

void WebRequestSystem::PollInput() {
  for (size_t i = 0; i < scheduled_.size();) {
    if (scheduled_[i].transfer->cancelled && !scheduled_[i].transfer->outcome) {
      scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (Time::unscaledTime + kClockEpsilon < scheduled_[i].deliverAt) {
      ++i;
      continue;
    }
    WebOutcome outcome = AwaitOutcome(*scheduled_[i].transfer);
    if (outcome.timedOut && scheduled_[i].deliverAt < scheduled_[i].timeoutAt) {
      scheduled_[i].deliverAt = scheduled_[i].timeoutAt;
      continue;  // looked at again now: the timeout may have passed already
    }
    std::weak_ptr<WebRequest> owner = scheduled_[i].transfer->owner;
    scheduled_.erase(scheduled_.begin() + static_cast<std::ptrdiff_t>(i));
    // A completion may start the next request, which joins the end of the list.
    if (auto req = owner.lock()) req->Complete(outcome.result, outcome.status, std::move(outcome.body), std::move(outcome.error));
  }
}

void WebRequestSystem::Run() {
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Running>> running;

  auto release = [&](std::vector<std::unique_ptr<Running>>::iterator it) {
    curl_multi_remove_handle(multi, (*it)->easy);
    curl_easy_cleanup((*it)->easy);
    --pending_;
    return running.erase(it);
  };
  auto finish = [&](Running& r, CURLcode code) {
    WebOutcome outcome;
    curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &outcome.status);
    outcome.result = WebResult::Success;
    if (r.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      outcome.result = WebResult::ConnectionError;
      outcome.error = TooLongError(r.transfer->options.maxBytes);
      r.body.clear();
    } else if (code != CURLE_OK) {
      outcome.result = WebResult::ConnectionError;
      outcome.error = r.errorBuffer[0] ? std::string(r.errorBuffer) : std::string(curl_easy_strerror(code));
      outcome.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    } else if (outcome.status >= kFirstHttpErrorStatus) {
      outcome.result = WebResult::ProtocolError;
      outcome.error = fmt::format("HTTP error {}", outcome.status);
    } else if (outcome.status == 0) {
      // A local file has no status line: a file read in full answers as a page would.
      outcome.status = kFileReadStatus;
    }
    outcome.body = std::move(r.body);
    Deliver(r.transfer, std::move(outcome));
  };

  for (;;) {
    std::vector<std::shared_ptr<WebTransfer>> fresh;
    {
      std::unique_lock lock(shared_->mutex);
      // With no HTTP transfer running there is nothing to poll: sleep until there is work.
      if (running.empty()) shared_->wake.wait(lock, [&] { return shared_->stop || !shared_->queued.empty(); });
      if (shared_->stop) break;
      fresh.swap(shared_->queued);
      const bool needsClient =
          std::any_of(fresh.begin(), fresh.end(), [](const auto& t) { return !PlainFilePath(t->url); });
      // Made under the lock, so every later Start sees the client and wakes its poll.
      if (needsClient && !multi) {
        static std::once_flag curlInit;
        std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = shared_->multi = curl_multi_init();
      }
    }
    for (auto& t : fresh) {
      if (std::optional<std::string> path = PlainFilePath(t->url)) {
        if (!t->cancelled) Deliver(t, ReadLocalFile(*path, t->options.maxBytes));
        --pending_;
        continue;
      }
      auto r = std::make_unique<Running>();
      r->transfer = std::move(t);
      r->easy = MakeEasy(*r);
      if (!r->easy) {
        finish(*r, CURLE_FAILED_INIT);
        --pending_;
        continue;
      }
      curl_multi_add_handle(multi, r->easy);
      running.push_back(std::move(r));
    }
    for (auto it = running.begin(); it != running.end();) it = (*it)->transfer->cancelled ? release(it) : it + 1;
    if (running.empty()) continue;

    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it =
          std::find_if(running.begin(), running.end(), [&](const auto& r) { return r->easy == msg->easy_handle; });
      if (it == running.end()) continue;
      finish(**it, msg->data.result);
      release(it);
    }
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  while (!running.empty()) release(running.begin());
}

}  // namespace engine
