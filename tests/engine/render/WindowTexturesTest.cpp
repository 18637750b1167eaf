// The window's sprite textures against the real renderer in a real window, which shows the
// 1080 x 1920 reference frame at 540 x 960: the size each texture is made at, its growth, and
// when textures are not made or go. Needs a display (CTest runs it under a virtual one);
// skipped without, unless TIPTOE_REQUIRE_DISPLAY is set.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/WindowRenderer.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

constexpr Color kWhite{1, 1, 1, 1};

/// A vector sprite of one translucent circle: drawn from a texture at any size.
SpritePtr Disc(int size) {
  return SpriteRegistry::FromJson("disc", "{\"size\": [" + std::to_string(size) + ", " + std::to_string(size / 2) +
                                              "], \"shapes\": [{\"type\": \"circle\", \"center\": [10, 10], "
                                              "\"radius\": 10, \"color\": \"#ff000080\"}]}");
}

/// Two opaque bands, red over blue: a backdrop in little.
SpritePtr Bands() {
  return SpriteRegistry::FromJson("bands", R"({"size": [1000, 1000], "shapes": [
      {"type": "rect", "rect": [0, 0, 1000, 500], "color": "#ff0000"},
      {"type": "rect", "rect": [0, 500, 1000, 500], "color": "#0000ff"}]})");
}

class WindowTextures : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("SDL_VIDEODRIVER");  // the real window, not SDL's dummy one
    if (!WindowRenderer::HasDisplay()) {
      if (std::getenv("TIPTOE_REQUIRE_DISPLAY")) FAIL() << "no display to open the window on";
      GTEST_SKIP() << "no display";
    }
    auto owned = std::make_unique<WindowRenderer>(WindowSettings{"textures", 540, 960, 1080, 1920, false});
    window = owned.get();
    ASSERT_TRUE(window->isOpen());
    RenderSystem::Install(std::move(owned));
  }

  /// One frame drawing `sprite` into `quad`.
  void Draw(const Sprite& sprite, const Quad& quad, Color tint = kWhite) {
    window->BeginFrame({0, 0, 0, 1});
    window->DrawSprite(sprite, quad, tint);
    window->EndFrame();
  }
  TextureSize SizeOf(const Sprite& sprite) const { return window->spriteTextures().ScaledSizeOf(sprite); }

  Engine engine;
  WindowRenderer* window = nullptr;
};

/// A square quad of `side` reference pixels turned by `degrees` about its top-left corner.
Quad Turned(float side, float degrees) {
  const float r = degrees * kDeg2Rad;
  const Vec2 o{300, 300}, across{std::cos(r) * side, std::sin(r) * side}, down{-std::sin(r) * side, std::cos(r) * side};
  return {{o, o + across, o + across + down, o + down}};
}

TEST_F(WindowTextures, AreMadeAtTheSizeTheyShowInTheWindowAndGrowOnlyPastIt) {
  SpritePtr disc = Disc(400);  // authored at 400 x 200
  struct Step {
    const char* what;
    Rect drawn;  // reference pixels
    TextureSize expected;
  };
  const Step steps[] = {
      {"half the reference size", {0, 0, 400, 200}, {200, 100}},
      {"drawn smaller: the texture serves", {0, 0, 100, 50}, {200, 100}},
      {"a little past it: grown by a quarter", {0, 0, 420, 210}, {250, 125}},
      {"far past it: made at the drawn size", {0, 0, 1000, 600}, {500, 300}},
      {"larger than authored: shapes are sharp at any size", {0, 0, 1600, 1400}, {800, 700}},
  };
  for (const Step& s : steps) {
    Draw(*disc, Quad::FromRect(s.drawn));
    EXPECT_EQ(SizeOf(*disc), s.expected) << s.what;
    EXPECT_EQ(window->spriteTextures().count(), 1) << s.what;
  }
}

