// The vision cones' ray casts: two cones of 101 rays each against 60 colliders, as in a busy
// stretch of road, with the cones' mask, each ray cast on its own and each cone cast as one fan
// (as the cones cast them), beside the same casts with an empty mask (the cost of walking the
// tree alone). Budget: 202 casts under 100 us. Also one fixed step of that road
// moving under the player with triggers overlapping it. Each reports heap allocations per
// iteration once warmed up (Box2D's own block allocator is not counted: it does not use new).

#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::Vec2;

constexpr int kColliders = 60;
constexpr int kCones = 2;
constexpr int kRaysPerCone = 101;
constexpr float kConeWidth = 90;
constexpr float kViewDistance = 9;
constexpr float kFixedStep = 0.02f;
constexpr int kPlayerLayer = 8, kCoverLayer = 9, kBirdLayer = 10, kRoadLayer = 11;
const engine::LayerMask kConeMask = engine::LayerMask::GetMask({kPlayerLayer, kCoverLayer, kBirdLayer});
constexpr Vec2 kConeOrigins[kCones] = {{7, 4}, {9, 4}};
constexpr float kConeStart = -45;  ///< first ray, degrees; the fan turns clockwise to -135

struct TriggerCounter;

struct Road {
  engine::GameObject* container = nullptr;
  TriggerCounter* playerCounter = nullptr;
};

struct RoadMover : engine::Behaviour {
  ENGINE_COMPONENT(RoadMover)
  float speed = -3;
  float wrapAt = -8;
  void FixedUpdate() override {
    engine::Vec3 p = transform()->localPosition();
    p.x += speed * engine::Time::deltaTime;
    if (p.x < wrapAt) p.x = 0;  // keep the road in front of the cones
    transform()->SetLocalPosition(p);
  }
};

struct TriggerCounter : engine::Behaviour {
  ENGINE_COMPONENT(TriggerCounter)
  long long calls = 0;
  void OnTriggerEnter2D(engine::Collider2D*) override { ++calls; }
  void OnTriggerStay2D(engine::Collider2D*) override { ++calls; }
  void OnTriggerExit2D(engine::Collider2D*) override { ++calls; }
};

/// A player at the origin and 59 road objects under a container: boxes and circles on the
/// cone's layers (solid) and on the road layer the cone ignores (triggers).
Road BuildRoad() {
  Road road;
  road.container = engine::GameObject::Create("road");
  auto* player = engine::GameObject::Create("player");
  player->SetLayer(kPlayerLayer);
  player->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
  auto* rb = player->AddComponent<engine::Rigidbody2D>();
  rb->gravityScale = 0;
  rb->freezeRotation = true;
  road.playerCounter = player->AddComponent<TriggerCounter>();
  // As in the game: solid covers and birds must not shove the player's dynamic body.
  engine::Physics2D::IgnoreLayerCollision(kPlayerLayer, kCoverLayer);
  engine::Physics2D::IgnoreLayerCollision(kPlayerLayer, kBirdLayer);
  constexpr int kLayers[] = {kCoverLayer, kBirdLayer, kRoadLayer};
  for (int i = 1; i < kColliders; ++i) {
    auto* go = engine::GameObject::Create("object", road.container->transform());
    go->SetLayer(kLayers[i % 3]);
    go->transform()->SetLocalPosition({-2.0f + 0.3f * static_cast<float>(i), -1.0f + 0.5f * static_cast<float>(i % 5)});
    engine::Collider2D* c;
    if (i % 2 == 0) {
      auto* box = go->AddComponent<engine::BoxCollider2D>();
      box->SetSize({0.6f, 0.4f + 0.1f * static_cast<float>(i % 4)});
      c = box;
    } else {
      auto* circle = go->AddComponent<engine::CircleCollider2D>();
      circle->SetRadius(0.25f);
      c = circle;
    }
    c->SetTrigger(go->layer() == kRoadLayer);  // pickups and zones; covers and birds are solid
  }
  return road;
}

/// Each cone's ray directions, first ray first.
std::array<Vec2, kRaysPerCone> ConeDirections() {
  std::array<Vec2, kRaysPerCone> dirs;
  const float step = kConeWidth / (kRaysPerCone - 1);
  float angle = kConeStart;
  for (Vec2& dir : dirs) {
    dir = {std::cos(angle * engine::kDeg2Rad), std::sin(angle * engine::kDeg2Rad)};
    angle -= step;
  }
  return dirs;
}

/// The cones' casts for one frame, each ray on its own or each cone as one fan; returns how
/// many rays hit.
int CastCones(engine::LayerMask mask, bool asFans) {
  static const std::array<Vec2, kRaysPerCone> dirs = ConeDirections();
  static std::array<engine::RaycastHit2D, kRaysPerCone> fan;
  int hits = 0;
  for (Vec2 origin : kConeOrigins) {
    if (asFans) {
      engine::Physics2D::BeginRayFan(origin, dirs, kViewDistance, mask);
      engine::Physics2D::RaycastFan(fan);
      for (const engine::RaycastHit2D& hit : fan)
        if (hit) ++hits;
      continue;
    }
    for (const Vec2 dir : dirs)
      if (engine::Physics2D::Raycast(origin, dir, kViewDistance, mask)) ++hits;
  }
  return hits;
}

void ReportAllocations(benchmark::State& state, long long before, long long iterations) {
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(iterations));
}

void BM_ConeRays(benchmark::State& state, engine::LayerMask mask, bool syncFirst, bool asFans) {
  engine::Engine engine;
  BuildRoad();
  for (int i = 0; i < 10; ++i) engine.Frame(kFixedStep);  // bodies made, road moving
  int hits = CastCones(mask, asFans);
  long long before = bench::Allocations();
  long long iterations = 0;
  for (auto _ : state) {
    // The first cast of a frame re-reads every collider's transform: measure that too.
    if (syncFirst) engine::Physics2D::SyncTransforms();
    benchmark::DoNotOptimize(hits = CastCones(mask, asFans));
    ++iterations;
  }
  state.counters["hits"] = hits;
  state.counters["casts"] = kCones * kRaysPerCone;
  state.counters["budget_us"] = 100;
  ReportAllocations(state, before, iterations);
}
BENCHMARK_CAPTURE(BM_ConeRays, cone_mask, kConeMask, false, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConeRays, cone_mask_with_sync, kConeMask, true, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConeRays, cone_mask_as_fans, kConeMask, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConeRays, cone_mask_as_fans_with_sync, kConeMask, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConeRays, empty_mask_reference, engine::LayerMask::Nothing(), false, false)
    ->Unit(benchmark::kMicrosecond);

void BM_FixedStepWithTriggers(benchmark::State& state) {
  engine::Engine engine;
  Road road = BuildRoad();
  road.container->AddComponent<RoadMover>();
  for (int i = 0; i < 600; ++i) engine.Frame(kFixedStep);  // a few passes: every pair seen
  long long before = bench::Allocations();
  long long callsBefore = road.playerCounter->calls;
  long long iterations = 0;
  for (auto _ : state) {
    engine.Frame(kFixedStep);
    ++iterations;
  }
  state.counters["player_trigger_calls_per_step"] = benchmark::Counter(
      static_cast<double>(road.playerCounter->calls - callsBefore) / static_cast<double>(iterations));
  ReportAllocations(state, before, iterations);
}
BENCHMARK(BM_FixedStepWithTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
