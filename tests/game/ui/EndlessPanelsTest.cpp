// The endless run's start screen and result popup, on the real gameplay scene: the start button,
// the countdown and the continue, the gift bar and the gift, the two claims and the best score.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/gameplay/GameplayController.h"
#include "game/platform/SoundController.h"
#include "game/scenes/AttemptFlow.h"
#include "game/ui/panels/EndlessModePanel.h"
#include "game/ui/panels/FailEndlessPopup.h"
#include "game/ui/panels/RewardPanel.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/ui/TopbarFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

// Turns the seconds in these tests into frames, so it has to match the rate at which the fixture
// steps the game.
constexpr int kFramesPerSecond = 60;
/// Room for "found" to play and the second after it.
constexpr int kCatchFrames = 5 * kFramesPerSecond;
/// A rewarded ad of the shipped inventory runs 15 seconds; loads may need a retry.
constexpr int kAdFrames = 40 * kFramesPerSecond;
// Give-up and continue sit under continueOb and vanish with the offer, while the two claims are
// its siblings and can show after it is gone.
constexpr const char* kCloseBtn = "UIController/failEndlessPopup/continueOb/closeBtn";
constexpr const char* kContinueBtn = "UIController/failEndlessPopup/continueOb/continueBtn";
constexpr const char* kClaimBtn = "UIController/failEndlessPopup/claimBtn";
constexpr const char* kClaimBonusBtn = "UIController/failEndlessPopup/claimBonusBtn";

// A test usually starts a run, catches it at a chosen score, and lets the popup go through its
// countdown and gift bar before it claims, continues or reloads. Gold, best score and items are
// read from the saved data, which outlives the scene; panels and the controller are looked up
// again after each load.
class EndlessPanelsTest : public TopbarFixture {
 protected:
  // The base set-up has to come first: it brings up the game and the ad service that the last line
  // here configures.
  void SetUp() override {
    TopbarFixture::SetUp();
    AttemptFlow::CreateGame();
    AttemptFlow::LoadScene(AttemptMode::Endless);
    Frames(1);
    // Headless, a full-screen ad closes itself when its countdown ends.
    network()->autoClose = true;
  }

  // The cast is unchecked, so the registered service must be the local network. Being static, it
  // can also be called from lambdas that capture nothing.
  static sdk::LocalAdMediation* network() { return static_cast<sdk::LocalAdMediation*>(sdk::Services::ads()); }
  // Found anew on each call, so after a load it is the current scene's popup.
  FailEndlessPopup& Popup() { return Panel<FailEndlessPopup>("failEndlessPopup"); }
  EndlessModePanel& StartScreen() { return Panel<EndlessModePanel>("endlessModePanel"); }

