// Motion as a player sees it in the window: a block moved in fixed steps of 0.02 s, drawn at
// 60 Hz into a real window, read back from the window's pixels frame by frame. It must move by
// the same whole number of window pixels every drawn frame, never stand still for one.
// Needs a display (CTest runs it under a virtual one); skipped without, unless
// TIPTOE_REQUIRE_DISPLAY is set.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowRenderer.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 36;
// 540 x 960 window pixels showing 20 world units of height: 48 pixels a unit, and 2.5 units a
// second is 2 window pixels every drawn frame (2.4 in every fixed step).
constexpr float kSpeed = 2.5f;
constexpr int kPixelsPerFrame = 2;
constexpr float kCameraSize = 10;

struct StepMover : Behaviour {
  ENGINE_COMPONENT(StepMover)
  void FixedUpdate() override { transform()->SetLocalPosition(transform()->localPosition() + Vec3{kSpeed * Time::fixedDeltaTime, 0, 0}); }
};

/// The first column, on the middle row, where the red block begins; -1 when it is not there.
int BlockLeftEdge(const fs::path& png) {
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) return -1;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!shot) return -1;
  int edge = -1;
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + shot->pitch * (shot->h / 2));
  for (int x = 0; x < shot->w && edge < 0; ++x) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(row[x], shot->format, &r, &g, &b);
    if (r > 200 && g < 60 && b < 60) edge = x;
  }
  SDL_FreeSurface(shot);
  return edge;
}

TEST(WindowMotion, ABlockMovedInFixedStepsMovesTheSamePixelsEveryDrawnFrame) {
  unsetenv("SDL_VIDEODRIVER");  // the real window, not SDL's dummy one
  const bool required = std::getenv("TIPTOE_REQUIRE_DISPLAY") != nullptr;
  if (!WindowRenderer::HasDisplay()) {
    if (required) FAIL() << "no display to open the window on";
    GTEST_SKIP() << "no display";
  }
  Engine engine;
  auto owned = std::make_unique<WindowRenderer>(WindowSettings{"motion", 540, 960, 1080, 1920, false});
  WindowRenderer* window = owned.get();
  ASSERT_TRUE(window->isOpen());
  RenderSystem::Install(std::move(owned));
  auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = {0, 0, 0, 1};
  GameObject* block = GameObject::Create("block");
  block->transform()->SetLocalPosition({-5, 0, 0});
  block->AddComponent<SpriteRenderer>()->sprite = SpriteRegistry::FromJson(
      "block", R"({"size": [100, 100], "shapes": [{"type": "rect", "rect": [0, 0, 100, 100], "color": "#ff0000"}]})");
  block->AddComponent<StepMover>();

  const fs::path dir = fs::temp_directory_path() / ("tiptoe-motion-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<int> edges;
  for (int frame = 0; frame < kFrames; ++frame) {
    const fs::path shot = dir / (std::to_string(frame) + ".png");
    window->CaptureFrame(shot.string());
    engine.Frame(kDt);
    edges.push_back(BlockLeftEdge(shot));
  }
  fs::remove_all(dir);
  for (size_t i = 1; i < edges.size(); ++i) {
    ASSERT_GE(edges[i - 1], 0) << "frame " << i - 1 << " shows no block";
    EXPECT_EQ(edges[i] - edges[i - 1], kPixelsPerFrame) << "frame " << i;
  }
}

}  // namespace
}  // namespace engine::test
