// A whole level played headless by the bot, against the clock: the game must simulate far
// faster than it plays. Reports the wall time per simulated second beside the 1/200 budget.

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/SimCommand.h"

namespace {

// The longest normal level of the shipped table.
constexpr int kLongLevel = 38;
constexpr double kBudgetFraction = 1.0 / 200.0;

void BM_LongLevelHeadless(benchmark::State& state) {
  double simulated = 0, wall = 0;
  float distance = 0;
  for (auto _ : state) {
    app::SimOptions o;
    o.level = kLongLevel;
    o.bot = true;
    o.seconds = 600;
    std::ostringstream out, err;
    app::SimResult r;
    auto start = std::chrono::steady_clock::now();
    app::RunSim(o, out, err, &r);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += r.simulatedSeconds;
    distance = r.distance;
  }
  state.counters["distance"] = distance;
  state.counters["wall_per_sim_second"] = wall / simulated;
  state.counters["budget_per_sim_second"] = kBudgetFraction;
}
BENCHMARK(BM_LongLevelHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
