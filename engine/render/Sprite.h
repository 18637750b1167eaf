#pragma once
// Sprite: a picture with a native size, either vector shapes described in JSON
// (content/sprites/*.json) or a PNG file (content/sprites/*.png).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Pixels of a PNG sprite, owned by the render module (an SDL surface underneath).
struct SpriteImage;

/// One filled polygon of a vector sprite, in sprite pixels (origin top-left, y down).
/// Circles and rectangles of the JSON are turned into polygons when the sprite loads.
struct SpriteShape {
  std::vector<Vec2> points;
  Color color;
};

struct Sprite {
  std::string name;                 ///< file name without extension ("IconShop/cat_1" loads as "cat_1")
  Vec2 size;                        ///< native size in pixels
  float pixelsPerUnit = 100;        ///< native pixels per world unit
  Vec2 pivot{0.5f, 0.5f};           ///< the sprite's origin as a fraction of its size, y up (0,0 = bottom-left)
  std::vector<SpriteShape> shapes;  ///< vector sprites: back to front
  std::shared_ptr<const SpriteImage> image;  ///< PNG sprites
  std::uint64_t id = 0;                      ///< unique per loaded sprite; back ends key their texture caches on it

  /// Size in world units at scale 1.
  Vec2 worldSize() const { return size / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
