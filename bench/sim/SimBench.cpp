// A whole level played headless by the bot, against the clock: the game must simulate far
// faster than it plays. Reports the wall time per simulated second beside the 1/1000 budget, and
// the memory the process wrote itself while it ran (Private_Dirty) beside what it held before.
// Then attempt after attempt played in one process: nothing may grow.

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/AttemptRun.h"
#include "app/SimCommand.h"
#include "bench/common/BenchGame.h"
#include "bench/common/PrivateMemory.h"
#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "game/data/DataManager.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/AttemptFlow.h"

namespace {

// The longest normal level of the shipped table, as the screen numbers it.
constexpr int kLongLevel = 39;
constexpr double kBudgetFraction = 1.0 / 1000.0;
constexpr double kTargetPrivateDirtyMb = 6;
constexpr double kKbPerMb = 1024;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kAttempts = 1000;
constexpr int kWarmAttempts = 50;
constexpr int kSecondLevel = 1;

void BM_LongLevelHeadless(benchmark::State& state) {
  double simulated = 0, wall = 0;
  float distance = 0;
  long long before = bench::PrivateDirtyKb(), peak = before;
  for (auto _ : state) {
    app::SimOptions o;
    o.level = kLongLevel;
    o.bot = true;
    o.seconds = 600;
    std::ostringstream out, err;
    app::SimResult r;
    bench::PrivateDirtyPeak sampler;
    auto start = std::chrono::steady_clock::now();
    app::RunSim(o, out, err, &r);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += r.simulatedSeconds;
    distance = r.distance;
    peak = std::max(peak, sampler.peakKb());
  }
  state.counters["distance"] = distance;
  state.counters["wall_per_sim_second"] = wall / simulated;
  state.counters["budget_per_sim_second"] = kBudgetFraction;
  state.counters["times_real_time"] = simulated / wall;
  state.counters["private_dirty_before_mb"] = static_cast<double>(before) / kKbPerMb;
  state.counters["private_dirty_peak_mb"] = static_cast<double>(peak) / kKbPerMb;
  state.counters["run_private_dirty_mb"] = static_cast<double>(peak - before) / kKbPerMb;
  state.counters["target_mb"] = kTargetPrivateDirtyMb;
}
BENCHMARK(BM_LongLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1000 attempts in one process, as the window game plays them: the gameplay scene loaded anew
// each time and the attempt played to its end (the cat runs into the look and is caught, with
// its sounds). Prints the memory and the scene objects after a warm-up and at the end.
void BM_ThousandAttemptsInOneProcess(benchmark::State& state) {
  for (auto _ : state) {
    bench::Game session(std::make_unique<engine::NullRenderer>());
    if (!session.ok) {
      state.SkipWithError(session.why.c_str());
      return;
    }
    engine::Engine& engine = session.engine;
    // The second level: the first one's hint would wait for a touch.
    game::DataManager::Instance()->SetCurLevel(kSecondLevel);
    long long warmKb = 0, midKb = 0, warmHeapKb = 0, midHeapKb = 0;
    size_t warmObjects = 0;
    long long frames = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      game::AttemptFlow::LoadScene(game::AttemptMode::Level);
      app::AttemptRun run;
      run.dt = kDt;
      long long attemptFrames = 0;
      const app::SimResult r = app::PlayAttempt(engine, run, attemptFrames);
      if (r.outcome != "caught") {
        state.SkipWithError(("an attempt ended " + r.outcome + ", not caught").c_str());
        return;
      }
      frames += attemptFrames;
      if (attempt + 1 == kWarmAttempts) {
        warmKb = bench::PrivateDirtyKb();
        warmHeapKb = bench::HeapInUseKb();
        warmObjects = engine.AllObjects().size();
      }
      if (attempt + 1 == kAttempts / 2) {
        midKb = bench::PrivateDirtyKb();
        midHeapKb = bench::HeapInUseKb();
      }
    }
    const long long endKb = bench::PrivateDirtyKb();
    state.counters["frames_per_attempt"] = static_cast<double>(frames) / kAttempts;
    state.counters["private_dirty_after_50_mb"] = static_cast<double>(warmKb) / kKbPerMb;
    state.counters["private_dirty_after_1000_mb"] = static_cast<double>(endKb) / kKbPerMb;
    state.counters["growth_kb"] = static_cast<double>(endKb - warmKb);
    state.counters["growth_second_half_kb"] = static_cast<double>(endKb - midKb);
    const long long endHeapKb = bench::HeapInUseKb();
    state.counters["heap_growth_kb"] = static_cast<double>(endHeapKb - warmHeapKb);
    state.counters["heap_growth_second_half_kb"] = static_cast<double>(endHeapKb - midHeapKb);
    state.counters["objects_after_50"] = static_cast<double>(warmObjects);
    state.counters["objects_after_1000"] = static_cast<double>(engine.AllObjects().size());
  }
}
BENCHMARK(BM_ThousandAttemptsInOneProcess)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
