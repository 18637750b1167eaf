#pragma once
// Image: a sprite (or, without one, a plain rectangle of its colour) stretched over its
// RectTransform. A filled image draws only part of itself: a horizontal strip or a radial pie of
// fillAmount, as the game's progress bars and countdown rings do.

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
  ENGINE_COMPONENT(Image)

  /// Canvas units per sprite pixel at the sprites' usual 100 pixels per unit.
  static constexpr float kReferencePixelsPerUnit = 100;

  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  /// Horizontal: 0 fills from the left, 1 from the right.
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// Simple images keep the sprite's proportions inside the rectangle, centred.
  bool preserveAspect = false;
  /// Shifts the sprite inside the rectangle as a wrapping texture would (fractions of its size;
  /// +x moves the picture left, +y down), for scrolling background patterns. Simple images only.
  Vec2 textureOffset{};

  /// Sizes the RectTransform to the sprite's native size (nothing without a sprite).
  void SetNativeSize();
  /// The sprite's size in canvas units (zero without a sprite).
  Vec2 NativeSize() const;
  /// The part of the local rectangle the image covers (smaller than it when keeping the aspect).
  Rect DrawnRect() const;

  void Draw(Renderer& renderer, const UiDrawContext& ctx) override;

 private:
  /// The sprite drawn as wrapped tiles shifted by textureOffset, clipped to the rectangle.
  void DrawOffset(Renderer& renderer, const UiDrawContext& ctx, const Sprite& sprite, Rect r, Vec2 offset);
};

}  // namespace engine
