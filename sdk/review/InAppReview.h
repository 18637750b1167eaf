#pragma once
// InAppReview: the platform's in-app review service. A review flow is first requested, which
// gives back a review-info token on success; the flow is then launched with that token, and the
// platform decides whether its rating sheet actually shows. Neither result says whether the
// player rated: only whether the step failed. Every result runs on the main thread, on a later
// frame than the call that asked for it.

#include <functional>
#include <string>

namespace sdk {

enum class ReviewErrorCode {
  NoError = 0,
  /// The service cannot be reached on this device.
  ServiceUnavailable = 1,
  /// The launch was given a token this service never issued, or one already used.
  InvalidRequest = 2,
  /// The service failed for a reason of its own.
  InternalError = 3,
};

/// The token a launch needs; issued by a successful request, good for one launch.
struct ReviewInfo {
  std::string token;
};

struct ReviewRequestResult {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  /// Set when `error` is NoError.
  ReviewInfo info;
};

struct ReviewLaunchResult {
  ReviewErrorCode error = ReviewErrorCode::NoError;
};

class InAppReview {
 public:
  using RequestCallback = std::function<void(const ReviewRequestResult&)>;
  using LaunchCallback = std::function<void(const ReviewLaunchResult&)>;

  virtual ~InAppReview() = default;
  /// Asks for a review flow; `done` gets the token or the error.
  virtual void RequestReviewFlow(RequestCallback done) = 0;
  /// Launches the flow of `info`; `done` runs when the flow is over (shown and closed, or not
  /// shown at all) or failed.
  virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) = 0;
};

}  // namespace sdk
