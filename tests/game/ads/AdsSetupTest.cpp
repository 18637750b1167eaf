/*
 * Checks how AdsSetup turns ad settings into a controller: parsed JSON reaches the matching
 * fields, and unknown names fall back to defaults with a log line. The controller is examined as
 * created, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ads/AdsFixture.h"

namespace game::test {
namespace {

using AdsSetupTest = AdsFixture;

// Gives each setting its own value, so two swapped fields would be noticed.
TEST_F(AdsSetupTest, TheAdSettingsReachTheController) {
  std::optional<Settings> settings = Settings::Parse(R"({"ads": {
      "appOpenId": "a", "bannerId": "b", "interstitialId": "i", "rewardedId": "r", "nativeId": "n",
      "attributionAppToken": "token-1234", "attributionEnvironment": "production",
      "attributionLogLevel": "verbose", "isTestAds": true, "inventory": "ads/other"},
      "remoteConfig": {"defaults": {"AdConfigParam": {}, "TestDevices": []}}})");
  // Stops the test here if parsing failed, since the lines below dereference the optional.
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->ads.inventory, "ads/other");
  AdsController* c = AdsSetup::CreateController(settings->ads);
  EXPECT_EQ(c->appOpenIdAndroid, "a");
  EXPECT_EQ(c->bannerIdAndroid, "b");
  EXPECT_EQ(c->interstitialIdAndroid, "i");
  EXPECT_EQ(c->rewardedIdAndroid, "r");
  EXPECT_EQ(c->nativeIdAndroid, "n");
  EXPECT_EQ(c->adjustAppTokenAndroid, "token-1234");
  EXPECT_EQ(c->adjustEnvironment, sdk::AttributionEnvironment::Production);
  EXPECT_EQ(c->adjustLogLevel, sdk::AttributionLogLevel::Verbose);
  EXPECT_TRUE(c->isTestAds);
  EXPECT_TRUE(c->dontDestroyOnLoad);
  // Engine messages are addressed by object name, and the native-ad messages are posted to this
  // one.
  EXPECT_EQ(c->gameObject()->name, "AdsController");
}

// A misspelt name must not stop start-up: the controller is still created, with Sandbox and Info,
// and each bad name is logged.
TEST_F(AdsSetupTest, UnknownAttributionNamesAreLoggedAndKeepTheDefaults) {
  engine::LogCapture log;
  AdSettings settings;
  settings.attributionEnvironment = "staging";
  settings.attributionLogLevel = "loud";
  AdsController* c = AdsSetup::CreateController(settings);
  EXPECT_EQ(c->adjustEnvironment, sdk::AttributionEnvironment::Sandbox);
  EXPECT_EQ(c->adjustLogLevel, sdk::AttributionLogLevel::Info);
  EXPECT_TRUE(log.Contains("unknown attribution environment staging"));
  EXPECT_TRUE(log.Contains("unknown attribution log level loud"));
}

}  // namespace
}  // namespace game::test
