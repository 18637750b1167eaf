/*
 * Tests the collection panel from its cards up to the camera behind it: item badges and locks,
 * paging, wearing, claiming through the reward and unlock popups, the info view, the random and
 * none buttons, and the rebuilding of pages. Items are granted before the panel opens, because the
 * cards show the records they find then; the helpers find cards and tabs by name or type, click
 * them by scene path and read results from both the widgets and the save record. Popups and camera
 * moves need frames to pass, so the tests wait a stated time before looking.
 */
#include "game/ui/panels/SkinPanel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/ui/ItemUI.h"
#include "game/ui/PageSwiper.h"
#include "game/ui/TabBtn.h"
#include "game/ui/TabGroup.h"
#include "game/ui/panels/TopbarPanel.h"
#include "tests/game/ui/CollectionFixture.h"
#include "tests/game/support/DataSetUp.h"

namespace game::test {
namespace {

constexpr const char* kTabsPath = "skinPanel/mainPanel/content/tabGroup/";
constexpr const char* kCardsPath = "skinPanel/mainPanel/content/pageView/tabTrf/tabPrefab/";
constexpr const char* kMainPath = "skinPanel/mainPanel/content/";
/// A press on the sheet's edge, away from every card and button, for swipes.
constexpr engine::Vec2 kSheetEdge{20, 740};

class SkinPanelTest : public CollectionFixture {
 protected:
  void Open() {
    Skin().Show();
    Frames(2);  // the player-skin tab is clicked one frame after the opening
  }
  // Searches the cards of every tab by game object name and passes over empty slots. On a miss the
  // test is marked failed, yet a reference must still be returned, so the first card stands in;
  // this needs at least one tab with one card.
  ItemUI& Card(const std::string& name) {
    for (const auto& [ordinal, cards] : Skin().itemsUI)
      for (const auto& card : cards)
        if (card && card->gameObject()->name == name) return *card;
    ADD_FAILURE() << "no card " << name;
    return *Skin().itemsUI.begin()->second.front();
  }
  TabBtn& Tab(ItemType type) {
    for (const auto& tab : Skin().tabGroup->tabs)
      if (tab->tabType == type) return *tab;
    ADD_FAILURE() << "no tab";
    return *Skin().tabGroup->tabs.front();
  }
  void ClickCard(const std::string& name) { Click(kCardsPath + name); }
  void ClickTab(const char* tab) { Click(std::string(kTabsPath) + tab); }

