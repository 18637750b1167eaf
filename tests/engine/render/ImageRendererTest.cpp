/*
 * Draws small pictures with ImageRenderer and reads single pixels back to see what was painted.
 * Drawing goes between BeginFrame, which fills the background, and EndFrame; the pixels are probed
 * after that. SpriteFillTest shares a white square among the fill cases, and HalfAndHalf gives a
 * two-coloured sprite that shows which way round it was drawn. The last tests turn to FontLibrary:
 * how many sizes it holds open and which files it refuses.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/SpriteRegistry.h"

namespace engine::test {
namespace {

constexpr Color kBackground{0, 0, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

bool Near(Color a, Color b) {
  // Two steps of an 8-bit channel. A blue of 0.5 is stored as 128, which reads back as 0.502, so
  // exact comparison would fail.
  constexpr float kTolerance = 2.0f / 255.0f;
  return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance &&
         std::fabs(a.b - b.b) <= kTolerance && std::fabs(a.a - b.a) <= kTolerance;
}

std::filesystem::path TempFile(const std::string& name) {
  // The process id keeps test processes that run at the same time from writing to each other's
  // files.
  return std::filesystem::temp_directory_path() / ("tiptoe_render_" + std::to_string(::getpid()) + "_" + name);
}

/// A U-shaped outline: the notch between its arms must stay empty.
const std::vector<Vec2> kUShape = {{20, 20}, {40, 20}, {40, 60}, {60, 60}, {60, 20}, {80, 20}, {80, 80}, {20, 80}};

TEST(ImageRenderer, SavedPngHasTheTargetSizeAndShowsTheFilledPolygon) {
  ImageRenderer r(100, 120);
  ASSERT_EQ(r.TargetSize(), (Vec2{100, 120}));
  r.BeginFrame(kBackground);
  r.FillPolygon(kUShape, kRed);
  r.EndFrame();

  // The first three probes lie in the left arm, the right arm and the base of the U. {50, 40} is
  // in the notch, which a fill of the convex hull would paint, and the last two are outside the
  // outline.
  struct Probe {
    int x, y;
    bool filled;
  } probes[] = {{30, 30, true}, {70, 30, true}, {50, 70, true}, {50, 40, false}, {10, 10, false}, {90, 100, false}};
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(r.PixelAt(p.x, p.y), p.filled ? kRed : kBackground)) << p.x << "," << p.y;

  const auto file = TempFile("polygon.png");
  ASSERT_TRUE(r.SavePng(file));
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 100);
  EXPECT_EQ(loaded->h, 120);
  // The loaded file may have another pixel layout; converting to 32 bits a pixel is what lets the
  // lambda below read each one as a Uint32.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  auto pixel = [&](int x, int y) {
    Uint8 cr, cg, cb, ca;
    // pitch is the length of a row in bytes and may include padding, so the row is found on a byte
    // pointer and x is applied after the cast to Uint32.
    SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch)[x], argb->format, &cr,
                &cg, &cb, &ca);
    return std::array<int, 3>{cr, cg, cb};
  };
  EXPECT_EQ(pixel(30, 30), (std::array<int, 3>{255, 0, 0}));
  // These are the exact stored bytes, not a Near match: a blue of 0.5 is 127.5 of 255 and is kept
  // as 128.
  EXPECT_EQ(pixel(50, 40), (std::array<int, 3>{0, 0, 128}));
  // The conversion returned a second surface, so both have to be freed.
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(file);
}

TEST(ImageRenderer, TrianglesWithOutOfRangeIndicesAreSkipped) {
  ImageRenderer r(40, 40);
  r.BeginFrame(kBackground);
  const Vec2 v[] = {{0, 0}, {40, 0}, {0, 40}};
  // The second triple names vertex 7 of 3. That triangle alone is dropped, and the good one before
  // it is still drawn: it covers x + y < 40, so {5, 5} is red and {35, 35} is not.
  const int good[] = {0, 1, 2, 0, 1, 7};
  r.FillTriangles(v, good, {}, kRed);
  r.EndFrame();
  EXPECT_TRUE(Near(r.PixelAt(5, 5), kRed));
  EXPECT_TRUE(Near(r.PixelAt(35, 35), kBackground));
}

TEST(ImageRenderer, ClipLimitsDrawingUntilCleared) {
  ImageRenderer r(40, 40);
  r.BeginFrame(kBackground);
  // Keeps the left 20 columns. The polygon covers the whole target, so the background left at x =
  // 30 is the work of the clip.
  r.SetClip({0, 0, 20, 40});
  const Vec2 all[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  r.FillPolygon(all, kRed);
  r.EndFrame();
  EXPECT_TRUE(Near(r.PixelAt(10, 20), kRed));
  EXPECT_TRUE(Near(r.PixelAt(30, 20), kBackground));
}

// Draws a 40 x 40 white square over the whole target, so that each quadrant is 20 pixels wide and
// can be probed at its centre, well away from where a fill cuts. GoogleTest builds a new fixture
// for each test, so no sprite or picture carries over between tests.
class SpriteFillTest : public ::testing::Test {
 protected:
  SpritePtr square = SpriteRegistry::FromJson(
      "white", R"({"size": [40, 40], "shapes": [{"type": "rect", "rect": [0, 0, 40, 40], "color": "#ffffff"}]})");
  ImageRenderer r{40, 40};

  // Starts a frame of its own, so the background wipes out the previous case before the next fill
  // is drawn.
  void Draw(const SpriteFill& fill, Color tint = kWhite) {
    r.BeginFrame(kBackground);
    r.DrawSprite(*square, Quad::FromRect({0, 0, 40, 40}), tint, fill);
    r.EndFrame();
  }
  // Compares with pure white, so it suits draws that leave the tint at its default.
  bool Lit(int x, int y) { return Near(r.PixelAt(x, y), kWhite); }
};

TEST_F(SpriteFillTest, WholeSpriteIsTinted) {
  ASSERT_NE(square, nullptr);
  Draw({}, kRed);
  EXPECT_TRUE(Near(r.PixelAt(20, 20), kRed));
  EXPECT_TRUE(Near(r.PixelAt(2, 37), kRed));
}

TEST_F(SpriteFillTest, FillAmountsCutTheSprite) {
  // The fill lists the method, the amount, the origin and the direction. For Horizontal, origin 0
  // keeps the left side and 1 the right. Radial360 with origin 0 sweeps from twelve o'clock: a
  // quarter clockwise lights the top right, a quarter the other way the top left, and three
  // quarters clockwise leave just the top left dark.
  struct Case {
    const char* name;
    SpriteFill fill;
    bool topLeft, topRight, bottomRight, bottomLeft;
  } cases[] = {
      {"horizontal half from the left", {FillMethod::Horizontal, 0.5f, 0, true}, true, false, false, true},
      {"horizontal half from the right", {FillMethod::Horizontal, 0.5f, 1, true}, false, true, true, false},
      {"radial quarter clockwise", {FillMethod::Radial360, 0.25f, 0, true}, false, true, false, false},
      {"radial quarter counter-clockwise", {FillMethod::Radial360, 0.25f, 0, false}, true, false, false, false},
      {"radial three quarters", {FillMethod::Radial360, 0.75f, 0, true}, false, true, true, true},
      {"radial full", {FillMethod::Radial360, 1.0f, 0, true}, true, true, true, true},
      {"nothing at zero", {FillMethod::Horizontal, 0.0f, 0, true}, false, false, false, false},
  };
  for (const Case& c : cases) {
    Draw(c.fill);
    EXPECT_EQ(Lit(10, 10), c.topLeft) << c.name;
    EXPECT_EQ(Lit(30, 10), c.topRight) << c.name;
    EXPECT_EQ(Lit(30, 30), c.bottomRight) << c.name;
    EXPECT_EQ(Lit(10, 30), c.bottomLeft) << c.name;
  }
}

TEST(ImageRenderer, HalfTransparentTrianglesSharingAnEdgeBlendOnce) {
  ImageRenderer r(64, 64);
  r.BeginFrame({0, 0, 0, 1});
  const Vec2 v[] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
  const int split[] = {0, 1, 2, 0, 2, 3};  // the diagonal is shared
  r.FillTriangles(v, split, {}, {1, 1, 1, 0.5f});
  r.EndFrame();
  // A pixel inside the first triangle, away from the diagonal. White at half alpha over black
  // gives 0.5; a pixel painted by both triangles would come to 0.75, which the loop below would
  // catch along x = y.
  const float once = r.PixelAt(40, 10).r;
  EXPECT_NEAR(once, 0.5f, 0.01f);
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(r.PixelAt(i, i).r, once, 0.01f) << "on the diagonal at " << i;
}

/// A sprite whose left half is red and right half blue, to see scaling and flips.
SpritePtr HalfAndHalf() {
  return SpriteRegistry::FromJson("halves", R"({"size": [20, 10], "shapes": [
      {"type": "rect", "rect": [0, 0, 10, 10], "color": "#ff0000"},
      {"type": "rect", "rect": [10, 0, 10, 10], "color": "#0000ff"}]})");
}

TEST(ImageRenderer, SpritesScaleAndFlipWithTheirQuad) {
  constexpr Color kBlue{0, 0, 1, 1};
  SpritePtr halves = HalfAndHalf();
  ASSERT_NE(halves, nullptr);
  // A quad gives the places of the sprite's top left, top right, bottom right and bottom left
  // corners, in that order. In "mirrored" the top left goes to {90, 10}, so the red half lands on
  // the right. In "turned a quarter" the top edge runs down from {60, 10} to {60, 90}, so red is
  // above blue.
  struct Case {
    const char* name;
    Quad quad;
    Vec2 red, blue;  // a pixel that must be red and one that must be blue
  } cases[] = {
      {"native size", Quad::FromRect({0, 0, 20, 10}), {5, 5}, {15, 5}},
      {"scaled up", Quad::FromRect({10, 10, 80, 40}), {20, 30}, {80, 30}},
      {"mirrored", {{{90, 10}, {10, 10}, {10, 50}, {90, 50}}}, {80, 30}, {20, 30}},
      {"upside down", {{{10, 50}, {90, 50}, {90, 10}, {10, 10}}}, {20, 30}, {80, 30}},
      {"turned a quarter", {{{60, 10}, {60, 90}, {20, 90}, {20, 10}}}, {40, 20}, {40, 80}},
  };
  ImageRenderer r(100, 100);
  for (const Case& c : cases) {
    r.BeginFrame(kBackground);
    r.DrawSprite(*halves, c.quad, kWhite);
    r.EndFrame();
    EXPECT_TRUE(Near(r.PixelAt(static_cast<int>(c.red.x), static_cast<int>(c.red.y)), kRed)) << c.name;
    EXPECT_TRUE(Near(r.PixelAt(static_cast<int>(c.blue.x), static_cast<int>(c.blue.y)), kBlue)) << c.name;
  }
}

TEST(ImageRenderer, LargeSpriteTurnedAndPartlyOffScreenIsDrawn) {
  // A screen-sized picture turned a little: big textured triangles that SDL's software blitter
  // cannot take whole.
  SpritePtr big = SpriteRegistry::FromJson(
      "big", R"({"size": [1000, 1800], "shapes": [{"type": "rect", "rect": [0, 0, 1000, 1800], "color": "#ff0000"}]})");
  ASSERT_NE(big, nullptr);
  ImageRenderer r(540, 960);
  r.BeginFrame(kBackground);
  r.DrawSprite(*big, {{{0, 0}, {540, 100}, {440, 960}, {-100, 860}}}, kWhite);
  // This quad reaches past all four sides of the 540 x 960 target, and the radial fill cuts it as
  // well, so clipping and filling have to work together on large triangles.
  r.DrawSprite(*big, {{{-200, -300}, {900, -100}, {700, 1300}, {-400, 1100}}}, kWhite,
               {FillMethod::Radial360, 0.6f, 0, true});
  r.EndFrame();
  EXPECT_TRUE(Near(r.PixelAt(270, 480), kRed));
}

TEST(ImageRenderer, BrokenOrFarAwayCoordinatesDrawNothingAndDoNotCrash) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  SpritePtr halves = HalfAndHalf();
  ImageRenderer r(32, 32);
  r.BeginFrame(kBackground);
  // Two of the three points are unusable, one through a NaN and one through an infinity. The same
  // points go through both the polygon and the triangle path.
  const Vec2 broken[] = {{0, 0}, {nan, 5}, {20, inf}};
  r.FillPolygon(broken, kRed);
  const int tri[] = {0, 1, 2};
  r.FillTriangles(broken, tri, {}, kRed);
  r.DrawSprite(*halves, {{{0, 0}, {nan, 0}, {nan, 10}, {0, 10}}}, kWhite);
  // Finite, but far beyond the target, where a plain conversion of the coordinates to int would
  // already be out of range.
  r.DrawSprite(*halves, Quad::FromRect({1e9f, 1e9f, 20, 10}), kWhite);
  r.DrawSprite(*halves, Quad::FromRect({-1e20f, 0, 2e20f, 1e20f}), kWhite);
  // The product of two such coordinates is 1e40, past the largest float of about 3.4e38, so edge
  // arithmetic in float would overflow. The triangle surrounds the whole target and is drawn last,
  // so both probes read its paint; the calls before it have to return without harm.
  const Vec2 huge[] = {{-1e20f, -1e20f}, {1e20f, -1e20f}, {0, 1e20f}};
  r.FillPolygon(huge, kRed);
  r.EndFrame();
  EXPECT_TRUE(Near(r.PixelAt(16, 16), kRed)) << "the huge triangle still covers the picture";
  EXPECT_TRUE(Near(r.PixelAt(0, 31), kRed));
}

TEST(ImageRenderer, TextDrawsGlyphsInsideItsBox) {
  // The box starts at x = 100, which leaves 100 empty columns on its left where stray ink would
  // show.
  constexpr int kWidth = 300, kBoxLeft = 100;
  ImageRenderer r(kWidth, 60);
  const Vec2 size = r.MeasureText("Tiptoe", 32);
  ASSERT_GT(size.x, 0) << "the default family is found through fontconfig";
  // The word has to fit the 200-pixel box on one line, or the check for ink outside the box would
  // mean nothing.
  ASSERT_LT(size.x, kWidth - kBoxLeft);
  EXPECT_GT(size.y, 0);
  r.BeginFrame(kBackground);
  r.DrawText("Tiptoe", 32, kWhite, {kBoxLeft, 0, kWidth - kBoxLeft, 60}, TextAlign::MiddleCenter);
  r.EndFrame();
  int lit = 0, litOutside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The background has no red and the text is white, so the red channel alone tells ink from
      // background; above 0.5 the fainter edge pixels of a glyph are left out.
      const bool bright = r.PixelAt(x, y).r > 0.5f;
      (x >= kBoxLeft ? lit : litOutside) += bright ? 1 : 0;
    }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(litOutside, 0) << "a word narrower than its box stays inside it";
}

TEST(ImageRenderer, LongTextWrapsToMoreLines) {
  ImageRenderer r(200, 200);
  const Vec2 one = r.MeasureText("one two three", 20);
  const Vec2 two = r.MeasureText("one two\nthree", 20);
  EXPECT_GT(two.y, one.y);
  // Drawn into a box narrower than the line, the text wraps and ink appears on a second line.
  r.BeginFrame(kBackground);
  // The box is 0.7 of the width measured for the whole line, so the three words cannot stay
  // together.
  r.DrawText("one two three", 20, kWhite, {0, 0, one.x * 0.7f, 200}, TextAlign::UpperLeft);
  r.EndFrame();
  bool secondLine = false;
  // Searches the rows where a second line would stand. If one line measured 24 pixels high, these
  // would be rows 25 to 47, clear of the first line's ink.
  for (int y = static_cast<int>(one.y) + 1; y < static_cast<int>(one.y * 2); ++y)
    for (int x = 0; x < 200; ++x) secondLine |= r.PixelAt(x, y).r > 0.5f;
  EXPECT_TRUE(secondLine);
}

TEST(ImageRenderer, MissingFontIsLoggedOnceAndTextIsSkipped) {
  // Made before the renderer, so that it also catches what is logged while the renderer is being
  // built.
  LogCapture cap;
  // The path counts before the family: a font file that cannot be opened is not replaced by the
  // named family.
  ImageRenderer r(64, 32, FontSettings{"DejaVu Sans", "/nonexistent/font.ttf"});
  r.BeginFrame(kBackground);
  r.DrawText("hello", 20, kWhite, {0, 0, 64, 32}, TextAlign::UpperLeft);
  r.DrawText("again", 20, kWhite, {0, 0, 64, 32}, TextAlign::UpperLeft);
  r.EndFrame();
  EXPECT_EQ(cap.Count("cannot open font"), 1);
  // Measuring without a font gives a zero size rather than an error, and adds no condition for
  // callers that lay out text.
  EXPECT_EQ(r.MeasureText("hello", 20), (Vec2{0, 0}));
  EXPECT_TRUE(Near(r.PixelAt(5, 10), kBackground));
}

TEST(ImageRenderer, SavingWhereThePictureCannotReachTheDiskFailsWithALogLine) {
  // Two different failures. The first path has no directory, so the file cannot be created;
  // /dev/full on Linux opens normally and then fails the writes for lack of space, so checking the
  // open alone would miss it.
  for (const char* path : {"/nonexistent/dir/shot.png", "/dev/full"}) {
    SCOPED_TRACE(path);
    LogCapture cap;
    ImageRenderer r(8, 8);
    r.BeginFrame(kBackground);
    r.EndFrame();
    EXPECT_FALSE(r.SavePng(path));
    EXPECT_TRUE(cap.Contains("cannot write"));
  }
}

TEST(FontLibrary, KeepsTheSizesAskedForLastOpen) {
  FontLibrary fonts;
  if (!fonts.At(20)) GTEST_SKIP() << "no body font on this machine";
  // A title tweened from 10 to 40 pixels asks for every size on the way, while the body text
  // keeps asking for its own 20.
  for (int size = 10; size <= 40; ++size) {
    // Size 20 is open from the start, so the count reaches 12 at size 21; from 22 on each new size
    // has to push another one out. The 31 sizes asked for therefore end as exactly 12.
    ASSERT_NE(fonts.At(size), nullptr) << size;
    fonts.At(20);
    EXPECT_LE(fonts.openSizes(TextFace::Body), 12) << size;
  }
  EXPECT_EQ(fonts.openSizes(TextFace::Body), 12);
  EXPECT_EQ(fonts.openSizes(TextFace::Display), 0) << "the display face opens only when asked for";
}

TEST(FontLibrary, AFileThatIsNotAFontIsRefusedWithAClearError) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "tiptoe_fonts";
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of the statement, so the text is on disk before
  // Check reads it. The next line leaves a file of no bytes in the same way.
  std::ofstream(dir / "text.ttf") << "not a font";
  std::ofstream(dir / "empty.ttf");
  // Each row gives a path and a part of the expected message. A file that exists with the wrong
  // content is told apart from one that is missing, and a directory counts as missing.
  struct Case {
    std::string path;
    const char* error;  ///< empty: the font opens
  };
  const Case cases[] = {
      {FontLibrary::FindFontFile("DejaVu Sans"), ""},
      {(dir / "text.ttf").string(), "is not a font"},
      {(dir / "empty.ttf").string(), "is not a font"},
      {(dir / "missing.ttf").string(), "no such font file"},
      {dir.string(), "no such font file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    FontSettings settings;
    settings.path = c.path;
    EXPECT_EQ(FontLibrary::Check(settings, &error), *c.error == '\0');
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::test
