// The fail popup through the real game: the countdown with its give-up button coming after two
// seconds, the loss when it runs out, the continue for a rewarded ad, a skipped continue ad, a
// second catch after a continue, and a reload that ends the popup halfway.

#include "game/ui/panels/FailPopup.h"

#include <gtest/gtest.h>

#include "game/events/HalloweenController.h"
#include "game/platform/SoundController.h"
#include "tests/game/ui/OutcomeFixture.h"

namespace game::test {
namespace {

/// The second level: no tutorial holds it.
constexpr int kLevel = 1;

class FailPopupTest : public OutcomeFixture {
 protected:
  bool CloseShown() { return Fail().closeBtn->gameObject()->activeInHierarchy(); }
  bool ButtonsShown() { return Fail().continueBtn->gameObject()->activeInHierarchy(); }
  bool TitleShown() { return Fail().failTitle->activeInHierarchy(); }
  static int Seconds(float s) { return static_cast<int>(s / kDt + 0.5f); }
};

TEST_F(FailPopupTest, RunningOutLosesWithTheTitleThenAnInterstitialThenTheReload) {
  StartAttempt(kLevel);
  CatchNow();
  EXPECT_FALSE(CloseShown());
  EXPECT_FALSE(TitleShown());
  const int menu = Played(HalloweenController::MenuMusic());
  // The countdown's frames: the ring follows the time left; the give-up button joins at 2 s.
  int frame = 0;
  int closeAt = -1, titleAt = -1, loseAt = -1;
  while (loads == 0 && frame < Seconds(20)) {
    Frames(1);
    ++frame;
    if (closeAt < 0 && CloseShown()) closeAt = frame;
    if (titleAt < 0 && TitleShown()) titleAt = frame;
    if (loseAt < 0 && Played(SoundController::LOSE) > 0) loseAt = frame;
    if (frame == Seconds(1)) {
      EXPECT_NEAR(Fail().cdTimeImg->fillAmount, 0.8f, 0.02f);
    }
    if (frame == Seconds(4)) {
      EXPECT_NEAR(Fail().cdTimeImg->fillAmount, 0.2f, 0.02f);
    }
    if (frame == Seconds(5.5f)) {
      EXPECT_EQ(FullScreenShows("INTER"), 0) << "a second of title and sound first";
    }
  }
  ASSERT_EQ(loads, 1) << "the scene was not loaded again";
  EXPECT_NEAR(closeAt, Seconds(2), 2);
  EXPECT_NEAR(titleAt, Seconds(5), 2);
  EXPECT_NEAR(loseAt, Seconds(5), 2);
  EXPECT_EQ(FullScreenShows("INTER"), 1);
  EXPECT_EQ(Played(HalloweenController::MenuMusic()), menu + 1);
  EXPECT_EQ(Controller().phase(), AttemptPhase::WaitingForTouch) << "a fresh attempt";
}

TEST_F(FailPopupTest, GivingUpSkipsTheRestOfTheCountdown) {
  StartAttempt(kLevel);
  CatchNow();
  ASSERT_TRUE(FramesUntil([this] { return CloseShown(); }, Seconds(3)));
  const int taps = Played(SoundController::BTN_TAP);
  ClickAt("failPopup/buttons/closeBtn");
  EXPECT_EQ(Played(SoundController::BTN_TAP), taps + 1);
  EXPECT_FALSE(ButtonsShown());
  EXPECT_TRUE(TitleShown());
  EXPECT_EQ(Played(SoundController::LOSE), 1);
  ASSERT_TRUE(FramesUntil([this] { return loads > 0; }, Seconds(10)));
  EXPECT_EQ(FullScreenShows("INTER"), 1);
  EXPECT_EQ(Played(SoundController::LOSE), 1) << "the countdown did not run out as well";
}

// The countdown stands while the ad is on screen; a watched ad continues the run where it was,
// the next touch runs on, and the next catch offers a fresh countdown.
TEST_F(FailPopupTest, AWatchedContinueAdRestoresTheRunAndTheNextCatchStartsAfresh) {
  StartAttempt(kLevel);
  Frames(Seconds(1));
  CatchNow();
  const float distance = Distance();
  Frames(Seconds(1));
  ClickAt("failPopup/buttons/continueBtn");
  ASSERT_NE(Network().showing(), nullptr) << "the rewarded ad";
  const float left = Fail().TimeLeft();
  Frames(Seconds(8));
  EXPECT_FLOAT_EQ(Fail().TimeLeft(), left) << "the game's time stands under the ad";
  UntilAdGone();
  EXPECT_FALSE(Fail().IsShowing());
  EXPECT_EQ(Controller().phase(), AttemptPhase::Continuing);
  EXPECT_EQ(loads, 0);
  Press();
  Frames(1);
  Release();
  Frames(Seconds(1));
  EXPECT_GT(Distance(), distance) << "the cat runs on from where it was caught";

  CatchNow();
  EXPECT_FALSE(CloseShown()) << "a fresh offer";
  EXPECT_NEAR(Fail().TimeLeft(), FailPopup::kCountdownSeconds, 0.1f);
  EXPECT_NEAR(Fail().cdTimeImg->fillAmount, 1, 0.02f);
}

TEST_F(FailPopupTest, ASkippedContinueAdLeavesTheOfferAndTheCountdownRunning) {
  StartAttempt(kLevel);
  CatchNow();
  ClickAt("failPopup/buttons/continueBtn");
  const int taps = Played(SoundController::BTN_TAP);
  Frames(30);
  SkipAd();
  EXPECT_EQ(Played(SoundController::BTN_TAP), taps + 1) << "the answer's tap";
  EXPECT_TRUE(Fail().IsShowing());
  EXPECT_TRUE(ButtonsShown());
  EXPECT_EQ(Controller().phase(), AttemptPhase::Over) << "not continued";
  const float left = Fail().TimeLeft();
  Frames(30);
  EXPECT_LT(Fail().TimeLeft(), left) << "the countdown goes on";
  ASSERT_TRUE(FramesUntil([this] { return loads > 0; }, Seconds(15))) << "and runs out to the loss";
}

// Continue tapped in the very frame the countdown runs out: the tap takes the offer, so neither
// the loss nor its title comes under the ad, and the next catch offers both buttons again.
TEST_F(FailPopupTest, AContinueTappedAsTheCountdownEndsContinuesAndTheNextCatchOffersAgain) {
  StartAttempt(kLevel);
  CatchNow();
  ASSERT_TRUE(FramesUntil([this] { return Fail().TimeLeft() <= 1.5f / 60; }, Seconds(6)));
  ASSERT_GT(Fail().TimeLeft(), 0) << "one frame of the countdown left";
  ClickAt("failPopup/buttons/continueBtn");
  ASSERT_NE(Network().showing(), nullptr) << "the rewarded ad";
  EXPECT_EQ(Played(SoundController::LOSE), 0) << "no loss under the ad";
  EXPECT_FALSE(Fail().failTitle->activeSelf());
  UntilAdGone();
  EXPECT_EQ(Controller().phase(), AttemptPhase::Continuing);
  EXPECT_EQ(loads, 0);
  Press();
  Frames(1);
  Release();
  Frames(Seconds(1));
  CatchNow();
  EXPECT_TRUE(ButtonsShown()) << "Continue and No thanks are offered again";
  EXPECT_TRUE(Fail().continueBtn->IsInteractable());
}

// The scene goes during the countdown, and again while the continue ad is up: the old popup's
// countdown and closing do not run on, and the ad that ends afterwards continues nothing.
TEST_F(FailPopupTest, AReloadEndsTheCountdownAndTheContinueAnswer) {
  StartAttempt(kLevel);
  CatchNow();
  Frames(Seconds(1));
  ReloadGameplay();
  Frames(Seconds(8));
  EXPECT_EQ(Played(SoundController::LOSE), 0);
  EXPECT_EQ(FullScreenShows("INTER"), 0);
  EXPECT_FALSE(Fail().IsShowing());

  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Level));
  Frames(1);
  CatchNow();
  ClickAt("failPopup/buttons/continueBtn");
  ASSERT_NE(Network().showing(), nullptr);
  const int loadsBefore = loads;
  ReloadGameplay();
  UntilAdGone();
  Frames(Seconds(8));
  EXPECT_EQ(Controller().phase(), AttemptPhase::WaitingForTouch) << "the new attempt was not continued";
  EXPECT_EQ(loads, loadsBefore + 1) << "only the reload of the test";
  EXPECT_EQ(Played(SoundController::LOSE), 0);
}

}  // namespace
}  // namespace game::test