  static int ActiveChildren(const engine::Transform* t) {
    int n = 0;
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
  }
  PageSwiper& Pages() { return *Skin().pageItem; }
  /// A drag of the strip by `by` of its scroll range, as short as the player likes.
  void Swipe(float by) {
    // The press comes first and the release last because a swipe is judged between them, with a
    // frame after each to take it in. The release point is the same for both directions, so the
    // sign of the bar's change decides whether the page goes forward or back.
    engine::Input::InjectPointerDown(kSheetEdge);
    Frames(1);
    Pages().scrollBar->SetValue(Pages().scrollBar->value() + by);
    engine::Input::InjectPointerUp(kSheetEdge + engine::Vec2{-40, 0});
    Frames(1);
  }
  bool Selected(int dot) { return Pages().listPoint.at(dot)->sprite == Pages().selectedPoint; }
  float CameraY() { return engine::Camera::main()->transform()->position().y; }
};

TEST_F(SkinPanelTest, CardsShowTheStatusOfTheirRecords) {
  struct Case {
    const char* item;
    ItemStatus status;  ///< Locked: no record at all
    bool lock, ad, badge;
  };
  const Case cases[] = {{"cat_3", ItemStatus::HasUnlocked, false, true, true},
                        {"cat_4", ItemStatus::HasClaim, false, false, true},
                        {"cat_5", ItemStatus::HasUsed, false, false, false},
                        {"cat_6", ItemStatus::Locked, true, false, false}};
  for (const Case& c : cases) {
    ASSERT_EQ(Records(Item(c.item).id), 0) << c.item;
    // Locked has no record to write: the card is expected to report that status when the save
    // holds nothing for its item.
    if (c.status != ItemStatus::Locked) Data().Rules().GrantItem(Item(c.item), c.status);
  }
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ItemUI& card = Card(c.item);
    EXPECT_EQ(card.saveData.status, c.status);
    EXPECT_EQ(Shown(card.lockIcon.Get()), c.lock);
    EXPECT_EQ(Shown(card.adsIcon.Get()), c.ad);
    EXPECT_EQ(Shown(card.notifiIcon.Get()), c.badge);
    EXPECT_EQ(card.displayName, Item(c.item).displayname);
    EXPECT_TRUE(card.icon->sprite) << "the item's own picture";
  }
  EXPECT_EQ(Records(Item("cat_6").id), 0) << "a card never adds a record of its own";
  EXPECT_TRUE(Shown(Tab(ItemType::PlayerSkin).notifiIcon.Get()));
  EXPECT_FALSE(Shown(Tab(ItemType::EnermyAcc).notifiIcon.Get())) << "no accessory is new on a fresh save";
}

TEST_F(SkinPanelTest, PagesHoldSixteenCardsWithOneDotEach) {
  struct Case {
    int playerSkins;
    int pages;
    int lastPageCards;
  };
  // A page takes 16 cards, so 16 skins fill one page and the 17th opens a second with a single
  // card on it.
  const Case cases[] = {{16, 1, 16}, {17, 2, 1}};
  // A copy, because the loop clears the live table and refills it from this one for each case.
  const std::vector<ItemData> table = Data().Content().Items();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playerSkins);
    DataSetUp::Items(Data()).clear();
    int skins = 0;
    // Items of other types go in through the first half of the test and do not touch the counter.
    // Player skins count up even when refused: with a limit of 17, counter values 0 to 16 are
    // accepted and 17 onward are skipped.
    for (const ItemData& item : table)
      if (item.type != ItemType::PlayerSkin || skins++ < c.playerSkins) DataSetUp::Items(Data()).push_back(item);
    ASSERT_GE(skins, c.playerSkins);
    engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    Frames(1);
    Open();
    EXPECT_EQ(ActiveChildren(Skin().tabTrf.Get()), c.pages);
    EXPECT_EQ(ActiveChildren(Skin().tabPointsTrf.Get()), c.pages);
    EXPECT_EQ(Pages().PageCount(), c.pages);
    ASSERT_EQ(Tab(ItemType::PlayerSkin).tabTarget.size(), static_cast<size_t>(c.pages));
    EXPECT_EQ(Tab(ItemType::PlayerSkin).tabTarget.back()->childCount(), c.lastPageCards);
    EXPECT_EQ(Shown(*Pages().nextBtn), c.pages > 1);
    EXPECT_FALSE(Shown(*Pages().prevBtn));
    EXPECT_TRUE(Selected(0));
  }
}

TEST_F(SkinPanelTest, AnyDragMovesExactlyOnePageAndTheArrowsFollow) {
  Open();
  ASSERT_EQ(Pages().PageCount(), 2) << "the table's player skins fill two pages";
  // A thousandth of the range is enough for a full page: the size of the drag does not matter,
  // only its direction.
  Swipe(0.001f);
  EXPECT_EQ(Pages().possisi, 1);
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(0));
  EXPECT_FALSE(Shown(*Pages().nextBtn)) << "the last page";
  EXPECT_TRUE(Shown(*Pages().prevBtn));
  Frames(60);
  EXPECT_NEAR(Pages().scrollBar->value(), 1, 0.01f) << "the strip glides to its page";
  Swipe(0.001f);
  EXPECT_EQ(Pages().possisi, 1) << "no page after the last";
  Swipe(-0.001f);
  EXPECT_EQ(Pages().possisi, 0);

  Click(std::string(kMainPath) + "nextBtn");
  EXPECT_EQ(Pages().possisi, 1);
  EXPECT_FALSE(Shown(*Pages().nextBtn));
  EXPECT_TRUE(Selected(1));
  Click(std::string(kMainPath) + "prevBtn");
  EXPECT_EQ(Pages().possisi, 0);
  EXPECT_FALSE(Shown(*Pages().prevBtn));

  ClickTab("enermyAccTab");
  EXPECT_EQ(Pages().PageCount(), 1) << "the accessories fit one page";
  EXPECT_EQ(Pages().possisi, 0);
  EXPECT_EQ(Pages().listPoint.size(), 1u);
}

