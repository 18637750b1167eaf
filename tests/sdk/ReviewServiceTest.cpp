// The in-app review service: the desktop one with its rating sheet, driven by the engine's
// frames, and the test double the game's tests script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "sdk/review/FakeInAppReview.h"
#include "sdk/review/LocalInAppReview.h"
#include "sdk/review/ReviewSheet.h"

namespace sdk::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Owns a review service and the engine that drives it. Waiting means stepping frames by hand with
// Frames and Seconds, while the date the service sees comes from `now`, which tests move freely
// and independently of the frames.
class LocalReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // TIPTOE_CONTENT has to name the content directory. If it is refused, the test body is skipped
    // and engine_ stays null, which TearDown tolerates because resetting an empty pointer does
    // nothing.
    ASSERT_TRUE(engine::Resources::SetContentDirectory(std::getenv("TIPTOE_CONTENT")));
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    // The service goes first, while the engine that holds its sheet still exists.
    review.reset();
    engine_.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  // Rounds to the nearest frame: half a second is 30 frames, and the added 0.5 keeps a quotient
  // such as 29.9999 from being cut to 29.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  /// Requests a flow and waits for its token.
  ReviewInfo Token() {
    std::optional<ReviewRequestResult> got;
    review->RequestReviewFlow([&](const ReviewRequestResult& r) { got = r; });
    // Two frames beyond the nominal delay, so that rounding and the frame that delivers the
    // callback do not make the wait fall short.
    Seconds(LocalInAppReview::kRequestSeconds + 2 * kDt);
    // ASSERT macros need a void function, so a failure is only recorded here and an empty
    // ReviewInfo is returned.
    EXPECT_TRUE(got && got->error == ReviewErrorCode::NoError);
    return got ? got->info : ReviewInfo{};
  }
  ReviewSheet* Sheet() { return engine_->FindObjectOfType<ReviewSheet>(); }

  /// Launches a flow with a fresh token and lets a headless sheet run out; true when the sheet
  /// showed. The flow is over without an error either way.
  bool LaunchShowsASheet() {
    review->autoClose = true;
    const ReviewInfo info = Token();
    std::optional<ReviewLaunchResult> done;
    review->LaunchReviewFlow(info, [&](const ReviewLaunchResult& r) { done = r; });
    Frames(1);
    // Read after the first frame, because the sheet has closed itself again by the end of the wait
    // below.
    const bool shown = review->IsSheetShowing();
    Seconds(LocalInAppReview::kHeadlessSheetSeconds + 3 * kDt);
    EXPECT_TRUE(done && done->error == ReviewErrorCode::NoError);
    return shown;
  }

  /// The service's clock, Unix seconds.
  int64_t now = 1'790'000'000;
  std::unique_ptr<engine::Engine> engine_;
  // The clock lambda reads the member when called, so assigning `now` takes effect without
  // rebuilding the service. This runs before SetUp, so the service is constructed before the
  // engine.
  std::unique_ptr<LocalInAppReview> review = std::make_unique<LocalInAppReview>("", [this] { return now; });
};

constexpr int64_t kDay = 86'400;

TEST_F(LocalReviewTest, ARequestAnswersOnALaterFrameWithAFreshTokenEachTime) {
  std::optional<ReviewRequestResult> first, second;
  review->RequestReviewFlow([&](const ReviewRequestResult& r) { first = r; });
  review->RequestReviewFlow([&](const ReviewRequestResult& r) { second = r; });
  EXPECT_FALSE(first) << "never inside the call";
  Frames(1);
  EXPECT_FALSE(first) << "it takes its time";
  Seconds(LocalInAppReview::kRequestSeconds + 2 * kDt);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->error, ReviewErrorCode::NoError);
  EXPECT_FALSE(first->info.token.empty());
  EXPECT_NE(first->info.token, second->info.token);
}

