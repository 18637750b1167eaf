// The start-up of every run: the long-lived controllers in their order, the ad controller among
// them reaching the ad set-up through the desktop services, and the application's pause and
// resume reaching it; the loading scene they outlive.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/NoInternetCheck.h"
#include "game/platform/SoundController.h"
#include "game/scenes/AttemptFlow.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LoadingScene.h"
#include "game/ui/UIController.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/support/GameFixture.h"

namespace game::test {
namespace {

class StartUpTest : public GameFixture {};

TEST_F(StartUpTest, TheAdControllerStartsBetweenRemoteConfigurationAndTheConnectivityCheck) {
  engine::LogCapture log;
  StartGame();
  std::vector<std::string> names;
  for (engine::GameObject* go : engine_->AllObjects())
    if (!go->transform()->parent()) names.push_back(go->name);
  const std::vector<std::string> order = {"DataManager", "SoundController", "FirebaseController", "AdsController",
                                          "NoInternetCheck"};
  auto at = names.begin();
  for (const std::string& name : order) {
    at = std::find(at, names.end(), name);
    ASSERT_NE(at, names.end()) << name << " is missing or out of order";
  }
  ASSERT_TRUE(FramesUntil([] { return AdsController::Instance() && AdsController::Instance()->IsInitialized(); }, 300));
  EXPECT_TRUE(log.Contains("[MAX AdsController] Initializing Ads"));
  EXPECT_TRUE(FramesUntil([] { return AdsController::Instance()->IsBannerShown(); }, 300));
  bool revenue = false;
  for (const auto& ad : Events("ad")) revenue = revenue || (ad["op"] == "revenue" && ad["format"] == "BANNER");
  EXPECT_TRUE(revenue) << "the banner's impression is reported";
}

TEST_F(StartUpTest, ComingBackFromTheBackgroundShowsAnAppOpenAd) {
  StartGame();
  AdsController* ads = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&] {
        ads = AdsController::Instance();
        return ads && ads->IsInitialized() && ads->IsAppOpenReady();
      },
      600));
  engine::Application::Pause(true);
  Frames(1);
  engine::Application::Pause(false);
  Frames(2);
  bool shown = false;
  for (const auto& ad : Events("ad")) shown = shown || (ad["op"] == "show" && ad["format"] == "APP_OPEN");
  EXPECT_TRUE(shown);
}


// The game as it opens: the loading scene runs while the long-lived controllers start, lets the
// gameplay scene in after its bar and its ad, and every reload of that scene keeps one of each.
TEST_F(StartUpTest, TheLongLivedControllersOutliveTheLoadingSceneAndEveryReloadOneEach) {
  AttemptFlow::CreateGame();
  engine::SceneManager::LoadScene(LoadingScene::kName);
  auto onGameplay = [] { return engine::SceneManager::GetActiveSceneName() == GameplayScene::kName; };
  // The ad that ends the loading waits for its close button, as a player's does.
  ASSERT_TRUE(engine::test::PumpUntil(*engine_, [&] {
    if (!onGameplay()) engine::UiSystem::Get().Click("ad/close");
    return onGameplay();
  }));
  auto expectOneEach = [this](const char* when) {
    EXPECT_EQ(engine_->FindObjectsOfType<DataManager>().size(), 1u) << when;
    EXPECT_EQ(engine_->FindObjectsOfType<SoundController>().size(), 1u) << when;
    EXPECT_EQ(engine_->FindObjectsOfType<AdsController>().size(), 1u) << when;
    EXPECT_EQ(engine_->FindObjectsOfType<FirebaseController>().size(), 1u) << when;
    EXPECT_EQ(engine_->FindObjectsOfType<NoInternetCheck>().size(), 1u) << when;
    EXPECT_EQ(engine_->FindObjectsOfType<UIController>().size(), 1u) << when;
  };
  expectOneEach("after the loading scene");
  DataManager* data = DataManager::Instance();
  for (int reload = 0; reload < 3; ++reload) {
    engine::SceneManager::LoadScene(GameplayScene::kName);
    Frames(2);
  }
  expectOneEach("after three reloads");
  EXPECT_EQ(DataManager::Instance(), data) << "the same record lives on";
}

// The desktop program names its way to start without a network; the popup carries it in a line
// of its own under the message, and a game given none shows the message alone.
TEST_F(StartUpTest, TheNoConnectionPopupCarriesTheOfflineHintItWasGiven) {
  const std::string hint = "To play without a network: ./run play";
  NoInternetCheck::SetOfflineHint(hint);
  StartGame();
  NoInternetCheck::SetOfflineHint("");
  engine::GameObject* popup = NoInternetCheck::Instance()->noInternetPopup.Get();
  ASSERT_NE(popup, nullptr);
  std::vector<std::string> texts;
  for (engine::Text* t : popup->GetComponentsInChildren<engine::Text>(true)) texts.push_back(t->text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("No internet connection."), std::string::npos);
  EXPECT_EQ(texts[1], hint);
}

}  // namespace
}  // namespace game::test
