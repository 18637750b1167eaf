// The missions panel: rows from the saved missions and counters, claims, go buttons, the
// complete-all entry, the row count check and the badge rule; and the progress trace of the
// counters it reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/events/HalloweenController.h"
#include "game/gameplay/GameplayController.h"
#include "game/objects/Enermy.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "tests/game/ui/EventPanelsFixture.h"

namespace game::test {
namespace {

// Runs the missions panel inside the real game: a test writes missions, counters and claims
// straight into the save record, opens the panel with Show(), then reads the row objects or taps
// their buttons. Show() is what carries a record change into the rows, so a test that edits the
// record must open the panel again before it checks them; a claim tap updates its own row. Taps go
// by scene path under kRows, and second taps call the row's handler directly. The two closing
// tests read the progress trace, which the game's tracking calls fill without the panel.
constexpr const char* kRows = "UIController/eventPanel/frame/eventTranform/";

class EventPanelTest : public EventPanelsFixture {
 protected:
  /// Three missions saved out of difficulty order, each of its own type, with counters at 0.
  void SaveMissions() {
    // Saved difficulties run 3, 1, 2, so the sorted rows are ids 11, 21, 31. The tests count on
    // this: Row(0) is the level mission with target 2, Row(1) the catches with target 3, Row(2)
    // the coins with target 500.
    Record().eventList = {{31, 3, "Collect 500 coins", 500, EventType::CollectionCoin, 300},
                          {11, 1, "Win 2 levels", 2, EventType::LevelCompleted, 50},
                          {21, 2, "Get caught 3 times", 3, EventType::DetectByEnemy, 100}};
    // There is no UseCoin counter here, and the trace test relies on that gap.
    Record().playerEventDatas = {{EventType::LevelCompleted, 0},
                                 {EventType::DetectByEnemy, 0},
                                 {EventType::CollectionCoin, 0},
                                 {EventType::CompleteAllEvent, 0}};
    // Needed where one test calls this repeatedly: claims left from the previous case would
    // otherwise hide a claim button.
    Record().eventIdHasClaim.clear();
  }
  // Puts the three mission counters exactly on their targets. Claims and the CompleteAllEvent
  // counter stay as they are, and open rows change at the next Show().
  void FinishAll() {
    SetCounter(Record().playerEventDatas, EventType::LevelCompleted, 2);
    SetCounter(Record().playerEventDatas, EventType::DetectByEnemy, 3);
    SetCounter(Record().playerEventDatas, EventType::CollectionCoin, 500);
  }
  // Call after Show(), which makes the rows; at() throws on a missing index instead of reading
  // past the end.
  EventUI& Row(size_t i) { return *Missions().events.at(i); }
  EventUI& CompleteAll() { return *Missions().CompleteAllEvent; }