TEST_F(LocalReviewTest, TheFlowIsOverWhenThePlayerIsDoneWithTheSheet) {
  struct Case {
    const char* name;
    const char* button;  ///< null: nobody taps, the sheet closes itself (headless)
  };
  const Case cases[] = {
      {"submit", "reviewSheet/submitBtn"}, {"not now", "reviewSheet/notNowBtn"}, {"headless", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now += 30 * kDay;  // past the quota of the case before
    review->autoClose = c.button == nullptr;
    const ReviewInfo info = Token();
    std::optional<ReviewLaunchResult> done;
    review->LaunchReviewFlow(info, [&](const ReviewLaunchResult& r) { done = r; });
    Frames(1);
    ASSERT_NE(Sheet(), nullptr);
    EXPECT_TRUE(review->IsSheetShowing());
    EXPECT_TRUE(Sheet()->sheet->activeInHierarchy());
    if (c.button) {
      // Twice the headless time passes without a result, showing that the sheet does not time out
      // while autoClose is false.
      Seconds(LocalInAppReview::kHeadlessSheetSeconds * 2);
      EXPECT_FALSE(done) << "the sheet waits for the player";
      ASSERT_TRUE(engine::UiSystem::Get().Click("reviewSheet/card/face/star4"));
      Frames(1);
      EXPECT_EQ(Sheet()->pickedStars(), 4);
      // Stars are picked in the "not now" case as well, and both buttons end in NoError: the
      // result does not tell the game whether the player rated.
      ASSERT_TRUE(engine::UiSystem::Get().Click(c.button));
      Frames(1);
    } else {
      Seconds(LocalInAppReview::kHeadlessSheetSeconds);
    }
    Frames(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->error, ReviewErrorCode::NoError);
    // The sheet is hidden rather than destroyed: Sheet() still finds its component, and the next
    // case shows it again.
    EXPECT_FALSE(Sheet()->sheet->activeSelf());
    EXPECT_FALSE(review->IsSheetShowing());
  }
}

TEST_F(LocalReviewTest, ALaunchNeedsATokenItIssuedAndEachTokenLaunchesOnce) {
  review->autoClose = true;
  const ReviewInfo issued = Token();
  struct Case {
    const char* name;
    ReviewInfo info;
    ReviewErrorCode error;
  };
  // Order matters: `issued` appears twice, accepted the first time and refused the second because
  // the launch has spent the token.
  const Case cases[] = {{"never issued", {"made-up"}, ReviewErrorCode::InvalidRequest},
                        {"empty", {""}, ReviewErrorCode::InvalidRequest},
                        {"issued", issued, ReviewErrorCode::NoError},
                        {"used already", issued, ReviewErrorCode::InvalidRequest}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ReviewLaunchResult> done;
    review->LaunchReviewFlow(c.info, [&](const ReviewLaunchResult& r) { done = r; });
    EXPECT_FALSE(done) << "never inside the call";
    Seconds(LocalInAppReview::kHeadlessSheetSeconds + 3 * kDt);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->error, c.error);
  }
}

TEST_F(LocalReviewTest, TheSheetShowsAtMostOnceWithinThirtyDaysAcrossRuns) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("tiptoe-review-quota-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / LocalInAppReview::kQuotaFileName;
  // Replacing the service stands for restarting the game: the new one can know of earlier sheets
  // only through the file.
  auto run = [&] { review = std::make_unique<LocalInAppReview>(file, [this] { return now; }); };
  const int64_t first = now;
  struct Step {
    const char* name;
    int64_t at;
    bool newRun;
    bool shown;
  };
  // Day 0 shows the sheet, so day 29 is refused and day 30 allowed: the limit itself counts as
  // elapsed. That sheet is then dated a year ahead of the clock at day -365, which is refused. Day
  // -335 is exactly 30 days after the refusal and shows again, so the wait restarts from the
  // moment the clock was found set back, and that restart has to survive a new run. Otherwise a
  // date in the future would block the sheet until the clock caught up.
  const Step steps[] = {{"the first request", first, true, true},
                        {"the same day", first + 60, false, false},
                        {"a later run, 29 days on", first + 29 * kDay, true, false},
                        {"30 days on", first + 30 * kDay, false, true},
                        {"the clock set back a year", first - 365 * kDay, true, false},
                        {"30 days after that", first - 335 * kDay, true, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    now = s.at;
    if (s.newRun) run();
    EXPECT_EQ(LaunchShowsASheet(), s.shown);
  }
  // Leaves JSON cut off halfway. The last sheet showed at this same `now`, so another can show
  // only if the quota is discarded.
  std::ofstream(file) << "{\"lastSheet\":";
  run();
  EXPECT_TRUE(LaunchShowsASheet()) << "an unreadable quota starts afresh";
  std::filesystem::remove_all(dir);
}

TEST_F(LocalReviewTest, TheSheetGoesWithItsService) {
  // No flow is launched here: the sheet's object already exists by the time a token has been
  // delivered.
  Token();
  ASSERT_NE(Sheet(), nullptr);
  engine::GameObject* canvas = Sheet()->gameObject();
  // The Ref turns false once its object is destroyed, whereas the raw pointer would just dangle
  // and could not be checked.
  engine::Ref<engine::GameObject> kept(canvas);
  review.reset();
  Frames(1);
  EXPECT_FALSE(kept);
}

TEST(FakeReview, ResultsWaitForTheTestAndFailAsScripted) {
  struct Case {
    ReviewErrorCode requestError, launchError;
  };
  const Case cases[] = {{ReviewErrorCode::NoError, ReviewErrorCode::NoError},
                        {ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError},
                        {ReviewErrorCode::NoError, ReviewErrorCode::InternalError}};
  for (const Case& c : cases) {
    FakeInAppReview fake;
    fake.requestError = c.requestError;
    fake.launchError = c.launchError;
    std::optional<ReviewRequestResult> request;
    fake.RequestReviewFlow([&](const ReviewRequestResult& r) { request = r; });
    EXPECT_FALSE(request);
    fake.Deliver();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->error, c.requestError);
    EXPECT_EQ(request->info.token.empty(), c.requestError != ReviewErrorCode::NoError);
    std::optional<ReviewLaunchResult> launch;
    // Launches even with the empty token of a failed request. Unlike LocalInAppReview, the fake
    // does not refuse it, so the ServiceUnavailable row still ends in NoError and counts one
    // launched token.
    fake.LaunchReviewFlow(request->info, [&](const ReviewLaunchResult& r) { launch = r; });
    EXPECT_FALSE(launch);
    fake.Deliver();
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->error, c.launchError);
    EXPECT_EQ(fake.requests(), 1);
    EXPECT_EQ(fake.launchedTokens().size(), 1u);
  }
}

}  // namespace
}  // namespace sdk::test
