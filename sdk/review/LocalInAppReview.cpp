/*
 * Simulates the review service in-process, driven by Tick. A request waits out its time and yields
 * a token; a launch spends the token and opens a sheet if none is open and the quota allows it.
 * Results are queued by Deliver and run by a later Tick, so no callback runs inside the call that
 * asked for it. The time of the last sheet can be kept in a file, so that the quota spans runs.
 */
#include "sdk/review/LocalInAppReview.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <string>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "sdk/review/ReviewSheet.h"

namespace sdk {
namespace {
using Json = nlohmann::json;
constexpr const char* kTokenPrefix = "local-review-";
constexpr const char* kLastSheetKey = "lastSheet";

/// The moment of the last sheet kept in `file`; none when there is no file or it is unreadable.
std::optional<int64_t> ReadLastSheet(const std::filesystem::path& file) {
  std::error_code ec;
  // With the error code, a failing check returns false instead of throwing.
  if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
  std::optional<std::string> text = engine::AtomicFile::Read(file);
  // A failed read or bad JSON becomes a null document, which ends in the same warning as a missing
  // key.
  Json doc = text ? engine::JsonReader::Parse<Json>(*text).value_or(Json()) : Json();
  auto it = doc.is_object() ? doc.find(kLastSheetKey) : doc.end();
  if (it != doc.end() && it->is_number_integer()) return it->get<int64_t>();
  engine::Log::Warningf("Review: {} holds no last sheet; the quota starts afresh", file.string());
  return std::nullopt;
}
}  // namespace

// lastSheet_ is read through the member because the parameter has been moved from; quotaFile_ must
// therefore be declared before lastSheet_.
LocalInAppReview::LocalInAppReview(std::filesystem::path quotaFile, std::function<int64_t()> clock)
    : quotaFile_(std::move(quotaFile)), clock_(std::move(clock)), lastSheet_(ReadLastSheet(quotaFile_)) {}

int64_t LocalInAppReview::Now() const { return clock_ ? clock_() : static_cast<int64_t>(std::time(nullptr)); }

bool LocalInAppReview::QuotaAllowsASheet() {
  const int64_t now = Now();
  if (!lastSheet_) return true;
  // A last sheet ahead of the clock (the clock was set back) counts from now: the wait stays
  // within one period.
  if (*lastSheet_ > now) StampSheet(now);
  // With a last sheet at 1000 and the clock at 400, the stamp above becomes 400, the difference is
  // 0 and a full wait begins.
  return now - *lastSheet_ >= kQuotaSeconds;
}

void LocalInAppReview::StampSheet(int64_t at) {
  // Set before the write, so the quota holds for this run even when the file cannot be written.
  lastSheet_ = at;
  if (quotaFile_.empty()) return;
  std::string error;
  if (!engine::AtomicFile::Write(quotaFile_, Json{{kLastSheetKey, at}}.dump(), &error))
    engine::Log::Warningf("Review: cannot keep the quota in {}: {}", quotaFile_.string(), error);
}

LocalInAppReview::~LocalInAppReview() {
  if (ReviewSheet* screen = screen_.Get()) {
    screen->Detach();
    // The engine may already be gone here, and destroying the object needs it.
    if (engine::Engine::Exists()) engine::Destroy(screen->gameObject());
  }
}

ReviewSheet* LocalInAppReview::EnsureSheet() {
  // Without an engine this stays null; callers check for that and the flow goes on with no screen.
  if (!screen_ && engine::Engine::Exists()) screen_ = ReviewSheet::Create(this);
  return screen_.Get();
}

void LocalInAppReview::Deliver(std::function<void()> fn) { outbox_.push_back(std::move(fn)); }

void LocalInAppReview::RequestReviewFlow(RequestCallback done) {
  EnsureSheet();
  requests_.push_back({std::move(done), kRequestSeconds});
}

void LocalInAppReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
  EnsureSheet();
  // Moves `done` out of the enclosing call, so it can be used only once; both uses return right
  // after.
  auto finish = [this, &done](ReviewErrorCode error) {
    Deliver([done = std::move(done), error] {
      if (done) done(ReviewLaunchResult{error});
    });
  };
  // The token is spent even if no sheet shows, so a second launch with it is an invalid request.
  if (unusedTokens_.erase(info.token) == 0) {
    finish(ReviewErrorCode::InvalidRequest);
    return;
  }
  // One sheet at a time and one within the quota period: any other flow is over at once
  // without showing.
  if (sheet_ || !QuotaAllowsASheet()) {
    finish(ReviewErrorCode::NoError);
    return;
  }
  StampSheet(Now());
  sheet_ = ShownSheet{std::move(done), kHeadlessSheetSeconds};
  if (ReviewSheet* screen = screen_.Get()) screen->Open();
}

void LocalInAppReview::CloseSheet() {
  if (!sheet_) return;
  LaunchCallback done = std::move(sheet_->done);
  // Cleared before the screen closes, so a nested call to CloseSheet finds no sheet and cannot
  // deliver the result twice.
  sheet_.reset();
  if (ReviewSheet* screen = screen_.Get()) screen->Close();
  Deliver([done = std::move(done)] {
    if (done) done(ReviewLaunchResult{ReviewErrorCode::NoError});
  });
}

void LocalInAppReview::Tick(float dt) {
  // What was queued before this tick runs now; what it queues waits for the next one.
  std::vector<std::function<void()>> due;
  due.swap(outbox_);
  for (auto& fn : due) fn();

  // With 0.5 s left and ticks of 0.2 s, the third tick issues the token and the fourth runs the
  // callback. A request made by a callback above already loses this tick's time.
  for (size_t i = 0; i < requests_.size();) {
    requests_[i].remaining -= dt;
    if (requests_[i].remaining > 0) {
      ++i;
      continue;
    }
    ReviewRequestResult result;
    result.info.token = kTokenPrefix + std::to_string(++issued_);
    unusedTokens_.insert(result.info.token);
    Deliver([done = std::move(requests_[i].done), result] {
      if (done) done(result);
    });
    // The next request slides into place i, so the index does not advance.
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  // Without autoClose there is no countdown, and the sheet stays until CloseSheet is called.
  if (sheet_ && autoClose) {
    sheet_->remaining -= dt;
    if (sheet_->remaining <= 0) CloseSheet();
  }
}

}  // namespace sdk
