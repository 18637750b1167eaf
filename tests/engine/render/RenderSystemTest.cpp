/*
 * Checks what RenderSystem draws in a frame, in which order and at which place. The fixture
 * installs a NullRenderer and a camera that shows 96 pixels per world unit; tests add sprites, run
 * engine frames and read the recorded calls. They cover sorting, leaving out what is out of view,
 * smooth drawing of motion made in fixed steps, and the passes that run after the world. The last
 * two tests build their own Engine, because they need a system without a camera or without a
 * renderer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60;

// Shares an engine, a recording renderer and one camera. null and rs are borrowed pointers:
// Install takes the renderer over, so the tests must not delete them.
class RenderSystemTest : public ::testing::Test {
 protected:
  Engine engine;
  NullRenderer* null = nullptr;
  RenderSystem* rs = nullptr;
  // 100 pixels square, which is one world unit. It has no shapes, since the recorded call needs
  // just the size and the name.
  SpritePtr sprite(const char* name) { return SpriteRegistry::FromJson(name, R"({"size": [100, 100], "shapes": []})"); }

  void SetUp() override {
    auto r = std::make_unique<NullRenderer>(Vec2{1080, 1920});
    null = r.get();
    rs = &RenderSystem::Install(std::move(r));
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    // Half the height of the view: 1920 pixels over 20 units is 96 pixels a unit, the factor used
    // in the expected positions below.
    cam->orthographicSize = 10;
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
  }

  // The name goes to both the object and its sprite; the sprite's name comes back as the label of
  // the draw call.
  SpriteRenderer* AddSprite(const char* name, int order, Vec3 position = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = sprite(name);
    sr->sortingOrder = order;
    return sr;
  }

  // Gives the labels in the order of drawing and leaves out other kinds of calls, so it can be
  // compared directly with the expected order.
  std::vector<std::string> DrawnSprites() const {
    std::vector<std::string> out;
    for (const DrawCall& c : null->calls())
      if (c.kind == DrawKind::Sprite) out.push_back(c.label);
    return out;
  }
};

TEST_F(RenderSystemTest, WorldDrawsBySortingOrderThenCreationOrder) {
  AddSprite("road", 0);
  AddSprite("cat", 5);
  AddSprite("background", -10);
  AddSprite("coin", 0);
  AddSprite("cover", 5);
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"background", "road", "coin", "cat", "cover"}));
  EXPECT_EQ(null->lastClear(), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(null->framesBegun(), 1);
  EXPECT_EQ(null->framesEnded(), 1);
}

// The draw order over every way a drawable comes and goes: lower sorting order first, ties in
// the order the drawables were made, whatever order they were switched on in; and a drawable
// whose bounds lie out of the view is left out, one that reaches into it is drawn.
TEST_F(RenderSystemTest, TheOrderRulesHoldForDrawablesSwitchedMovedAndCulled) {
  // The view is 5.625 units either side of x = 0 and 10 either side of y = 0; a sprite is one
  // unit wide, so at x = 6 it still reaches in and at x = 7 it lies out.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> drawn;
  };
  SpriteRenderer* a = AddSprite("a", 0);
  SpriteRenderer* b = AddSprite("b", 0, {-3, 0, 0});
  SpriteRenderer* c = AddSprite("c", 0, {3, 0, 0});
  // A sprite reaches 0.5 from its centre. At x = -7 its right edge is at -6.5, outside the view's
  // -5.625; at x = -6 it is at -5.5, inside. At y = 11 the lower edge is at 10.5, above the view's
  // 10.
  const Case cases[] = {
      {"ties in the order made", [] {}, {"a", "b", "c"}},
      {"switched off", [&] { a->SetEnabled(false); }, {"b", "c"}},
      {"switched on again: back in its place", [&] { a->SetEnabled(true); }, {"a", "b", "c"}},
      {"its object hidden and shown again",
       [&] {
         // Hidden and shown with no frame in between, so the renderer leaves and returns before
         // anything is drawn, and must still get its old place among equals.
         b->gameObject()->SetActive(false);
         b->gameObject()->SetActive(true);
       },
       {"a", "b", "c"}},
      {"a lower order first", [&] { c->sortingOrder = -1; }, {"c", "a", "b"}},
      {"moved out of the view", [&] { b->transform()->SetLocalPosition({-7, 0, 0}); }, {"c", "a"}},
      {"reaching into the view", [&] { b->transform()->SetLocalPosition({-6, 0, 0}); }, {"c", "a", "b"}},
      {"above the view", [&] { a->transform()->SetLocalPosition({0, 11, 0}); }, {"c", "b"}},
      {"its parent moves it back in",
       [&] {
         Transform* holder = GameObject::Create("holder")->transform();
         // The holder's -5 and the local 11 put the sprite at y = 6, inside the view. Its own
         // local position is still the one that was out of view, so the check has to use world
         // positions.
         holder->SetLocalPosition({0, -5, 0});
         a->transform()->SetParent(holder, false);
         a->transform()->SetLocalPosition({0, 11, 0});
       },
       {"c", "a", "b"}},
      {"made last, drawn last of its order", [&] { AddSprite("d", 0, {1, 1, 0}); }, {"c", "a", "b", "d"}},
  };
  for (const Case& k : cases) {
    k.change();
    engine.Frame(kDt);
    EXPECT_EQ(DrawnSprites(), k.drawn) << k.name;
    // The count is taken after culling: sprites left out of the view are not in it.
    EXPECT_EQ(rs->lastWorldDrawCount(), static_cast<int>(k.drawn.size())) << k.name;
  }
}

TEST_F(RenderSystemTest, ADrawableThatCannotTellItsBoundsIsDrawnWhereverItIs) {
  GameObject* fan = GameObject::Create("fan");
  // Both objects stand at {500, 500}, far out of the view. The sprite knows its bounds and is left
  // out; for the mesh, drawing it needlessly costs one call, while leaving it out wrongly would
  // make it vanish.
  fan->transform()->SetLocalPosition({500, 500, 0});
  auto* filter = fan->AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<Mesh>();
  filter->mesh->SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  filter->mesh->SetTriangles(std::vector<int>{0, 1, 2});
  fan->AddComponent<MeshRenderer>();
  AddSprite("far", 0, {500, 500, 0});
  engine.Frame(kDt);
  EXPECT_EQ(rs->lastWorldDrawCount(), 1) << "the mesh alone";
  EXPECT_EQ(null->Count(DrawKind::Sprite), 0);
}

/// Moves its object along x at a steady speed, in its fixed steps or in its frames.
struct SteadyMover : Behaviour {
  ENGINE_COMPONENT(SteadyMover)
  float speed = 3;  ///< world units a second
  bool inFixedSteps = true;
  void FixedUpdate() override {
    // Adds to the local position, so a change made by other code between two steps is kept and the
    // motion goes on from there.
    if (inFixedSteps) transform()->SetLocalPosition(transform()->localPosition() + Vec3{speed * Time::fixedDeltaTime, 0, 0});
  }
  void Update() override {
    if (!inFixedSteps) transform()->SetLocalPosition(transform()->localPosition() + Vec3{speed * Time::deltaTime, 0, 0});
  }
};

TEST_F(RenderSystemTest, MotionOfTheFixedStepsIsDrawnTheSameStepEveryFrame) {
  // A road moved in fixed steps of 0.02 s, a crate on it, drawn at 60 Hz: 3 units a second at
  // 96 pixels a unit (1920 pixels for 20 units) is 4.8 pixels every drawn frame.
  GameObject* road = GameObject::Create("road");
  // The road has no renderer of its own, so the crate is the one recorded call, and its motion
  // comes entirely from its parent.
  road->AddComponent<SteadyMover>();
  SpriteRenderer* crate = AddSprite("crate", 0, {1, 0, 0});
  crate->transform()->SetParent(road->transform(), false);
  std::vector<float> drawnX, simulatedX;
  for (int frame = 0; frame < 40; ++frame) {
    engine.Frame(kDt);
    // Keeps both positions of the same frame: the one drawn, in pixels, and the one the transform
    // holds, in world units. The test needs them to behave differently.
    drawnX.push_back(null->calls()[0].bounds.x);
    simulatedX.push_back(crate->transform()->position().x);
  }
  bool simulationSkipsAFrame = false;
  // Starts at 2, so the change between the first two frames is not held to the steady step.
  for (size_t i = 2; i < drawnX.size(); ++i) {
    EXPECT_NEAR(drawnX[i] - drawnX[i - 1], 4.8f, 0.01f) << "frame " << i;
    // Equal positions mean that no fixed step ran in that frame. Without such a frame, drawing the
    // bare transform position could pass as smooth too.
    if (simulatedX[i] == simulatedX[i - 1]) simulationSkipsAFrame = true;
  }
  EXPECT_TRUE(simulationSkipsAFrame) << "three fixed steps to every five frames: some frame has none";
}

TEST_F(RenderSystemTest, WhatMovesOutsideTheFixedStepsIsDrawnWhereItIs) {
  SpriteRenderer* cat = AddSprite("cat", 0);
  // The cat moves in Update, once in each frame, so its current position is already right for the
  // frame and must not be smoothed.
  cat->gameObject()->AddComponent<SteadyMover>()->inFixedSteps = false;
  SpriteRenderer* crate = AddSprite("crate", 1);
  auto* mover = crate->gameObject()->AddComponent<SteadyMover>();
  for (int frame = 0; frame < 10; ++frame) engine.Frame(kDt);
  // Moved by a step and then by hand (a reset): drawn where the hand put it.
  mover->SetEnabled(false);
  // Changes x alone. Drawing must not blend from the last stepped position towards this one, or
  // the crate would seem to slide back.
  crate->transform()->SetLocalPosition({0, crate->transform()->localPosition().y, crate->transform()->localPosition().z});
  engine.Frame(kDt);
  ASSERT_EQ(null->calls().size(), 2u);
  const float catX = cat->transform()->position().x;
  // 50 pixels is the sprite's half width at 100 pixels a unit, 96 pixels a unit on screen.
  EXPECT_NEAR(null->calls()[0].bounds.x, 540 + (catX - 0.5f) * 96, 0.01f);
  // The crate is at x = 0, so its left edge is at 540 - 48 = 492 pixels.
  EXPECT_NEAR(null->calls()[1].bounds.x, 540 - 0.5f * 96, 0.01f);
}

TEST_F(RenderSystemTest, ChangingSortingOrderReordersNextFrame) {
  AddSprite("a", 0);
  SpriteRenderer* b = AddSprite("b", 1);
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"a", "b"}));
  // The order is simply assigned, with no further call to announce it; the next frame has to pick
  // it up.
  b->sortingOrder = -1;
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(RenderSystemTest, RenderersMadeOrDestroyedBetweenFramesAreDrawnFromTheNextFrame) {
  SpriteRenderer* road = AddSprite("road", 0);
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"road"}));
  AddSprite("coin", 0);
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"road", "coin"}));
  Destroy(road->gameObject());
  engine.Frame(kDt);  // destroyed at the end of this frame, still drawn in it
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"coin"}));
  // Here the sprite is set after the component was added, and the sorting order stays at its
  // default. It ties with the coin and is drawn after it, having been made later.
  GameObject::Create("plain")->AddComponent<SpriteRenderer>()->sprite = sprite("plain");
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"coin", "plain"}));
}

TEST_F(RenderSystemTest, DisabledAndInactiveRenderersAreNotDrawn) {
  SpriteRenderer* hidden = AddSprite("hidden", 0);
  SpriteRenderer* off = AddSprite("off", 0);
  AddSprite("shown", 0);
  // A renderer without a sprite is skipped without a call, just like one that is disabled or whose
  // object is inactive.
  AddSprite("empty", 0)->sprite = nullptr;
  hidden->gameObject()->SetActive(false);
  off->SetEnabled(false);
  engine.Frame(kDt);
  EXPECT_EQ(DrawnSprites(), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderSystemTest, SpriteQuadFollowsTheTransformAndFlip) {
  // 100 pixels at 100 per unit: one world unit; the camera shows 96 pixels per unit.
  SpriteRenderer* sr = AddSprite("box", 0, {1, 0, 0});
  engine.Frame(kDt);
  ASSERT_EQ(null->calls().size(), 1u);
  Rect b = null->calls()[0].bounds;
  // The centre is one unit right of the middle, at 636 pixels, and half the sprite is 48, so the
  // left edge is at 588.
  EXPECT_NEAR(b.x, 540 + 96 - 48, 1e-3);
  EXPECT_NEAR(b.y, 960 - 48, 1e-3);
  EXPECT_NEAR(b.width, 96, 1e-3);

  sr->transform()->SetLocalScale({2, 3, 1});
  // The bounds follow the new scale at once, with no frame run in between.
  EXPECT_NEAR(sr->boundsSize().x, 2, 1e-5);
  EXPECT_NEAR(sr->boundsSize().y, 3, 1e-5);
  // The set size is still multiplied by the scale: 0.5 * 2 = 1.
  sr->SetSize({0.5f, 0.5f});
  EXPECT_NEAR(sr->boundsSize().x, 1, 1e-5) << "a set size replaces the native one";

  sr->transform()->SetLocalScale({1, 1, 1});
  // Back to the native size of one unit; with the set size of 0.5 the corners below would be at
  // 1.25 and 0.75.
  sr->ResetSize();
  sr->flipX = true;
  Vec2 corners[4];
  // The corners come in the sprite's own order, top left first. The sprite spans x from 0.5 to
  // 1.5, and the flip exchanges the two ends.
  sr->WorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 1.5f, 1e-5) << "flipped: the sprite's left edge is drawn on the right";
  EXPECT_NEAR(corners[1].x, 0.5f, 1e-5);
}

TEST_F(RenderSystemTest, PassesRunAfterTheWorldInTheirOrder) {
  AddSprite("world", 0);
  std::vector<std::string> seen;
  // Added first but with the highest order, so running last shows that the order number decides,
  // not the time of adding.
  rs->AddPass(RenderSystem::kCanvasPass + 10, [&](Renderer&) { seen.push_back("popup"); });
  int canvas = rs->AddPass(RenderSystem::kCanvasPass, [&](Renderer& r) {
    // The cast holds because SetUp installed a NullRenderer. A count of 1 shows that the world
    // sprite was already drawn when the pass ran.
    seen.push_back("canvas:" + std::to_string(static_cast<NullRenderer&>(r).Count(DrawKind::Sprite)));
  });
  // The same order as the pass before it, so this tie is settled by the order of adding.
  rs->AddPass(RenderSystem::kCanvasPass, [&](Renderer&) { seen.push_back("canvas-2"); });
  engine.Frame(kDt);
  EXPECT_EQ(seen, (std::vector<std::string>{"canvas:1", "canvas-2", "popup"}));

  seen.clear();
  rs->RemovePass(canvas);
  engine.Frame(kDt);
  EXPECT_EQ(seen, (std::vector<std::string>{"canvas-2", "popup"}));
}

TEST_F(RenderSystemTest, APassMayRemoveItselfWhileDrawing) {
  int calls = 0, later = 0;
  // Declared before the pass because the lambda captures it by reference; AddPass has returned the
  // id by the time a frame first runs the lambda.
  int id = 0;
  id = rs->AddPass(RenderSystem::kCanvasPass, [&](Renderer&) {
    ++calls;
    // Changes the list of passes while it is being run. The next pass must not be skipped because
    // of it, so `later` has to reach 2 over the two frames.
    rs->RemovePass(id);
  });
  rs->AddPass(RenderSystem::kCanvasPass + 1, [&](Renderer&) { ++later; });
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(later, 2);
}

TEST(RenderSystem, WithoutCameraTheFrameIsClearedAndNoWorldIsDrawn) {
  Engine engine;
  auto r = std::make_unique<NullRenderer>();
  NullRenderer* null = r.get();
  RenderSystem::Install(std::move(r));
  // An enabled sprite at the origin, so that something could be drawn and the empty record is due
  // to the lack of a camera.
  auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  sr->sprite = SpriteRegistry::FromJson("s", R"({"size": [10, 10]})");
  engine.Frame(kDt);
  EXPECT_EQ(null->framesBegun(), 1);
  EXPECT_EQ(null->lastClear(), RenderSystem::kNoCameraColor);
  EXPECT_TRUE(null->calls().empty());
  EXPECT_EQ(RenderSystem::Current(), engine.GetSubsystem<RenderSystem>());
}

TEST(RenderSystem, NoRendererMeansNoDrawingAndNoCrash) {
  Engine engine;
  // Gets the subsystem without going through Install, so it exists but has no renderer.
  RenderSystem& rs = engine.GetOrAddSubsystem<RenderSystem>();
  int passes = 0;
  // A pass receives a Renderer by reference, so without one there is nothing to hand it and it
  // must not be called.
  rs.AddPass(RenderSystem::kCanvasPass, [&](Renderer&) { ++passes; });
  GameObject::Create("camera")->AddComponent<Camera>();
  engine.Frame(kDt);
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(rs.renderer(), nullptr);
}

}  // namespace
}  // namespace engine::test
