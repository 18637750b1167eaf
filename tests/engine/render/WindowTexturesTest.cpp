// The window's sprite textures against the real renderer in a real window, which shows the
// 1080 x 1920 reference frame at 540 x 960: the size each texture is made at, its growth, and
// when textures are not made or go; and the atlas whose pages hold them and the text lines. Needs
// a display (CTest runs it under a virtual one); skipped without, unless TIPTOE_REQUIRE_DISPLAY
// is set.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/WindowRenderer.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

constexpr Color kWhite{1, 1, 1, 1};

/// A vector sprite of one translucent circle: drawn from a texture at any size.
SpritePtr Disc(int size) {
  // The circle stays the same whatever the size; only the authored canvas changes, always half as
  // high as it is wide. Alpha 80 is what keeps the sprite from being drawn as opaque geometry.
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

// Opens a real window for each test and hands it to RenderSystem, keeping a plain pointer for
// drawing and for asking about textures. With 540 x 960 pixels for a 1080 x 1920 frame, each
// reference length is halved in the window, and the expected sizes below follow from that.
class WindowTextures : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("SDL_VIDEODRIVER");  // the real window, not SDL's dummy one
    if (!WindowRenderer::HasDisplay()) {
      // Either way out of SetUp, failed or skipped, the test's body does not run, so the tests can
      // use the window without checking it.
      if (std::getenv("TIPTOE_REQUIRE_DISPLAY")) FAIL() << "no display to open the window on";
      GTEST_SKIP() << "no display";
    }
    auto owned = std::make_unique<WindowRenderer>(WindowSettings{"textures", 540, 960, 1080, 1920, false});
    // The pointer must be taken before the move below, which leaves `owned` empty.
    window = owned.get();
    ASSERT_TRUE(window->isOpen());
    RenderSystem::Install(std::move(owned));
  }

  /// One frame drawing `sprite` into `quad`.
  void Draw(const Sprite& sprite, const Quad& quad, Color tint = kWhite) {
    // Drawing goes between BeginFrame and EndFrame, so each call of this helper counts as one
    // whole frame for anything measured in frames.
    window->BeginFrame({0, 0, 0, 1});
    window->DrawSprite(sprite, quad, tint);
    window->EndFrame();
  }
  TextureSize SizeOf(const Sprite& sprite) const { return window->spriteTextures().ScaledSizeOf(sprite); }
  /// The test's SDL window: the one open, the last made.
  static SDL_Window* SdlWindow() {
    SDL_Window* found = nullptr;
    // SDL numbers windows from 1 upwards, so the last hit is the newest window. One with an id of
    // 64 or more would not be found.
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) found = w;
    return found;
  }

  Engine engine;
  // Not owned: RenderSystem holds the renderer from SetUp on.
  WindowRenderer* window = nullptr;
};

