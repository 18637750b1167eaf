#pragma once
// CanvasDrawable: the hook through which a component of another module (the skeleton shown on a
// panel) is drawn by the canvas pass, in its place in the UI's draw order, without that module
// linking the UI library: this header declares interfaces only. Implement it on a Behaviour
// placed under a canvas; it is drawn while enabled and active.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Maps UI world space (screen pixels, y up) to the render target (pixels, y down) of one frame.
struct UiDrawContext {
  Vec2 pixelsPerScreenPixel{1, 1};
  float screenHeight = 0;
  /// The clip in force (a mask above), in target pixels, or nullptr. A drawable that sets its
  /// own clip puts this one back afterwards.
  const Rect* clip = nullptr;

  Vec2 ToTarget(Vec2 world) const {
    return {world.x * pixelsPerScreenPixel.x, (screenHeight - world.y) * pixelsPerScreenPixel.y};
  }
  /// Restores the clip in force after a drawable changed it.
  void RestoreClip(Renderer& r) const {
    if (clip)
      r.SetClip(*clip);
    else
      r.ClearClip();
  }
};

class CanvasDrawable {
 public:
  virtual ~CanvasDrawable() = default;
  virtual void DrawCanvas(Renderer& renderer, const UiDrawContext& ctx) = 0;
};

}  // namespace engine
