/*
 * Checks the interface controller at three depths: its pure functions, a canvas built in a bare
 * engine, and a small "Gameplay" scene that can be reloaded. The first tests need only the game's
 * content directory and an engine of their own. LevelSetterTest writes its own level table and
 * keeps a data manager and a sound controller alive across loads, then types into the level field
 * and presses the button. Each reload builds a new canvas, so tests look the controller up again
 * after it and count the builds to see whether a reload took place.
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
#include "tests/game/data/DataFixture.h"

namespace game::test {
namespace {

using ItemStatus = SaveDataItem::ItemStatus;

// The environment variable wins; without it the path is relative, so the tests must be run from
// the directory that holds "content".
std::filesystem::path GameContent() {
  const char* dir = std::getenv("TIPTOE_CONTENT");
  return dir ? dir : "content";
}

// Searches the current engine and gives null when there is no controller. A pointer from before a
// scene load must not be kept, because the load replaces the controller.
UIController* LiveController() { return engine::Engine::Get().FindObjectOfType<UIController>(); }

TEST(UIControllerCanvas, TheScalerMatchesTheHeightOnlyOnScreensWiderThanNineBySixteen) {
  struct Case {
    int width, height;
    float match;
  };
  // 1080 by 1920 is exactly 9:16 and still matches the width. 1080 by 2400 is narrower at 0.45,
  // and 1536 by 2048 is wider at 0.75, so only that one matches the height.
  const Case cases[] = {{1080, 1920, 0}, {1080, 2400, 0}, {1536, 2048, 1}};
  ASSERT_TRUE(engine::Resources::SetContentDirectory(GameContent()));
  engine::SpriteRegistry::Clear();
  for (const Case& c : cases) {
    // A new engine for each size, gone at the end of the pass, so the lookup cannot find the
    // controller of the size before.
    engine::Engine engine;
    // Set before the canvas is built, so the controller sees this size when it wakes.
    engine::Screen::SetSize(c.width, c.height);
    BuildGameplayCanvas(engine::GameObject::Create("Canvas"));
    UIController* ui = LiveController();
    ASSERT_TRUE(ui && ui->canvasScaler);
    EXPECT_EQ(ui->canvasScaler->matchWidthOrHeight, c.match) << c.width << " x " << c.height;
    EXPECT_EQ(UIController::CanvasMatchFor(c.width, c.height), c.match);
  }
  // The screen size is static and would otherwise carry over into later tests.
  engine::Screen::Reset();
}

TEST(UIControllerCanvas, TheCanvasHoldsTheControllerFieldsThatExistSoFar) {
  ASSERT_TRUE(engine::Resources::SetContentDirectory(GameContent()));
  engine::SpriteRegistry::Clear();
  engine::Engine engine;
  // Builds without a parent object, and the controller must still be there.
  BuildGameplayCanvas(nullptr);
  UIController* ui = LiveController();
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->canvasScaler->referenceResolution, engine::Vec2(1080, 1920));
  // Stops the test here if a field is empty, since the lines below follow these references.
  ASSERT_TRUE(ui->levelInput && ui->setLvBtn && ui->goldPrefab && ui->startIcon);
  engine::GameObject* setter = ui->levelInput->transform()->parent()->gameObject();
  EXPECT_FALSE(setter->activeSelf()) << "the developer level setter is hidden on wake";
  EXPECT_TRUE(ui->setLvBtn->transform()->IsChildOf(setter->transform()));
  EXPECT_FALSE(ui->goldPrefab->activeSelf()) << "the coin is a template kept inactive";
  EXPECT_FALSE(ui->startIcon->activeSelf()) << "the start icon waits for a level to start";
  EXPECT_TRUE(ui->homeScreenPanel) << "the home screen is built with the canvas";
  ASSERT_TRUE(ui->normalHiddenObject && ui->hlwHiddenObject);
  EXPECT_EQ(ui->hiddenObject(), ui->normalHiddenObject.Get()) << "the normal cover outside Halloween mode";
  EXPECT_EQ(UIController::Instance(), ui);
}

TEST(UIControllerBadge, TheCollectionBadgeIsOnForAnyUnlockedOrClaimedItem) {
  auto Items = [](std::vector<ItemStatus> statuses) {
    std::vector<SaveDataItem> items;
    for (ItemStatus s : statuses) {
      SaveDataItem& item = items.emplace_back();
      // The size is read after the item is added, so ids run 1, 2, 3 and no two items share one.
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
  // The items that count stand first, in the middle and last, so a check of one end of the list
  // would fail a case.
  const Case cases[] = {
      {"empty", {}, false},
      {"worn and locked only", {ItemStatus::HasUsed, ItemStatus::Locked, ItemStatus::HasUsed}, false},
      {"unlocked last", {ItemStatus::HasUsed, ItemStatus::Locked, ItemStatus::HasUnlocked}, true},
      {"claimed first", {ItemStatus::HasClaim, ItemStatus::HasUsed}, true},
      {"claimed in the middle", {ItemStatus::Locked, ItemStatus::HasClaim, ItemStatus::HasUsed}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(UIController::CollectionHasNews(Items(c.statuses)), c.badge) << c.what;
}

/// The long-lived data manager and sound controller, and a "Gameplay" scene that is just the
/// interface canvas.
class LevelSetterTest : public DataFixture {
 protected:
  static constexpr int kLevels = 5;
  static constexpr int kClipRate = 8000;

  void SetUp() override {
    DataFixture::SetUp();
    // One silent clip replaces the real sounds. As many samples as the rate make it one second
    // long, and the tap is the sound these tests count.
    DataManager::loaders.clips = [](std::string_view) {
      return std::vector<NamedClip>{
          {SoundController::BTN_TAP,
           std::make_shared<engine::AudioClip>(SoundController::BTN_TAP, kClipRate, std::vector<int16_t>(kClipRate))}};
    };
    // The canvas is built from the test's own content directory here, so the two sprite
    // descriptions are copied there from the game's content.
    for (const char* sprite : {"Gameplay/startIcon", "Gameplay/coin"}) {
      std::ifstream in(GameContent() / "sprites" / (std::string(sprite) + ".json"));
      std::stringstream text;
      text << in.rdbuf();
      WriteFile(std::filesystem::path("sprites") / (std::string(sprite) + ".json"), text.str());
    }
    engine::SpriteRegistry::Clear();
    std::string levels = "[";
    // Gives entries such as {"level": 1, "end": 30}, with a comma before all but the first. The
    // doubled braces are how the format string writes a single one.
    for (int i = 0; i < kLevels; ++i) levels += fmt::format(R"({}{{"level": {}, "end": 30}})", i ? "," : "", i + 1);
    WriteTable("LevelData", levels + "]");
    // The manager has to survive scene loads, as the tests keep this pointer through every reload.
    manager = MakeManager(/*surviveLoads=*/true);
    // A level that differs from the values the tests type, so an unwanted change would show.
    manager->SetCurLevel(2);
    MakeSoundController();
    engine::SceneManager::Register(DataManager::kGameplayScene, [this] {
      ++builds;
      BuildGameplayCanvas(engine::GameObject::Create("Canvas"));
    });
    engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    // Lets the loaded scene wake and start before the test body looks at it.
    engine_->Frame(kDt);
  }

  void TearDown() override {
    engine::SpriteRegistry::Clear();
    DataFixture::TearDown();
  }

  void MakeSoundController() {
    engine::GameObject* go = engine::GameObject::Create("SoundController");
    // Inactive while its fields are filled in, so that it wakes with the sound source and the flag
    // already set.
    go->SetActive(false);
    auto* sound = go->AddComponent<SoundController>();
    sound->dontDestroyOnLoad = true;
    sound->sourceSFX = engine::GameObject::Create("SFX", go->transform())->AddComponent<engine::AudioSource>();
    go->SetActive(true);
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
    UIController* ui = LiveController();
    ASSERT_TRUE(ui);
    ui->levelInput->SetText(text);
    // The press may reload the scene and destroy the button, so the posted call holds a reference
    // it can test and not a bare pointer.
    engine::Ref<engine::Button> btn = ui->setLvBtn;
    engine_->Post([btn] {
      if (btn) btn->onClick.Invoke();
    });
    engine_->Frame(kDt);
  }

  static constexpr float kDt = 1.0f / 60.0f;
  DataManager* manager = nullptr;
  int builds = 0;
};

