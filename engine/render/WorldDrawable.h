#pragma once
// WorldDrawable: the hook through which anything drawn in the world joins the render pass, in
// sortingOrder then creation order. The sprite, mesh and particle renderers implement it, and so
// can other modules' components (the skeleton animation) without depending on this module's
// library: this header only declares interfaces.
//
// A drawable is a Behaviour that joins the pass in its OnEnable and leaves it in its OnDisable
// (JoinWorldPass, LeaveWorldPass). One that tells its world bounds is skipped on frames where
// they lie outside the camera's view.

#include <span>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawables.h"

namespace engine {

/// World-space drawing for one drawable; the render system maps it through the main camera.
class WorldCanvas {
 public:
  virtual ~WorldCanvas() = default;
  /// A simple polygon (convex or concave) in world units.
  virtual void FillPolygon(std::span<const Vec2> worldPoints, Color color) = 0;
  /// A triangle list in world units; `colors` is empty or one per vertex (times `color`).
  virtual void FillTriangles(std::span<const Vec2> worldVertices, std::span<const int> indices,
                             std::span<const Color> colors, Color color) = 0;
  /// A sprite into four world corners: its top-left, top-right, bottom-right, bottom-left.
  virtual void DrawSprite(const Sprite& sprite, const Vec2 (&worldCorners)[4], Color tint,
                          const SpriteFill& fill = {}) = 0;
  /// World units to target pixels, for drawables that need it.
  virtual Vec2 WorldToScreen(Vec2 world) const = 0;
};

class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  /// Lower draws first (further back); ties keep creation order.
  virtual int drawOrder() const = 0;
  virtual void DrawWorld(WorldCanvas& canvas) = 0;
  /// The world box (lower-left, upper-right) everything DrawWorld draws lies in; false when the
  /// drawable cannot tell, and is then drawn whatever the camera sees.
  virtual bool WorldBounds(Vec2& /*lo*/, Vec2& /*hi*/) const { return false; }

 protected:
  /// From the drawable's OnEnable and OnDisable: the pass draws the drawables that joined it.
  void JoinWorldPass(const Behaviour& self) { WorldDrawables::Get().Join(this, self); }
  void LeaveWorldPass(const Behaviour& self) {
    if (WorldDrawables* all = WorldDrawables::Current()) all->Leave(self);
  }
};

}  // namespace engine
