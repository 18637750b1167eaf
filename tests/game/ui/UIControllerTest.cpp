/*
 * Checks how the interface starts on the gameplay scene, how it refuses to start when something it
 * needs is absent, when the collection badge is on, and how the developer level setter behaves.
 * Most tests start a real game, run a frame and find the pieces by child path under the current
 * interface controller, so lookups stay right after a reload. The refusal tests load a scene that
 * lacks a controller and compare the captured error lines. The setter tests type a text, press the
 * button inside a frame and count the scene changes that follow.
 */
#include "game/ui/UIController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/render/Screen.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/SoundController.h"
#include "game/scenes/GameplayCanvas.h"
#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "game/events/HalloweenController.h"
#include "game/ui/panels/HomeScreenPanel.h"
#include "tests/game/ui/TopbarFixture.h"

namespace game::test {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;

/// The real game on its gameplay scene, with the interface's own pieces found by their paths.
class UIControllerTest : public TopbarFixture {
 protected:
  void SetUp() override {
    TopbarFixture::SetUp();
    StartGame();
    Frames(1);
  }

  // Returns null both for a path that does not exist and for an object without the component, so
  // one assertion covers both. It needs a running interface, since the search starts at the
  // controller's transform.
  template <class T>
  T* Part(const char* path) {
    engine::Transform* found = Ui().transform()->Find(path);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
  }
  engine::GameObject* Object(const char* path) {
    engine::Transform* found = Ui().transform()->Find(path);
    return found ? found->gameObject() : nullptr;
  }
  // Searches the whole engine and not just the interface, because the controllers it is used for
  // are separate objects. Being static, it can be called from the capture-free lambdas in the case
  // table.
  template <class T>
  static engine::GameObject* Owner() {
    T* found = engine::Engine::Get().FindObjectOfType<T>();
    return found ? found->gameObject() : nullptr;
  }
  static engine::CanvasScaler* Scaler() { return engine::Engine::Get().FindObjectOfType<engine::CanvasScaler>(); }
};

TEST_F(UIControllerTest, TheScalerMatchesTheHeightOnlyOnScreensWiderThanNineBySixteen) {
  struct Case {
    int width, height;
    float match;
  };
  // The first screen is exactly 9:16 (0.5625) and still gives 0, which pins the comparison as
  // strict. 1080 x 2400 is narrower at 0.45, and 1536 x 2048 is wider at 0.75 and gives 1.
  const Case cases[] = {{1080, 1920, 0}, {1080, 2400, 0}, {1536, 2048, 1}};
  for (const Case& c : cases) {
    // The size is set before the scene loads, because the value is read from the scaler that the
    // new scene creates.
    engine::Screen::SetSize(c.width, c.height);
    ReloadGameplay();
    ASSERT_TRUE(Scaler());
    EXPECT_EQ(Scaler()->matchWidthOrHeight, c.match) << c.width << " x " << c.height;
    EXPECT_EQ(UIController::CanvasMatchFor(c.width, c.height), c.match);
  }
}

TEST_F(UIControllerTest, TheCanvasHoldsTheControllerPieces) {
  EXPECT_EQ(Scaler()->referenceResolution, engine::Vec2(1080, 1920));
  engine::GameObject* setter = Object("levelSetter");
  ASSERT_TRUE(setter && Part<engine::InputField>("levelSetter/levelInput") && Part<engine::Button>("levelSetter/setLvBtn"));
  EXPECT_FALSE(setter->activeSelf()) << "the developer level setter is hidden on wake";
  ASSERT_TRUE(GoldPrefab() && Object("startIcon"));
  EXPECT_FALSE(GoldPrefab()->activeSelf()) << "the coin is a template kept inactive";
  EXPECT_FALSE(Object("startIcon")->activeSelf()) << "the start icon waits for a level to start";
  EXPECT_TRUE(Panel<HomeScreenPanel>("homeScreenPanel").IsShowing()) << "the interface opens on the home screen";
  ASSERT_TRUE(Ui().normalHiddenObject && Ui().hlwHiddenObject);
  // The cover is chosen by mode, so both references have to exist before this comparison means
  // anything.
  EXPECT_EQ(Ui().hiddenObject(), Ui().normalHiddenObject.Get()) << "the normal cover outside Halloween mode";
}

/// Each controller the interface works with, gone before the gameplay scene loads: the scene
/// builds no interface and says which one is missing, in one line.
TEST_F(UIControllerTest, AMissingControllerStopsTheInterfaceWithOneLineNamingIt) {
  struct Case {
    const char* object;
    // A plain function pointer, so the lambdas below cannot capture anything. The lookup runs
    // inside the loop, after each fresh start, when the object exists.
    engine::GameObject* (*find)();
    const char* line;
  };
  const Case cases[] = {
      {"DataManager", [] { return Owner<DataManager>(); }, "The interface cannot start: no DataManager is running"},
      {"SoundController", [] { return Owner<SoundController>(); },
       "The interface cannot start: no SoundController is running"},
      {"AdsController", [] { return Owner<AdsController>(); },
       "The interface cannot start: no AdsController is running"},
      {"HalloweenController", [] { return Owner<HalloweenController>(); },
       "The interface cannot start: no HalloweenController is running"},
      {"NoInternetCheck", [] { return Owner<NoInternetCheck>(); },
       "The interface cannot start: no NoInternetCheck is running"},
  };
  for (const Case& c : cases) {
    // The row before this one destroyed a controller, so each row starts the whole game again. The
    // test framework runs the first SetUp and the last TearDown, which keeps the pairs balanced.
    TearDown();
    SetUp();
    engine::GameObject* controller = c.find();
    ASSERT_TRUE(controller) << c.object;
    engine::Destroy(controller);
    // A frame passes between the destruction and the reload, so the scene is built with the
    // controller already gone.
    Frames(1);
    // Capturing starts only now, so errors logged while the game started or the controller went
    // away are not counted.
    engine::LogCapture log;
    ReloadGameplay();
    std::vector<std::string> faults;
    for (const engine::LogLine& line : log.Lines())
      if (line.level == engine::LogLevel::Error) faults.push_back(line.text);
    // Comparing the whole list fails on a missing line, on different wording and on a second error
    // alike.
    EXPECT_EQ(faults, std::vector<std::string>{c.line}) << c.object;
    EXPECT_EQ(engine::Engine::Get().FindObjectOfType<UIController>(), nullptr) << c.object;
  }
}

TEST(UIControllerBadge, TheCollectionBadgeIsOnForAnyUnlockedOrClaimedItem) {
  auto Items = [](std::vector<ItemStatus> statuses) {
    std::vector<SaveDataItem> items;
    for (ItemStatus s : statuses) {
      // The reference is used only within this turn of the loop, since the next insertion may move
      // the items. The id is the size after the insertion, so ids run from 1.
      SaveDataItem& item = items.emplace_back();
      item.id = static_cast<int32_t>(items.size());
      item.status = s;
    }
    return items;
  };
  struct Case {
    const char* what;
    std::vector<ItemStatus> statuses;
    bool badge;
  };
  // The deciding item stands last, first and in the middle in turn, so a scan that looks at one
  // end only or stops early fails a row.
  const Case cases[] = {
      {"empty", {}, false},
      {"worn and locked only", {ItemStatus::HasUsed, ItemStatus::Locked, ItemStatus::HasUsed}, false},
      {"unlocked last", {ItemStatus::HasUsed, ItemStatus::Locked, ItemStatus::HasUnlocked}, true},
      {"claimed first", {ItemStatus::HasClaim, ItemStatus::HasUsed}, true},
      {"claimed in the middle", {ItemStatus::Locked, ItemStatus::HasClaim, ItemStatus::HasUsed}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(UIController::CollectionHasNews(Items(c.statuses)), c.badge) << c.what;
}

/// A canvas built in a scene that has no attempt of its own cannot start either, and says so.
TEST_F(UIControllerTest, ACanvasInASceneWithoutTheAttemptBuildsNothingAndSaysSo) {
  // Starts as true, so the false expected below can only come from the scene's builder having run
  // and returned it.
  bool built = true;
  // The builder holds a reference to a local variable, so this scene may be loaded only while the
  // test is running.
  engine::SceneManager::Register("CanvasOnly", [&built] { built = BuildGameplayCanvas(nullptr); });
  engine::LogCapture log;
  engine::SceneManager::LoadScene("CanvasOnly");
  Frames(1);
  EXPECT_FALSE(built);
  std::vector<std::string> faults;
  for (const engine::LogLine& line : log.Lines())
    if (line.level == engine::LogLevel::Error) faults.push_back(line.text);
  EXPECT_EQ(faults, std::vector<std::string>{"The interface cannot start: no GameplayController is running"});
  EXPECT_EQ(engine::Engine::Get().FindObjectOfType<UIController>(), nullptr);
  EXPECT_EQ(engine::Engine::Get().FindObjectOfType<engine::CanvasScaler>(), nullptr) << "no canvas is left behind";
}

/// The developer level setter, typed into and pressed as a developer would.
class LevelSetterTest : public UIControllerTest {
 protected:
  // Differs from the numbers the setter tests type, so an accepted text shows up as a changed
  // level. A lenient parser reading "3x" as 3 or "1.5" as 1 would be caught the same way.
  static constexpr int kStartLevel = 2;

  void SetUp() override {
    // Calls the top bar fixture directly and skips the parent's SetUp, which would first start a
    // game without this level.
    TopbarFixture::SetUp();
    StartGame(kStartLevel);
    Frames(1);
    builds = 0;
    // Subscribed after the first scene is up, so the counter sees only the loads caused by the
    // test. The subscription is kept in a member to last as long as the fixture.
    sceneLoads_ =
        engine::SceneManager::activeSceneChanged().Subscribe([this](const std::string&, const std::string&) { ++builds; });
  }

  /// One-shot button taps played so far.
  static int Taps() {
    int taps = 0;
    for (const engine::AudioEvent& e : engine::AudioSystem::Get().Null()->Events())
      if (e.kind == engine::AudioEventKind::OneShot && e.clip == SoundController::BTN_TAP) ++taps;
    return taps;
  }

  /// Types `text` into the level field and presses the setter's button, inside a frame (as the
  /// player's press is), then lets the frame end.
  void SetLevel(const std::string& text) {
    Part<engine::InputField>("levelSetter/levelInput")->SetText(text);
    // The press is posted and runs later, so the button is held by a reference that can be tested
    // for null at that moment instead of by a raw pointer.
    engine::Ref<engine::Button> btn = Part<engine::Button>("levelSetter/setLvBtn");
    engine_->Post([btn] {
      if (btn) btn->onClick.Invoke();
    });
    Frames(1);
  }

  int builds = 0;
  // Declared after the counter its handler writes to, and therefore destroyed before it.
  engine::Subscription sceneLoads_;
};

TEST_F(LevelSetterTest, TheInterfaceStartUnlocksTheLevelItemsReached) {
  for (const ItemData& item : Data().Content().Items()) {
    // Skips items unlocked in other ways and levels not yet reached. With a start level of 2,
    // items with a count of 0 or 1 are checked and an item with a count of 2 is not.
    if (item.unlocktype != ItemUnlockType::Level || item.count >= kStartLevel) continue;
    const SaveDataItem* record = Data().Record().FindCollectionItem(item.id);
    ASSERT_NE(record, nullptr) << "the item of level " << item.count << " is in the collection";
    // Anything but locked will do, because an item may already have moved on to a later status.
    EXPECT_NE(record->status, ItemStatus::Locked) << item.id;
  }
}

TEST_F(LevelSetterTest, TheInterfaceStartRestartsTheConnectivityCheck) {
  NoInternetCheck* check = NoInternetCheck::Instance();
  ASSERT_TRUE(check);
  // Routine ids tell one run of the check from another: a different id after the reload means a
  // new routine was started.
  const engine::RoutineId first = check->CStartCheckInternet;
  ASSERT_NE(first, 0) << "the checker starts its own check";
  ReloadGameplay();
  EXPECT_NE(check->CStartCheckInternet, first) << "the new interface started a new check";
}

TEST_F(LevelSetterTest, TextThatIsNotAWholeNonNegativeNumberChangesNothingButTheTap) {
  const int tapsBefore = Taps();
  int presses = 0;
  // "3x" and "1.5" begin with a valid number, so they catch a parser that stops at the first bad
  // character. "+-2" catches one that skips a sign before parsing.
  for (const char* text : {"abc", "", "3x", "1.5", "-1", "+-2"}) {
    SetLevel(text);
    ++presses;
    EXPECT_EQ(Data().CurLevel(), kStartLevel) << '"' << text << '"';
    EXPECT_EQ(builds, 0) << '"' << text << '"';
  }
  EXPECT_EQ(Taps() - tapsBefore, presses) << "every press of the button taps";
}

TEST_F(LevelSetterTest, ANumberFromZeroToTheTableSizeSetsTheLevelAndReloadsGameplay) {
  const int levels = static_cast<int>(Data().Content().Levels().size());
  int expectedBuilds = 0;
  // Both ends of the accepted range are typed. The upper one is the table size itself, one past
  // the last index: with 40 levels, 40 is still accepted.
  for (int level : {0, levels}) {
    SetLevel(std::to_string(level));
    EXPECT_EQ(Data().CurLevel(), level);
    // Each accepted number must cause exactly one scene change; a double load would already put
    // the count ahead.
    EXPECT_EQ(builds, ++expectedBuilds);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), DataManager::kGameplayScene);
    // The typed text went with the old scene, so an empty field shows that this one is new.
    EXPECT_TRUE(Part<engine::InputField>("levelSetter/levelInput")->text().empty())
        << "the reloaded scene has its own setter";
  }
  SetLevel(" 3 ");
  EXPECT_EQ(Data().CurLevel(), 3) << "white space around the number is allowed";
}

}  // namespace
}  // namespace game::test