TEST_F(WindowTextures, AreSizedByTheSidesOfATurnedQuadAndAPictureNeverPastItsPixels) {
  const fs::path png = fs::temp_directory_path() / ("tiptoe-texture-" + std::to_string(::getpid()) + ".png");
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(pixels, nullptr, 0xFF00FF00);
  std::string error;
  ASSERT_TRUE(WritePng(pixels, png, &error)) << error;
  SDL_FreeSurface(pixels);
  SpritePtr picture = SpriteRegistry::Load(png);
  ASSERT_NE(picture, nullptr);
  SpritePtr disc = Disc(400);
  struct Case {
    const char* what;
    const Sprite& sprite;
    Quad quad;
    TextureSize expected;
  };
  const Case cases[] = {
      {"a shape turned a quarter", *disc, Turned(300, 90), {150, 150}},
      {"a shape turned 30 degrees", *disc, Turned(300, 30), {150, 150}},
      {"a picture shown smaller than its pixels", *picture, Quad::FromRect({0, 0, 200, 100}), {100, 50}},
      {"a picture shown larger than its pixels", *picture, Quad::FromRect({0, 0, 1000, 500}), {200, 100}},
  };
  for (const Case& c : cases) {
    window->DropSceneTextures();
    Draw(c.sprite, c.quad);
    EXPECT_EQ(SizeOf(c.sprite), c.expected) << c.what;
  }
  fs::remove(png);
}

TEST_F(WindowTextures, AreRemadeLargerWhenTheWindowGrows) {
  SpritePtr disc = Disc(400);
  Draw(*disc, Quad::FromRect({0, 0, 400, 200}));
  EXPECT_EQ(SizeOf(*disc), (TextureSize{200, 100}));
  SDL_Window* sdlWindow = nullptr;  // the test's window: the one open, the last made
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) sdlWindow = w;
  ASSERT_NE(sdlWindow, nullptr);
  SDL_SetWindowSize(sdlWindow, 1080, 1920);
  for (int frame = 0; frame < 30 && SizeOf(*disc).width == 200; ++frame) {
    window->PumpEvents();  // the window's new size reaches the renderer through its events
    Draw(*disc, Quad::FromRect({0, 0, 400, 200}));
  }
  EXPECT_EQ(SizeOf(*disc), (TextureSize{400, 200}));
  EXPECT_EQ(window->spriteTextures().count(), 1);
}

TEST_F(WindowTextures, AreNotMadeForWhatCannotShow) {
  SpritePtr disc = Disc(400);
  struct Case {
    const char* what;
    Quad quad;
    Color tint;
    bool clipped;
  };
  const Case cases[] = {
      {"fully transparent", Quad::FromRect({0, 0, 400, 200}), {1, 1, 1, 0}, false},
      {"right of the frame", Quad::FromRect({1100, 0, 400, 200}), kWhite, false},
      {"above the frame", Quad::FromRect({0, -300, 400, 200}), kWhite, false},
      {"outside the clip of a scroll view", Quad::FromRect({0, 800, 400, 200}), kWhite, true},
  };
  for (const Case& c : cases) {
    window->BeginFrame({0, 0, 0, 1});
    if (c.clipped) window->SetClip({0, 0, 1080, 600});
    window->DrawSprite(*disc, c.quad, c.tint);
    window->EndFrame();
    EXPECT_EQ(window->spriteTextures().made(), 0) << c.what;
  }
  Draw(*disc, Quad::FromRect({-200, -100, 400, 200}));  // partly on screen
  EXPECT_EQ(window->spriteTextures().made(), 1);
}

TEST_F(WindowTextures, GoWithTheirSceneOrAfterTenSecondsUndrawn) {
  SceneManager::Register("first", [] {});
  SceneManager::Register("second", [] {});
  SceneManager::LoadScene("first");
  SpritePtr disc = Disc(400);
  Draw(*disc, Quad::FromRect({0, 0, 400, 200}));
  ASSERT_EQ(window->spriteTextures().count(), 1);
  SceneManager::LoadScene("second");
  EXPECT_EQ(window->spriteTextures().count(), 0);
  EXPECT_EQ(window->spriteTextures().bytes(), 0);

  Draw(*disc, Quad::FromRect({0, 0, 400, 200}));
  for (int frame = 2; frame <= 600; ++frame) {  // the frame it was drawn in is the first
    window->BeginFrame({0, 0, 0, 1});
    window->EndFrame();
  }
  EXPECT_EQ(window->spriteTextures().count(), 1) << "kept for 600 frames";
  window->BeginFrame({0, 0, 0, 1});
  window->EndFrame();
  EXPECT_EQ(window->spriteTextures().count(), 0);
}

