#pragma once
// The ad controller on a fresh engine with scriptable services: a fake ad network, attribution,
// native-ad plugin and analytics, remote values from a map, a data manager for the no-ads flag,
// and remote configuration already reported ready.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/AdsController.h"
#include "game/ads/AdsSetup.h"
#include "game/platform/FirebaseController.h"
#include "sdk/Services.h"
#include "sdk/ads/FakeAdMediation.h"
#include "sdk/analytics/FakeAnalytics.h"
#include "sdk/attribution/FakeAttribution.h"
#include "sdk/nativead/FakeNativeAdPlugin.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/game/data/DataFixture.h"

namespace game::test {

/// Remote values the test sets; nothing is fetched.
class MapRemoteConfig : public sdk::RemoteConfig {
 public:
  void SetDefaultsAsync(std::map<std::string, std::string>, std::function<void(bool)> done) override { done(true); }
  void FetchAsync(double, std::function<void()> done) override { done(); }
  sdk::FetchStatus LastFetchStatus() const override { return sdk::FetchStatus::Failure; }
  void ActivateAsync(std::function<void(bool)> done) override { done(true); }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [k, v] : values) keys.push_back(k);
    return keys;
  }
  std::string GetString(const std::string& key) const override {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  }
  std::map<std::string, std::string> values;
};

class AdsFixture : public DataFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr const char* kGaid = "device-gaid-1";

  void SetUp() override {
    DataFixture::SetUp();
    engine::Time::Reset();
    ads = std::make_shared<sdk::FakeAdMediation>();
    attribution = std::make_shared<sdk::FakeAttribution>();
    analytics = std::make_shared<sdk::FakeAnalytics>();
    remote = std::make_shared<MapRemoteConfig>();
    sdk::Services::SetAds(ads);
    sdk::Services::SetAttribution(attribution);
    sdk::Services::SetAnalytics(analytics);
    sdk::Services::SetRemoteConfig(remote);
    data = MakeManager(true);
    engine::GameObject* fb = engine::GameObject::Create("FirebaseController");
    firebase = fb->AddComponent<FirebaseController>();
    firebase->keysGenerated = true;
  }
  void TearDown() override {
    sdk::Services::Reset();
    DataFixture::TearDown();
  }

  void WithPlugin() {
    plugin = std::make_shared<sdk::FakeNativeAdPlugin>();
    sdk::Services::SetNativeAdPlugin(plugin);
  }

  /// The controller as the start-up creates it; it starts on the next frame.
  AdsController* Make() {
    AdSettings settings;
    settings.appOpenId = "unit-app-open";
    settings.bannerId = "unit-banner";
    settings.interstitialId = "unit-inter";
    settings.rewardedId = "unit-rewarded";
    settings.nativeId = "unit-native";
    settings.attributionAppToken = "secret-token-abcd";
    controller = AdsSetup::CreateController(settings);
    return controller;
  }
  /// A controller whose SDK has started and set the formats up.
  AdsController* MakeInitialized() {
    Make();
    Frames(1);
    controller->OnGetGAID(kGaid);
    Frames(1);
    EXPECT_TRUE(ads->started());
    ads->Start();
    EXPECT_TRUE(controller->IsInitialized());
    return controller;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  std::shared_ptr<sdk::FakeAdMediation> ads;
  std::shared_ptr<sdk::FakeAttribution> attribution;
  std::shared_ptr<sdk::FakeAnalytics> analytics;
  std::shared_ptr<MapRemoteConfig> remote;
  std::shared_ptr<sdk::FakeNativeAdPlugin> plugin;
  DataManager* data = nullptr;
  FirebaseController* firebase = nullptr;
  AdsController* controller = nullptr;
};

}  // namespace game::test