  enum class State { Go, Claim, Check };
  // Needs the panel open, because Shown() looks at the whole hierarchy and a closed panel would
  // give a sum of 0. A wrong sum fails the test but still returns a state: go wins over claim, and
  // nothing showing comes back as Check.
  static State StateOf(EventUI& row) {
    const bool go = Shown(row.goBtn), claim = Shown(row.claimBtn), check = Shown(row.checkIcon);
    EXPECT_EQ(go + claim + check, 1) << "exactly one of go, claim and check shows";
    return go ? State::Go : claim ? State::Claim : State::Check;
  }
};

TEST_F(EventPanelTest, RowsShowTheMissionsByDifficultyWithTheirCountersProgress) {
  SaveMissions();
  Missions().Show();
  // Asserted, not expected, since Row(i) would throw below if rows were missing.
  ASSERT_EQ(Missions().events.size(), 3u);
  EXPECT_EQ(Row(0).id, 11);
  EXPECT_EQ(Row(1).id, 21);
  EXPECT_EQ(Row(2).id, 31);
  EXPECT_EQ(Row(0).detailTxt->text, "Win 2 levels");
  EXPECT_EQ(Row(2).amountCoin->text, "300");

  struct Case {
    int32_t progress;
    bool claimed;
    const char* text;
    float fill;
    State state;
  };
  // Fill is progress over target, 125 / 500 = 0.25. Past the target both text and fill are capped,
  // so 740 reads 500/500 and 1, and the claim alone then decides between Claim and Check.
  const Case cases[] = {{0, false, "0/500", 0, State::Go},
                        {125, false, "125/500", 0.25f, State::Go},
                        {500, false, "500/500", 1, State::Claim},
                        {740, false, "500/500", 1, State::Claim},
                        {740, true, "500/500", 1, State::Check}};
  for (const Case& c : cases) {
    SetCounter(Record().playerEventDatas, EventType::CollectionCoin, c.progress);
    // The list is replaced in every case, so no claim carries over; 31 is the coin mission in
    // Row(2).
    Record().eventIdHasClaim = c.claimed ? std::vector<int32_t>{31} : std::vector<int32_t>{};
    Missions().Show();
    EXPECT_EQ(Row(2).fillAmountTxt->text, c.text) << c.progress;
    EXPECT_FLOAT_EQ(Row(2).processBar->fillAmount, c.fill) << c.progress;
    EXPECT_EQ(StateOf(Row(2)), c.state) << c.progress << (c.claimed ? " claimed" : "");
  }
  EXPECT_EQ(Missions().events.size(), 3u) << "later openings refill the rows they made";
}

TEST_F(EventPanelTest, TwoMissionsOfOneTypeAdvanceTogetherOnTheirSharedCounter) {
  SaveMissions();
  // Replaces the coin mission before the first opening. Difficulty 3 keeps the new one in Row(2),
  // and it now reads the same counter as Row(0).
  Record().eventList[0] = {32, 3, "Win 5 levels", 5, EventType::LevelCompleted, 300};
  Data().Rules().TrackGameEvent(EventType::LevelCompleted, 2);
  Missions().Show();
  EXPECT_EQ(Row(0).fillAmountTxt->text, "2/2");
  EXPECT_EQ(Row(2).fillAmountTxt->text, "2/5");
  // Tracking adds to the counter: 2 + 3 = 5 reaches the larger target, while the mission with
  // target 2 stays done.
  Data().Rules().TrackGameEvent(EventType::LevelCompleted, 3);
  Missions().Show();
  EXPECT_TRUE(Row(0).hasDoneEvent && Row(2).hasDoneEvent);
}

TEST_F(EventPanelTest, AClaimPaysItsGoldOnceAtTheTapWhateverTheTapsAndOpenings) {
  SaveMissions();
  SetCounter(Record().playerEventDatas, EventType::LevelCompleted, 2);
  // Repeated openings must not stack up click handlers: three of them would pay 150 for one tap
  // instead of 50.
  for (int i = 0; i < 3; ++i) Missions().Show();
  const int32_t before = Data().Gold();
  Click(std::string(kRows) + "event0/claimBtn");
  // The second tap of a quick pair reaches the row after the claim was recorded.
  Row(0).OnBtnClaimClicked();
  EXPECT_EQ(Data().Gold(), before + 50) << "paid with the claim, before the flight";
  EXPECT_EQ(CountOf(Record().eventIdHasClaim, 11), 1) << "the claim is recorded at once, once";
  EXPECT_EQ(StateOf(Row(0)), State::Check);
  // The landing coins are display only; if they paid as well, the balance would end at 100 more
  // instead of 50.
  LetGoldLand();
  EXPECT_EQ(Data().Gold(), before + 50);
  Missions().Show();
  EXPECT_EQ(StateOf(Row(0)), State::Check) << "a later opening shows the claim";
}

TEST_F(EventPanelTest, GoButtonsCloseThePanel) {
  SaveMissions();
  for (size_t i = 0; i < 3; ++i) {
    // Opened anew for each row, because the previous go button closed the panel.
    Missions().Show();
    ASSERT_TRUE(Missions().IsShowing());
    Click(std::string(kRows) + "event" + std::to_string(i) + "/goBtn");
    EXPECT_FALSE(Missions().IsShowing()) << "row " << i;
  }
}

TEST_F(EventPanelTest, CompleteAllCountsTheDoneMissionsAndIsClaimableOnceAllAreDoneClaimedOrNot) {
  SaveMissions();
  Missions().Show();
  EXPECT_EQ(CompleteAll().detailTxt->text, "Complete Campaign");
  // Id 0 is also what a complete-all claim writes into eventIdHasClaim, so no mission may use it.
  EXPECT_EQ(CompleteAll().id, 0);
  EXPECT_TRUE(CompleteAll().giftBoxIcon->activeSelf());
  EXPECT_FALSE(CompleteAll().amountCoin->transform()->parent()->gameObject()->activeSelf());
  EXPECT_EQ(CompleteAll().fillAmountTxt->text, "0/3");
  SetCounter(Record().playerEventDatas, EventType::LevelCompleted, 2);
  // Mission 11 is done and already claimed, yet still counts towards 1/3. The claim stays in place
  // for the 3/3 check too, which therefore covers one claimed and two unclaimed missions.
  Record().eventIdHasClaim = {11};
  Missions().Show();
  EXPECT_EQ(CompleteAll().fillAmountTxt->text, "1/3");
  EXPECT_EQ(StateOf(CompleteAll()), State::Go);
  FinishAll();
  Missions().Show();
  EXPECT_EQ(CompleteAll().fillAmountTxt->text, "3/3");
  EXPECT_FLOAT_EQ(CompleteAll().processBar->fillAmount, 1);
  EXPECT_EQ(StateOf(CompleteAll()), State::Claim);
}

TEST_F(EventPanelTest, WithNoMissionsCompleteAllIsNotClaimable) {
  Record().eventList.clear();
  Missions().Show();
  EXPECT_TRUE(Missions().events.empty());
  // With an empty list, done equals total at 0 of 0; that must not pass as complete.
  EXPECT_FALSE(CompleteAll().hasDoneEvent);
  EXPECT_EQ(StateOf(CompleteAll()), State::Go);
}

TEST_F(EventPanelTest, CompleteAllPaysOneStoreItemNotOwnedYetAndOnlyOnce) {
  SaveMissions();
  FinishAll();
  Missions().Show();
  // A copy, because the claim appends to the live list.
  std::vector<SaveDataItem> before = Record().collections;
  Click(std::string(kRows) + EventPanel::kCompleteAllName + "/claimBtn");
  // Called directly because the claim button is hidden once the first tap has gone through.
  CompleteAll().OnBtnClaimClicked();
  ASSERT_EQ(Record().collections.size(), before.size() + 1) << "one item, once";
  const SaveDataItem& granted = Record().collections.back();
  const ItemData* item = Data().Content().FindItem(granted.id);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->unlocktype, ItemUnlockType::Shop);
  EXPECT_EQ(granted.status, SaveDataItem::ItemStatus::HasClaim);
  for (const SaveDataItem& owned : before) EXPECT_NE(owned.id, granted.id) << "an item not owned before";
  EXPECT_EQ(CountOf(Record().eventIdHasClaim, 0), 1);
  EXPECT_EQ(StateOf(CompleteAll()), State::Check);
}

TEST_F(EventPanelTest, CompleteAllWithEveryStoreItemOwnedLogsAndGrantsNothingButUsesTheClaim) {
  // Owning every Shop item leaves the claim nothing to pick from.
  for (const ItemData& item : Data().Content().Items())
    if (item.unlocktype == ItemUnlockType::Shop) Data().Rules().GrantItem(item, SaveDataItem::ItemStatus::HasUsed);
  SaveMissions();
  FinishAll();
  Missions().Show();
  const size_t owned = Record().collections.size();
  // Has to exist before the tap to catch what the claim logs.
  engine::LogCapture log;
  Click(std::string(kRows) + EventPanel::kCompleteAllName + "/claimBtn");
  EXPECT_TRUE(log.Contains("Het Skin roi"));
  EXPECT_EQ(Record().collections.size(), owned);
  EXPECT_EQ(CountOf(Record().eventIdHasClaim, 0), 1);
  EXPECT_EQ(StateOf(CompleteAll()), State::Check);
}

TEST_F(EventPanelTest, ARowCountThatNoLongerMatchesTheMissionsLogsWrongDataAndKeepsTheRows) {
  SaveMissions();
  Missions().Show();
  // Drops mission 21, the last one saved, leaving two missions against three rows.
  Record().eventList.pop_back();
  // Makes a refill visible: had Row(0) been filled again, it would read 2/2 instead of 0/2.
  SetCounter(Record().playerEventDatas, EventType::LevelCompleted, 2);
  engine::LogCapture log;
  Missions().Show();
  EXPECT_TRUE(log.Contains("Wrong Data"));
  EXPECT_TRUE(Missions().IsShowing());
  ASSERT_EQ(Missions().events.size(), 3u);
  EXPECT_EQ(Row(0).fillAmountTxt->text, "0/2") << "the rows are left as they were";
}

TEST_F(EventPanelTest, TheBadgeRuleCountsDoneUnclaimedMissionsOnly) {
  struct Case {
    const char* what;
    int32_t levels;
    std::vector<int32_t> claimed;
    bool all;
    bool badge;
  };
  // In the last case every mission is claimed and complete-all can be claimed, yet the badge stays
  // off: complete-all does not raise it.
  const std::vector<Case> cases = {{"nothing done", 0, {}, false, false},
                                   {"one done", 2, {}, false, true},
                                   {"the done one claimed", 2, {11}, false, false},
                                   {"all claimed, complete-all waiting", 2, {11, 21, 31}, true, false}};
  for (const Case& c : cases) {
    SaveMissions();
    if (c.all) FinishAll();
    // Runs after FinishAll(), so the last case must also use 2 levels or it would undo the
    // finished level mission.
    SetCounter(Record().playerEventDatas, EventType::LevelCompleted, c.levels);
    Record().eventIdHasClaim = c.claimed;
    Missions().Show();
    EXPECT_EQ(Missions().CheckEventFinishCanClaim(), c.badge) << c.what;
    if (c.all) {
      EXPECT_EQ(StateOf(CompleteAll()), State::Claim) << c.what;
    }
    // The badge is set both ways on closing, whatever it showed before.
    Panel<HomeScreenPanel>("homeScreenPanel").eventBtn->SetNotifi(!c.badge);
    Missions().Hide();
    EXPECT_EQ(Panel<HomeScreenPanel>("homeScreenPanel").eventBtn->IsOnNotifiIcon(), c.badge) << c.what;
  }
}

TEST_F(EventPanelTest, EveryCounterChangeIsTracedWithItsTrackTypeAndNewValue) {
  SaveMissions();
  Data().Rules().TrackGameEvent(EventType::CollectionCoin, 40);
  Data().Rules().TrackGameEvent(EventType::UseCoin, 10);  // no current mission of this type
  Data().Rules().TrackHalloweenGameEvent(HalloweenEventType::BuyShopPack, 1);
  Data().Rules().TrackChristmasGameEvent(ChristmasEventType::LevelCompleted, 2);
  const auto events = Events("progress");
  ASSERT_EQ(events.size(), 3u);
  struct Expected {
    const char* track;
    int type, value;
  };
  // The type is the enum's number within its own track, and the value is the counter's new total,
  // here equal to the amount added because the counters start at 0.
  const Expected expected[] = {{"missions", 5, 40}, {"halloween", 2, 1}, {"christmas", 0, 2}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].at("track"), expected[i].track);
    EXPECT_EQ(events[i].at("type"), expected[i].type);
    EXPECT_EQ(events[i].at("value"), expected[i].value);
  }
}

