// The Halloween and Christmas event panels: the step rows and the complete-all step, claims kept
// for good, the packs and their reveal, the go buttons and the Halloween badge rule.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/ads/AdsController.h"
#include "game/events/HalloweenController.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "game/ui/panels/UnlockItemPopup.h"
#include "tests/game/ui/EventPanelsFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;
// Path prefixes for Click(), to which a row and button such as "event0/claimBtn" are added. They
// have to match the scene's object names letter for letter.
constexpr const char* kHlwRows = "UIController/halloweenEventPanel/frame/eventTranform/";
constexpr const char* kXmasRows = "UIController/christmasEventPanel/frame/eventTranform/";
/// The shipped tables: five steps, then the complete-all step (an item).
constexpr size_t kSteps = 5;
// Step ids start at 1 but rows at 0, so step 1 is HlwRow(0) and "event0", and step 2 is HlwRow(1)
// and "event1". The complete-all step has id 0 and sits in the last row.
constexpr int32_t kHalloweenCoinStep = 1;  // 3 Halloween wins, 150 gold
constexpr int32_t kHalloweenItemStep = 2;  // 10 Halloween wins, item 117
constexpr int32_t kHalloweenItemReward = 117;
/// Longer than any reveal: each item's popup stays six seconds.
constexpr int kRevealFrames = 30 * 60;

// Sets the saved event counters directly instead of playing levels, then works the panels through
// their buttons. Counters, claims and table entries have to be set before Show(), which fills the
// rows from them.
class SeasonalEventPanelsTest : public EventPanelsFixture {
 protected:
  void HalloweenWins(int32_t n) { SetCounter(Record().playerHlwEventDatas, HalloweenEventType::LevelCompleted, n); }
  void ChristmasWins(int32_t n) {
    SetCounter(Record().playerChristmasEventDatas, ChristmasEventType::LevelCompleted, n);
  }
  // at() throws for a row that does not exist, so a short list fails the test instead of reading
  // past the end.
  HalloweenEventUI& HlwRow(size_t i) { return *Halloween().events.at(i); }
  ChristmasEventUI& XmasRow(size_t i) { return *Christmas().events.at(i); }
  // The cast holds as long as the fixture runs with LocalAdMediation as its ad service; nothing
  // checks it at run time.
  sdk::LocalAdMediation& Network() { return *static_cast<sdk::LocalAdMediation*>(sdk::Services::ads()); }
  /// Until the ad controller has a rewarded ad to show.
  void WaitForRewarded() {
    // A fatal assertion in a helper returns from the helper alone, so the calling test goes on
    // after a timeout and fails at its next step too.
    ASSERT_TRUE(
        FramesUntil([] { return AdsController::Instance() && AdsController::Instance()->IsRewardedReady(); }, 30 * 60));
  }
  /// Until the reveal of a pack's items has run and the panel shows the pack's check.
  void WaitForReveal(BasePanel& panel, const engine::Ref<engine::GameObject>& check) {
    // The check appears after the last popup has closed, so waiting for it covers the whole
    // reveal, and the popup must be gone by then.
    EXPECT_TRUE(FramesUntil([&] { return Shown(check); }, kRevealFrames));
    EXPECT_TRUE(panel.IsShowing());
    EXPECT_FALSE(Panel<UnlockItemPopup>("unlockItemPopup").IsShowing());
  }
  /// The names the unlock popup shows in its next `count` openings, each opening waited out;
  /// `during` is checked while each is up.
  std::vector<std::string> RevealedNames(int count, const std::function<void()>& during) {
    std::vector<std::string> names;
    UnlockItemPopup& popup = Panel<UnlockItemPopup>("unlockItemPopup");
    for (int i = 0; i < count; ++i) {
      // Waits for the icon as well as the popup, so the name is read when the item is on display.
      // On a timeout the loop stops, and the caller sees a list that is too short instead of a
      // hang.
      if (!FramesUntil([&] { return popup.IsShowing() && popup.iconGo->activeInHierarchy(); }, kRevealFrames)) break;
      names.push_back(popup.nameItemTxt->text);
      during();
      // Without waiting for the close, the next round would read the same opening again.
      if (!FramesUntil([&] { return !popup.IsShowing(); }, kRevealFrames)) break;
    }
    return names;
  }
};

