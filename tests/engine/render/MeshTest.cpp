/*
 * Checks that Mesh can be refilled each frame without new allocations, that it refuses bad index
 * lists and computes its bounds, and that MeshRenderer draws a MeshFilter's mesh. Fan makes the
 * changing geometry for the storage test. The drawing test installs a NullRenderer, which records
 * draw calls instead of painting, and compares the recorded bounds with pixels worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {
namespace {

constexpr int kRays = 101;
constexpr int kFanVertices = kRays + 1;

/// The vision cone's fan: the origin, then one vertex per ray at `reach` from it.
struct Fan {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
  // Reserves room for 102 vertices and 300 indices, the full size of a fan, so rebuilding it does
  // not reallocate here either.
  Fan() {
    vertices.reserve(kFanVertices);
    triangles.reserve((kRays - 1) * 3);
  }
  // Spreads the rays evenly from startDegrees downwards, both ends included: 101 rays leave 100
  // gaps, so a fov of 90 from -45 steps by 0.9 degrees and ends at -135.
  void Build(Vec2 origin, float startDegrees, float fov, float reach) {
    vertices.clear();
    triangles.clear();
    vertices.push_back(origin);
    for (int i = 0; i < kRays; ++i) {
      Vec2 d = Rotate({1, 0}, startDegrees - fov / (kRays - 1) * static_cast<float>(i));
      vertices.push_back(origin + d * reach);
      // Ray i is vertex i + 1, because the origin is vertex 0. From the second ray on, each ray
      // closes a triangle with the one before it, which gives 100 triangles.
      if (i >= 1) triangles.insert(triangles.end(), {0, i, i + 1});
    }
  }
};

TEST(Mesh, RebuildingTheFanKeepsItsStorageOnceWarm) {
  Mesh mesh;
  Fan fan;
  fan.Build({0, 0}, -45, 90, 3);
  mesh.SetVertices(fan.vertices);
  mesh.SetTriangles(fan.triangles);
  // Taken after the first fill. As long as these addresses stay the same, the later fills have
  // reused the storage.
  const Vec3* vertexData = mesh.vertices().data();
  const int* triangleData = mesh.triangles().data();
  const size_t vertexCapacity = mesh.vertices().capacity();
  for (int frame = 0; frame < 120; ++frame) {
    // Shorter rays (a cover in the way) and a moving origin: same counts, new data.
    fan.Build({static_cast<float>(frame) * 0.01f, 0}, -45 + static_cast<float>(frame), 90, 1 + frame % 3);
    mesh.SetVertices(fan.vertices);
    mesh.SetTriangles(fan.triangles);
    ASSERT_EQ(mesh.vertices().data(), vertexData) << "frame " << frame;
    ASSERT_EQ(mesh.triangles().data(), triangleData) << "frame " << frame;
  }
  EXPECT_EQ(mesh.vertices().capacity(), vertexCapacity);
  EXPECT_EQ(mesh.vertexCount(), kFanVertices);
  EXPECT_EQ(mesh.triangles().size(), 300u);
  EXPECT_EQ(mesh.vertices()[1], fan.vertices[1]);

  mesh.Clear();
  mesh.SetVertices(fan.vertices);
  EXPECT_EQ(mesh.vertices().data(), vertexData) << "Clear keeps the storage";
}

TEST(Mesh, TrianglesOutsideTheVerticesAreRejectedAndLogged) {
  struct Case {
    const char* name;
    std::vector<int> triangles;
  } cases[] = {{"index past the end", {0, 1, 3}}, {"negative index", {0, -1, 2}}, {"not a multiple of three", {0, 1}}};
  for (const Case& c : cases) {
    LogCapture cap;
    Mesh mesh;
    const Vec3 v[] = {{0, 0}, {1, 0}, {0, 1}};
    mesh.SetVertices(v);
    // A good list goes in first, so the empty result below shows that a rejected list also removes
    // the previous triangles instead of leaving them in place.
    mesh.SetTriangles(std::vector<int>{0, 1, 2});
    mesh.SetTriangles(c.triangles);
    EXPECT_TRUE(mesh.triangles().empty()) << c.name;
    EXPECT_TRUE(cap.Contains("mesh triangles rejected")) << c.name;
  }
}

TEST(Mesh, BoundsEncloseTheVertices) {
  Mesh mesh;
  const Vec3 v[] = {{-1, 2, 0}, {3, -2, 0}, {0, 0, 1}};
  mesh.SetVertices(v);
  mesh.RecalculateBounds();
  // x runs from -1 to 3, y from -2 to 2 and z from 0 to 1, hence the centre {1, 0, 0.5} and the
  // size {4, 4, 1}.
  EXPECT_EQ(mesh.bounds().center, (Vec3{1, 0, 0.5f}));
  EXPECT_EQ(mesh.bounds().size, (Vec3{4, 4, 1}));
}

TEST(MeshRenderer, DrawsTheFilterMeshThroughItsTransformWithTheMaterialColour) {
  Engine engine;
  auto r = std::make_unique<NullRenderer>(Vec2{1080, 1920});
  // Install takes over the renderer, so a plain pointer is kept for reading the calls afterwards.
  NullRenderer* null = r.get();
  RenderSystem::Install(std::move(r));
  GameObject::Create("camera")->AddComponent<Camera>()->orthographicSize = 10;  // 96 px per unit

  GameObject* cone = GameObject::Create("cone");
  cone->transform()->SetLocalPosition({1, 0, 0});
  auto* filter = cone->AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<Mesh>();
  const Vec3 v[] = {{0, 0}, {1, 0}, {0, 1}};
  filter->mesh->SetVertices(v);
  filter->mesh->SetTriangles(std::vector<int>{0, 1, 2});
  auto* mr = cone->AddComponent<MeshRenderer>();
  mr->SetMaterial({"alert", {1, 0, 0, 0.5f}});

  engine.Frame(1.0f / 60);
  ASSERT_EQ(null->Count(DrawKind::Triangles), 1);
  const DrawCall& call = null->calls()[0];
  EXPECT_EQ(call.elements, 1);
  EXPECT_EQ(call.color, (Color{1, 0, 0, 0.5f}));
  // The object stands at x = 1, which is 96 pixels right of the middle. The triangle reaches y =
  // 1, and as y grows downwards on screen its top is 96 pixels above the middle.
  EXPECT_NEAR(call.bounds.x, 540 + 96, 1e-3);
  EXPECT_NEAR(call.bounds.y, 960 - 96, 1e-3);
  EXPECT_NEAR(call.bounds.width, 96, 1e-3);

  filter->mesh->Clear();
  // The record covers one frame: the call from the frame before is no longer counted.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(null->Count(DrawKind::Triangles), 0) << "an empty mesh draws nothing";
}

}  // namespace
}  // namespace engine::test
