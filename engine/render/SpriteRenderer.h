#pragma once
// SpriteRenderer: draws a sprite at its transform in the world. The drawn size is the sprite's
// native size in world units (pixels / pixelsPerUnit) unless set, times the transform's scale;
// the sprite's pivot sits on the transform's position.

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class SpriteRenderer : public Behaviour, public WorldDrawable {
  ENGINE_COMPONENT(SpriteRenderer)

  SpritePtr sprite;
  Color color;
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  /// The drawn size in local units: the one set, else the sprite's native size (zero without one).
  Vec2 size() const;
  void SetSize(Vec2 size) {
    size_ = size;
    hasSize_ = true;
  }
  /// Back to the sprite's native size.
  void ResetSize() { hasSize_ = false; }
  /// The drawn size in world units (size times the transform's scale).
  Vec2 boundsSize() const;
  /// The four world corners the sprite is drawn into (top-left, top-right, bottom-right, bottom-left).
  void WorldCorners(Vec2 (&out)[4]) const;

  void OnEnable() override { JoinWorldPass(*this); }
  void OnDisable() override { LeaveWorldPass(*this); }
  int drawOrder() const override { return sortingOrder; }
  void DrawWorld(WorldCanvas& canvas) override;
  bool WorldBounds(Vec2& lo, Vec2& hi) const override;

 private:
  Vec2 size_;
  bool hasSize_ = false;
};

}  // namespace engine
