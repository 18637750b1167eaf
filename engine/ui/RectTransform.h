#pragma once
// RectTransform: the transform of every UI element. Its rectangle is placed relative to the parent
// RectTransform's rectangle by anchors (fractions of the parent's rectangle), a pivot (the point
// of its own rectangle that the anchored position places, and that scale and rotation turn
// about), an anchored position and a size delta (size beyond the anchors' span), all in canvas
// units.
//
// The anchored position is what UI code sets; the inherited localPosition() follows it whenever the
// UI resolves its layout (each frame before input and drawing, or on request). A localPosition()
// written directly (the core move tweens do) wins at the next resolve and becomes the new
// anchored position, so world-space moves work on UI elements too.

#include <array>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectField.h"

namespace engine {

class RectTransform : public Transform {
  ENGINE_COMPONENT(RectTransform)

  RectTransform() { isRect_ = true; }
  RectTransform(const RectTransform&) = default;

  /// `t` as a RectTransform, or nullptr, without a cast through the type system.
  static RectTransform* Of(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }

  RectField anchorMin{Vec2{0.5f, 0.5f}};
  RectField anchorMax{Vec2{0.5f, 0.5f}};
  RectField pivot{Vec2{0.5f, 0.5f}};
  RectField anchoredPosition{Vec2{}};
  RectField sizeDelta{Vec2{100, 100}};

  /// The parent's RectTransform, or nullptr at the root of a UI tree.
  RectTransform* parentRect() const;
  /// The rectangle in its own space (the pivot is the origin; x, y is the lower-left corner, y up),
  /// in canvas units. The size is the parent's size times the anchors' span plus sizeDelta.
  Rect rect() const;
  Vec2 size() const;
  /// Sets the size along one axis whatever the anchors are (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Places the rectangle by its lower-left and upper-right offsets from the anchors.
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;

  /// Where the pivot sits in the parent's space when anchoredPosition is zero.
  Vec2 AnchorReference() const;
  /// Brings localPosition() and anchoredPosition in line, for this element and its ancestors.
  void Resolve();
  /// The same for this element alone, its parent being resolved already (the layout pass).
  void SyncLocalPosition();
  /// The four corners in world space (screen pixels, y up), lower-left first, clockwise:
  /// lower-left, upper-left, upper-right, lower-right. Resolves first.
  std::array<Vec2, 4> GetWorldCorners();
  /// The centre of the rectangle in world space (screen pixels, y up). Resolves first.
  Vec2 WorldCenter();
  /// True when the world point falls inside the rectangle (scale and rotation included); an
  /// element scaled to zero contains nothing.
  bool ContainsWorldPoint(Vec2 world) const;

 private:
  Vec2 syncedLocal_{};
  bool synced_ = false;
};

}  // namespace engine
