#pragma once
// Renderer: the drawing back-end interface. Everything is in pixels of the current render target
// (origin top-left, y down), the same space the UI canvas and Input use. Back ends: NullRenderer
// (tests: counts and records calls), ImageRenderer (SDL software renderer into a surface, PNG out,
// no display needed) and WindowRenderer (SDL window).

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

/// An axis-aligned box in target pixels.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// The four corners a sprite is drawn into, in target pixels: the sprite's top-left, top-right,
/// bottom-right and bottom-left corners in that order (any rotation or flip is in the corners).
struct Quad {
  Vec2 corners[4];
  static constexpr Quad FromRect(const Rect& r) {
    return {{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}};
  }
};

/// How much of a sprite is drawn (an Image's fill amount).
enum class FillMethod : std::uint8_t {
  None,        ///< the whole sprite
  Horizontal,  ///< a strip from the left edge (or the right edge when `origin` is 1)
  Radial360,   ///< a pie from the top centre, clockwise unless `clockwise` is false
};

struct SpriteFill {
  FillMethod method = FillMethod::None;
  float amount = 1;       ///< 0..1, clamped
  int origin = 0;         ///< Horizontal: 0 = left, 1 = right
  bool clockwise = true;  ///< Radial360 only
};

/// Where text sits inside its box.
enum class TextAlign : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Which font a text is drawn in: the body font, or the rounded display font of titles and
/// numbers (the body font stands in where the display font cannot be loaded).
enum class TextFace : std::uint8_t { Body, Display };

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Starts a frame: clears the whole target to `clear` and removes any clip.
  virtual void BeginFrame(Color clear) = 0;
  /// Finishes the frame (the window presents it; the image back end keeps it for SavePng).
  virtual void EndFrame() = 0;
  /// Size of the render target in pixels; every draw call uses this space.
  virtual Vec2 TargetSize() const = 0;

  /// Fills a simple polygon (convex or concave, either winding, no self-intersection).
  virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
  /// Fills a triangle list: every three entries of `indices` index `vertices`. `colors` is either
  /// empty (every vertex takes `color`) or one colour per vertex, multiplied by `color`.
  virtual void FillTriangles(std::span<const Vec2> vertices, std::span<const int> indices,
                             std::span<const Color> colors, Color color) = 0;
  /// Draws `sprite` stretched into `quad`, its colours multiplied by `tint`, cut by `fill`.
  virtual void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill = {}) = 0;
  /// Draws `text` (UTF-8; '\n' breaks lines; lines wider than the box wrap at spaces) at
  /// `pixelSize` (the font's em height in target pixels), placed in `box` by `align`. Text that
  /// does not fit overflows the box rather than being dropped. Without a font nothing is drawn.
  virtual void DrawText(std::string_view text, float pixelSize, Color color, const Rect& box, TextAlign align,
                        TextFace face = TextFace::Body) = 0;
  /// Size in pixels that DrawText would cover for `text` without wrapping (zero without a font).
  virtual Vec2 MeasureText(std::string_view text, float pixelSize, TextFace face = TextFace::Body) = 0;

  /// Limits later draws to `clip` (a scroll view's viewport) until ClearClip or the next frame.
  virtual void SetClip(const Rect& clip) = 0;
  virtual void ClearClip() = 0;

  /// The scene went: what was made for its drawings (textures) can go, and is made again when
  /// the next scene draws it. Back ends that keep nothing have nothing to drop.
  virtual void DropSceneTextures() {}

  /// Back ends with a window feed its events to Input here (called in the input phase).
  virtual void PumpEvents() {}
};

}  // namespace engine