TEST_F(SeasonalEventPanelsTest, HalloweenRowsFollowTheTableAndTheCompleteAllRowCountsTheStepsBeforeIt) {
  struct Case {
    int32_t wins;
    const char* firstStep;
    const char* completeAll;
  };
  // The first row stops at its target, so 12 wins still read "3/3". The last row counts finished
  // steps: 3 wins finish the first, 12 also pass the ten-win step, and 40 finish all four win
  // steps, leaving the pack step open.
  const Case cases[] = {{0, "0/3", "0/5"}, {3, "3/3", "1/5"}, {12, "3/3", "2/5"}, {40, "3/3", "4/5"}};
  for (const Case& c : cases) {
    HalloweenWins(c.wins);
    Halloween().Show();
    ASSERT_EQ(Halloween().events.size(), kSteps + 1);
    EXPECT_EQ(HlwRow(0).fillAmountTxt->text, c.firstStep) << c.wins;
    EXPECT_EQ(Halloween().CompleteAllEvent->fillAmountTxt->text, c.completeAll) << c.wins;
    EXPECT_FALSE(Halloween().CompleteAllEvent->hasDoneEvent) << "the pack step is still open";
  }
  // The wins are still at 40 from the last case, so this one purchase completes the fifth step.
  SetCounter(Record().playerHlwEventDatas, HalloweenEventType::BuyShopPack, 1);
  Halloween().Show();
  EXPECT_EQ(Halloween().CompleteAllEvent->fillAmountTxt->text, "5/5");
  EXPECT_TRUE(Shown(Halloween().CompleteAllEvent->claimBtn)) << "claimable with every step done, none claimed";
  EXPECT_TRUE(Halloween().HasClaimableStep());
  EXPECT_EQ(Halloween().CompleteAllEvent->id, 0);
  // The complete-all row is also the last entry of `events`, so a loop over the rows reaches it as
  // well.
  EXPECT_EQ(Halloween().CompleteAllEvent.Get(), Halloween().events.back().Get());
}