  // A refused click returns from this helper only; the calling test carries on.
  void Click(const std::string& path) {
    ASSERT_TRUE(engine::UiSystem::Get().Click(path)) << path;
    Frames(1);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * kFramesPerSecond + 0.5f)); }

  /// An endless run with `best` kept from before, caught with `score`: the popup shows.
  void CatchWithScore(int best, int score) {
    // Written before the run starts, so the run and its popup see this value as the old best
    // score.
    DataSetUp::Record(Data()).besScoreEndlessMode = best;
    ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Endless));
    Frames(1);
    // The score is raised while the run plays, since the catch on the next line ends it.
    RaiseEndlessScoreTo(score);
    Controller().OnEnermyDetectedPlayer();
    // The popup does not open in the frame of the catch, so it is waited for.
    ASSERT_TRUE(FramesUntil([&] { return Popup().IsShowing(); }, kCatchFrames));
  }
  /// The give-up button once it is up, and the gift bar until both claims are in.
  void GiveUpAndWaitForClaims() {
    ASSERT_TRUE(FramesUntil([&] { return Popup().closeBtn->gameObject()->activeInHierarchy(); }, kCatchFrames));
    Click(kCloseBtn);
    // The plain claim is the later of the two, coming two seconds after the bonus, so waiting for
    // it covers both.
    ASSERT_TRUE(FramesUntil([&] { return Popup().claimBtn->gameObject()->activeInHierarchy(); }, kCatchFrames));
    Seconds(0.5f);  // the pop-in settles
  }
  /// A gift the run earned is dealt with as the player would: the first one claimed (it is free),
  /// a later one declined.
  void SettleGift() {
    RewardPanel& reward = Panel<RewardPanel>("rewardPanel");
    // A run below the gift score opens no reward panel, and there is nothing to settle.
    if (!reward.IsShowing()) return;
    // Only the first gift is claimed for free, so this flag picks the button. Declining must wait,
    // because that button appears late.
    if (Data().Record().isFirstTimeOpenGift) {
      Click("UIController/rewardPanel/claimBtn");
    } else {
      ASSERT_TRUE(FramesUntil([&] { return reward.noThanksBtn->gameObject()->activeInHierarchy(); }, kCatchFrames));
      Seconds(0.5f);
      Click("UIController/rewardPanel/noThanksBtn");
    }
    // Taking the gift may bring up the unlock popup. Both have to be gone before the claims are
    // pressed, since the gift opens over the result popup. The panel may be absent, hence the null
    // checks.
    BasePanel* unlock = Ui().FindPanel("unlockItemPopup");
    ASSERT_TRUE(FramesUntil([&] { return !reward.IsShowing() && !(unlock && unlock->IsShowing()); }, kCatchFrames * 3));
  }
  /// Steps until the scene has been loaded again (the attempt's controller is gone).
  bool UntilReloaded(int maxFrames) {
    // The reference turns false when its object is destroyed, which a plain pointer could not
    // tell. Call this before the load happens, or it will wait for the next one.
    engine::Ref<GameplayController> old = &Controller();
    return FramesUntil([&] { return !old; }, maxFrames);
  }
  bool UntilRewardedReady() {
    return FramesUntil([] { return AdsController::Instance()->IsRewardedReady(); }, kAdFrames);
  }

  // A total since the sounds were first recorded; tests compare it before and after a click.
  static int Taps() {
    int taps = 0;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
      if (e.kind == engine::AudioEventKind::OneShot && e.clip == SoundController::BTN_TAP) ++taps;
    return taps;
  }
};

TEST_F(EndlessPanelsTest, TheRingRunsDownFiveSecondsTheGiveUpComesAtThreeAndTheEndBringsTheGiftBar) {
  CatchWithScore(0, 2);
  struct Moment {
    float at;  ///< seconds since the popup opened
    float ring;
    bool closeShown, offerShown, barShown;
  };
  // The ring shows 1 - t / 5, so 1.9 s leaves 0.62 and 2.1 s leaves 0.58. The pairs of times lie
  // on both sides of the two switches: the give-up at 2 s, with three seconds left, and the end at
  // 5 s.
  const Moment moments[] = {{1, 0.8f, false, true, false},
                            {1.9f, 0.62f, false, true, false},
                            {2.1f, 0.58f, true, true, false},
                            {4.9f, 0.02f, true, true, false},
                            {5.1f, 0, false, false, true}};
  float now = 0;
  for (const Moment& m : moments) {
    // The moments count from the opening, so only the difference to the last one is stepped.
    Seconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    if (m.offerShown) {
      // One frame moves the ring by 1 / 300, so the margin allows about three frames.
      EXPECT_NEAR(Popup().cdTimeImg->fillAmount, m.ring, 0.01f);
    }
    EXPECT_EQ(Popup().closeBtn->gameObject()->activeInHierarchy(), m.closeShown);
    EXPECT_EQ(Popup().continueOb->activeSelf(), m.offerShown);
    EXPECT_EQ(Popup().processSkinOb->activeSelf(), m.barShown);
  }
}

