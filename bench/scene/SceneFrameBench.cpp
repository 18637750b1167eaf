// The whole gameplay scene, measured beside a reference taken in the same run:
// - a frame during a look, both cones out over 10 to 640 covers and the cat (their rays really
//   stop at covers and at the cat), beside the raw Box2D casts of the same rays on the same
//   colliders: the frame must cost the same whatever the number of road objects;
// - that frame drawn through the image back end, beside a frame of the demo scene;
// - the interface's layout on a frame where nothing in it moved, beside a full layout of it;
// - the cold first start (content, save, audio, up to the first frame), beside reading the same
//   folders' bytes from disk.
// Each prints its ratio to its reference.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/DemoScene.h"
#include "bench/common/AllocationCounter.h"
#include "bench/common/BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/gameplay/FieldOfView.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/Enermy.h"
#include "game/objects/NPC.h"
#include "game/objects/SmartPool.h"
#include "game/scenes/AttemptFlow.h"
#include "game/scenes/GameLayers.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRoadObjects = 40;
/// Road objects a look frame is measured over: its cost must not grow with them.
constexpr int kFewRoadObjects = 10, kMostRoadObjects = 640, kRoadObjectsFactor = 4;
constexpr int kPlainObstacleId = 11;
// The first crates stand between the cat and the watcher, inside the fans; the rest further on.
constexpr float kFirstObjectAt = 0.6f;
constexpr float kObjectSpacing = 0.4f;
constexpr int kWarmFrames = 60;
/// Long enough for the ads to start, load every format and stock their native ads.
constexpr int kMaxAdsStartFrames = 1200;
/// The cones grown to reach the road and the cat.
constexpr float kConeLength = 8;
constexpr int kImageWidth = 540, kImageHeight = 960;
constexpr int kImageFrames = 60;
constexpr double kConeTargetRatio = 1.5;
constexpr double kFrameTargetRatio = 1.6;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

using bench::Game;

/// A look that lasts: a level that is one long look, `roadObjects` crates on the covers' layer
/// along the road under the cones, and a catch already under way, so the rays that reach the cat are
/// reported and ignored while the cones stay out. False (with the reason) when it did not start.
bool StartLongLook(Game& game, std::string* why, int roadObjects = kRoadObjects) {
  game::DataManager* dm = game::DataManager::Instance();
  bench::MakeLevelOneALongLook(*dm);
  game::AttemptFlow::LoadScene(game::AttemptMode::Level);
  game::GameplayController* gc = game::GameplayController::Instance();
  game::AttemptFlow::Start(game::AttemptMode::Level);
  const engine::GameObject* crate = nullptr;
  for (const auto& t : dm->Content().ObjectTemplates())
    if (t && t->GetComponent<game::NPC>()->id == kPlainObstacleId) crate = t.Get();
  for (int i = 0; i < roadObjects; ++i) {
    engine::GameObject* go = game::SmartPool::Instance()->Spawn(crate, gc->Road().Container());
    go->GetComponent<game::NPC>()->InitData(kFirstObjectAt + kObjectSpacing * static_cast<float>(i));
    for (engine::Collider2D* c : go->GetComponentsInChildren<engine::Collider2D>())
      c->gameObject()->SetLayer(game::GameLayers::kCover);
  }
  for (int i = 0; i < 240 && !gc->CheckEnermyScan(); ++i) game.engine.Frame(kDt);
  if (!gc->CheckEnermyScan()) {
    *why = "the look did not start";
    return false;
  }
  gc->SetPhase(game::AttemptPhase::Caught);  // the catch is under way: later reports are ignored
  for (const auto& cone : gc->Cones())
    if (cone) cone->SetViewDistance(kConeLength);
  for (int i = 0; i < kMaxAdsStartFrames && !bench::AdsSettled(); ++i) game.engine.Frame(kDt);
  if (!bench::AdsSettled()) {
    *why = "the ads did not settle";
    return false;
  }
  for (int i = 0; i < kWarmFrames; ++i) game.engine.Frame(kDt);  // every buffer at its size
  if (!gc->CheckEnermyScan()) {
    *why = "the look ended";
    return false;
  }
  return true;
}