TEST_F(SeasonalEventPanelsTest, RewardsShowAsGoldOrAsTheItemsIcon) {
  Halloween().Show();
  const HalloweenEventUI& coin = HlwRow(0);
  EXPECT_EQ(coin.amountCoin->text, "150");
  // The gold amount is switched through its parent object and the item through its icon. Exactly
  // one of the two is on in a row.
  EXPECT_TRUE(coin.amountCoin->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(coin.icon->gameObject()->activeSelf());
  const HalloweenEventUI& item = HlwRow(1);
  EXPECT_FALSE(item.amountCoin->transform()->parent()->gameObject()->activeSelf());
  EXPECT_TRUE(item.icon->gameObject()->activeSelf());
  ASSERT_TRUE(item.icon->sprite);
  // The icon is recognised by its sprite name, which equals the item's name in the table.
  EXPECT_EQ(item.icon->sprite->name, Data().Content().FindItem(kHalloweenItemReward)->name);
}

TEST_F(SeasonalEventPanelsTest, AGoldStepPaysOnceAndItsClaimIsKeptForGood) {
  HalloweenWins(3);
  // Shown three times on purpose: if each showing added another claim handler, one click would pay
  // 450 gold instead of 150.
  for (int i = 0; i < 3; ++i) Halloween().Show();
  const int32_t before = Data().Gold();
  Click(std::string(kHlwRows) + "event0/claimBtn");
  // Calls the handler directly to act as a second tap, whatever state the button is in by now.
  HlwRow(0).OnBtnClaimClicked();
  EXPECT_EQ(Data().Gold(), before + 150) << "paid with the claim";
  LetGoldLand();
  // The gold is in the save from the moment of the claim, so the end of its animation must not add
  // it again.
  EXPECT_EQ(Data().Gold(), before + 150);
  EXPECT_EQ(CountOf(Record().hlwEventIdHasClaim, kHalloweenCoinStep), 1);
  // The reload replaces the panel, so what the row shows next can only come from the saved claim.
  // HlwRow() looks the row up afresh, where a reference kept from before would be stale.
  ReloadGameplay();
  Halloween().Show();
  EXPECT_TRUE(Shown(HlwRow(0).checkIcon)) << "a new scene shows the step claimed";
  EXPECT_FALSE(Shown(HlwRow(0).claimBtn));
}

TEST_F(SeasonalEventPanelsTest, AnItemStepGrantsThroughTheOneRecordOfTheItem) {
  struct Case {
    const char* what;
    bool owned;
    ItemStatus after;
  };
  // The step grants HasClaim. A new item ends there, but a worn one is already further on and
  // keeps HasUsed.
  const Case cases[] = {{"new", false, ItemStatus::HasClaim}, {"already worn", true, ItemStatus::HasUsed}};
  for (const Case& c : cases) {
    // Both traces of the previous case have to go: a claim id left behind would block the claim,
    // and an item record left behind would make "new" untrue.
    Record().hlwEventIdHasClaim.clear();
    std::erase_if(Record().collections, [](const SaveDataItem& s) { return s.id == kHalloweenItemReward; });
    if (c.owned) Data().Rules().GrantItem(*Data().Content().FindItem(kHalloweenItemReward), ItemStatus::HasUsed);
    HalloweenWins(10);
    Halloween().Show();
    Click(std::string(kHlwRows) + "event1/claimBtn");
    EXPECT_EQ(RecordsOf(kHalloweenItemReward), 1) << c.what;
    EXPECT_EQ(Data().Record().FindCollectionItem(kHalloweenItemReward)->status, c.after) << c.what;
    EXPECT_EQ(CountOf(Record().hlwEventIdHasClaim, kHalloweenItemStep), 1) << c.what;
    // The item is revealed even when the player already had it. Waiting the popup out also leaves
    // the screen free for the next case.
    EXPECT_EQ(RevealedNames(1, [] {}),
              std::vector<std::string>{Data().Content().FindItem(kHalloweenItemReward)->displayname})
        << c.what;
  }
}

TEST_F(SeasonalEventPanelsTest, AnItemRewardMissingFromTheTableIsLoggedAndGrantsNothing) {
  constexpr int32_t kNoSuchItem = 99999;
  // Changed before Show(), so that the row is filled with the unknown id. Index 1 is the ten-win
  // step, whose reward is an item.
  DataSetUp::HalloweenSteps(Data())[1].reward = kNoSuchItem;
  HalloweenWins(10);
  Halloween().Show();
  const size_t owned = Record().collections.size();
  engine::LogCapture log;
  Click(std::string(kHlwRows) + "event1/claimBtn");
  EXPECT_TRUE(log.Contains("dont exist item 99999"));
  // Compared with the count from before the click, so a blank record added for the unknown id
  // would be noticed.
  EXPECT_EQ(Record().collections.size(), owned);
}

TEST_F(SeasonalEventPanelsTest, TheHalloweenPackGrantsItsThreeItemsOnceAndShowsItsCheck) {
  // One of the pack's three items is worn beforehand, to show that the pack neither duplicates its
  // record nor lowers it.
  Data().Rules().GrantItem(*Data().Content().FindItem(223), ItemStatus::HasUsed);
  Halloween().Show();
  ASSERT_TRUE(Shown(Halloween().hlwPackBtn));
  Click("UIController/halloweenEventPanel/frame/hlwPackBtn");
  Halloween().OnClaimHlwPack();  // a second tap
  for (int32_t id : {131, 223, 334}) EXPECT_EQ(RecordsOf(id), 1) << id;
  EXPECT_EQ(Data().Record().FindCollectionItem(131)->status, ItemStatus::HasClaim);
  EXPECT_EQ(Data().Record().FindCollectionItem(223)->status, ItemStatus::HasUsed) << "a worn item stays worn";
  const auto progress = Events("progress");
  // Two calls were made to claim the pack, yet one progress event went out, with the value 1.
  ASSERT_EQ(progress.size(), 1u) << "the pack counter rises once";
  EXPECT_EQ(progress[0].at("value"), 1);
  // The checks inside run while each of the three popups is up, so the pack's check must stay
  // hidden through the last one too.
  const std::vector<std::string> revealed = RevealedNames(3, [&] {
    EXPECT_FALSE(Shown(Halloween().hlwPackCheck)) << "the check waits for the last item";
    EXPECT_FALSE(Shown(Halloween().hlwPackBtn)) << "the pack cannot be claimed again meanwhile";
  });
  // The names follow the order 131, 223, 334, and the hat the player was already wearing is
  // revealed with the others.
  EXPECT_EQ(revealed, (std::vector<std::string>{"Pumpkin Cat", "Witch Hat", "Vampire"}));
  WaitForReveal(Halloween(), Halloween().hlwPackCheck);
  EXPECT_FALSE(Shown(Halloween().hlwPackBtn));
  EXPECT_TRUE(Shown(Halloween().hlwPackCheck));
  // Row 2 is the step for buying the pack, so the purchase makes it claimable without the panel
  // being opened again.
  EXPECT_TRUE(Shown(HlwRow(2).claimBtn)) << "the pack step is done";
}

TEST_F(SeasonalEventPanelsTest, HalloweenGoButtonsLeadToTheirActivity) {
  HalloweenController* hlw = HalloweenController::Instance();
  ASSERT_TRUE(hlw);
  struct Case {
    const char* row;
    bool modeBefore;
    bool modeAfter;
    bool staysOpen;
  };
  // The first row's button turns the mode on, and leaves it on if it already was, then closes the
  // panel. The third row's button concerns the pack, so the mode stays off and the panel stays
  // open.
  const Case cases[] = {{"event0", false, true, false}, {"event0", true, true, false}, {"event2", false, false, true}};
  for (const Case& c : cases) {
    // OnTurnHalloweenMode() flips the mode instead of setting it, so it is called only when the
    // current state differs from the one wanted.
    if (HalloweenController::IsOn() != c.modeBefore) hlw->OnTurnHalloweenMode();
    Halloween().Show();
    Click(std::string(kHlwRows) + c.row + "/goBtn");
    EXPECT_EQ(HalloweenController::IsOn(), c.modeAfter) << c.row;
    EXPECT_EQ(Halloween().IsShowing(), c.staysOpen) << c.row;
  }
  // Relies on "event2" being the last case: its click is what starts the shake read here.
  const engine::TrackEntry* shake = Halloween().hlwPackAnim->AnimationState().GetCurrent(0);
  ASSERT_TRUE(shake);
  EXPECT_EQ(shake->Name(), HalloweenEventPanel::kPackShake);
}

TEST_F(SeasonalEventPanelsTest, TheHalloweenBadgeRuleCountsTheCompleteAllStepToo) {
  HalloweenWins(40);
  SetCounter(Record().playerHlwEventDatas, HalloweenEventType::BuyShopPack, 1);
  // Claims the five ordinary steps, so that id 0, the complete-all step, is the one thing left to
  // collect.
  Record().hlwEventIdHasClaim = {1, 2, 3, 4, 5};
  NotifiBtn& badge = *Panel<HomeScreenPanel>("homeScreenPanel").hlwEventBtn;
  Halloween().Show();
  EXPECT_TRUE(Halloween().HasClaimableStep()) << "only the complete-all step waits";
  Halloween().Hide();
  // The badge is read after Hide(), while HasClaimableStep() is asked with the panel open. The two
  // must agree both before and after the last claim.
  EXPECT_TRUE(badge.IsOnNotifiIcon());
  Record().hlwEventIdHasClaim.push_back(0);
  Halloween().Show();
  EXPECT_FALSE(Halloween().HasClaimableStep());
  Halloween().Hide();
  EXPECT_FALSE(badge.IsOnNotifiIcon());
}

TEST_F(SeasonalEventPanelsTest, ClosingTheChristmasPanelLeavesEveryHomeBadgeAsItWas) {
  // Five wins finish the first Christmas step, so the panel closes with something to claim and
  // would have a reason to light a badge.
  ChristmasWins(5);
  HomeScreenPanel& home = Panel<HomeScreenPanel>("homeScreenPanel");
  // Both starting states are needed: a panel that cleared the badges would pass with false alone,
  // and one that lit them would pass with true alone.
  for (bool on : {false, true}) {
    home.eventBtn->SetNotifi(on);
    home.hlwEventBtn->SetNotifi(on);
    Christmas().Show();
    Christmas().Hide();
    EXPECT_EQ(home.eventBtn->IsOnNotifiIcon(), on);
    EXPECT_EQ(home.hlwEventBtn->IsOnNotifiIcon(), on);
  }
}

TEST_F(SeasonalEventPanelsTest, ChristmasRowsUseTheirOwnCountersAndClaims) {
  ChristmasWins(5);
  // Forty Halloween wins would fill the Christmas rows if the two events shared a counter. The
  // third row must still read 5/15.
  HalloweenWins(40);
  // Id 1 exists in both events, so a shared claim list would show the first Christmas step as
  // already taken.
  Record().hlwEventIdHasClaim = {1};
  Christmas().Show();
  ASSERT_EQ(Christmas().events.size(), kSteps + 1);
  EXPECT_EQ(XmasRow(0).fillAmountTxt->text, "5/5");
  EXPECT_TRUE(Shown(XmasRow(0).claimBtn)) << "a Halloween claim is not a Christmas one";
  EXPECT_EQ(XmasRow(2).fillAmountTxt->text, "5/15");
  // Of the five steps, only the five-win one is finished; the Halloween progress does not count
  // here.
  EXPECT_EQ(Christmas().CompleteAllEvent->fillAmountTxt->text, "1/5");
  Click(std::string(kXmasRows) + "event0/claimBtn");
  EXPECT_EQ(CountOf(Record().christmasEventIdHasClaim, 1), 1);
}

TEST_F(SeasonalEventPanelsTest, TheFreePackIsGrantedOnlyForAnAdWatchedToTheEnd) {
  // An ad has to be ready before the click, so that the missing grant below comes from closing
  // early and not from having no ad.
  WaitForRewarded();
  Christmas().Show();
  Click("UIController/christmasEventPanel/frame/christmasFreePackBtn");
  ASSERT_TRUE(FramesUntil([&] { return Network().showing() != nullptr; }, 60));
  Network().Close();
  // Gives a grant that arrives late the time to show up before its absence is checked.
  Frames(10);
  EXPECT_FALSE(Record().hasClaimChristmasPackFree) << "an ad closed early grants nothing";
  EXPECT_EQ(RecordsOf(170), 0);
  EXPECT_TRUE(Shown(Christmas().christmasFreePackBtn));

  WaitForRewarded();
  Click("UIController/christmasEventPanel/frame/christmasFreePackBtn");
  // This time the ad runs until it can be closed. The next line checks that being watched is not
  // enough: the grant comes with the close.
  ASSERT_TRUE(FramesUntil([&] { return Network().showing() && Network().CanClose(); }, 30 * 60));
  EXPECT_FALSE(Record().hasClaimChristmasPackFree) << "nothing before the ad closes";
  Network().Close();
  // The grant may take some frames to arrive after the close, so the flag is polled for up to 60
  // frames instead of being read at once.
  ASSERT_TRUE(FramesUntil([&] { return Record().hasClaimChristmasPackFree; }, 60));
  for (int32_t id : {170, 367}) EXPECT_EQ(RecordsOf(id), 1) << id;
  // The list holds the granted items in the order in which they are revealed: 170 is "Elf Cat" and
  // 367 is "Snowman".
  ASSERT_EQ(Christmas().itemsHasClaim.size(), 2u);
  EXPECT_EQ(Christmas().itemsHasClaim[0].id, 170);
  EXPECT_EQ(Christmas().itemsHasClaim[1].id, 367);
  EXPECT_EQ(RevealedNames(2, [&] { EXPECT_FALSE(Shown(Christmas().packFreecheck)); }),
            (std::vector<std::string>{"Elf Cat", "Snowman"}));
  WaitForReveal(Christmas(), Christmas().packFreecheck);
  EXPECT_FALSE(Shown(Christmas().christmasFreePackBtn));
  EXPECT_TRUE(Shown(XmasRow(1).claimBtn)) << "the free-pack step is done";
}

TEST_F(SeasonalEventPanelsTest, TheChristmasPackGrantsItsThreeItemsOnce) {
  Christmas().Show();
  Click("UIController/christmasEventPanel/frame/christmasPackBtn");
  // A second claim straight through the handler, before the reveal has run. The record counts
  // below must stay at 1.
  Christmas().OnClaimChristmasPack();
  for (int32_t id : {171, 252, 368}) EXPECT_EQ(RecordsOf(id), 1) << id;
  EXPECT_TRUE(Record().hasBuyChristmasPack);
  EXPECT_EQ(RevealedNames(3, [] {}), (std::vector<std::string>{"Santa Cat", "Santa Hat", "Yeti"}));
  // Stays 0 if the save has no such counter, so a purchase that was not counted fails as surely as
  // one counted twice.
  int32_t packs = 0;
  for (const auto& counter : Record().playerChristmasEventDatas)
    if (counter.type == ChristmasEventType::BuyShopPack) packs = counter.value;
  EXPECT_EQ(packs, 1);
  WaitForReveal(Christmas(), Christmas().packheck);
  EXPECT_FALSE(Shown(Christmas().christmasPackBtn));
}

TEST_F(SeasonalEventPanelsTest, ChristmasGoButtonsShakeOnePackAtATimeOrClose) {
  // Remembered because the Halloween panel's first go button switches the mode, whereas this one
  // must only close the panel.
  const bool mode = HalloweenController::IsOn();
  Christmas().Show();
  Click(std::string(kXmasRows) + "event1/goBtn");
  EXPECT_TRUE(Christmas().isShaking);
  EXPECT_TRUE(Christmas().IsShowing());
  // The number of tweens in one shake is measured, not assumed. The second click must leave it
  // unchanged and start none on the other pack.
  const int shakes = engine::Tweens::PlayingCount(Christmas().packFreeAnim.Get());
  Click(std::string(kXmasRows) + "event3/goBtn");
  EXPECT_EQ(engine::Tweens::PlayingCount(Christmas().packAnim.Get()), 0) << "one shake at a time";
  EXPECT_EQ(engine::Tweens::PlayingCount(Christmas().packFreeAnim.Get()), shakes);
  // Seventy frames are a little more than the shake's one second at sixty frames a second.
  Frames(70);
  EXPECT_FALSE(Christmas().isShaking) << "the shake lasts a second";
  Click(std::string(kXmasRows) + "event0/goBtn");
  EXPECT_FALSE(Christmas().IsShowing());
  EXPECT_EQ(HalloweenController::IsOn(), mode) << "no mode changes";
}

}  // namespace
}  // namespace game::test
