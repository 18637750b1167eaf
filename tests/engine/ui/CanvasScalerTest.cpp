// The canvas scaler on pictures of every shape: the size of the installed back end reaches it, it
// scales both axes alike, and a round badge stays round; a best-fit label shrinks into its badge.

#include <cmath>
#include <ostream>
#include <string>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

struct ScaleCase {
  Vec2 screen;
  float match;
  float factor;  ///< screen pixels per canvas unit
};

// Any match other than 0 prints as height, which suits a table holding only 0 and 1.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.screen.x << " x " << c.screen.y << " matching " << (c.match == 0 ? "width" : "height");
}

class CanvasScalerFactorTest : public ::testing::TestWithParam<ScaleCase> {};

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerFactorTest,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0, 1}, ScaleCase{{540, 960}, 0, 0.5f},
                                           ScaleCase{{540, 1200}, 0, 0.5f}, ScaleCase{{540, 1200}, 1, 0.625f},
                                           ScaleCase{{1536, 2048}, 1, 2048.0f / 1920.0f},
                                           ScaleCase{{1536, 2048}, 0, 1536.0f / 1080.0f}));

// The scaler stands alone, without a canvas or an installed screen, because the size is passed in.
// For 540 x 1200, width gives 540 / 1080 = 0.5 and height gives 1200 / 1920 = 0.625.
TEST_P(CanvasScalerFactorTest, MatchesTheChosenSideOfTheReference) {
  const ScaleCase& c = GetParam();
  CanvasScaler scaler;
  scaler.matchWidthOrHeight = c.match;
  EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, kEps);
}

// Fitting the reference: the width on screens as tall as 9:16 or taller, the height on wider ones,
// whatever match is set (the ad and review canvases lie over the game's and must scale as it does).
TEST(CanvasScalerFit, KeepsTheWholeReferenceOnEveryScreenShape) {
  struct Case {
    Vec2 screen;
    float factor;
  };
  // The expected factor is the smaller of the two ratios, so neither side of the reference is cut
  // off: 720 x 1600 offers 0.667 and 0.833 and takes 0.667.
  const Case cases[] = {{{540, 960}, 0.5f}, {{720, 1600}, 720.0f / 1080.0f}, {{1536, 2048}, 2048.0f / 1920.0f},
                        {{1920, 1080}, 1080.0f / 1920.0f}};
  for (const Case& c : cases) {
    CanvasScaler scaler;
    scaler.fitReference = true;
    // A halfway match would give about 1.23 on 1536 x 2048 if it were obeyed; the expected 1.067
    // shows that fitReference overrides it.
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, kEps) << c.screen.x << " x " << c.screen.y;
  }
}

// Serves both TEST_P and TEST_F tests; GetParam() may be called only in the former.
class CanvasOnPictureTest : public UiFixture, public ::testing::WithParamInterface<Vec2> {
 protected:
  void Install(Vec2 size) {
    auto r = std::make_unique<NullRenderer>(size);
    // Taken before the move hands ownership to the render system; the fixture's pointer only
    // observes.
    renderer = r.get();
    RenderSystem::Install(std::move(r));
  }
  // Returns the first call with this label, or null if there is none. Install() must have run,
  // since renderer is null until then.
  const DrawCall* Call(const std::string& label) const {
    for (const DrawCall& c : renderer->calls())
      if (c.label == label) return &c;
    return nullptr;
  }
  NullRenderer* renderer = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Pictures, CanvasOnPictureTest,
                         ::testing::Values(Vec2{540, 1200}, Vec2{1536, 2048}, Vec2{1080, 1920}, Vec2{540, 960}));

TEST_P(CanvasOnPictureTest, TheScreenIsThePictureAndARoundBadgeStaysRound) {
  const Vec2 picture = GetParam();
  Install(picture);
  EXPECT_EQ(Screen::width, static_cast<int>(picture.x));
  EXPECT_EQ(Screen::height, static_cast<int>(picture.y));

  for (float match : {0.0f, 1.0f}) {
    SCOPED_TRACE(match == 0 ? "matching width" : "matching height");
    Canvas* canvas = MakeCanvas();
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = match;
    Image* badge = MakeImage("badge", canvas->transform(), {0, 0}, {100, 100});
    badge->sprite = SpriteRegistry::FromJson(
        "badge",
        R"({"size": [100, 100], "shapes": [{"type": "circle", "center": [50, 50], "radius": 50, "color": "#ffffff"}]})");
    Frames();
    const DrawCall* drawn = Call("badge");
    ASSERT_TRUE(drawn);
    // Taken from the scaler itself, so this test checks that drawing agrees with it; the factor
    // tests above check the value.
    const float factor = canvas->GetComponent<CanvasScaler>()->ScaleFactorFor(picture);
    EXPECT_NEAR(drawn->bounds.width, 100 * factor, 0.01f);
    // Scaling each axis by its own ratio would draw the badge 50 x 62.5 on a 540 x 1200 picture.
    EXPECT_NEAR(drawn->bounds.height, drawn->bounds.width, 0.01f)
        << "drawn " << drawn->bounds.width << " x " << drawn->bounds.height;
    EXPECT_NEAR(drawn->bounds.x + drawn->bounds.width / 2, picture.x / 2, 0.01f) << "centred on the picture";
    // Both passes label their badge alike and Call() returns the first match, so the first canvas
    // must stop drawing before the second pass.
    canvas->gameObject()->SetActive(false);
  }
}

TEST_F(CanvasOnPictureTest, ABestFitLabelShrinksUntilItsTextFitsItsBadge) {
  Install({1080, 1920});
  Canvas* canvas = MakeCanvas();
  struct Case {
    const char* text;
    float pixelSize;  ///< the null renderer's glyphs are squares of the pixel size
  };
  // At 1080 x 1920 the scale is 1, so pixels equal units. Two glyphs at 50 just fill the 100 units
  // and four need 25; twelve would need about 8.3, below the minimum, so they stay at 10.
  const Case cases[] = {{"7", 50}, {"12", 50}, {"1000", 25}, {"123456789012", 10}};
  Text* label = MakeRect("label", canvas->transform(), {}, {100, 100})->gameObject()->AddComponent<Text>();
  label->fontSize = 50;
  label->resizeTextForBestFit = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->text = c.text;
    Frames();
    const DrawCall* drawn = Call(c.text);
    ASSERT_TRUE(drawn);
    EXPECT_NEAR(drawn->pixelSize, c.pixelSize, kEps) << "down to the smallest size, 10, and no further";
  }
  // The label still holds the last text, drawn at 10 until now. Going back to 50 shows that
  // fitting left fontSize itself unchanged.
  label->resizeTextForBestFit = false;
  Frames();
  EXPECT_NEAR(Call("123456789012")->pixelSize, 50, kEps) << "without best fit the font keeps its size";
}

}  // namespace
}  // namespace engine::test