TEST_F(LevelSetterTest, TheInterfaceStartUnlocksTheLevelItemsReached) {
  ASSERT_EQ(builds, 1);
  const SaveDataItem* item = manager->FindCollectionItem(101);
  ASSERT_NE(item, nullptr) << "the level-0 item of the table is unlocked when the interface starts";
  EXPECT_EQ(item->status, ItemStatus::HasUnlocked);
}

TEST_F(LevelSetterTest, TheInterfaceStartRestartsTheConnectivityCheck) {
  WriteFile("probe.html", "<html>up</html>");
  engine::GameObject* go = engine::GameObject::Create("NoInternetCheck");
  go->SetActive(false);
  auto* check = go->AddComponent<NoInternetCheck>();
  check->dontDestroyOnLoad = true;
  // The probe is a local file, so the check runs without a network.
  check->probeUrl = "file://" + (ContentDir() / "probe.html").string();
  go->SetActive(true);
  engine_->Frame(kDt);
  // The id of the routine the checker started by itself. A different id after the reload means
  // that a new routine took its place.
  const engine::RoutineId first = check->CStartCheckInternet;
  ASSERT_NE(first, 0) << "the checker starts its own check";

  engine::SceneManager::LoadScene(DataManager::kGameplayScene);
  engine_->Frame(kDt);
  EXPECT_NE(check->CStartCheckInternet, first) << "the new interface started a new check";
}

