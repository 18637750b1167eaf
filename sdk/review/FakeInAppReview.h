#pragma once
// FakeInAppReview: the test double of the in-app review service. Results wait until the test
// delivers them (Deliver), so a test decides on which frame they arrive; a test can make the
// request or the launch fail with a chosen code.

#include <string>
#include <utility>
#include <vector>

#include "sdk/review/InAppReview.h"

namespace sdk {

class FakeInAppReview : public InAppReview {
 public:
  static constexpr const char* kToken = "fake-review-info";

  void RequestReviewFlow(RequestCallback done) override {
    ++requests_;
    ReviewRequestResult result{requestError, {}};
    if (requestError == ReviewErrorCode::NoError) result.info.token = kToken;
    pending_.push_back([done = std::move(done), result] {
      if (done) done(result);
    });
  }

  void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override {
    launchedTokens_.push_back(info.token);
    ReviewLaunchResult result{launchError};
    pending_.push_back([done = std::move(done), result] {
      if (done) done(result);
    });
  }

  /// Runs every result asked for so far (those asked for meanwhile wait for the next call).
  void Deliver() {
    std::vector<std::function<void()>> now;
    now.swap(pending_);
    for (auto& fn : now) fn();
  }

  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;

  int requests() const { return requests_; }
  /// The token of every launch, in order.
  const std::vector<std::string>& launchedTokens() const { return launchedTokens_; }
  bool HasPending() const { return !pending_.empty(); }

 private:
  int requests_ = 0;
  std::vector<std::string> launchedTokens_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace sdk