/// The colliders of the scene copied into a Box2D world of their own, and the cones' rays cast
/// there with nothing of the engine in between: the floor a look frame's casts can reach.
class RawCasts {
 public:
  RawCasts(const std::vector<game::FieldOfView*>& cones) : world_(b2Vec2(0, 0)), cones_(cones) {
    for (engine::Collider2D* c : engine::Engine::Get().FindObjectsOfType<engine::Collider2D>()) {
      if (!c->isSimulated()) continue;
      engine::Transform* t = c->transform();
      engine::ColliderShape shape = c->ComputeShape(t->lossyScale().xy());
      b2BodyDef def;
      def.position.Set(t->position().x, t->position().y);
      def.angle = t->rotation() * engine::kDeg2Rad;
      b2Body* body = world_.CreateBody(&def);
      b2FixtureDef fixture;
      b2PolygonShape box;
      b2CircleShape circle;
      if (shape.kind == engine::ColliderShape::Kind::Box) {
        box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, b2Vec2(shape.center.x, shape.center.y), 0);
        fixture.shape = &box;
      } else {
        circle.m_p.Set(shape.center.x, shape.center.y);
        circle.m_radius = shape.radius;
        fixture.shape = &circle;
      }
      fixture.userData.pointer = static_cast<uintptr_t>(c->gameObject()->layer());
      body->CreateFixture(&fixture);
    }
  }

  /// Casts every ray of every cone; counts the rays that stop on each layer.
  void Cast() {
    hitsOnCat = hitsOnCovers = 0;
    for (const game::FieldOfView* cone : cones_) {
      float angle = cone->startingAngle;
      const float step = cone->fov / static_cast<float>(game::FieldOfView::kRayCount - 1);
      const b2Vec2 origin(cone->origin.x, cone->origin.y);
      for (int i = 0; i < game::FieldOfView::kRayCount; ++i) {
        engine::Vec3 dir = game::FieldOfView::GetVectorFromAngle(angle);
        Closest closest(cone->layerMask.value);
        world_.RayCast(&closest, origin, origin + cone->viewDistance * b2Vec2(dir.x, dir.y));
        if (closest.layer == game::GameLayers::kPlayer) ++hitsOnCat;
        if (closest.layer == game::GameLayers::kCover) ++hitsOnCovers;
        angle -= step;
      }
    }
  }

  int hitsOnCat = 0, hitsOnCovers = 0;

 private:
  struct Closest : b2RayCastCallback {
    explicit Closest(std::uint32_t m) : mask(m) {}
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
      const int l = static_cast<int>(f->GetUserData().pointer);
      if (((mask >> l) & 1u) == 0) return -1;  // not on the mask: go on as if it were not there
      layer = l;
      return fraction;
    }
    std::uint32_t mask;
    int layer = -1;
  };

  b2World world_;
  std::vector<game::FieldOfView*> cones_;
};

std::vector<game::FieldOfView*> ActiveCones() {
  std::vector<game::FieldOfView*> cones;
  for (const auto& cone : game::GameplayController::Instance()->Cones())
    if (cone && cone->gameObject()->activeInHierarchy()) cones.push_back(cone.Get());
  return cones;
}

void BM_GameplayLookFrameAgainstRawCasts(benchmark::State& state) {
  Game game(std::make_unique<engine::NullRenderer>());
  std::string why = game.why;
  if (!game.ok || !StartLongLook(game, &why, static_cast<int>(state.range(0)))) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<game::FieldOfView*> cones = ActiveCones();
  RawCasts raw(cones);
  raw.Cast();
  if (raw.hitsOnCat == 0 || raw.hitsOnCovers == 0) {
    state.SkipWithError("the rays reach no cover or not the cat");
    return;
  }
  double frameUs = 0, conesUs = 0, rawUs = 0;
  long long frames = 0;
  const long long before = bench::Allocations();
  for (auto _ : state) {
    auto t0 = Clock::now();
    game.engine.Frame(kDt);
    auto t1 = Clock::now();
    for (game::FieldOfView* cone : cones) cone->Rebuild();
    auto t2 = Clock::now();
    raw.Cast();
    auto t3 = Clock::now();
    frameUs += Micros(t0, t1);
    conesUs += Micros(t1, t2);
    rawUs += Micros(t2, t3);
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / n;
  state.counters["frame_us"] = frameUs / n;
  state.counters["cones_us"] = conesUs / n;
  state.counters["raw_casts_us"] = rawUs / n;
  state.counters["cones_to_raw"] = conesUs / rawUs;
  state.counters["target_cones_to_raw"] = kConeTargetRatio;
  state.counters["frame_to_raw"] = frameUs / rawUs;
  state.counters["target_frame_to_raw"] = kFrameTargetRatio;
  state.counters["rays_on_cat"] = raw.hitsOnCat;
  state.counters["rays_on_covers"] = raw.hitsOnCovers;
  state.counters["cones_out"] = static_cast<double>(cones.size());
}
BENCHMARK(BM_GameplayLookFrameAgainstRawCasts)
    ->ArgName("road_objects")
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int n = kFewRoadObjects; n <= kMostRoadObjects; n *= kRoadObjectsFactor) b->Arg(n);
    })
    ->Unit(benchmark::kMicrosecond);

