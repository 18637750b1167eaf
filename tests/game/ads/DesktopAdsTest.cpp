// The ad controller with the desktop services: the local ad network, native-ad plugin and
// attribution serving a small house-ad inventory.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/NativeAdItem.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/attribution/LocalAttribution.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::test {
namespace {

// Timing is scaled to the tests: 0.2 seconds to start plus 0.5 to load is 0.7, well inside their
// first wait of two or three seconds. The two countdowns differ, 2 seconds against 6 for a
// rewarded ad, and the tests below close ads on both sides of the longer one.
constexpr const char* kInventory = R"({"startSeconds": 0.2, "latencySeconds": 0.5, "fillRate": 1,
  "countdownSeconds": 2, "rewardedCountdownSeconds": 6, "bannerRefreshSeconds": 30,
  "ads": [{"sprite": "Ads/none", "headline": "Play tiptoe", "network": "TiptoeHouse", "revenue": 0.01,
           "advertiser": "Tiptoe", "body": "Sneak", "cta": "Play", "rating": 4.5, "icon": "Ads/none",
           "link": "https://example.com/"}]})";

class DesktopAdsTest : public AdsFixture {
 protected:
  // The base class installs the fakes first and InstallDesktopServices then puts the local
  // services in their place; analytics stays the fake, so its counts can still be read. The
  // inventory and the data path are set before the install.
  void SetUp() override {
    AdsFixture::SetUp();
    WriteFile("ads/inventory.json", kInventory);
    engine::Application::SetPersistentDataPath(DataDir());
    AdSettings settings;
    AdsSetup::InstallDesktopServices(settings);
  }
  // The cast is unchecked and holds only once SetUp has installed the local network. The inherited
  // `ads` still points to the replaced fake and says nothing about what is on screen here.
  sdk::LocalAdMediation* network() { return static_cast<sdk::LocalAdMediation*>(sdk::Services::ads()); }
  // One entry per line of the attribution file, in the order written. A file that does not exist
  // gives an empty list, because the first getline fails.
  std::vector<std::string> AttributionLines() {
    std::ifstream in(DataDir() / sdk::LocalAttribution::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(DesktopAdsTest, StartsOnTheDesktopShowsTheBannerAndReportsItsRevenue) {
  engine::LogCapture log;
  Make();
  Seconds(2);
  EXPECT_TRUE(log.Contains("[MAX AdsController] Initializing Ads"));
  ASSERT_TRUE(controller->IsInitialized());
  EXPECT_FALSE(controller->GAID().empty()) << "the plugin answered with the kept advertising id";
  EXPECT_TRUE(controller->IsBannerShown());
  EXPECT_NE(network()->bannerOnScreen(), nullptr);
  EXPECT_GE(analytics->Count("ad_impression"), 1);
  std::vector<std::string> lines = AttributionLines();
  // Stops the test here if the lines are too few, since the next two checks index them directly.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find(R"("event":"start")"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("source":"applovin_max_sdk")"), std::string::npos);
}

TEST_F(DesktopAdsTest, ARewardedAdPaysOnlyWhenItsCountdownEnds) {
  Make();
  Seconds(2);
  ASSERT_TRUE(controller->IsRewardedReady());
  // Empty until the callback runs, so a callback that never came fails the comparison with false
  // instead of passing as a refusal.
  std::optional<bool> early;
  controller->ShowRewarded([&](bool shown) { early = shown; });
  Seconds(3);
  network()->Close();
  Seconds(0.1f);
  EXPECT_EQ(early, false) << "closed after 3 of 6 seconds";

  // Gives the next rewarded ad time to load; the latency is 0.5 seconds.
  Seconds(1);
  ASSERT_TRUE(controller->IsRewardedReady());
  std::optional<bool> watched;
  controller->ShowRewarded([&](bool shown) { watched = shown; });
  // The two waits bracket the 6 second countdown: at about 5.8 seconds the ad cannot be closed
  // yet, at about 6.2 it can.
  Seconds(5.8f);
  EXPECT_FALSE(network()->CanClose());
  Seconds(0.4f);
  EXPECT_TRUE(network()->CanClose());
  network()->Close();
  Seconds(0.1f);
  EXPECT_EQ(watched, true);
}

TEST_F(DesktopAdsTest, ANativeSlotGetsACardFromThePlugin) {
  engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("slot", canvas->transform());
  // The slot exists before the controller does, so it has to wait for the controller and then for
  // a first card. The title it ends up with is the inventory's headline.
  auto* slot = go->AddComponent<NativeAdItem>();
  Make();
  Seconds(3);
  EXPECT_TRUE(slot->adLoaded);
  EXPECT_EQ(slot->data->title, "Play tiptoe");
}

// Headless, nobody watches: a shown ad closes itself when its countdown ends, unless the input
// script clicks its close button ("ad/close") first, which grants a rewarded ad nothing.
TEST_F(DesktopAdsTest, AHeadlessAdClosesItselfUnlessTheScriptClosesItFirst) {
  struct Case {
    const char* name;
    bool rewarded;
    float clickAfter;  ///< seconds after the show; < 0: never
    bool expected;
  };
  const Case cases[] = {
      {"interstitial left alone", false, -1, true},
      {"interstitial closed by the script", false, 1, true},
      {"rewarded left alone", true, -1, true},
      {"rewarded closed by the script", true, 2, false},
  };
  network()->autoClose = true;
  Make();
  Seconds(2);
  for (const Case& c : cases) {
    ASSERT_TRUE(c.rewarded ? controller->IsRewardedReady() : controller->IsInterstitialReady()) << c.name;
    std::optional<bool> answer;
    auto callback = [&](bool shown) { answer = shown; };
    if (c.rewarded) {
      controller->ShowRewarded(callback);
    } else {
      // The two interstitial rows run within about ten seconds of each other, so the ad time is
      // cleared before the show.
      controller->ClearAdsTime();
      controller->ShowInterstitial(callback);
    }
    Seconds(0.1f);
    ASSERT_NE(network()->showing(), nullptr) << c.name;
    if (c.clickAfter >= 0) {
      Seconds(c.clickAfter);
      EXPECT_TRUE(engine::UiSystem::Get().Click("ad/close")) << c.name;
      Seconds(0.1f);
      EXPECT_EQ(network()->showing(), nullptr) << c.name << ": closed at the click";
    }
    // Longer than both countdowns, 2 and 6 seconds, so an ad nobody clicked has closed by itself
    // by now. For the clicked rows it shows that the answer stays as it was.
    Seconds(7);
    EXPECT_EQ(network()->showing(), nullptr) << c.name;
    EXPECT_EQ(answer, c.expected) << c.name;
    Seconds(1);  // the next ad loads
  }
}

}  // namespace
}  // namespace game::test