TEST_F(LevelSetterTest, TextThatIsNotAWholeNonNegativeNumberChangesNothingButTheTap) {
  int presses = 0;
  // The whole text must be a number: "3x" starts with one, "1.5" has a fraction and "+-2" has two
  // signs. An empty field is refused as well.
  for (const char* text : {"abc", "", "3x", "1.5", "-1", "+-2"}) {
    SetLevel(text);
    ++presses;
    EXPECT_EQ(manager->CurLevel(), 2) << '"' << text << '"';
    // Still the one build from SetUp, so a refused text does not even reload the same level.
    EXPECT_EQ(builds, 1) << '"' << text << '"';
  }
  EXPECT_EQ(Taps(), presses) << "every press of the button taps";
}

TEST_F(LevelSetterTest, ANumberFromZeroToTheTableSizeSetsTheLevelAndReloadsGameplay) {
  int expectedBuilds = 1;
  // Both ends of the range are accepted. With five levels the indices end at 4, so 5 is the first
  // level past the table.
  for (int level : {0, kLevels}) {
    SetLevel(std::to_string(level));
    EXPECT_EQ(manager->CurLevel(), level);
    // One build for each accepted number: the second for 0 and the third for 5.
    EXPECT_EQ(builds, ++expectedBuilds);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), DataManager::kGameplayScene);
    UIController* ui = LiveController();
    ASSERT_TRUE(ui) << "the reloaded scene has its own controller";
    // The field belongs to the new canvas, so the typed number is gone.
    EXPECT_TRUE(ui->levelInput->text().empty());
  }
  SetLevel(" 3 ");
  EXPECT_EQ(manager->CurLevel(), 3) << "white space around the number is allowed";
}

}  // namespace
}  // namespace game::test