TEST_F(SkinPanelTest, WearingAClaimedItemMarksItUsedAndClearsTheBadges) {
  const ItemData& item = Item("cat_4");
  Data().Rules().GrantItem(item, ItemStatus::HasClaim);
  Open();
  ASSERT_TRUE(Shown(Tab(ItemType::PlayerSkin).notifiIcon.Get()));
  ClickCard("cat_4");
  // One click does three things here: it wears the item, turns HasClaim into HasUsed and selects
  // the card. With no other new item left, the tab's badge goes out along with the card's.
  EXPECT_EQ(Status(item.id), ItemStatus::HasUsed);
  EXPECT_FALSE(Shown(Card("cat_4").notifiIcon.Get()));
  EXPECT_FALSE(Shown(Tab(ItemType::PlayerSkin).notifiIcon.Get())) << "it was the tab's last new item";
  EXPECT_EQ(Data().Record().PLAYER_SKIN, "cat_4");
  EXPECT_EQ(Skin().curItemClicked.Get(), &Card("cat_4"));
  EXPECT_EQ(Card("cat_4").btn->GetComponent<engine::Image>()->sprite, Card("cat_4").selectedImg);

  // An item worn before: selected and worn, the other card back to its base look.
  ClickCard("cat_1");
  EXPECT_EQ(Data().Record().PLAYER_SKIN, "cat_1");
  EXPECT_EQ(Skin().curItemClicked.Get(), &Card("cat_1"));
  EXPECT_EQ(Card("cat_4").btn->GetComponent<engine::Image>()->sprite, Card("cat_4").baseImg);
  // Wearing changes the existing record; it does not add a second one for the item.
  EXPECT_EQ(Records(item.id), 1);

  // Reopened: the choice is remembered, but no card looks selected until one is touched.
  Skin().Hide();
  Open();
  // The remembered card and the highlighted look are separate: curItemClicked survives the
  // reopening while the sprite goes back to base.
  EXPECT_EQ(Skin().curItemClicked.Get(), &Card("cat_1"));
  EXPECT_EQ(Card("cat_1").btn->GetComponent<engine::Image>()->sprite, Card("cat_1").baseImg);
}

TEST_F(SkinPanelTest, AnUnlockedCardIsClaimedThroughTheRewardPopupAndWornAtTheEnd) {
  const ItemData& item = Item("cat_3");
  Data().Rules().GrantItem(item, ItemStatus::HasUnlocked);
  Open();
  ClickCard("cat_3");
  ASSERT_TRUE(Shown(Reward()));
  EXPECT_EQ(Reward().nameTxt->text, item.displayname);
  Click("rewardPanel/claimBtn");  // the first gift is free
  // The margin of 0.05 s puts the look just after the hand-over, while the unlock popup is still
  // in its opening; the item is HasClaim by then and becomes HasUsed after the popup has run.
  Seconds(RewardPanel::kHandOverDelay + 0.05f);
  ASSERT_TRUE(Shown(Unlock()));
  EXPECT_EQ(Status(item.id), ItemStatus::HasClaim);
  const int getItemSounds = Plays(SoundController::GET_ITEM);
  Seconds(UnlockItemPopup::kOpeningSeconds);
  EXPECT_EQ(Plays(SoundController::GET_ITEM), getItemSounds + 1) << "the card's form plays the item's sound";
  Seconds(UnlockItemPopup::kItemSeconds);
  EXPECT_FALSE(Shown(Unlock()));
  EXPECT_EQ(Status(item.id), ItemStatus::HasUsed);
  EXPECT_EQ(Data().Record().PLAYER_SKIN, "cat_3");
  EXPECT_FALSE(Shown(Card("cat_3").notifiIcon.Get()));
}

