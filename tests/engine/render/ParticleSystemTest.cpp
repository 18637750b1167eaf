/*
 * Checks when ParticleSystem emits, how its particles age, move and fade, and when it is drawn.
 * The fixture makes a system that starts playing by itself, so tests that need exact counts first
 * call Stop(true) and then set their own values. Time passes through engine frames in Run or
 * through Simulate directly; the drawing tests read the calls recorded by a NullRenderer.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60;

class ParticleSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  ParticleSystem* ps = nullptr;
  // The emitter stands away from the origin, so a particle that ignored the emitter's position
  // would show up in the wrong place.
  void SetUp() override {
    GameObject* go = GameObject::Create("sparkles");
    go->transform()->SetLocalPosition({2, 3, 0});
    ps = go->AddComponent<ParticleSystem>();
  }
  void Run(float seconds) {
    // The half rounds to the nearest whole frame: 0.3 s is 18 frames, but the division may come
    // out just under 18 and would be cut to 17.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.Frame(kDt);
  }
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAtItsRate) {
  // Defaults: 10 per second, one second of life; after 0.5 s about five are alive.
  Run(0.5f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST_F(ParticleSystemTest, BurstsEmitAtTheirTimeAndOneShotsEndWhenTheLastParticleDies) {
  ps->Stop(true);
  ps->loop = false;
  ps->rateOverTime = 0;
  ps->duration = 1;
  ps->startLifetime = 0.5f;
  // Each burst is a time and a count, and a particle lives 0.5 s. At 0.3 s there are 12 + 3 = 15;
  // at 0.6 s the first 12 are gone; the last 3 die at 0.75 s, and by 1.1 s the duration of 1 s is
  // over too.
  ps->bursts = {{0, 12}, {0.25f, 3}};
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 12) << "a burst at time 0 fires on Play";
  Run(0.3f);
  EXPECT_EQ(ps->particleCount(), 15);
  Run(0.3f);
  EXPECT_EQ(ps->particleCount(), 3) << "the first burst has lived its half second";
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessCleared) {
  Run(0.5f);
  const int alive = ps->particleCount();
  ASSERT_GT(alive, 0);
  // Ends the emission only. The system still counts as playing while particles are alive, and the
  // oldest here has lived about half of its one second.
  ps->Stop();
  engine.Frame(kDt);
  EXPECT_EQ(ps->particleCount(), alive) << "no new ones, none old enough to die yet";
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmitIsCappedByMaxParticles) {
  ps->Stop(true);
  ps->maxParticles = 20;
  // Emit works on a stopped system as well; what goes beyond maxParticles is dropped.
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, ParticlesMoveFromTheEmitterAndFadeOverLife) {
  ps->Stop(true);
  // With no spread the direction is exact, so the end position can be worked out.
  ps->spread = 0;
  ps->direction = 90;
  ps->startSpeed = 4;
  ps->startColor = {1, 1, 0, 1};
  ps->endColor = {1, 1, 0, 0};
  ps->startSize = 0.2f;
  ps->endSize = 0.6f;
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_EQ(ps->particles()[0].position, (Vec2{2, 3}));
  // Half of the default one-second life: y goes from 3 to 3 + 4 * 0.5 = 5, alpha from 1 to 0.5,
  // and the size from 0.2 to 0.4, halfway to 0.6.
  ps->Simulate(0.5f);
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 2, 1e-4);
  EXPECT_NEAR(p.position.y, 5, 1e-4) << "straight up at 4 units per second";
  EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-4);
  EXPECT_NEAR(ps->SizeOf(p), 0.4f, 1e-4);
}

TEST_F(ParticleSystemTest, ACopyKeepsTheSettingsButNotTheLiveParticles) {
  ps->rateOverTime = 0;
  ps->maxParticles = 33;
  ps->Emit(5);
  ParticleSystem* copy = Instantiate(ps);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->maxParticles, 33);
  EXPECT_EQ(copy->particleCount(), 0);
  EXPECT_TRUE(copy->isEmitting()) << "it plays on waking, like the original did";
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, IsDrawnAsOneTriangleListInTheWorldPass) {
  auto r = std::make_unique<NullRenderer>();
  NullRenderer* null = r.get();
  RenderSystem::Install(std::move(r));
  GameObject::Create("camera")->AddComponent<Camera>();
  ps->Stop(true);
  ps->Emit(7);
  engine.Frame(kDt);
  ASSERT_EQ(null->Count(DrawKind::Triangles), 1);
  EXPECT_EQ(null->calls()[0].elements, 14) << "two triangles per particle";
}

// Particles live in the world, not at their emitter: the effect is left out of a frame when
// every square lies out of the view, and drawn while one reaches into it.
TEST_F(ParticleSystemTest, IsLeftOutOfTheFrameOnlyWhenEveryParticleLiesOutOfTheView) {
  auto r = std::make_unique<NullRenderer>(Vec2{1080, 1920});
  NullRenderer* null = r.get();
  RenderSystem& rs = RenderSystem::Install(std::move(r));
  GameObject::Create("camera")->AddComponent<Camera>()->orthographicSize = 10;
  // The view is 5.625 units either side of x = 0; squares are 0.2 wide.
  ps->rateOverTime = 0;
  ps->startSpeed = 0;
  ps->Stop(true);
  struct Case {
    const char* name;
    std::vector<Vec2> at;
    bool drawn;
  };
  // A square reaches 0.1 from its centre. At x = 5.7 its edge is at 5.6, inside 5.625, while at x
  // = 6 it ends at 5.9, outside. At y = -10.2 the top edge is at -10.1, still below the view's
  // -10.
  const Case cases[] = {
      {"none alive", {}, false},
      {"one inside", {{0, 0}}, true},
      {"all out to the right", {{6, 0}, {9, 3}}, false},
      {"one square's edge still inside", {{20, 0}, {5.7f, 0}}, true},
      {"all under the view", {{0, -10.2f}, {-3, -12}}, false},
  };
  for (const Case& c : cases) {
    ps->Clear();
    // Still particles start where the emitter is; the emitter then goes back to the middle.
    for (Vec2 at : c.at) {
      ps->transform()->SetLocalPosition(Vec3(at));
      ps->Emit(1);
    }
    ps->transform()->SetLocalPosition({0, 0, 0});
    // Draws without running an engine frame, so no time passes and the particles stay where they
    // were emitted.
    rs.Render();
    EXPECT_EQ(null->Count(DrawKind::Triangles), c.drawn ? 1 : 0) << c.name;
  }
}

}  // namespace
}  // namespace engine::test
