/*
 * Draws canvases through a recording null renderer and checks the calls it kept: their order,
 * bounds, colour, fill and clip. The target is 540 x 960, so one canvas unit is half a pixel and
 * the canvas centre falls on (270, 480), from which many expected numbers are worked out. A test
 * builds elements, runs a frame and looks calls up by index or by label, which is the sprite's
 * name or the text drawn. The recorded calls are those of the latest frame, so every change needs
 * another frame before it is checked.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

/// Notes the clip in force at every sprite.
class ClipRecorder : public NullRenderer {
 public:
  using NullRenderer::NullRenderer;
  // One entry is added per sprite call, none for texts or polygons, so an index here matches the
  // call list only when a frame draws nothing but sprites. The negative rectangle marks a sprite
  // drawn without a clip.
  void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill) override {
    clips.push_back(hasClip() ? clip() : Rect{-1, -1, -1, -1});
    NullRenderer::DrawSprite(sprite, quad, tint, fill);
  }
  // Grows from frame to frame and is not cleared here, so index 0 is the first sprite of the first
  // frame.
  std::vector<Rect> clips;
};

/// The canvas drawn by the null back end into a 540 x 960 target (the window's size), half the
/// 1080 x 1920 screen.
class UiDrawing : public UiFixture {
 protected:
  UiDrawing() {
    auto r = std::make_unique<ClipRecorder>(Vec2{540, 960});
    // The raw pointer is taken before ownership moves to RenderSystem; the fixture only looks
    // through it and must not delete it.
    renderer = r.get();
    RenderSystem::Install(std::move(r));
  }
  // Builds the sprite in memory, so no asset file is needed. It is 64 x 32, and the aspect and
  // native size checks rely on those numbers.
  static SpritePtr Sprite(const std::string& name) {
    return SpriteRegistry::FromJson(
        name, R"({"size": [64, 32], "shapes": [{"type": "rect", "rect": [0, 0, 64, 32], "color": "#ffffff"}]})");
  }
  Image* Picture(const std::string& name, Transform* parent, Vec2 pos = {}, Vec2 size = {100, 100}) {
    Image* img = MakeImage(name, parent, pos, size);
    // The sprite gets the element's name, which lets Call() and Labels() identify the element.
    img->sprite = Sprite(name);
    return img;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (const DrawCall& c : renderer->calls()) out.push_back(c.label);
    return out;
  }
  // Returns the first call with this label, or null if nothing was drawn under it. The pointer
  // leads into the renderer's own list, so look the call up again after another frame.
  const DrawCall* Call(const std::string& label) const {
    for (const DrawCall& c : renderer->calls())
      if (c.label == label) return &c;
    return nullptr;
  }
  ClipRecorder* renderer = nullptr;
};

TEST_F(UiDrawing, CanvasesDrawBottomFirstAndSiblingsInOrder) {
  // The popup canvas is made first but has the higher order, so drawing it last shows that the
  // sorting order decides and not creation.
  Canvas* popups = MakeCanvas("popups", 10);
  Canvas* main = MakeCanvas("main", 0);
  Picture("popup", popups->transform());
  Picture("bg", main->transform(), {}, {1080, 1920});
  Image* btn = Picture("btn", main->transform());
  Text* label = MakeRect("label", btn->transform())->gameObject()->AddComponent<Text>();
  label->text = "Start";
  Picture("hidden", main->transform())->gameObject()->SetActive(false);
  // An active image with zero alpha is left out of the calls altogether, just like the inactive
  // one above.
  Picture("invisible", main->transform())->color.a = 0;
  Frames();
  // The text is a child of the button, so it follows it directly, and it moves along when the
  // button becomes the first sibling below.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"bg", "btn", "Start", "popup"}));

  btn->transform()->SetAsFirstSibling();
  Frames();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"btn", "Start", "bg", "popup"}));
}

TEST_F(UiDrawing, ShapesLandInTargetPixels) {
  Canvas* canvas = MakeCanvas();
  Image* bg = Picture("bg", canvas->transform(), {}, {1080, 1920});
  RectTransform* corner = Picture("corner", canvas->transform(), {}, {200, 100})->rectTransform();
  corner->anchorMin = corner->anchorMax = corner->pivot = {0, 1};  // top-left of the screen
  Text* label = MakeRect("label", canvas->transform(), {}, {200, 100})->gameObject()->AddComponent<Text>();
  label->text = "Gold";
  bg->color = {0.5f, 1, 1, 1};
  Frames();
  const DrawCall* b = Call("bg");
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->bounds.width, 540, kEps);
  EXPECT_NEAR(b->bounds.height, 960, kEps);
  EXPECT_EQ(b->color, (Color{0.5f, 1, 1, 1}));
  const DrawCall* c = Call("corner");
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->bounds.x, 0, kEps);
  EXPECT_NEAR(c->bounds.y, 0, kEps) << "y down in the target";
  EXPECT_NEAR(c->bounds.width, 100, kEps);
  const DrawCall* t = Call("Gold");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, DrawKind::Text);
  // The label's 200 x 100 units become 100 x 50 pixels around (270, 480), so its box starts at
  // 220, 455.
  EXPECT_NEAR(t->bounds.x, 270 - 50, kEps);
  EXPECT_NEAR(t->bounds.y, 480 - 25, kEps);
  EXPECT_NEAR(t->bounds.width, 100, kEps);
}

TEST_F(UiDrawing, FilledImagesPassTheirFillAndEmptyOnesDrawNothing) {
  Canvas* canvas = MakeCanvas();
  Image* ring = Picture("ring", canvas->transform());
  ring->type = ImageType::Filled;
  ring->fillMethod = FillMethod::Radial360;
  ring->fillAmount = 0.3f;
  Image* bar = Picture("bar", canvas->transform());
  bar->type = ImageType::Filled;
  // Nothing is left to show at zero fill, so no call is made. The two sprites counted below are
  // the ring and the plain image.
  bar->fillAmount = 0;
  Image* plain = MakeImage("plain", canvas->transform());
  plain->color = {0, 0, 1, 1};
  Frames();
  const DrawCall* r = Call("ring");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->fill.method, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(r->fill.amount, 0.3f);
  EXPECT_EQ(Call("bar"), nullptr);
  EXPECT_EQ(renderer->Count(DrawKind::Sprite), 2) << "an image without a sprite draws its colour";
}

TEST_F(UiDrawing, AnOutlinedTextDrawsItsRimAroundItThenItselfOnTop) {
  Canvas* canvas = MakeCanvas();
  Text* label = MakeRect("label", canvas->transform(), {}, {200, 100})->gameObject()->AddComponent<Text>();
  label->text = "Lv 3";
  label->color = {1, 1, 1, 0.5f};
  label->outlineColor = {0, 0, 0, 1};
  label->outlineWidth = 4;
  Frames();
  std::vector<DrawCall> calls;
  for (const DrawCall& c : renderer->calls())
    if (c.kind == DrawKind::Text) calls.push_back(c);
  ASSERT_EQ(calls.size(), 9u) << "eight rim copies and the text";
  const DrawCall& text = calls.back();
  EXPECT_EQ(text.color, label->color);
  float farthest = 0;
  // Stops before the last call, which is the text itself; all the earlier ones are rim copies.
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    EXPECT_EQ(calls[i].color, (Color{0, 0, 0, 0.5f})) << "the rim fades with the text";
    const float dx = std::fabs(calls[i].bounds.x - text.bounds.x), dy = std::fabs(calls[i].bounds.y - text.bounds.y);
    EXPECT_GT(dx + dy, 0) << i;
    // Takes the larger offset along one axis rather than the diagonal distance, so the result can
    // be compared directly with the width: 4 units x 0.5 = 2 pixels.
    farthest = std::max({farthest, dx, dy});
  }
  EXPECT_NEAR(farthest, 2, kEps) << "4 canvas units on a half-size target";
  label->outlineWidth = 0;
  Frames();
  EXPECT_EQ(renderer->Count(DrawKind::Text), 1);
}

TEST_F(UiDrawing, PreserveAspectAndNativeSizeFollowTheSprite) {
  Canvas* canvas = MakeCanvas();
  Image* icon = Picture("icon", canvas->transform(), {}, {400, 400});
  icon->preserveAspect = true;
  Frames();
  const DrawCall* c = Call("icon");
  ASSERT_NE(c, nullptr);
  // The sprite is twice as wide as high, so 400 x 400 units shrink to 400 x 200, which is 200 x
  // 100 pixels.
  EXPECT_NEAR(c->bounds.width, 200, kEps) << "the 64 x 32 sprite fits the 400-unit width";
  EXPECT_NEAR(c->bounds.height, 100, kEps);
  icon->SetNativeSize();
  EXPECT_EQ(icon->rectTransform()->size(), (Vec2{64, 32}));
}

TEST_F(UiDrawing, APressTintMultipliesTheColour) {
  Canvas* canvas = MakeCanvas();
  Button* btn = MakeButton("btn", canvas->transform(), {}, nullptr);
  // MakeButton leaves the image without a sprite; this one gives the call a label to find it by.
  btn->GetComponent<Image>()->sprite = Sprite("btn");
  btn->GetComponent<Image>()->color = {1, 1, 1, 0.5f};
  // Press runs a frame and leaves the pointer down, so the call read next was drawn with the
  // pressed tint.
  Press(ScreenAt(btn));
  const DrawCall* c = Call("btn");
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->color.r, ColorBlock::kPressed.r, kEps);
  EXPECT_NEAR(c->color.a, 0.5f, kEps);
}

TEST_F(UiDrawing, MasksClipTheirSubtreeAndNestedMasksNarrowIt) {
  Canvas* canvas = MakeCanvas();
  Image* view = Picture("view", canvas->transform(), {0, 0}, {800, 400});
  view->gameObject()->AddComponent<RectMask2D>();
  Image* inner = Picture("inner", view->transform(), {300, 0}, {400, 400});
  inner->gameObject()->AddComponent<RectMask2D>();
  Picture("deep", inner->transform());
  // Comes after the nested mask in the same parent, so it shows that the inner clip ends with its
  // subtree and the outer one is restored.
  Picture("row", view->transform());
  Picture("after", canvas->transform());
  Frames();
  // The order has to hold before the clips are compared, because those are read by index.
  ASSERT_EQ(Labels(), (std::vector<std::string>{"view", "inner", "deep", "row", "after"}));
  const Rect viewBox{270 - 200, 480 - 100, 400, 200};       // 800 x 400 units at half scale
  // The nested image spans 100 to 500 units right of the centre and the view ends at 400. The 300
  // units they share are 150 pixels, starting at x = 320.
  const Rect innerBox{270 + 50, 480 - 100, 200 - 50, 200};  // cut at the view's right edge
  auto expectClip = [](const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, kEps) << what;
    EXPECT_NEAR(got.y, want.y, kEps) << what;
    EXPECT_NEAR(got.width, want.width, kEps) << what;
    EXPECT_NEAR(got.height, want.height, kEps) << what;
  };
  expectClip(renderer->clips[0], viewBox, "a mask clips its own graphic");
  expectClip(renderer->clips[1], innerBox, "nested");
  expectClip(renderer->clips[2], innerBox, "below the nested mask");
  expectClip(renderer->clips[3], viewBox, "back to the outer clip");
  EXPECT_LT(renderer->clips[4].width, 0) << "no clip outside the masks";
}

TEST_F(UiDrawing, ATextureOffsetWrapsThePictureInsideItsRectangle) {
  Canvas* canvas = MakeCanvas();
  Image* pattern = Picture("pattern", canvas->transform(), {0, 0}, {400, 200});
  // The image is 200 pixels wide with its left edge at 170. A quarter is 50 pixels, so one copy
  // starts at 120 and the other at 320, and the clip cuts off what sticks out.
  pattern->textureOffset = {1.25f, 0};  // wraps to a quarter
  Frames();
  ASSERT_EQ(renderer->Count(DrawKind::Sprite), 2);
  const auto& calls = renderer->calls();
  EXPECT_NEAR(calls[0].bounds.x, 270 - 100 - 50, kEps) << "shifted left by a quarter of its width";
  EXPECT_NEAR(calls[1].bounds.x, 270 - 100 + 150, kEps) << "the rest wraps in from the right";
  EXPECT_NEAR(renderer->clips[0].x, 170, kEps);
  EXPECT_NEAR(renderer->clips[0].width, 200, kEps) << "clipped to the image";
  EXPECT_FALSE(renderer->hasClip()) << "the clip is given back";

  pattern->textureOffset = {0, 0.5f};
  Frames();
  ASSERT_EQ(renderer->Count(DrawKind::Sprite), 2);
  // The image is 100 pixels high with its top at 430; half of that moves the first copy down to
  // 480.
  EXPECT_NEAR(renderer->calls()[0].bounds.y, 480 - 50 + 50, kEps) << "+y moves the picture down";
}

TEST_F(UiDrawing, CanvasDrawablesOfOtherModulesDrawInTheirPlace) {
  struct Figure : Behaviour, CanvasDrawable {
    ENGINE_COMPONENT(Figure)
    void DrawCanvas(Renderer& r, const UiDrawContext& ctx) override {
      // The renderer works in target pixels, so the world position is converted first: the canvas
      // centre (540, 960) becomes (270, 480).
      Vec2 p = ctx.ToTarget(transform()->position().xy());
      Vec2 pts[3] = {p, p + Vec2{10, 0}, p + Vec2{0, 10}};
      r.FillPolygon(pts, Color{0, 1, 0, 1});
    }
  };
  Canvas* canvas = MakeCanvas();
  Picture("back", canvas->transform());
  RectTransform* holder = MakeRect("figure", canvas->transform());
  Figure* figure = holder->gameObject()->AddComponent<Figure>();
  Picture("front", canvas->transform());
  Frames();
  ASSERT_EQ(Labels(), (std::vector<std::string>{"back", "", "front"}));
  EXPECT_EQ(renderer->calls()[1].kind, DrawKind::Polygon);
  EXPECT_NEAR(renderer->calls()[1].bounds.x, 270, kEps);
  figure->SetEnabled(false);
  Frames();
  EXPECT_EQ(renderer->calls().size(), 2u);
}

// One element may hold several drawing components of both kinds: they draw in the order they
// were added, and one added or removed later is seen at the next frame.
TEST_F(UiDrawing, AnElementsDrawingComponentsDrawInTheirOrder) {
  struct Figure : Behaviour, CanvasDrawable {
    ENGINE_COMPONENT(Figure)
    void DrawCanvas(Renderer& r, const UiDrawContext&) override { r.DrawText("figure", 10, {1, 1, 1, 1}, {}, TextAlign::MiddleCenter); }
  };
  Canvas* canvas = MakeCanvas();
  Image* mixed = Picture("mixed", canvas->transform());
  mixed->gameObject()->AddComponent<Figure>();
  RectTransform* twoFigures = MakeRect("figures", canvas->transform());
  twoFigures->gameObject()->AddComponent<Figure>();
  twoFigures->gameObject()->AddComponent<Figure>();
  Frames();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"mixed", "figure", "figure", "figure"}));

  // Added last, so it draws after the figure on the same element, but still before the next
  // element's components.
  Text* caption = mixed->gameObject()->AddComponent<Text>();
  caption->text = "caption";
  Frames();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"mixed", "figure", "caption", "figure", "figure"}));
  // Destroys only the Image component. Its object lives on, and the figure and caption on it keep
  // drawing.
  Destroy(mixed);
  Frames();  // removed at the end of this frame
  Frames();
  EXPECT_EQ(Labels(), (std::vector<std::string>{"figure", "caption", "figure", "figure"}));
}

TEST_F(UiDrawing, UiParticlesDrawInTheCanvasAtTheirScale) {
  Canvas* canvas = MakeCanvas();
  RectTransform* gift = MakeRect("vfxOpenGift", canvas->transform(), {0, 0});
  auto* ps = gift->gameObject()->AddComponent<ParticleSystem>();
  auto* ui = gift->gameObject()->AddComponent<UiParticleSystem>();
  ui->scale = 100;
  ps->playOnAwake = false;
  // With no emission over time and no play on awake, the three particles emitted by hand are the
  // only ones. They keep one size, fly straight along x and outlive the half second simulated.
  ps->rateOverTime = 0;
  ps->startSpeed = 1;  // one particle unit a second
  ps->direction = 0;
  ps->spread = 0;
  ps->startSize = ps->endSize = 0.5f;
  ps->startLifetime = 10;
  ps->Play();
  ps->Emit(3);
  EXPECT_FALSE(ps->enabled()) << "the world pass leaves it to the canvas";
  Frames(30);
  ASSERT_EQ(renderer->Count(DrawKind::Polygon), 3);
  const DrawCall& c = renderer->calls().back();
  EXPECT_NEAR(c.bounds.width, 50.0f / 2, kEps) << "0.5 units of 100 canvas units, at half scale";
  float centreX = c.bounds.x + c.bounds.width / 2;
  // Thirty frames of 1/60 s move a particle 0.5 units, or 25 pixels. The tolerance of one pixel
  // leaves room for one frame's step, about 0.83 pixels.
  EXPECT_NEAR(centreX, 270 + 0.5f * 100 / 2, 1) << "half a second at one unit a second";
}

}  // namespace
}  // namespace engine::test