TEST_F(SkinPanelTest, ALockedItemShowsHowItIsObtained) {
  struct Case {
    const char* item;
    int level;
    const char* caption;  ///< null: the store button instead
    float fill;           ///< < 0: no bar
  };
  // One login day so far, so the item that needs two shows a bar of 1 / 2 = 0.5.
  DataSetUp::Record(Data()).dayLoginCount = 1;
  // The fill is the current level over the required one, for example 3 / 14, and stops at 1: level
  // 10 against a requirement of 5 gives 1, not 2. Items from packs, missions or the store have no
  // bar, marked by -1.
  const Case cases[] = {
      {"cat_4", 3, "Level 14 clear", 3.0f / 14},
      {"cat_10", 3, nullptr, -1},
      {"cat_3", 3, "Level 8 clear", 3.0f / 8},  // a level item after a store item
      {"acc_1", 10, "Level 5 clear", 1},
      {"cat_8", 3, " Clear after 2 day login", 0.5f},
      {"cat_15", 3, " Collect from remove ads pack", -1},
      {"cat_31", 3, " Collect from halloween pack", -1},
      {"cat_17", 3, " Collect from halloween mission", -1},
      {"cat_71", 3, " Collect from Christmas Pack", -1},
      {"cat_70", 3, " Collect from Christmas Pack Free", -1},
      {"cat_18", 3, " Collect from Christmas mission", -1},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    DataSetUp::Record(Data()).level = c.level;
    // Called directly, without closing the view between cases, so the later cases also check that
    // the button, caption and bar of the item before are replaced.
    Skin().ShowInfoItem(Card(c.item));
    EXPECT_FALSE(Shown(Skin().mainPanel.Get()));
    EXPECT_TRUE(Shown(Skin().infoItemPopup.Get()));
    EXPECT_EQ(Skin().itemNameTxt->text, Item(c.item).displayname);
    EXPECT_EQ(Shown(*Skin().buyFromShopBtn), c.caption == nullptr);
    EXPECT_EQ(Shown(*Skin().processTxt), c.caption != nullptr);
    if (c.caption) {
      EXPECT_EQ(Skin().processTxt->text, c.caption);
    }
    EXPECT_EQ(Shown(Skin().processImg->transform()->parent()->gameObject()), c.fill >= 0);
    if (c.fill >= 0) {
      EXPECT_FLOAT_EQ(Skin().processImg->fillAmount, c.fill);
    }
  }
}

TEST_F(SkinPanelTest, TouchingACardWithoutARecordOpensTheInfoViewAndCloseComesBack) {
  Open();
  ASSERT_EQ(Records(Item("cat_6").id), 0);
  ClickCard("cat_6");
  EXPECT_TRUE(Shown(Skin().infoItemPopup.Get()));
  EXPECT_EQ(Skin().processTxt->text, "Level 27 clear");
  // The close button works in two steps: with the info view open it returns to the cards, and the
  // next click closes the panel.
  Click("skinPanel/closeBtn");
  EXPECT_FALSE(Shown(Skin().infoItemPopup.Get()));
  EXPECT_TRUE(Shown(Skin().mainPanel.Get()));
  EXPECT_TRUE(Shown(Skin()));
  Click("skinPanel/closeBtn");
  EXPECT_FALSE(Shown(Skin()));
  EXPECT_TRUE(Shown(Panel<TopbarPanel>("topbarPanel"))) << "the top bar comes back with the panel's close";
}

TEST_F(SkinPanelTest, AStoreItemOffersTheStoreInstead) {
  Open();
  ClickCard("cat_10");
  ASSERT_TRUE(Shown(*Skin().buyFromShopBtn));
  const int taps = Plays(SoundController::BTN_TAP);
  Click("skinPanel/infoItemPopup/frame/buyFromShopBtn");
  EXPECT_FALSE(Shown(Skin()));
  EXPECT_FALSE(Shown(Skin().infoItemPopup.Get())) << "the info view closes with the panel";
  EXPECT_EQ(Plays(SoundController::BTN_TAP), taps + 1);
  EXPECT_TRUE(Shown(Panel<TopbarPanel>("topbarPanel")));
}

TEST_F(SkinPanelTest, TheRandomButtonWearsAnOwnedItemOfTheTabAndChangesNoStatus) {
  Data().Rules().GrantItem(Item("cat_4"), ItemStatus::HasClaim);
  Data().Rules().GrantItem(Item("cat_3"), ItemStatus::HasUnlocked);
  Open();
  std::set<std::string> worn;
  // cat_1 needs no grant to be in the pool, cat_4 is in it as HasClaim, and cat_3 is left out
  // because HasUnlocked is not yet owned. Twenty clicks give both owned items ample turns.
  for (int i = 0; i < 20; ++i) {
    Click(std::string(kMainPath) + "rdBtn");
    worn.insert(Data().Record().PLAYER_SKIN);
  }
  EXPECT_EQ(worn, (std::set<std::string>{"cat_1", "cat_4"})) << "owned items only, each in its turn";
  // Unlike a click on the card, the random button leaves HasClaim as it is, so the item still
  // counts as new.
  EXPECT_EQ(Status(Item("cat_4").id), ItemStatus::HasClaim);
  EXPECT_EQ(Status(Item("cat_3").id), ItemStatus::HasUnlocked);

  ClickTab("enermyAccTab");
  Click(std::string(kMainPath) + "rdBtn");
  EXPECT_EQ(Data().Record().ENERMY_ACC, SkinPanel::kNoAccessory) << "no accessory is owned";
}

