// The start-up of every run: the long-lived controllers in their order, the ad controller among
// them reaching the ad set-up through the desktop services, and the application's pause and
// resume reaching it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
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

}  // namespace
}  // namespace game::test
