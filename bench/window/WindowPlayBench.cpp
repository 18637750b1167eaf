// Ten seconds of play in a real window (a virtual display serves where there is no screen): the
// game opened as `play` opens it, the bot at the controls through one attempt after another,
// frames of 1/60 s run back to back. Reports the memory the process wrote itself
// (Private_Dirty) at its peak, beside what it held before the window opened and the 32 MB
// target.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "bench/common/PrivateMemory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderer.h"
#include "game/scenes/AttemptFlow.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 600;  // ten seconds
constexpr double kTargetMb = 32;
constexpr double kKbPerMb = 1024;

void BM_TenSecondsOfWindowPlay(benchmark::State& state) {
  long long beforeKb = 0, peakKb = 0, endKb = 0;
  for (auto _ : state) {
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
    beforeKb = bench::PrivateDirtyKb();
    bench::PrivateDirtyPeak sampler;
    auto window = std::make_unique<engine::WindowRenderer>();
    if (!window->isOpen()) {
      state.SkipWithError("no window could be opened (run under xvfb-run -a where there is no display)");
      return;
    }
    engine::RenderSystem::Install(std::move(window));
    engine::AudioSystem::Get().OpenDevice();
    if (!game::AttemptFlow::CreateGame(&why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    game::AttemptFlow::LoadScene(game::AttemptMode::Level);
    game::AttemptFlow attempts;
    app::Bot bot;
    for (int frame = 0; frame < kFrames; ++frame) {
      bot.Act();
      engine.Frame(kDt);
      attempts.Update();
    }
    endKb = bench::PrivateDirtyKb();
    peakKb = sampler.peakKb();
  }
  state.counters["private_dirty_before_window_mb"] = static_cast<double>(beforeKb) / kKbPerMb;
  state.counters["private_dirty_peak_mb"] = static_cast<double>(peakKb) / kKbPerMb;
  state.counters["private_dirty_end_mb"] = static_cast<double>(endKb) / kKbPerMb;
  state.counters["target_mb"] = kTargetMb;
  state.counters["peak_to_target"] = static_cast<double>(peakKb) / kKbPerMb / kTargetMb;
}
BENCHMARK(BM_TenSecondsOfWindowPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