/// A square quad of `side` reference pixels turned by `degrees` about its top-left corner.
Quad Turned(float side, float degrees) {
  // `down` is `across` turned by a quarter. At 90 degrees and a side of 300, across is (0, 300)
  // and down is (-300, 0), so the corners run (300, 300), (300, 600), (0, 600), (0, 300) and stay
  // inside the frame.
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
  // The steps build on each other, so their order matters. 420 x 210 shows as 210 x 105, just past
  // 200 x 100, and a quarter more than the old size gives 250 x 125. 1000 x 600 shows as 500 x
  // 300, beyond what a quarter more would cover, so the drawn size is used.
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
    // A grown texture replaces the smaller one instead of standing beside it.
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
  // A side of 300 is 150 window pixels at any angle. The box around the quad turned by 30 degrees
  // is about 410 wide, 205 in the window, so a size taken from that box would fail here. The
  // picture drawn at 1000 x 500 would show as 500 x 250 but has only 200 x 100 pixels to give.
  const Case cases[] = {
      {"a shape turned a quarter", *disc, Turned(300, 90), {150, 150}},
      {"a shape turned 30 degrees", *disc, Turned(300, 30), {150, 150}},
      {"a picture shown smaller than its pixels", *picture, Quad::FromRect({0, 0, 200, 100}), {100, 50}},
      {"a picture shown larger than its pixels", *picture, Quad::FromRect({0, 0, 1000, 500}), {200, 100}},
  };
  for (const Case& c : cases) {
    // Starting each case without textures keeps one made for the case before from serving this one
    // and hiding a wrong size.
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
  SDL_Window* sdlWindow = SdlWindow();
  ASSERT_NE(sdlWindow, nullptr);
  SDL_SetWindowSize(sdlWindow, 1080, 1920);
  // The window system may take a while to deliver the new size, so frames are drawn until the
  // texture changes, 30 at most. If it never does, the loop ends and the check below fails.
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
  // The frame is 1080 x 1920. One quad starts at x 1100, past the right edge; another ends at y
  // -100, above the top. The last lies within the frame and is hidden only by the clip, which ends
  // at y 600 while the quad starts at 800.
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
  // The quad's lower right quarter, 200 x 100 reference pixels, is inside the frame, and that is
  // enough to need a texture.
  Draw(*disc, Quad::FromRect({-200, -100, 400, 200}));  // partly on screen
  EXPECT_EQ(window->spriteTextures().made(), 1);
}

TEST_F(WindowTextures, GoWithTheirSceneOrAfterTenSecondsUndrawn) {
  // The scenes build nothing, so whatever the window holds comes from the drawing below.
  SceneManager::Register("first", [] {});
  SceneManager::Register("second", [] {});
  SceneManager::LoadScene("first");
  SpritePtr disc = Disc(400);
  window->BeginFrame({0, 0, 0, 1});
  window->DrawSprite(*disc, Quad::FromRect({0, 0, 400, 200}), kWhite);
  window->DrawText("a line of the first scene", 40, kWhite, {0, 600, 1080, 100}, TextAlign::MiddleCenter);
  window->EndFrame();
  ASSERT_EQ(window->spriteTextures().count(), 1);
  ASSERT_GT(window->atlas().pages(), 0);
  // No frame is drawn between this call and the checks: the textures, text lines and pages must be
  // gone by the time it returns.
  SceneManager::LoadScene("second");
  EXPECT_EQ(window->spriteTextures().count(), 0);
  EXPECT_EQ(window->spriteTextures().bytes(), 0);
  EXPECT_EQ(window->textLines(), 0);
  EXPECT_EQ(window->atlas().pages(), 0) << "the atlas's pages go with the scene";
  EXPECT_EQ(window->atlas().bytes(), 0);

  Draw(*disc, Quad::FromRect({0, 0, 400, 200}));
  // The age is counted in drawn frames, 600 being ten seconds at 60 a second. The sprite survives
  // up to and including frame 600, and the frame after the loop is the one that drops it.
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
  // Only asks for the picture. Construct it before the EndFrame of the frame wanted and call At
  // after that, when the file can be read.
  explicit Capture(WindowRenderer& window)
      : path_(fs::temp_directory_path() / ("tiptoe-capture-" + std::to_string(::getpid()) + ".png")) {
    window.CaptureFrame(path_.string());
  }
  // Captures in one process share a file name, so the file is removed here lest a later capture
  // read an old picture.
  ~Capture() {
    if (shot_) SDL_FreeSurface(shot_);
    fs::remove(path_);
  }
  // Loads the file on the first call and keeps it for the rest. A file that cannot be loaded gives
  // all zeros, which looks like black with no alpha. The coordinates are not checked and must lie
  // inside the window.
  SDL_Color At(int x, int y) {
    if (!shot_) {
      SDL_Surface* loaded = IMG_Load(path_.string().c_str());
      if (!loaded) return {};
      shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
    // The pitch is in bytes, so the row is found on a byte pointer before the cast to pixels. The
    // cast itself holds because the picture was converted to 32 bits a pixel.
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
  SpritePtr disc = Disc(100);
  struct Case {
    const char* what;
    const Sprite& sprite;
    Color tint;
    SDL_Color top, bottom;  // window pixels at (100, 200) and (100, 700), over black
    bool afterAtlasPicture;  // drawn through the white of the atlas page drawn from just before
  };
  // The tint multiplies: half of red's 255 is 127.5, read as 128, while blue keeps its 255 because
  // only the red channel is halved. White at half alpha over black gives 128 in each channel.
  const Case cases[] = {
      {"untinted", *bands, kWhite, {255, 0, 0, 255}, {0, 0, 255, 255}, false},
      {"tinted", *bands, {0.5f, 1, 1, 1}, {128, 0, 0, 255}, {0, 0, 255, 255}, false},
      {"a lone shape faded: a dimming veil", *plain, {1, 1, 1, 0.5f}, {128, 128, 128, 255}, {128, 128, 128, 255}, false},
      {"tinted, through a page's white", *bands, {0.5f, 1, 1, 1}, {128, 0, 0, 255}, {0, 0, 255, 255}, true},
      {"faded, through a page's white", *plain, {1, 1, 1, 0.5f}, {128, 128, 128, 255}, {128, 128, 128, 255}, true},
  };
  for (const Case& c : cases) {
    window->DropSceneTextures();
    window->BeginFrame({0, 0, 0, 1});
    if (c.afterAtlasPicture) {
      // This small disc puts a page into the atlas and makes it the last one drawn from. It lies
      // in the bottom right corner, away from the two pixels sampled later.
      window->DrawSprite(*disc, Quad::FromRect({900, 1800, 100, 50}), kWhite);
      ASSERT_EQ(window->atlas().pages(), 1) << c.what;
    }
    // Read after the disc is drawn, so that its texture is not counted against the sprite under
    // test.
    const int made = window->spriteTextures().made();
    window->DrawSprite(c.sprite, Quad::FromRect({0, 0, 1080, 1920}), c.tint);
    Capture capture(*window);
    window->EndFrame();
    EXPECT_EQ(window->spriteTextures().made(), made) << c.what;
    // The bands meet at window row 480, so rows 200 and 700 lie well inside one band each. The
    // tolerance of 2 leaves room for rounding in the blending.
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
  // The veil is a single shape like the faded one drawn as geometry before, but here the shape's
  // own colour is translucent. The faded bands differ from that one by having two shapes. The
  // frame-sized cases show that a large area alone does not decide it.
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


/// A picture of `width` x `height` texels of one colour (ARGB).
struct Picture {
  Picture(int width, int height, Uint32 argb = 0xFFFFFFFF)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillRect(surface, nullptr, argb);
  }
  ~Picture() { SDL_FreeSurface(surface); }
  // A copy would hold the same surface and free it a second time.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  SDL_Surface* surface;
};

/// An atlas of its own on the window's renderer.
class WindowAtlas : public WindowTextures {
 protected:
  void SetUp() override {
    WindowTextures::SetUp();
    // A skip or failure inside the base SetUp returns only from that function, so it has to be
    // asked about here before the window is used.
    if (IsSkipped() || HasFatalFailure()) return;
    SDL_Window* sdlWindow = SdlWindow();
    ASSERT_NE(sdlWindow, nullptr);
    atlas.Attach(SDL_GetRenderer(sdlWindow));
  }
  // The atlas's textures belong to the window's renderer, so they are released here while it is
  // still there. This also runs after a skipped test, on an atlas that was never attached.
  void TearDown() override { atlas.Clear(); }

  // The surface is freed on return, so a test keeps only the slot and must not expect the atlas to
  // go back to the picture.
  TextureAtlas::Slot Add(int width, int height, Uint32 argb = 0xFFFFFFFF) {
    Picture picture(width, height, argb);
    return atlas.Add(picture.surface);
  }
  // Having a white spot is what marks a shared page here; its position is not used.
  bool Shared(const TextureAtlas::Slot& slot) const {
    Vec2 uv;
    return atlas.WhiteAt(slot.page, uv);
  }

  TextureAtlas atlas;
};

TEST_F(WindowAtlas, SharesPagesAmongSmallPicturesAndGivesLargeOnesTheirOwn) {
  struct Case {
    const char* what;
    int width, height;
    bool shared;
  };
  // The limits count the frame of one texel on each side. 510 + 2 is the page's 512. An eighth of
  // 512 x 512 is 32768 texels: 297 x 110 is 32670 and shares, 298 x 110 is 32780 and does not. A
  // quarter of the height is 128, which is 126 + 2.
  const Case cases[] = {
      {"a line of text", 300, 40, true},
      {"a small icon", 60, 60, true},
      {"as wide as a page with its frame", 510, 20, true},
      {"wider than that", 511, 20, false},
      {"eight of it fill a page", 295, 108, true},
      {"fewer than eight of it would", 296, 108, false},
      {"a quarter of a page tall", 60, 126, true},
      {"taller", 60, 127, false},
  };
  for (const Case& c : cases) {
    const TextureAtlas::Slot slot = Add(c.width, c.height);
    ASSERT_TRUE(slot.valid()) << c.what;
    EXPECT_EQ(Shared(slot), c.shared) << c.what;
    EXPECT_EQ(slot.area.width, c.width) << c.what;
    EXPECT_EQ(slot.area.height, c.height) << c.what;
    // Framed by one texel all round, within its room.
    EXPECT_EQ(slot.area.x, slot.room.x + 1) << c.what;
    EXPECT_EQ(slot.area.y, slot.room.y + 1) << c.what;
    // The width may be padded beyond the frame, while the height must be exact.
    EXPECT_GE(slot.room.width, c.width + 2) << c.what;
    EXPECT_EQ(slot.room.height, c.height + 2) << c.what;
    if (c.shared) {
      EXPECT_EQ(slot.page, 0) << c.what << ": every shared picture fits the first page";
      EXPECT_EQ(atlas.PageWidth(slot.page), 512) << c.what;
    } else {
      EXPECT_EQ(atlas.PageWidth(slot.page), c.width + 2) << c.what;
      EXPECT_EQ(atlas.PageHeight(slot.page), c.height + 2) << c.what;
    }
  }
  // One shared page and one for each of the three pictures too large to share.
  EXPECT_EQ(atlas.pages(), 4);
  EXPECT_EQ(atlas.pictures(), 8);
}

TEST_F(WindowAtlas, MakesAPageWhenOneFillsAndDropsPagesLeftEmpty) {
  // 100 x 100 pictures take rooms of 104 x 102: four across and four down a page, below the
  // page's white.
  std::vector<TextureAtlas::Slot> slots;
  // Four rooms take 416 of the 512 texels across, and a fifth would need 520. Five rows would need
  // 510, which the page's white leaves no space for.
  for (int i = 0; i < 16; ++i) slots.push_back(Add(100, 100));
  for (const TextureAtlas::Slot& slot : slots) ASSERT_EQ(slot.page, 0);
  EXPECT_EQ(atlas.pages(), 1);
  const TextureAtlas::Slot overflow = Add(100, 100);
  EXPECT_EQ(overflow.page, 1) << "a full page makes a new one";
  EXPECT_EQ(atlas.pages(), 2);
  // Two pages at four bytes a texel.
  EXPECT_EQ(atlas.bytes(), 2 * 512 * 512 * 4);

  atlas.Remove(overflow);
  EXPECT_EQ(atlas.pages(), 1) << "a page whose last picture went goes";
  for (const TextureAtlas::Slot& slot : slots) atlas.Remove(slot);
  EXPECT_EQ(atlas.pages(), 0);
  EXPECT_EQ(atlas.bytes(), 0);

  // Sixteen fill the first page and four go onto a second, so the clear below has more than one
  // page to drop while pictures are still on them.
  for (int i = 0; i < 20; ++i) Add(100, 100);
  ASSERT_EQ(atlas.pages(), 2);
  atlas.Clear();  // the scene went
  EXPECT_EQ(atlas.pages(), 0);
  EXPECT_EQ(atlas.pictures(), 0);
  EXPECT_EQ(Add(100, 100).page, 0) << "pages are made anew after a clear";
}

TEST_F(WindowAtlas, AsksForRoomBeforeMakingAPage) {
  std::vector<TextureAtlas::Slot> slots;
  for (int i = 0; i < 16; ++i) slots.push_back(Add(100, 100));  // the first page, full
  int asked = 0;
  bool giveRoom = true;
  // Called from inside Add, and it may call Remove on the same atlas. It holds references to this
  // test's locals, so it must be taken out before they go.
  atlas.SetMakeRoom([&] {
    ++asked;
    if (giveRoom) atlas.Remove(slots[5]);
  });
  const TextureAtlas::Slot inTheRoomGiven = Add(100, 100);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(inTheRoomGiven.page, 0);
  // The new picture must land in the very room the callback gave up, with no page made.
  EXPECT_EQ(inTheRoomGiven.room, slots[5].room);
  EXPECT_EQ(atlas.pages(), 1);

  giveRoom = false;
  EXPECT_EQ(Add(100, 100).page, 1) << "no room given: a new page";
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Add(100, 100).page, 1) << "room on a page: nobody is asked";
  EXPECT_EQ(asked, 2);
  // The atlas is a member of the fixture and outlives the locals the callback refers to.
  atlas.SetMakeRoom({});
}

TEST_F(WindowAtlas, GivesRoomBackAndPutsANewPictureWhereItFits) {
  const TextureAtlas::Slot first = Add(100, 40);
  const TextureAtlas::Slot second = Add(100, 40);
  // Both pictures stand on one shelf, so the second keeps that shelf in use when the first is
  // removed.
  ASSERT_EQ(second.room.y, first.room.y);
  atlas.Remove(first);
  TextureAtlas::Slot smaller = Add(96, 38);
  EXPECT_EQ(smaller.room.x, first.room.x) << "the room given back is taken again";
  EXPECT_EQ(smaller.room.y, first.room.y);

  struct Case {
    const char* what;
    int width, height;
    bool fits;
  };
  // With the frame, 102 x 38 needs exactly 104 x 40, while 103 needs 105 across and 39 needs 41
  // down. The last two cases come after the room has held a picture of 50 x 20, so they also show
  // that the limit is the room and not the picture now in it.
  const Case cases[] = {
      {"as large as the room allows", 102, 38, true},  // a room of 104 x 40
      {"smaller", 50, 20, true},
      {"a texel too wide", 103, 38, false},
      {"a texel too tall", 100, 39, false},
  };
  for (const Case& c : cases) {
    const TextureAtlas::Slot before = smaller;
    Picture picture(c.width, c.height);
    EXPECT_EQ(atlas.Replace(smaller, picture.surface), c.fits) << c.what;
    // A replacement never moves or resizes the room, and a refused one leaves the slot as it was.
    EXPECT_EQ(smaller.room, before.room) << c.what;
    EXPECT_EQ(smaller.area.width, c.fits ? c.width : before.area.width) << c.what;
    EXPECT_EQ(smaller.area.height, c.fits ? c.height : before.area.height) << c.what;
  }
  EXPECT_EQ(atlas.pictures(), 2);
}

TEST_F(WindowAtlas, PicturesScaledUpSmoothlyShowNoneOfTheirNeighbours) {
  // A green picture between others on the page, drawn eight times its size: the window's
  // smooth scaling reads half a texel past its edges, where the frame repeats its own texels.
  Add(8, 8, 0xFFFF0000);
  // Red, green and blue are added one after the other, so a neighbour's colour leaking in would
  // raise the red or blue channel at the green picture's edges.
  const TextureAtlas::Slot green = Add(8, 8, 0xFF00FF00);
  Add(8, 8, 0xFF0000FF);
  ASSERT_EQ(green.page, 0);
  window->BeginFrame({0, 0, 0, 1});
  SDL_Renderer* renderer = SDL_GetRenderer(SdlWindow());
  // The source leaves out the frame, so only the smoothing can reach the frame's texels.
  const SDL_Rect source{green.area.x, green.area.y, green.area.width, green.area.height};
  const SDL_Rect target{100, 100, 400, 400};  // 50, 50, 200, 200 in the window
  SDL_RenderCopy(renderer, atlas.PageTexture(green.page), &source, &target);
  Capture capture(*window);
  window->EndFrame();
  // These are the middles of the four outermost edges: the picture covers window pixels 50 to 249
  // both ways, so smoothing past its border would show here first.
  for (auto [x, y] : {std::pair{50, 150}, std::pair{249, 150}, std::pair{150, 50}, std::pair{150, 249}}) {
    const SDL_Color got = capture.At(x, y);
    EXPECT_NEAR(got.r, 0, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(got.g, 255, 2) << "at " << x << ", " << y;
    EXPECT_NEAR(got.b, 0, 2) << "at " << x << ", " << y;
  }
}

TEST_F(WindowTextures, TextThatChangesEveryFrameKeepsAPlaceOrTwo) {
  const Rect box{0, 800, 1080, 200};
  for (int frame = 0; frame < 300; ++frame) {
    window->BeginFrame({0, 0, 0, 1});
    window->DrawText("Score", 60, kWhite, {0, 600, 1080, 200}, TextAlign::MiddleCenter);
    // The number differs in each of the 300 frames, from 1000 to 3093, so no earlier picture of it
    // can be used again as it is.
    window->DrawText(std::to_string(1000 + frame * 7), 60, kWhite, box, TextAlign::MiddleCenter);
    window->EndFrame();
  }
  // The counter's new picture goes where its picture of two frames before was: the one of the
  // frame before may still show.
  EXPECT_LE(window->textLines(), 1 + 3);
  // No sprites are drawn in this test, so each picture in the atlas must belong to a text line
  // still kept; one more would be a place never given back.
  EXPECT_EQ(window->atlas().pictures(), window->textLines());
  EXPECT_EQ(window->atlas().pages(), 1);
}

}  // namespace
}  // namespace engine::test
