/*
 * Drives the in-app rating request and the rate-us popup through the fixture's real UI, with a
 * fake review service and a hook that catches opened links. The review flow has two answers, the
 * request's and then the launch's, and the fake holds each one back until Deliver() is called, so
 * a test can stop between them. Both routes end in the saved hasRated flag: a completed launch
 * sets it, and so does the popup's rating button. Once it is set, a rating level no longer starts
 * a flow. Exact log lines show how far a request got.
 */
#include "game/ui/panels/RateUsPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/Settings.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "sdk/Services.h"
#include "sdk/review/FakeInAppReview.h"
#include "tests/game/ui/PopupFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using sdk::ReviewErrorCode;

/// How many lines of the log read exactly `text` at `level`.
int Lines(const engine::LogCapture& log, engine::LogLevel level, const std::string& text) {
  int n = 0;
  for (const engine::LogLine& line : log.Lines()) n += line.level == level && line.text == text;
  return n;
}

/// The rating request and the review flow, with the review service's double.
class RatingTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    // The service is registered through a static call, so the double has to be in place before a
    // test makes its first request. The member keeps a handle on that same object for delivering
    // answers and counting calls.
    sdk::Services::SetReview(review);
  }

  /// The home screen's request at `level`, then as many frames and deliveries as a whole flow
  /// takes.
  void RequestAt(int level) {
    Data().SetCurLevel(level);
    Ui().ShowRate();
    // Two rounds, one for each answer: the first Deliver() completes the request and the frame
    // lets the game launch, the second completes the launch. At a level that does not ask, both
    // rounds simply pass with nothing pending.
    for (int step = 0; step < 2; ++step) {
      review->Deliver();
      Frames(1);
    }
  }

  std::shared_ptr<sdk::FakeInAppReview> review = std::make_shared<sdk::FakeInAppReview>();
};

TEST_F(RatingTest, TheFlowIsAskedForAtLevelsTwoAndFiveThenEveryTenth) {
  struct Case {
    int level;
    bool asks;
  };
  // Level 0 divides by ten and must still stay silent, while 15 and 35 show that 5 is a case of
  // its own and not the start of every fifth level.
  const Case cases[] = {{0, false}, {1, false}, {2, true},   {3, false},  {4, false}, {5, true},  {6, false},
                        {9, false}, {10, true}, {11, false}, {15, false}, {20, true}, {30, true}, {35, false}};
  // A failing launch keeps hasRated false, so every level is asked about afresh.
  review->launchError = ReviewErrorCode::InternalError;
  for (const Case& c : cases) {
    engine::LogCapture log;
    // The double counts over the whole test, so each case looks at the difference.
    const int before = review->requests();
    RequestAt(c.level);
    EXPECT_EQ(review->requests() - before, c.asks ? 1 : 0) << c.level;
    EXPECT_EQ(Lines(log, engine::LogLevel::Info, "ShowRate"), 1) << c.level;
    // The first line is logged at every level, the second when a flow starts. Lines() compares
    // whole texts, so "ShowRateAndroid" does not add to the count for "ShowRate".
    EXPECT_EQ(Lines(log, engine::LogLevel::Info, "ShowRateAndroid"), c.asks ? 1 : 0) << c.level;
    EXPECT_EQ(UIController::IsRateLevel(c.level), c.asks) << c.level;
  }
  // Confirms what the loop relies on: had a launch succeeded, the later levels would have been
  // silent because of the flag and not the level.
  EXPECT_FALSE(Data().Record().hasRated);
}

TEST_F(RatingTest, ACompletedLaunchMarksTheGameRatedAndNothingIsAskedAgain) {
  Data().SetCurLevel(2);
  Ui().ShowRate();
  ASSERT_EQ(review->requests(), 1);
  // Delivered by hand instead of through RequestAt(), so the state between the two answers can be
  // checked.
  review->Deliver();
  Frames(1);
  ASSERT_EQ(review->launchedTokens(), std::vector<std::string>{sdk::FakeInAppReview::kToken})
      << "the launch takes the request's token";
  EXPECT_FALSE(Data().Record().hasRated) << "not before the launch completes";
  review->Deliver();
  Frames(1);
  EXPECT_TRUE(Data().Record().hasRated);

  engine::LogCapture log;
  // Level 10 asks for a flow in an unrated game, so the silence here comes from hasRated.
  RequestAt(10);
  EXPECT_EQ(review->requests(), 1);
  EXPECT_EQ(Lines(log, engine::LogLevel::Info, "ShowRate"), 1);
  EXPECT_EQ(Lines(log, engine::LogLevel::Info, "ShowRateAndroid"), 0);
}

