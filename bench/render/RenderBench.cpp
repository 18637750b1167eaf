// Rendering costs the game pays every frame: the vision cone's 102-vertex fan rebuilt into its
// mesh (which must make no heap allocation once warm), the same fan drawn through a frame, and
// one whole frame of the demo scene through the image back end at the window's 540 x 960.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "app/DemoScene.h"
#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRays = 101;
constexpr int kWarmFrames = 60;
constexpr int kWindowWidth = 540, kWindowHeight = 960;

/// The cone's per-frame rebuild: 102 vertices, 300 indices, into buffers kept between frames.
class FanBuilder {
 public:
  FanBuilder() {
    vertices_.reserve(kRays + 1);
    triangles_.reserve((kRays - 1) * 3);
  }
  void Build(engine::Mesh& mesh, float startDegrees, float reach) {
    vertices_.clear();
    triangles_.clear();
    vertices_.push_back(engine::Vec3{0, 2, 0});
    const float step = 90.0f / (kRays - 1);
    for (int i = 0; i < kRays; ++i) {
      engine::Vec2 d = engine::Rotate({1, 0}, startDegrees - step * static_cast<float>(i));
      vertices_.push_back(engine::Vec3{d.x * reach, 2 + d.y * reach, 0});
      if (i >= 1) triangles_.insert(triangles_.end(), {0, i, i + 1});
    }
    mesh.SetVertices(vertices_);
    mesh.SetTriangles(triangles_);
  }

 private:
  std::vector<engine::Vec3> vertices_;
  std::vector<int> triangles_;
};

void BM_FanMeshRebuild(benchmark::State& state) {
  engine::Mesh mesh;
  FanBuilder fan;
  for (int i = 0; i < kWarmFrames; ++i) fan.Build(mesh, -45.0f + static_cast<float>(i), 3);
  const long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    fan.Build(mesh, -45.0f + static_cast<float>(frames % 90), 1.0f + static_cast<float>(frames % 3));
    benchmark::DoNotOptimize(mesh.vertices().data());
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FanMeshRebuild);

/// The fan rebuilt by a behaviour and drawn in the world pass, as the cone is in play.
struct ConeRebuilder : engine::Behaviour {
  ENGINE_COMPONENT(ConeRebuilder)
  FanBuilder fan;
  float angle = -45;
  void LateUpdate() override {
    angle += 0.5f;
    fan.Build(*GetComponent<engine::MeshFilter>()->mesh, angle, 3);
  }
};

void BM_FanMeshFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::RenderSystem::Install(std::make_unique<engine::NullRenderer>());
  engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
  engine::GameObject* cone = engine::GameObject::Create("fov");
  cone->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
  cone->AddComponent<engine::MeshRenderer>();
  cone->AddComponent<ConeRebuilder>();
  for (int i = 0; i < kWarmFrames; ++i) engine.Frame(kDt);
  const long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    engine.Frame(kDt);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_FanMeshFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoFrameImage(benchmark::State& state) {
  engine::Engine engine;
  engine::Resources::SetContentDirectory(TIPTOE_CONTENT_DIR);
  engine::RenderSystem::Install(std::make_unique<engine::ImageRenderer>(kWindowWidth, kWindowHeight));
  app::DemoScene::Build();
  for (int i = 0; i < kWarmFrames; ++i) engine.Frame(kDt);  // sprite and text textures made
  double totalMs = 0;
  long long frames = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Frame(kDt);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++frames;
  }
  state.counters["frame_ms"] = benchmark::Counter(totalMs / static_cast<double>(frames));
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
  state.counters["budget_ms"] = benchmark::Counter(8);
}
BENCHMARK(BM_DemoFrameImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