TEST_F(EndlessPanelsTest, ARunPastTheGiftScoreFillsTheBarToItsEndAndHandsOverAnUnownedShopItem) {
  const size_t owned = Data().Record().collections.size();
  const size_t unowned = Data().Rules().UnownedShopItems().size();
  ASSERT_GT(unowned, 0u);
  // A best score of 17 puts the gift score at 20, which 25 passes. The claims offer 25 x 3 = 75
  // and 25 x 9 = 225.
  CatchWithScore(17, 25);
  EXPECT_EQ(Shown(Popup().scoreTxt), "x 25");
  EXPECT_EQ(Shown(Popup().bestScoreTxt), "x 17");
  EXPECT_EQ(Shown(Popup().giftPointTxt), "20");
  EXPECT_EQ(Shown(Popup().scorePointTxt), "25");
  EXPECT_EQ(Shown(Popup().amountClaimTxt), "75");
  EXPECT_EQ(Shown(Popup().amountClaimBonusTxt), "225");
  EXPECT_FALSE(Popup().processSkinOb->activeSelf()) << "the bar waits for the countdown";

  GiveUpAndWaitForClaims();
  EXPECT_FALSE(Popup().continueOb->activeSelf());
  EXPECT_TRUE(Popup().processSkinOb->activeSelf());
  // 25 of 20 would be 1.25, but the fill stops at 1 and the marker with it.
  EXPECT_FLOAT_EQ(Popup().processBar->fillAmount, 1);
  const float barWidth = static_cast<engine::RectTransform*>(Popup().processBar->transform())->rect().width;
  EXPECT_FLOAT_EQ(Popup().processIcon->anchoredPosition.x, barWidth) << "the marker stands at the bar's end";

  ASSERT_EQ(Data().Rules().UnownedShopItems().size(), unowned - 1) << "one shop item was handed over";
  ASSERT_EQ(Data().Record().collections.size(), owned + 1);
  // A granted item is appended, so the newest record is the gift.
  const SaveDataItem& gift = Data().Record().collections.back();
  const ItemData* item = Data().Content().FindItem(gift.id);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->unlocktype, ItemUnlockType::Shop);
  // The item is recorded as unlocked as soon as the bar is full, before the player has answered
  // the reward panel.
  EXPECT_EQ(gift.status, SaveDataItem::ItemStatus::HasUnlocked);
  EXPECT_TRUE(Panel<RewardPanel>("rewardPanel").IsShowing());
  // A later sibling is drawn over an earlier one.
  EXPECT_GT(Panel<RewardPanel>("rewardPanel").transform()->GetSiblingIndex(), Popup().transform()->GetSiblingIndex())
      << "the gift opens over the popup";
}

TEST_F(EndlessPanelsTest, TheBarFillsOverASecondTowardsTheGiftScoreAndNoGiftBelowIt) {
  CatchWithScore(17, 15);
  ASSERT_TRUE(FramesUntil([&] { return Popup().closeBtn->gameObject()->activeInHierarchy(); }, kCatchFrames));
  const size_t owned = Data().Record().collections.size();
  Click(kCloseBtn);
  Seconds(0.5f);
  // The whole way is 15 / 20 = 0.75, so half a second into the one-second fill the bar should be
  // near 0.375.
  const float half = Popup().processBar->fillAmount;
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.45f) << "half-way through the fill: 7.5 of 20";
  // Brings the time to 1.7 s: the fill is over and the bonus claim is up, but the plain one is
  // still to come.
  Seconds(1.2f);
  EXPECT_NEAR(Popup().processBar->fillAmount, 15.0f / 20, 1e-4);
  EXPECT_TRUE(Popup().claimBonusBtn->gameObject()->activeSelf());
  EXPECT_FALSE(Popup().claimBtn->gameObject()->activeSelf()) << "the plain claim comes two seconds later";
  Seconds(2.1f);
  EXPECT_TRUE(Popup().claimBtn->gameObject()->activeSelf());
  EXPECT_EQ(Data().Record().collections.size(), owned) << "15 is short of the gift score";
}

TEST_F(EndlessPanelsTest, WithEveryShopItemOwnedTheGiftIsLoggedAndNothingIsGranted) {
  // Empties the stock of shop items, so the gift finds nothing to hand over.
  for (const ItemData* item : Data().Rules().UnownedShopItems())
    Data().Rules().GrantItem(*item, SaveDataItem::ItemStatus::HasClaim);
  const size_t owned = Data().Record().collections.size();
  // Has to exist before the catch, as it only holds lines logged during its life.
  engine::LogCapture log;
  CatchWithScore(0, 10);
  GiveUpAndWaitForClaims();
  EXPECT_TRUE(log.Contains(GameRules::kNoEndlessGiftLeft));
  EXPECT_EQ(Data().Record().collections.size(), owned);
}

