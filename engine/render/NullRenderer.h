#pragma once
// NullRenderer: draws nothing and records every call, for tests (what was drawn, in which
// order, with which colour and where). Text is measured as if every glyph were a square of the
// pixel size, so layout code can be tested without a font.

#include <span>
#include <string>
#include <vector>

#include "engine/core/ReferenceScreen.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class DrawKind : std::uint8_t { Polygon, Triangles, Sprite, Text };

struct DrawCall {
  DrawKind kind;
  std::string label;    ///< the sprite's name or the text
  Color color;          ///< fill colour, tint or text colour
  Rect bounds;          ///< screen box of the drawn points (text: its box)
  int elements = 0;     ///< polygon points, triangles, or 0
  SpriteFill fill;      ///< sprites only
  float pixelSize = 0;  ///< text only
  TextFace face = TextFace::Body;  ///< text only
};

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(Vec2 size = ReferenceScreen::kSize) : size_(size) {}

  void BeginFrame(Color clear) override;
  void EndFrame() override { ++framesEnded_; }
  Vec2 TargetSize() const override { return size_; }
  void FillPolygon(std::span<const Vec2> points, Color color) override;
  void FillTriangles(std::span<const Vec2> vertices, std::span<const int> indices, std::span<const Color> colors,
                     Color color) override;
  void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint, const SpriteFill& fill = {}) override;
  void DrawText(std::string_view text, float pixelSize, Color color, const Rect& box, TextAlign align,
                TextFace face = TextFace::Body) override;
  Vec2 MeasureText(std::string_view text, float pixelSize, TextFace face = TextFace::Body) override;
  void SetClip(const Rect& clip) override {
    clip_ = clip;
    hasClip_ = true;
  }
  void ClearClip() override { hasClip_ = false; }

  /// Calls since the last BeginFrame, in order.
  std::span<const DrawCall> calls() const { return {calls_.data(), count_}; }
  int Count(DrawKind kind) const;
  int framesBegun() const { return framesBegun_; }
  int framesEnded() const { return framesEnded_; }
  Color lastClear() const { return clear_; }
  bool hasClip() const { return hasClip_; }
  const Rect& clip() const { return clip_; }

 private:
  void Record(DrawKind kind, std::string_view label, Color color, std::span<const Vec2> points, int elements,
              SpriteFill fill = {});
  /// The next call's slot. Slots are kept from frame to frame, so a steady frame records its
  /// calls (labels included) without allocating.
  DrawCall& Next();

  Vec2 size_;
  std::vector<DrawCall> calls_;
  size_t count_ = 0;
  Color clear_;
  Rect clip_;
  bool hasClip_ = false;
  int framesBegun_ = 0;
  int framesEnded_ = 0;
};

}  // namespace engine