/// The colour of the window's pixel at (x, y) of a capture of the next frame.
class Capture {
 public:
  explicit Capture(WindowRenderer& window)
      : path_(fs::temp_directory_path() / ("tiptoe-capture-" + std::to_string(::getpid()) + ".png")) {
    window.CaptureFrame(path_.string());
  }
  ~Capture() {
    if (shot_) SDL_FreeSurface(shot_);
    fs::remove(path_);
  }
  SDL_Color At(int x, int y) {
    if (!shot_) {
      SDL_Surface* loaded = IMG_Load(path_.string().c_str());
      if (!loaded) return {};
      shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot_->pixels) + shot_->pitch * y);
    SDL_Color c{};
    SDL_GetRGBA(row[x], shot_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

 private:
  fs::path path_;
  SDL_Surface* shot_ = nullptr;
};

/// One opaque white square, as the interface's plain images are.
SpritePtr Plain() {
  return SpriteRegistry::FromJson("plain", R"({"size": [1, 1], "shapes": [
      {"type": "rect", "rect": [0, 0, 1, 1], "color": "#ffffff"}]})");
}

TEST_F(WindowTextures, LargeOpaqueShapesAreDrawnAsGeometryWithNoTexture) {
  SpritePtr bands = Bands();
  SpritePtr plain = Plain();
  struct Case {
    const char* what;
    const Sprite& sprite;
    Color tint;
    SDL_Color top, bottom;  // window pixels at (100, 200) and (100, 700), over black
  };
  const Case cases[] = {
      {"untinted", *bands, kWhite, {255, 0, 0, 255}, {0, 0, 255, 255}},
      {"tinted", *bands, {0.5f, 1, 1, 1}, {128, 0, 0, 255}, {0, 0, 255, 255}},
      {"a lone shape faded: a dimming veil", *plain, {1, 1, 1, 0.5f}, {128, 128, 128, 255}, {128, 128, 128, 255}},
  };
  for (const Case& c : cases) {
    window->BeginFrame({0, 0, 0, 1});
    window->DrawSprite(c.sprite, Quad::FromRect({0, 0, 1080, 1920}), c.tint);
    Capture capture(*window);
    window->EndFrame();
    EXPECT_EQ(window->spriteTextures().made(), 0) << c.what;
    for (auto [y, want] : {std::pair{200, c.top}, std::pair{700, c.bottom}}) {
      const SDL_Color got = capture.At(100, y);
      EXPECT_NEAR(got.r, want.r, 2) << c.what << " at y " << y;
      EXPECT_NEAR(got.g, want.g, 2) << c.what << " at y " << y;
      EXPECT_NEAR(got.b, want.b, 2) << c.what << " at y " << y;
    }
  }
}

TEST_F(WindowTextures, ShapesSeenThroughOrDrawnSmallKeepATexture) {
  SpritePtr translucent = SpriteRegistry::FromJson("veil", R"({"size": [1000, 1000], "shapes": [
      {"type": "rect", "rect": [0, 0, 1000, 1000], "color": "#ff000080"}]})");
  SpritePtr bands = Bands();
  struct Case {
    const char* what;
    const Sprite& sprite;
    Rect drawn;
    Color tint;
  };
  const Case cases[] = {
      {"a shape seen through", *translucent, {0, 0, 1080, 1920}, kWhite},
      {"several opaque shapes faded", *bands, {0, 0, 1080, 1920}, {1, 1, 1, 0.5f}},
      // two triangles are worth 2048 texels, more than this drawing's 30 x 30 pixels
      {"opaque shapes drawn small", *bands, {0, 0, 60, 60}, kWhite},
  };
  for (const Case& c : cases) {
    window->DropSceneTextures();
    Draw(c.sprite, Quad::FromRect(c.drawn), c.tint);
    EXPECT_EQ(window->spriteTextures().count(), 1) << c.what;
  }
}

}  // namespace
}  // namespace engine::test