// A claim pays the result and records the best score in one step, before the coins fly: the
// count-up only shows it.
TEST_F(EndlessPanelsTest, TheClaimsPayThreeOrNineTimesTheScoreWithTheBestScoreAtOnce) {
  // `paid` is three times the score, or nine times for the bonus button. `bestAfter` is the larger
  // of the two scores: 25 replaces 17, while 4 leaves 30 as it is.
  struct Case {
    int best, score;
    const char* button;
    int paid, bestAfter;
  };
  const Case cases[] = {
      {17, 25, kClaimBtn, 75, 25},     {17, 25, kClaimBonusBtn, 225, 25}, {30, 4, kClaimBtn, 12, 30},
      {30, 4, kClaimBonusBtn, 36, 30}, {0, 0, kClaimBtn, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " score " + std::to_string(c.score) + " best " + std::to_string(c.best));
    CatchWithScore(c.best, c.score);
    GiveUpAndWaitForClaims();
    // Scores of 25 pass the gift score, and the gift then covers the claim buttons until it is
    // settled.
    SettleGift();
    const bool bonus = std::string(c.button) == kClaimBonusBtn;
    if (bonus) {
      ASSERT_TRUE(UntilRewardedReady());
    }
    // Read after the gift is settled, so the difference measured later is the claim's payment
    // alone.
    const int gold = Data().Gold();
    // The collect-coins mission counts the payment.
    DataSetUp::Record(Data()).playerEventDatas = {{EventType::CollectionCoin, 0}};
    Click(c.button);
    // The plain claim pays in the frame of the tap. The bonus pays after its ad, so these checks
    // do not hold for it yet.
    if (!bonus) {
      EXPECT_FALSE(Popup().claimBonusBtn->interactable) << "a claim stops both buttons";
    }
    if (!bonus) {
      EXPECT_EQ(Data().Gold(), gold + c.paid) << "paid with the tap";
      EXPECT_EQ(Data().Record().besScoreEndlessMode, c.bestAfter) << "recorded with the gold";
    }
    // Whenever the gold is in, the best score is in with it.
    engine::Ref<GameplayController> attempt = &Controller();
    // The condition runs after every frame, so a frame that had the gold but not yet the best
    // score would be caught. The wait ends when the load destroys the attempt's controller.
    ASSERT_TRUE(FramesUntil(
        [&] {
          if (attempt && Data().Gold() != gold) {
            EXPECT_EQ(Data().Record().besScoreEndlessMode, c.bestAfter);
          }
          return !attempt;
        },
        kAdFrames));
    EXPECT_EQ(Data().Gold(), gold + c.paid);
    // The counter was set to 0 before the click, so its value is this payment and shows that it
    // was counted once.
    EXPECT_EQ(Data().Record().playerEventDatas.front().value, c.paid);
    EXPECT_EQ(Data().Record().besScoreEndlessMode, c.bestAfter);
    Frames(1);
  }
}

// x9 for an ad, then x3 tapped while the ad is closing: the result is paid once, nine times over.
TEST_F(EndlessPanelsTest, TheBonusThenThePlainClaimPaysTheBonusOnly) {
  CatchWithScore(0, 8);
  GiveUpAndWaitForClaims();
  ASSERT_TRUE(UntilRewardedReady());
  // The test closes the ad itself, to choose the exact frame of the second tap.
  network()->autoClose = false;
  const int gold = Data().Gold();
  Click(kClaimBonusBtn);
  ASSERT_NE(network()->showing(), nullptr);
  EXPECT_FALSE(Popup().claimBtn->IsInteractable()) << "no second claim while the ad runs";
  // Waiting until the ad may be closed means its countdown has run out and the reward is due.
  ASSERT_TRUE(FramesUntil([] { return network()->CanClose(); }, kAdFrames));
  network()->Close();
  // No frame is run between the close and this click, so the buttons are still blocked.
  EXPECT_FALSE(engine::UiSystem::Get().Click(kClaimBtn)) << "the x3 tap in the closing frame";
  Frames(1);
  // A tap that reached the popup anyway finds the result claimed.
  Popup().OnBtnClaimClicked();
  ASSERT_TRUE(UntilReloaded(kAdFrames));
  // 8 x 9 = 72. Paying both claims would give 72 + 24 = 96.
  EXPECT_EQ(Data().Gold(), gold + 8 * 9);
}

