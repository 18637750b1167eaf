#pragma once
// LocalInAppReview: the desktop in-app review service. A request issues a fresh review-info
// token after a short delay; a launch with an issued token puts the rating sheet (ReviewSheet)
// on the window and reports the flow over when the player submits it or waves it away. Headless,
// the sheet closes itself after a short while, as a player who looked away would. A launch with
// a token it never issued, or one already used, fails. Results run from the frame loop, on a
// later frame than the call that asked for them.
// As a platform's review service, it shows its sheet at most once within a quota period: a flow
// launched within the period is over at once, without a sheet, and without an error (the game
// cannot tell, as it cannot on a phone). The moment of the last sheet is kept in the data
// directory, so the quota holds across runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/review/InAppReview.h"

namespace sdk {

class ReviewSheet;

class LocalInAppReview : public InAppReview {
 public:
  /// How long a request takes to answer.
  static constexpr float kRequestSeconds = 0.25f;
  /// How long the sheet stays up in a headless run.
  static constexpr float kHeadlessSheetSeconds = 1.5f;

  /// At most one sheet within this many seconds.
  static constexpr int64_t kQuotaSeconds = int64_t{30} * 86'400;
  static constexpr const char* kQuotaFileName = "review_quota.json";

  /// `quotaFile`: where the moment of the last sheet is kept (none when empty: the quota holds
  /// for this run only). `clock`: Unix seconds now (the wall clock when empty).
  explicit LocalInAppReview(std::filesystem::path quotaFile = {}, std::function<int64_t()> clock = {});
  ~LocalInAppReview() override;
  LocalInAppReview(const LocalInAppReview&) = delete;
  LocalInAppReview& operator=(const LocalInAppReview&) = delete;

  void RequestReviewFlow(RequestCallback done) override;
  void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) override;

  /// The sheet is up, waiting for the player.
  bool IsSheetShowing() const { return sheet_.has_value(); }
  /// The player is done with the sheet (submitted or waved away): the flow is over.
  void CloseSheet();

  /// Advances the service by `dt` unscaled seconds; the ReviewSheet calls it every frame.
  void Tick(float dt);

  /// Headless runs: the sheet closes itself after kHeadlessSheetSeconds.
  bool autoClose = false;

 private:
  struct PendingRequest {
    RequestCallback done;
    float remaining;
  };
  struct ShownSheet {
    LaunchCallback done;
    float remaining;
  };

  ReviewSheet* EnsureSheet();
  int64_t Now() const;
  /// True when a sheet may show now; the last one was long enough ago (or never).
  bool QuotaAllowsASheet();
  void StampSheet(int64_t at);
  /// Queues `fn` for the next Tick: results never run inside the call that caused them.
  void Deliver(std::function<void()> fn);

  std::filesystem::path quotaFile_;
  std::function<int64_t()> clock_;
  std::optional<int64_t> lastSheet_;  ///< Unix seconds of the last sheet shown
  int issued_ = 0;
  std::set<std::string> unusedTokens_;
  std::vector<PendingRequest> requests_;
  std::optional<ShownSheet> sheet_;
  std::vector<std::function<void()>> outbox_;
  engine::Ref<ReviewSheet> screen_;
};

}  // namespace sdk
