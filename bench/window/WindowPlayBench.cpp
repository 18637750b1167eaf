// Ten seconds of play in a real window (a virtual display serves where there is no screen): the
// game opened as `play` opens it, the bot at the controls through one attempt after another,
// frames of 1/60 s run back to back. Reports the memory the process wrote itself
// (Private_Dirty) at its peak beside the 40 MB target, the sprite textures the window holds
// at the end and made along the way, and the atlas pages that hold them and the text lines.
//
// The reference is the same window opened on the same game files and audio device, drawing ten
// seconds of empty frames: what the display stack costs before the game draws anything. Peaks
// only rise within a process, so each is best read in a process of its own
// (--benchmark_filter=BM_BareWindow, then BM_TenSecondsOfWindowPlay); bench/window/memory.py
// runs them so, alternately, and samples `tiptoe play` itself beside them.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "game/scenes/GameSession.h"
#include "bench/common/PrivateMemory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderer.h"
#include "game/scenes/AttemptFlow.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 600;  // ten seconds
constexpr double kTargetMb = 40;
constexpr double kKbPerMb = 1024;
constexpr double kBytesPerMb = 1024.0 * 1024.0;

/// Runs one frame of what is measured.
using FrameStep = std::function<void(engine::Engine&)>;
/// Starts what is measured once the window is open; an empty step (with `why`) when it cannot.
using Start = std::function<FrameStep(std::string* why)>;

/// Opens the game's files and a window with audio, starts what is measured, runs its frames and
/// reports the process's memory and the window's sprite textures.
void RunWindow(benchmark::State& state, const Start& start) {
  long long beforeKb = 0, peakKb = 0, endKb = 0;
  int textures = 0, made = 0, atlasPages = 0, textLines = 0;
  double textureMb = 0, atlasMb = 0;
  for (auto _ : state) {
    game::ScratchDataDir scratch;
    engine::Engine engine;
    game::ServicesGuard services;
    game::SessionOptions options;
    options.dataDir = scratch.path().string();
    options.probeUrl = game::LocalProbeUrl(options);
    std::string why;
    if (!game::OpenGameFiles(options, &why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    beforeKb = bench::PrivateDirtyKb();
    bench::PrivateDirtyPeak sampler;
    auto owned = std::make_unique<engine::WindowRenderer>();
    if (!owned->isOpen()) {
      state.SkipWithError("no window could be opened (run under xvfb-run -a where there is no display)");
      return;
    }
    const engine::WindowRenderer* window = owned.get();
    engine::RenderSystem::Install(std::move(owned));
    engine::AudioSystem::Get().OpenDevice();
    const FrameStep step = start(&why);
    if (!step) {
      state.SkipWithError(why.c_str());
      return;
    }
    for (int frame = 0; frame < kFrames; ++frame) step(engine);
    endKb = bench::PrivateDirtyKb();
    peakKb = sampler.peakKb();
    textures = window->spriteTextures().count();
    textureMb = static_cast<double>(window->spriteTextures().bytes()) / kBytesPerMb;
    made = window->spriteTextures().made();
    atlasPages = window->atlas().pages();
    atlasMb = static_cast<double>(window->atlas().bytes()) / kBytesPerMb;
    textLines = window->textLines();
  }
  state.counters["private_dirty_before_window_mb"] = static_cast<double>(beforeKb) / kKbPerMb;
  state.counters["private_dirty_peak_mb"] = static_cast<double>(peakKb) / kKbPerMb;
  state.counters["private_dirty_end_mb"] = static_cast<double>(endKb) / kKbPerMb;
  state.counters["target_mb"] = kTargetMb;
  state.counters["peak_to_target"] = static_cast<double>(peakKb) / kKbPerMb / kTargetMb;
  state.counters["textures_at_end"] = textures;
  state.counters["texture_mb_at_end"] = textureMb;
  state.counters["textures_made"] = made;
  state.counters["atlas_pages_at_end"] = atlasPages;
  state.counters["atlas_mb_at_end"] = atlasMb;
  state.counters["text_lines_at_end"] = textLines;
}

void BM_BareWindow(benchmark::State& state) {
  RunWindow(state, [](std::string*) -> FrameStep { return [](engine::Engine& engine) { engine.Frame(kDt); }; });
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TenSecondsOfWindowPlay(benchmark::State& state) {
  RunWindow(state, [](std::string* why) -> FrameStep {
    if (!game::AttemptFlow::CreateGame(why)) return {};
    game::AttemptFlow::LoadScene(game::AttemptMode::Level);
    auto attempts = std::make_shared<game::AttemptFlow>();
    auto bot = std::make_shared<app::Bot>();
    return [attempts, bot](engine::Engine& engine) {
      bot->Act();
      engine.Frame(kDt);
      attempts->Update();
    };
  });
}
BENCHMARK(BM_TenSecondsOfWindowPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
