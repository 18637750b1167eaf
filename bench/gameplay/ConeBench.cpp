// One frame of a look: the watcher's two cones, each casting its 101 rays against a road of 40
// colliders and rebuilding its fan, drawn through the null renderer. Reports the time per frame,
// the cones' own share, and the heap allocations per steady frame (which must be zero: the fan's
// arrays are kept between frames and the mesh reuses its storage).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/FieldOfView.h"
#include "game/scenes/GameLayers.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmFrames = 120;
constexpr int kColliders = 40;
constexpr float kColliderSpacing = 0.6f;
constexpr float kRoadStartX = -6.0f;
constexpr engine::Vec2 kColliderSize{0.5f, 0.8f};
// The shipped scene's eyes and cones: a look under way, the cones grown to reach the road.
constexpr engine::Vec3 kEyes[] = {{-0.25f, 4.55f, -0.02f}, {0.25f, 4.55f, -0.02f}};
constexpr float kConeFov = 40;
constexpr float kLookAngle = -65;
constexpr float kConeLength = 8;

std::vector<game::FieldOfView*> BuildLook() {
  engine::RenderSystem::Install(std::make_unique<engine::NullRenderer>());
  engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  // Covers and road objects along the road, every other one on the cones' layers.
  for (int i = 0; i < kColliders; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Obstacle");
    go->SetLayer(i % 2 == 0 ? game::GameLayers::kCover : game::GameLayers::kRoadObject);
    go->transform()->SetLocalPosition({kRoadStartX + kColliderSpacing * static_cast<float>(i), 0.6f, 0});
    go->AddComponent<engine::BoxCollider2D>()->SetSize(kColliderSize);
  }
  std::vector<game::FieldOfView*> cones;
  for (const engine::Vec3& eye : kEyes) {
    engine::GameObject* go = engine::GameObject::Create("Fov");
    go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* cone = go->AddComponent<game::FieldOfView>();
    cone->MeshRenderer = renderer;
    cone->layerMask = game::GameLayers::ConeMask();
    cone->SetFoV(kConeFov);
    cone->SetOrigin(eye, false);
    cone->SetStartAngle(kLookAngle);
    cone->SetViewDistance(kConeLength);
    cones.push_back(cone);
  }
  return cones;
}

/// Rays of the last rebuild that stopped at a collider short of the cone's length.
int RaysStopped(const std::vector<game::FieldOfView*>& cones) {
  int stopped = 0;
  for (const game::FieldOfView* cone : cones)
    for (size_t i = 1; i < cone->mesh->vertices().size(); ++i) {
      engine::Vec3 d = cone->mesh->vertices()[i] - cone->origin;
      if (d.xy().Length() < cone->viewDistance - 1e-3f) ++stopped;
    }
  return stopped;
}

void Report(benchmark::State& state, const std::vector<game::FieldOfView*>& cones, long long before, long long frames) {
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
  state.counters["rays_stopped"] = RaysStopped(cones);
}

void BM_LookFrame(benchmark::State& state) {
  engine::Engine engine;
  std::vector<game::FieldOfView*> cones = BuildLook();
  for (int i = 0; i < kWarmFrames; ++i) engine.Frame(kDt);
  const long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    engine.Frame(kDt);
    ++frames;
  }
  Report(state, cones, before, frames);
}
BENCHMARK(BM_LookFrame)->Unit(benchmark::kMicrosecond);

// The cones alone: 2 × 101 ray casts and two fan rebuilds.
void BM_TwoConeRebuilds(benchmark::State& state) {
  engine::Engine engine;
  std::vector<game::FieldOfView*> cones = BuildLook();
  for (int i = 0; i < kWarmFrames; ++i) engine.Frame(kDt);
  const long long before = bench::Allocations();
  long long frames = 0;
  for (auto _ : state) {
    for (game::FieldOfView* cone : cones) cone->Rebuild();
    ++frames;
  }
  Report(state, cones, before, frames);
}
BENCHMARK(BM_TwoConeRebuilds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