// A run that scored 0 pays 0 either way: only the plain claim is offered, no ad for nothing.
TEST_F(EndlessPanelsTest, AScoreOfNothingOffersNoAd) {
  CatchWithScore(0, 0);
  GiveUpAndWaitForClaims();
  SettleGift();
  // The plain claim is already up here; the extra second gives a bonus button time to appear, if
  // one were coming.
  Seconds(1);
  EXPECT_FALSE(Popup().claimBonusBtn->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Popup().claimBtn->gameObject()->activeInHierarchy());
}

TEST_F(EndlessPanelsTest, AFailedRewardedAdOnTheBonusClaimLeavesBothClaimsUsable) {
  CatchWithScore(5, 8);
  GiveUpAndWaitForClaims();
  ASSERT_TRUE(UntilRewardedReady());
  // Left open, the ad can be ended before its countdown, which is the failure this test needs.
  network()->autoClose = false;
  const int gold = Data().Gold();
  Click(kClaimBonusBtn);
  ASSERT_NE(network()->showing(), nullptr) << "the ad is on screen";
  network()->Close();  // before its countdown ends: no reward
  Seconds(1);
  EXPECT_EQ(Data().Gold(), gold);
  EXPECT_TRUE(Popup().IsShowing());
  for (const char* path : {kClaimBtn, kClaimBonusBtn}) {
    // This compares pointers, not text. It works because the loop holds the very constants it is
    // compared with.
    engine::Button* btn = path == kClaimBtn ? Popup().claimBtn.Get() : Popup().claimBonusBtn.Get();
    EXPECT_TRUE(btn->IsInteractable()) << path;
  }
  // A claim that fell through records no best score either; 8 replaces 5 only with the payment
  // below.
  EXPECT_EQ(Data().Record().besScoreEndlessMode, 5);
  // Back on, so that a full-screen ad shown on the way to the reload would close by itself and not
  // hold it up.
  network()->autoClose = true;
  Click(kClaimBtn);
  ASSERT_TRUE(UntilReloaded(kAdFrames));
  EXPECT_EQ(Data().Gold(), gold + 8 * 3);
  EXPECT_EQ(Data().Record().besScoreEndlessMode, 8);
}

TEST_F(EndlessPanelsTest, AWatchedContinueHidesThePopupAndTheRunGoesOnWithItsScore) {
  CatchWithScore(0, 3);
  ASSERT_TRUE(UntilRewardedReady());
  Click(kContinueBtn);
  ASSERT_TRUE(FramesUntil([&] { return !Popup().IsShowing(); }, kAdFrames));
  // The continued run does not play on by itself: it waits in this phase for the press further
  // down.
  EXPECT_EQ(Controller().phase(), AttemptPhase::Continuing);
  EXPECT_EQ(Controller().EndlessScore(), 3);
  // The best score belongs to a claim, and the run is not over yet.
  EXPECT_EQ(Data().Record().besScoreEndlessMode, 0) << "a continue keeps no best score";

  // The ad outlasted the countdown, which went on to the claims behind it; the next catch
  // offers the continue again all the same.
  Press();
  Frames(1);
  Release();
  Frames(1);
  ASSERT_TRUE(Controller().IsPlaying());
  // Goes on from the 3 points kept, so the second popup must show the new total.
  RaiseEndlessScoreTo(5);
  Controller().OnEnermyDetectedPlayer();
  ASSERT_TRUE(FramesUntil([&] { return Popup().IsShowing(); }, kCatchFrames));
  EXPECT_EQ(Shown(Popup().scoreTxt), "x 5");
  EXPECT_TRUE(Popup().continueBtn->gameObject()->activeInHierarchy());
  // The first popup had gone on to its claims and a filled bar, so the second opening has to put
  // all of that back.
  EXPECT_FALSE(Popup().claimBtn->gameObject()->activeSelf());
  EXPECT_FALSE(Popup().claimBonusBtn->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Popup().processBar->fillAmount, 0);
}