TEST_F(SkinPanelTest, TheAccessoryTabCanTakeTheAccessoryOff) {
  Data().Rules().GrantItem(Item("acc_2"), ItemStatus::HasClaim);
  Open();
  EXPECT_FALSE(Shown(*Skin().noneBtn)) << "only the accessory tab has it";
  ClickTab("enermyAccTab");
  ASSERT_TRUE(Shown(*Skin().noneBtn));
  ClickCard("acc_2");
  EXPECT_EQ(Data().Record().ENERMY_ACC, "acc_2");
  Click(std::string(kMainPath) + "noneBtn");
  EXPECT_EQ(Data().Record().ENERMY_ACC, SkinPanel::kNoAccessory);
  ClickTab("enermySkinTab");
  EXPECT_FALSE(Shown(*Skin().noneBtn));
}

TEST_F(SkinPanelTest, TheCameraMovesToWhatTheTabDressesAndBackToWhereItRestedOnClose) {
  const float rest = CameraY();
  EXPECT_NEAR(rest, 3.2f, 0.01f) << "the scene's camera rests 3.2 units up";
  Open();
  GameplayController& gc = Controller();
  // The sheet covers the lower part of the screen: the camera goes down so that the cat, or the
  // watcher's head, stands in the strip above it.
  struct Case {
    const char* tab;
    float y;
  };
  // Heights are taken from the live objects, 1.9 below the watcher and 4.0 below the player, so
  // the expectation moves with the scene.
  const Case cases[] = {{"enermyAccTab", gc.Watcher()->transform()->position().y - 1.9f},
                        {"playerSkinTab", gc.Player()->transform()->position().y - 4.0f}};
  for (const Case& c : cases) {
    ClickTab(c.tab);
    Seconds(0.5f + 0.1f);
    EXPECT_NEAR(CameraY(), c.y, 0.01f) << c.tab;
  }
  EXPECT_FALSE(Shown(Panel<TopbarPanel>("topbarPanel"))) << "the collection hides the top bar";
  Skin().Hide();
  Seconds(1 + 0.1f);
  EXPECT_NEAR(CameraY(), rest, 0.01f) << "closing leaves the camera where the home screen and the next level expect it";
}

TEST_F(SkinPanelTest, WithAdsRemovedEveryOpeningBuildsThePagesAgain) {
  struct Case {
    const char* name;
    bool removedAds, clearKey;
    bool rebuilt;
  };
  const Case cases[] = {
      {"ads shown", false, false, false}, {"ads removed", true, false, true}, {"the developer key", false, true, true}};
  // The cases run in one scene without a reload, so each sets hasRemovedAds itself and leaves the
  // panel hidden for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSetUp::Record(Data()).hasRemovedAds = c.removedAds;
    Open();
    // The reference turns false once the page it points at is destroyed, which is how a rebuild is
    // noticed: kept pages leave it true.
    engine::Ref<engine::Transform> firstPage = Skin().tabs.front();
    if (c.clearKey) {
      engine::Input::InjectKey(engine::Key::C, true);
      Frames(1);
      engine::Input::InjectKey(engine::Key::C, false);
    }
    Skin().Hide();
    Frames(1);
    Open();
    EXPECT_EQ(static_cast<bool>(firstPage), !c.rebuilt);
    EXPECT_EQ(ActiveChildren(Skin().tabTrf.Get()), Pages().PageCount()) << "only the shown tab's pages";
    EXPECT_EQ(Pages().PageCount(), 2);
    Skin().Hide();
    Frames(1);
  }
}

}  // namespace
}  // namespace game::test
