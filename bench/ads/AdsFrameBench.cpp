// The ads' share of a gameplay frame: the whole gameplay scene during a look (the cat, the
// watcher with both cones out, 40 road objects, the interface) drawn through the null renderer,
// without ads and with the ad controller initialised on the desktop services, the banner on
// screen and two native slots waiting for an ad. Both run in one binary, side by side; the
// difference of their times is what the ads add to a frame (budget: 5 us and no allocation).

#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchGame.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsController.h"
#include "game/ads/NativeAdItem.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/NPC.h"
#include "game/objects/SmartPool.h"
#include "game/scenes/AttemptFlow.h"
#include "game/data/Settings.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/attribution/LocalAttribution.h"
#include "sdk/nativead/LocalNativeAdPlugin.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRoadObjects = 40;
constexpr int kPlainObstacleId = 11;
constexpr int kNativeSlots = 2;
constexpr int kMaxStartFrames = 600;
/// Longer than any run: the banner keeps its creative and native loads stay outstanding, so the
/// frames measured are steady ones.
constexpr float kNever = 1e9f;

/// The ad services of the desktop, with nothing due while the frames are measured.
void InstallSteadyAdServices() {
  sdk::AdInventory inventory = sdk::AdInventory::Load(game::Settings::Current().ads.inventory);
  inventory.fillRate = 1;
  inventory.bannerRefreshSeconds = kNever;
  sdk::Services::SetAds(std::make_shared<sdk::LocalAdMediation>(inventory));
  sdk::Services::SetAttribution(std::make_shared<sdk::LocalAttribution>(engine::Application::persistentDataPath() /
                                                                        sdk::LocalAttribution::kFileName));
  sdk::AdInventory native = inventory;
  native.latencySeconds = kNever;
  sdk::Services::SetNativeAdPlugin(std::make_shared<sdk::LocalNativeAdPlugin>(
      native, engine::Application::persistentDataPath() / sdk::LocalNativeAdPlugin::kIdFileName));
}

void BM_GameplayFrame(benchmark::State& state) {
  const bool withAds = state.range(0) != 0;
  bench::Game session(std::make_unique<engine::NullRenderer>());
  if (!session.ok) {
    state.SkipWithError(session.why.c_str());
    return;
  }
  engine::Engine& engine = session.engine;
  // Every run starts the ad controller; it has not woken to its first frame yet. Without ads it
  // has no ad services and waits for ever, as on a device without them (the interface needs the
  // controller itself); with them it starts on services that keep the frame steady.
  game::AdsController* ads = game::AdsController::Instance();
  if (!ads) {
    state.SkipWithError("the game made no ad controller");
    return;
  }
  if (!withAds) {
    sdk::Services::SetAds(nullptr);
    sdk::Services::SetNativeAdPlugin(nullptr);
  } else {
    InstallSteadyAdServices();
    for (int i = 0; i < kMaxStartFrames && !bench::AdsSettled(/*nativeStocked=*/false); ++i) engine.Frame(kDt);
    if (!bench::AdsSettled(/*nativeStocked=*/false)) {
      state.SkipWithError("the ads did not start");
      return;
    }
  }
  game::DataManager* dm = game::DataManager::Instance();
  bench::MakeLevelOneALongLook(*dm);
  game::AttemptFlow::LoadScene(game::AttemptMode::Level);
  game::GameplayController* gc = game::GameplayController::Instance();
  game::AttemptFlow::Start(game::AttemptMode::Level);
  gc->Player()->SetActiveCollider(false);
  const engine::GameObject* crate = nullptr;
  for (const auto& t : dm->Content().ObjectTemplates())
    if (t && t->GetComponent<game::NPC>()->id == kPlainObstacleId) crate = t.Get();
  for (int i = 0; i < kRoadObjects; ++i) {
    engine::GameObject* go = game::SmartPool::Instance()->Spawn(crate, gc->Road().Container());
    go->GetComponent<game::NPC>()->InitData(2.0f + 0.4f * static_cast<float>(i));
  }
  if (withAds)
    for (int i = 0; i < kNativeSlots; ++i)
      engine::GameObject::CreateWith<engine::RectTransform>("nativeSlot")->AddComponent<game::NativeAdItem>();
  for (int i = 0; i < 240 && !gc->CheckEnermyScan(); ++i) engine.Frame(kDt);
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  if (!gc->CheckEnermyScan()) {
    state.SkipWithError("the look did not start");
    return;
  }
  gc->HoldPlay(true);  // the road stays where it is: a moving road recycles objects
  engine.Frame(kDt);
  long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    engine.Frame(kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
  state.counters["ads"] = withAds ? 1 : 0;
  state.counters["banner"] = ads && ads->IsBannerShown() ? 1 : 0;
  state.counters["native_waiting"] = ads && !ads->IsNativeReady() && ads->isLoadingNative ? kNativeSlots : 0;
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(1)->ArgName("ads")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
