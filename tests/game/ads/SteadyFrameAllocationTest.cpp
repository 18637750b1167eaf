// A steady stretch of look frames allocates nothing while the ads run: the banner refreshing and
// paying for each impression (an attribution record and an "ad_impression" event written to
// their files), and the native-ad plugin's paid impressions arriving as engine messages. This
// binary counts its own operator new, over frames that depend only on what came before them, so
// the count is the same on every run.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchGame.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/render/NullRenderer.h"
#include "game/ads/AdsController.h"
#include "game/data/Settings.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/AttemptFlow.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/attribution/LocalAttribution.h"

namespace game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kBannerRefreshSeconds = 1;
constexpr int kMaxStartFrames = 1200;
/// Past the start's last events and a refresh of the banner.
constexpr int kWarmFrames = 120;
constexpr int kSteadyFrames = 600;
/// A paid native impression as the plugin sends it, every second of the stretch.
constexpr int kNativeRevenueEvery = 60;
constexpr const char* kNativeRevenue =
    R"({"adUnitId":"tiptoe-native","adFormat":"NATIVE","networkName":"TiptoeHouse","networkPlacement":)"
    R"("Ads/houseRunner","placement":"","creativeId":"Ads/houseRunner","revenue":0.009,"revenuePrecision":"exact",)"
    R"("dspName":"","latencyMillis":1000,"waterfallInfo":{}})";

int Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(SteadyLookFrames, AllocateNothingWhileTheAdsReportTheirImpressions) {
  bench::Game session(std::make_unique<engine::NullRenderer>());
  ASSERT_TRUE(session.ok) << session.why;
  sdk::AdInventory inventory = sdk::AdInventory::Load(Settings::Current().ads.inventory);
  inventory.fillRate = 1;
  inventory.bannerRefreshSeconds = kBannerRefreshSeconds;
  sdk::Services::SetAds(std::make_shared<sdk::LocalAdMediation>(inventory));

  for (int i = 0; i < kMaxStartFrames && !bench::AdsSettled(); ++i) session.engine.Frame(kDt);
  ASSERT_TRUE(bench::AdsSettled()) << "the ads started and stocked their native ads";

  bench::MakeLevelOneALongLook(*DataManager::Instance());
  AttemptFlow::LoadScene(AttemptMode::Level);
  AttemptFlow::Start(AttemptMode::Level);
  GameplayController* gc = GameplayController::Instance();
  gc->Player()->SetActiveCollider(false);  // the cones see through the cat: the look goes on
  for (int i = 0; i < kMaxStartFrames && !(gc->CheckEnermyScan() && bench::AdsSettled()); ++i)
    session.engine.Frame(kDt);
  ASSERT_TRUE(gc->CheckEnermyScan()) << "the look started";
  ASSERT_TRUE(bench::AdsSettled()) << "the ads loaded again for the new scene";
  gc->HoldPlay(true);  // the road stays where it is: a moving road recycles objects
  // A web answer still on its way (the connectivity probe's, read by the web worker) would land
  // among the counted frames, on a loaded machine later than on a quiet one: it comes first.
  const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (engine::WebRequestSystem::Get().Pending() > 0 && std::chrono::steady_clock::now() < waitUntil)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(engine::WebRequestSystem::Get().Pending(), 0) << "the web requests of the start were answered";
  // Steady means every kind of event has come once and its storage has grown to its size.
  const std::string receiver = AdsController::Instance()->gameObject()->name;
  engine::PostMessage(receiver, sdk::NativeAdPlugin::kOnNativeAdRevenue, kNativeRevenue);
  for (int i = 0; i < kWarmFrames; ++i) session.engine.Frame(kDt);

  const std::filesystem::path data = engine::Application::persistentDataPath();
  const int attributionBefore = Lines(data / sdk::LocalAttribution::kFileName);
  const int analyticsBefore = Lines(data / sdk::LocalAnalytics::kFileName);
  const long long before = bench::Allocations();
  for (int i = 1; i <= kSteadyFrames; ++i) {
    if (i % kNativeRevenueEvery == 0)
      engine::PostMessage(receiver, sdk::NativeAdPlugin::kOnNativeAdRevenue, kNativeRevenue);
    session.engine.Frame(kDt);
  }
  const long long allocations = bench::Allocations() - before;

  EXPECT_TRUE(gc->CheckEnermyScan()) << "the frames were look frames";
  const int reported = Lines(data / sdk::LocalAttribution::kFileName) - attributionBefore;
  const int banners = static_cast<int>(kSteadyFrames * kDt / kBannerRefreshSeconds);
  const int natives = kSteadyFrames / kNativeRevenueEvery;
  EXPECT_GE(reported, banners - 1 + natives) << "every banner refresh and native impression was reported";
  EXPECT_EQ(Lines(data / sdk::LocalAnalytics::kFileName) - analyticsBefore, reported);
  EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace game::test
