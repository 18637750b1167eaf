// One frame of the whole gameplay scene during a look — the cat, the watcher with both cones out,
// 40 road objects, the interface — drawn through the null renderer. Reports the time per frame
// and the heap allocations per steady frame.

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/objects/NPC.h"
#include "game/objects/SmartPool.h"
#include "game/scenes/AttemptFlow.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRoadObjects = 40;
constexpr int kPlainObstacleId = 11;

void BM_GameplayFrameDuringALook(benchmark::State& state) {
  app::ScratchDataDir scratch;
  engine::Engine engine;
  app::ServicesGuard services;
  app::SessionOptions options;
  options.dataDir = scratch.path().string();
  options.probeUrl = app::LocalProbeUrl(options);
  std::string why;
  if (!app::OpenGameFiles(options, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  engine::RenderSystem::Install(std::make_unique<engine::NullRenderer>());
  game::AttemptFlow::CreateGame();
  game::DataManager* dm = game::DataManager::Instance();
  // A level that is one long look from the start, so the cones stay out while we measure.
  game::Level& level = dm->levels[1];
  level.object.clear();
  level.enermyDataString = {"0_1_1000"};
  level.totalDistance = 1000;
  level.GenerateMilestones();
  level.GenerateEnermyData();
  dm->SetCurLevel(1);
  game::AttemptFlow::LoadScene(game::AttemptMode::Level);
  game::GameplayController* gc = game::GameplayController::Instance();
  game::AttemptFlow::Start(game::AttemptMode::Level);
  gc->playerController->SetActiveCollider(false);  // seen or not, the look goes on
  const engine::GameObject* crate = nullptr;
  for (const auto& t : dm->objects)
    if (t && t->GetComponent<game::NPC>()->id == kPlainObstacleId) crate = t.Get();
  for (int i = 0; i < kRoadObjects; ++i) {
    game::SmartPool* pool = game::SmartPool::Instance();
    if (!pool || !crate) {
      state.SkipWithError("no pool or no crate template");
      return;
    }
    engine::GameObject* go = pool->Spawn(crate, gc->obstacleTrf.Get());
    go->GetComponent<game::NPC>()->InitData(2.0f + 0.4f * static_cast<float>(i));
  }
  for (int i = 0; i < 240 && !gc->CheckEnermyScan(); ++i) engine.Frame(kDt);
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);  // warm up: every buffer at its size
  if (!gc->CheckEnermyScan()) {
    state.SkipWithError("the look did not start");
    return;
  }
  // The road is left where it is: a moving road recycles objects, which is not a steady frame.
  gc->HoldPlay(true);
  engine.Frame(kDt);
  long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    engine.Frame(kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
  state.counters["cones_out"] = gc->CheckEnermyScan() ? 1 : 0;
  state.counters["budget_us"] = 300;
}
BENCHMARK(BM_GameplayFrameDuringALook)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