TEST_F(EventPanelTest, CatchesAndWinsAdvanceTheCountersTheRowsShow) {
  SaveMissions();
  PressStart();
  Frames(5);
  Controller().OnEnermyDetectedPlayer();
  ReloadGameplay();
  PressStart();
  Controller().Watcher()->OnDisableObject();
  Controller().OnPlayerFinish();
  ReloadGameplay();
  // Set before the attempt starts and cleared after its win, so that this win alone counts as a
  // Halloween one.
  HalloweenController::Instance()->halloweenMode = true;
  PressStart();
  Controller().Watcher()->OnDisableObject();
  Controller().OnPlayerFinish();
  HalloweenController::Instance()->halloweenMode = false;

  std::vector<std::string> changes;
  // Joins track and type, such as "missions 1" for a catch, and leaves out the value, so the check
  // is on which counters move and in what order.
  for (const auto& e : Events("progress"))
    changes.push_back(e.at("track").get<std::string>() + " " + std::to_string(e.at("type").get<int>()));
  EXPECT_EQ(changes, (std::vector<std::string>{"missions 1", "missions 0", "christmas 0", "missions 5", "halloween 0",
                                               "missions 5"}))
      << "a catch, a normal win (missions and Christmas), a Halloween win (Halloween only); each win's gold "
         "counted for the coin missions as it is paid";
  Missions().Show();
  // One of 2 despite two wins, because the Halloween win does not advance the missions' level
  // counter.
  EXPECT_EQ(Row(0).fillAmountTxt->text, "1/2");
  EXPECT_EQ(Row(1).fillAmountTxt->text, "1/3");
}

}  // namespace
}  // namespace game::test