// The gameplay interface laid out during a look: on a frame where nothing in it moved (what
// every frame of a run without a press costs) beside the full layout it ran every frame before,
// forced here by nudging an element of every canvas by a hair and back.
void BM_SteadyInterfaceLayoutAgainstFullLayout(benchmark::State& state) {
  Game game(std::make_unique<engine::NullRenderer>());
  std::string why = game.why;
  if (!game.ok || !StartLongLook(game, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  engine::UiSystem& ui = engine::UiSystem::Get();
  // One active element under every canvas, so each canvas is laid out in full.
  std::vector<engine::RectTransform*> nudged;
  for (engine::Canvas* c : ui.CanvasesInDrawOrder())
    for (engine::Transform* t : c->transform()->children())
      if (auto* rt = engine::RectTransform::Of(t); rt && rt->gameObject()->activeSelf()) {
        nudged.push_back(rt);
        break;
      }
  if (nudged.empty()) {
    state.SkipWithError("no interface element to move");
    return;
  }
  constexpr int kLayouts = 200;
  double steadyUs = 0, fullUs = 0;
  long long steadyPasses = 0, fullPasses = 0;
  for (auto _ : state) {
    long long p0 = ui.layoutPasses();
    auto t0 = Clock::now();
    for (int i = 0; i < kLayouts; ++i) ui.RebuildLayout();
    auto t1 = Clock::now();
    long long p1 = ui.layoutPasses();
    for (int i = 0; i < kLayouts; ++i) {
      for (engine::RectTransform* rt : nudged) rt->anchoredPosition += engine::Vec2{(i % 2 == 0) ? 0.5f : -0.5f, 0};
      ui.RebuildLayout();
    }
    auto t2 = Clock::now();
    steadyUs += Micros(t0, t1);
    fullUs += Micros(t1, t2);
    steadyPasses += p1 - p0;
    fullPasses += ui.layoutPasses() - p1;
  }
  const double n = static_cast<double>(state.iterations()) * kLayouts;
  state.counters["steady_layout_us"] = steadyUs / n;
  state.counters["full_layout_us"] = fullUs / n;
  state.counters["steady_to_full"] = steadyUs / fullUs;
  state.counters["steady_passes_per_call"] = static_cast<double>(steadyPasses) / n;
  state.counters["full_passes_per_call"] = static_cast<double>(fullPasses) / n;
  state.counters["canvases"] = static_cast<double>(nudged.size());
}
BENCHMARK(BM_SteadyInterfaceLayoutAgainstFullLayout)->Unit(benchmark::kMicrosecond);

/// Mean milliseconds of `frames` frames of the running engine, after a warm-up.
double TimeFrames(engine::Engine& engine, int frames) {
  for (int i = 0; i < kWarmFrames; ++i) engine.Frame(kDt);  // textures made
  auto start = Clock::now();
  for (int i = 0; i < frames; ++i) engine.Frame(kDt);
  return Micros(start, Clock::now()) / 1000.0 / frames;
}

void BM_ImageLookFrameAgainstDemoFrame(benchmark::State& state) {
  double lookMs = 0, demoMs = 0;
  for (auto _ : state) {
    {
      engine::Engine engine;
      engine::Resources::SetContentDirectory(TIPTOE_CONTENT_DIR);
      engine::RenderSystem::Install(std::make_unique<engine::ImageRenderer>(kImageWidth, kImageHeight));
      app::DemoScene::Build();
      demoMs += TimeFrames(engine, kImageFrames);
    }
    Game game(std::make_unique<engine::ImageRenderer>(kImageWidth, kImageHeight));
    std::string why = game.why;
    if (!game.ok || !StartLongLook(game, &why)) {
      state.SkipWithError(why.c_str());
      return;
    }
    lookMs += TimeFrames(game.engine, kImageFrames);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["look_frame_ms"] = lookMs / n;
  state.counters["demo_frame_ms"] = demoMs / n;
  state.counters["look_to_demo"] = lookMs / demoMs;
}
BENCHMARK(BM_ImageLookFrameAgainstDemoFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Reads every file under `dir` into memory; returns the bytes read.
std::uintmax_t ReadAll(const fs::path& dir) {
  std::uintmax_t bytes = 0;
  std::vector<char> buffer;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    buffer.resize(static_cast<size_t>(entry.file_size()));
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    bytes += static_cast<std::uintmax_t>(in.gcount());
    benchmark::DoNotOptimize(buffer.data());
  }
  return bytes;
}

// The first start of a process: the game's files opened, the long-lived controllers made (the
// save, every table, the sprites, templates and clips loaded), the gameplay scene loaded and
// its first frame run. The reference reads every byte of the content folder and of the
// synthesised clips, which a start that read all it might need would have to read.
void BM_ColdStartAgainstReadingTheFiles(benchmark::State& state) {
  double startMs = 0, readMs = 0, firstMs = -1;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      Game game(std::make_unique<engine::NullRenderer>());
      if (!game.ok) {
        state.SkipWithError(game.why.c_str());
        return;
      }
      game::AttemptFlow::LoadScene(game::AttemptMode::Level);
      game.engine.Frame(kDt);
      const double ms = Micros(t0, Clock::now()) / 1000.0;
      if (firstMs < 0) firstMs = ms;  // the process's very first start
      startMs += ms;
    }
    auto t1 = Clock::now();
    bytes = ReadAll(TIPTOE_CONTENT_DIR) + ReadAll(fs::path(TIPTOE_GENERATED_DIR) / "AudioClip");
    readMs += Micros(t1, Clock::now()) / 1000.0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_start_ms"] = firstMs;
  state.counters["start_ms"] = startMs / n;
  state.counters["read_files_ms"] = readMs / n;
  state.counters["start_to_read"] = startMs / readMs;
  state.counters["bytes_read_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_ColdStartAgainstReadingTheFiles)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
