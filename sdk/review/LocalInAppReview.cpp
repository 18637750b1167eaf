/*
 * Keeps the whole review flow in memory and moves it forward one Tick at a time. A request waits
 * in a list until its delay runs out and then earns a token. A launch spends that token to put a
 * sheet up, and CloseSheet takes it down. Results pass through one outbox that Tick empties, so
 * callers hear nothing until Tick runs.
 */
#include "sdk/review/LocalInAppReview.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "sdk/review/ReviewSheet.h"

namespace sdk {
namespace {
constexpr const char* kTokenPrefix = "local-review-";
}

LocalInAppReview::~LocalInAppReview() {
  // Detach comes first, so an Update or button click that still reaches the sheet finds no service
  // to call.
  if (ReviewSheet* screen = screen_.Get()) {
    screen->Detach();
    if (engine::Engine::Exists()) engine::Destroy(screen->gameObject());
  }
}

ReviewSheet* LocalInAppReview::EnsureSheet() {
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
  auto finish = [this, &done](ReviewErrorCode error) {
    Deliver([done = std::move(done), error] {
      if (done) done(ReviewLaunchResult{error});
    });
  };
  // The token is spent here even if the launch then finds a sheet already up, so each launch needs
  // a new request.
  if (unusedTokens_.erase(info.token) == 0) {
    finish(ReviewErrorCode::InvalidRequest);
    return;
  }
  // One sheet at a time: a second flow is over at once without showing, as the platform's quota
  // would have it.
  if (sheet_) {
    finish(ReviewErrorCode::NoError);
    return;
  }
  sheet_ = ShownSheet{std::move(done), kHeadlessSheetSeconds};
  if (ReviewSheet* screen = screen_.Get()) screen->Open();
}

void LocalInAppReview::CloseSheet() {
  if (!sheet_) return;
  // The callback is moved out before reset destroys it. A second click then finds sheet_ empty and
  // reports nothing.
  LaunchCallback done = std::move(sheet_->done);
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

  for (size_t i = 0; i < requests_.size();) {
    // With dt 0.1 the 0.25 s delay goes 0.15, 0.05, -0.05: the third Tick issues the token and the
    // fourth delivers it.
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
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
  }

  if (sheet_ && autoClose) {
    sheet_->remaining -= dt;
    if (sheet_->remaining <= 0) CloseSheet();
  }
}

}  // namespace sdk
