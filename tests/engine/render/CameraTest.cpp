/*
 * Checks how Camera maps world points to screen pixels and back, and which camera Camera::main()
 * picks. Each test keeps an Engine alive first and then lets MakeCamera place a camera under it.
 * The mapping tests pass kScreen explicitly and work out the expected pixels from
 * orthographicSize, which is half the visible height in world units.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

constexpr Vec2 kScreen{1080, 1920};

Camera* MakeCamera(const char* name, Vec3 position, float size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(position);
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = size;
  return cam;
}

TEST(Camera, WorldPointsMapToScreenPixels) {
  Engine engine;
  // Size 8 on a 1920-pixel-high screen: 120 pixels per world unit; y grows downwards on screen.
  Camera* cam = MakeCamera("cam", {2, 1, -10}, 8);
  struct Case {
    Vec3 world;
    Vec2 screen;
  } cases[] = {
      {{2, 1, 0}, {540, 960}},                               // the camera's own position is the centre
      {{2, 9, 0}, {540, 0}},                                 // orthographicSize above is the top edge
      {{2, -7, 0}, {540, 1920}},                             // and below, the bottom edge
      {{6.5f, 1, 0}, {1080, 960}},                           // half width = 8 * 1080 / 1920 = 4.5
      {{-2.5f, 1, 0}, {0, 960}},   {{3, 2, 5}, {660, 840}},  // depth does not matter
  };
  for (const Case& c : cases) {
    // The last case traced: {3, 2, 5} is one unit right of and one above the camera at {2, 1}, so
    // x = 540 + 120 = 660 and y = 960 - 120 = 840.
    Vec2 s = cam->WorldToScreenPoint(c.world, kScreen);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.x << "," << c.world.y;
    Vec3 back = cam->ScreenToWorldPoint(c.screen, kScreen);
    // Just x and y are compared on the way back: a pixel holds no depth, so the z of the world
    // point cannot return.
    EXPECT_NEAR(back.x, c.world.x, 1e-4);
    EXPECT_NEAR(back.y, c.world.y, 1e-4);
  }
  EXPECT_NEAR(cam->HalfWidth(kScreen), 4.5f, 1e-5);
  const Vec2 input = cam->WorldToScreenPoint(Vec3{3, 2, 5});
  EXPECT_NEAR(input.x, 660, 1e-3) << "without a size: Input's 1080 x 1920 pixels";
  EXPECT_NEAR(cam->ScreenToWorldPoint(Vec2{540, 0}).y, 9, 1e-4);
}

TEST(Camera, MappingFollowsTheCameraAndItsSize) {
  Engine engine;
  Camera* cam = MakeCamera("cam", {0, 0, -10}, 5);
  const Vec3 point{1, 1, 0};
  Vec2 before = cam->WorldToScreenPoint(point, kScreen);
  cam->transform()->SetLocalPosition({1, 1, -10});
  EXPECT_NEAR(cam->WorldToScreenPoint(point, kScreen).x, 540, 1e-3);
  // Back to the starting place, so that the size is the one thing that differs from `before`.
  cam->transform()->SetLocalPosition({0, 0, -10});
  cam->orthographicSize = 2.5f;  // zooming in doubles the distance from the centre
  Vec2 zoomed = cam->WorldToScreenPoint(point, kScreen);
  // At size 5 a unit is 192 pixels and the point sits at x = 732; at size 2.5 it is 384 pixels and
  // x = 924.
  EXPECT_NEAR(zoomed.x - 540, 2 * (before.x - 540), 1e-3);
  EXPECT_NEAR(zoomed.y - 960, 2 * (before.y - 960), 1e-3);
}

TEST(Camera, MainIsTheFirstEnabledCameraInCreationOrder) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("first", {}, 5);
  Camera* second = MakeCamera("second", {}, 5);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  second->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), first) << "re-enabling keeps creation order, not enable order";
  Destroy(first->gameObject());
  // Destroy takes effect at the end of a frame, so one must run before main() moves on.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Camera::main(), second);
}

}  // namespace
}  // namespace engine::test
