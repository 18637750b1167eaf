// The start of the game, each beside a reference taken in the same run:
// - from process start to the first frame of the loading scene (`tiptoe screenshot --scene
//   Loading` of one frame), beside the same build starting its demo scene the same way, so the
//   difference is the game's own start: content, save, the long-lived controllers, the scene;
// - the frame in which the held gameplay scene is let in (the old scene goes, the new one is
//   built and wakes), beside a frame of the empty scene it replaces.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/BenchGame.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kEmptyScene = "Empty";

double Millis(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

/// Runs the game binary with `args` to its end; the wall time in ms, or -1 when it failed.
double RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string binary = TIPTOE_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  int status = 0;
  const bool ran = posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ) == 0 &&
                   waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const auto t1 = Clock::now();
  posix_spawn_file_actions_destroy(&quiet);
  return ran ? Millis(t0, t1) : -1;
}

void BM_ProcessToLoadingFrameAgainstDemoStart(benchmark::State& state) {
  game::ScratchDataDir scratch;
  const std::string dir = scratch.path().string();
  auto shot = [&](const char* scene) {
    return std::vector<std::string>{"screenshot", "--scene", scene, "--seconds", "0", "--out", dir + "/frame.png",
                                    "--data-dir", dir};
  };
  double loadingMs = 0, demoMs = 0;
  for (auto _ : state) {
    const double loading = RunGame(shot("Loading"));
    const double demo = RunGame(shot("Demo"));
    if (loading < 0 || demo < 0) {
      state.SkipWithError("the game binary did not run");
      return;
    }
    loadingMs += loading;
    demoMs += demo;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["loading_first_frame_ms"] = loadingMs / n;
  state.counters["demo_first_frame_ms"] = demoMs / n;
  state.counters["loading_to_demo"] = loadingMs / demoMs;
  state.counters["target_ms"] = 150;
}
BENCHMARK(BM_ProcessToLoadingFrameAgainstDemoStart)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GameplayActivationFrameAgainstEmptyFrame(benchmark::State& state) {
  bench::Game game(std::make_unique<engine::NullRenderer>());
  if (!game.ok) {
    state.SkipWithError(game.why.c_str());
    return;
  }
  engine::SceneManager::Register(kEmptyScene, [] {});
  double activationMs = 0, emptyMs = 0, firstMs = -1;
  for (auto _ : state) {
    engine::SceneManager::LoadScene(kEmptyScene);
    game.engine.Frame(kDt);
    auto t0 = Clock::now();
    game.engine.Frame(kDt);
    emptyMs += Millis(t0, Clock::now());

    auto load = engine::SceneManager::LoadSceneAsync(game::DataManager::kGameplayScene);
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f) game.engine.Frame(kDt);
    load->allowSceneActivation = true;
    t0 = Clock::now();
    game.engine.Frame(kDt);
    const double ms = Millis(t0, Clock::now());
    activationMs += ms;
    if (firstMs < 0) firstMs = ms;
    if (!load->isDone()) {
      state.SkipWithError("the gameplay scene was not let in");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["activation_frame_ms"] = activationMs / n;
  state.counters["first_activation_ms"] = firstMs;
  state.counters["empty_frame_ms"] = emptyMs / n;
  state.counters["activation_to_empty"] = activationMs / emptyMs;
  state.counters["target_ms"] = 16;
}
BENCHMARK(BM_GameplayActivationFrameAgainstEmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