TEST_F(EndlessPanelsTest, OpenedOnItsOwnThePopupShowsASampleScoreOverEveryPanel) {
  DataSetUp::Record(Data()).besScoreEndlessMode = 7;
  // No run is played or caught here, so the score comes from the popup's own sample value.
  Popup().ShowPreview();
  Frames(1);
  ASSERT_TRUE(Popup().IsShowing());
  const int score = FailEndlessPopup::kPreviewScore;
  EXPECT_EQ(Shown(Popup().scoreTxt), "x " + std::to_string(score));
  EXPECT_EQ(Shown(Popup().bestScoreTxt), "x 7");
  EXPECT_EQ(Shown(Popup().giftPointTxt), "10");
  EXPECT_EQ(Shown(Popup().amountClaimTxt), std::to_string(score * 3));
  engine::Transform* t = Popup().transform();
  // The last child of the parent has index size - 1, so no other panel is drawn over it.
  EXPECT_EQ(t->GetSiblingIndex(), static_cast<int>(t->parent()->children().size()) - 1);
}

TEST_F(EndlessPanelsTest, InTheWindowTheCatchOpensThePopupAndTouchesDoNotLoadTheNextAttempt) {
  AttemptFlow flow(AttemptMode::Endless);
  int loads = 0;
  // The listener holds `loads` by reference, so it is removed before the test returns. It is added
  // before the run starts, so a load at any later point counts.
  const int listener =
      engine::SceneManager::activeSceneChanged().Add([&](const std::string&, const std::string&) { ++loads; });
  // Each frame is followed by an update of the flow, which is the part that could answer a touch
  // with a new attempt. That is why the waits below loop over this and do not use FramesUntil.
  auto step = [&] {
    Frames(1);
    flow.Update();
  };
  ASSERT_TRUE(AttemptFlow::Start(AttemptMode::Endless));
  step();
  ASSERT_TRUE(Controller().IsPlaying());
  EXPECT_EQ(Controller().Mode(), GameplayMode::Endless);
  Controller().OnEnermyDetectedPlayer();
  for (int i = 0; i < kCatchFrames && !Popup().IsShowing(); ++i) step();
  ASSERT_TRUE(Popup().IsShowing());
  for (int i = 0; i < 3 * kFramesPerSecond; ++i) {
    // A press every 30 frames with its release one frame later makes six touches in the three
    // seconds.
    if (i % 30 == 0) Press();
    if (i % 30 == 1) Release();
    step();
  }
  EXPECT_EQ(loads, 0) << "the popup ends the attempt, not a touch";
  EXPECT_TRUE(Popup().IsShowing());
  engine::SceneManager::activeSceneChanged().Remove(listener);
}

TEST_F(EndlessPanelsTest, TheStartButtonStartsTheRunOnceAndOnlyTapsWhileOnePlays) {
  StartScreen().Show();
  Frames(1);
  EXPECT_EQ(Shown(StartScreen().claimRewardPoint), std::to_string(Data().Rules().GetGiftPointEndlessMode()));
  int taps = Taps();
  Click("UIController/endlessModePanel/startBtn");
  EXPECT_EQ(Taps(), taps + 1);
  EXPECT_TRUE(Controller().IsPlaying());
  EXPECT_EQ(Controller().Mode(), GameplayMode::Endless);
  EXPECT_FALSE(StartScreen().IsShowing());

  // The first start closed the screen, so it is opened again over the running attempt.
  StartScreen().Show();
  Frames(1);
  const AttemptPhase phase = Controller().phase();
  // Only events past this count are looked at below, as the first start may have sent the same
  // animation.
  const size_t anims = Events("anim").size();
  taps = Taps();
  Click("UIController/endlessModePanel/startBtn");
  EXPECT_EQ(Taps(), taps + 1);
  EXPECT_TRUE(StartScreen().IsShowing()) << "a second start does nothing but the tap";
  EXPECT_EQ(Controller().phase(), phase);
  for (size_t i = anims; i < Events("anim").size(); ++i)
    EXPECT_NE(Events("anim")[i].value("name", ""), "hide") << "the watcher is not sent to hide again";
}

