// One engine frame of a busy scene: 1,000 behaviours, 200 running routines and 200 live tweens.
// Reports the time per frame beside an empty-engine frame, and the heap allocations per steady
// frame (which must be zero).

#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBehaviours = 1000;
constexpr int kRoutines = 200;
constexpr int kTweens = 200;

struct Spinner : engine::Behaviour {
  ENGINE_COMPONENT(Spinner)
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime; }
  void FixedUpdate() override { angle -= 0.001f; }
};

engine::Routine Ticker(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::Seconds(0.01);
  }
}

void BuildBusyScene(int* ticks) {
  std::vector<Spinner*> spinners;
  for (int i = 0; i < kBehaviours; ++i) {
    auto* go = engine::GameObject::Create("obj");
    spinners.push_back(go->AddComponent<Spinner>());
  }
  for (int i = 0; i < kRoutines; ++i) spinners[static_cast<size_t>(i)]->StartCoroutine(Ticker(ticks));
  for (int i = 0; i < kTweens; ++i)
    engine::Tweens::LocalMove(spinners[static_cast<size_t>(i)]->transform(), {10, 0, 0}, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void BM_BusyFrame(benchmark::State& state) {
  engine::Engine engine;
  int ticks = 0;
  BuildBusyScene(&ticks);
  for (int i = 0; i < 120; ++i) engine.Frame(kDt);  // warm up: every pool at its size
  long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    engine.Frame(kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
  state.counters["routines"] = engine.Routines().ActiveCount();
  state.counters["tweens"] = engine::Tweens::PlayingCount();
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  for (auto _ : state) engine.Frame(kDt);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