TEST_F(RatingTest, AFailedStepIsLoggedLeavesTheGameUnratedAndTheNextShowingAsksAgain) {
  struct Case {
    const char* name;
    ReviewErrorCode requestError;
    ReviewErrorCode launchError;
    const char* line;
    size_t launches;
  };
  // A refused request never gets as far as a launch, so no token is recorded. A failed launch has
  // already taken the token, so one is.
  const Case cases[] = {
      {"request", ReviewErrorCode::ServiceUnavailable, ReviewErrorCode::NoError, "Error request flow operation", 0},
      {"launch", ReviewErrorCode::NoError, ReviewErrorCode::InternalError, "Error launch flow operation", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto fresh = std::make_shared<sdk::FakeInAppReview>();
    // The member must change together with the registered service, because RequestAt() delivers
    // through the member. Otherwise the answers of the new double would stay pending.
    review = fresh;
    sdk::Services::SetReview(fresh);
    review->requestError = c.requestError;
    review->launchError = c.launchError;
    engine::LogCapture log;
    RequestAt(5);
    EXPECT_EQ(Lines(log, engine::LogLevel::Error, c.line), 1);
    EXPECT_EQ(review->launchedTokens().size(), c.launches);
    EXPECT_FALSE(Data().Record().hasRated);
    EXPECT_FALSE(review->HasPending()) << "the flow has ended";

    // The same double goes on with its errors cleared, so its request count reaches 2: the failed
    // showing and this one.
    review->requestError = review->launchError = ReviewErrorCode::NoError;
    RequestAt(5);
    EXPECT_EQ(review->requests(), 2);
    EXPECT_TRUE(Data().Record().hasRated);
    // Without this reset the next case would find a rated game, and its request at level 5 would
    // not be made.
    DataSetUp::Record(Data()).hasRated = false;
  }
}

TEST_F(RatingTest, EveryShowingOfTheHomeScreenMakesTheRequest) {
  struct Case {
    int level;
    int requests;
  };
  // Level 2 comes twice in a row and asks both times. No answer is delivered in this test, so the
  // game stays unrated throughout.
  const Case cases[] = {{3, 0}, {2, 1}, {2, 1}, {10, 1}, {11, 0}};
  for (const Case& c : cases) {
    Data().SetCurLevel(c.level);
    engine::LogCapture log;
    const int before = review->requests();
    Panel<HomeScreenPanel>("homeScreenPanel").Show();
    Frames(1);
    EXPECT_EQ(Lines(log, engine::LogLevel::Info, "ShowRate"), 1) << c.level;
    EXPECT_EQ(review->requests() - before, c.requests) << c.level;
  }
}

TEST_F(RatingTest, WithoutAReviewServiceTheRequestFailsAsLogged) {
  // With no service registered, the game has to report the same error line as for a request that
  // was refused.
  sdk::Services::SetReview(nullptr);
  engine::LogCapture log;
  RequestAt(2);
  EXPECT_EQ(Lines(log, engine::LogLevel::Error, "Error request flow operation"), 1);
  EXPECT_FALSE(Data().Record().hasRated);
}

/// The rate-us popup, with every link the game opens recorded.
class RateUsPopupTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    engine::Application::SetOpenURLHook([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    // The hook captures `this` and is registered statically, so it has to be removed before the
    // fixture object goes. The application id is static too and would carry over into later tests.
    engine::Application::SetOpenURLHook(nullptr);
    Settings::SetApplicationId("");
    PopupFixture::TearDown();
  }
  RateUsPopup& Popup() { return Panel<RateUsPopup>("rateUsPopup"); }

  std::vector<std::string> opened;
};

TEST_F(RateUsPopupTest, RatingOpensTheStorePageOfTheConfiguredGameAndCountsAsRated) {
  Settings::SetApplicationId("org.example.sneak");
  Popup().Show();
  Frames(1);
  const int before = Taps();
  Click("rateUsPopup/popup/rateUsBtn");
  EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=org.example.sneak"});
  // The popup counts the tap itself as a rating; unlike the review flow, it waits for no answer.
  EXPECT_TRUE(Data().Record().hasRated);
  EXPECT_FALSE(Popup().IsShowing());
  EXPECT_EQ(Taps() - before, 2) << "the button's click and the hide's";
}

TEST_F(RateUsPopupTest, NoThanksOnlyHides) {
  Popup().Show();
  Frames(1);
  const int before = Taps();
  Click("rateUsPopup/popup/noThanksBtn");
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Data().Record().hasRated);
  EXPECT_FALSE(Popup().IsShowing());
  // One tap sound, where the rating button makes two for its click and its hide.
  EXPECT_EQ(Taps() - before, 1);
}

}  // namespace
}  // namespace game::test