TEST_F(EndlessPanelsTest, TheBackButtonReturnsToTheLevelBar) {
  // Puts the bar into its endless state first; otherwise the checks below could pass without the
  // button doing anything.
  Topbar().ActiveUIMode(GameplayMode::Endless);
  StartScreen().Show();
  Frames(1);
  Click("UIController/endlessModePanel/backBtn");
  EXPECT_FALSE(StartScreen().IsShowing());
  EXPECT_TRUE(Topbar().distanceOb->activeSelf());
  EXPECT_FALSE(Topbar().playerScoreTxt->gameObject()->activeSelf());
}

TEST_F(EndlessPanelsTest, AReloadDuringThePopupsRoutinesLeavesNothingRunningOnTheGonePopup) {
  // Each moment: what to do once the popup shows, before the scene loads again under it.
  enum class Moment { Countdown, GiftBar, PlainClaimPending, GoldFlying, BonusAdShowing };
  for (Moment moment :
       {Moment::Countdown, Moment::GiftBar, Moment::PlainClaimPending, Moment::GoldFlying, Moment::BonusAdShowing}) {
    SCOPED_TRACE(static_cast<int>(moment));
    // A score of 4 is below the gift score, so no reward panel gets in the way of the clicks.
    CatchWithScore(17, 4);
    switch (moment) {
      case Moment::Countdown: Seconds(1); break;
      case Moment::GiftBar:
        ASSERT_TRUE(FramesUntil([&] { return Popup().closeBtn->gameObject()->activeInHierarchy(); }, kCatchFrames));
        Click(kCloseBtn);
        Seconds(0.5f);
        break;
      case Moment::PlainClaimPending:
        ASSERT_TRUE(FramesUntil([&] { return Popup().closeBtn->gameObject()->activeInHierarchy(); }, kCatchFrames));
        Click(kCloseBtn);
        // Late enough for the fill to be over, and short of the roughly three seconds the plain
        // claim takes; the assertion makes sure of it.
        Seconds(1.7f);
        ASSERT_FALSE(Popup().claimBtn->gameObject()->activeSelf());
        break;
      case Moment::GoldFlying:
        GiveUpAndWaitForClaims();
        // The tap has already paid, so the gold read after the switch includes it and only a
        // second payment would show.
        Click(kClaimBtn);
        Seconds(0.3f);
        break;
      case Moment::BonusAdShowing:
        GiveUpAndWaitForClaims();
        ASSERT_TRUE(UntilRewardedReady());
        // The ad is left running, so it ends after the reload, when the popup that asked for it is
        // gone.
        Click(kClaimBonusBtn);
        break;
    }
    const int gold = Data().Gold();
    const int best = Data().Record().besScoreEndlessMode;
    ReloadGameplay();
    // Longer than the five-second countdown, the fill and the claim delays, and than a 15-second
    // ad, so whatever was left over has had time to act.
    Seconds(20);
    EXPECT_FALSE(Popup().IsShowing()) << "the new scene's popup stays closed";
    EXPECT_FALSE(Popup().claimBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Popup().claimBonusBtn->gameObject()->activeSelf());
    EXPECT_EQ(Data().Gold(), gold) << "nothing of the gone popup pays";
    EXPECT_EQ(Data().Record().besScoreEndlessMode, best);
    // The phase of a scene that was loaded and left alone: nothing has started a run in it.
    EXPECT_EQ(Controller().phase(), AttemptPhase::WaitingForTouch) << "nothing loads the scene again";
  }
}

}  // namespace
}  // namespace game::test
