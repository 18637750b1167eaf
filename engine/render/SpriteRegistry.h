#pragma once
// SpriteRegistry: loads sprites from the content folder "sprites" through Resources, once per
// file. A path is relative to that folder and has no extension ("IconShop/cat_1", "Bgs/0");
// a JSON file is a vector sprite, a PNG file a picture.
//
// Vector sprite JSON:
//   {"size": [w, h], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
//    "shapes": [{"type": "polygon", "points": [[x, y], ...], "color": "#rrggbb" or "#rrggbbaa"},
//               {"type": "circle", "center": [x, y], "radius": r, "color": ...},
//               {"type": "rect", "rect": [x, y, w, h], "color": ...}]}
// Coordinates are sprite pixels, origin top-left, y down. A PNG's native size is its pixel size
// at 100 pixels per unit.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteRegistry {
 public:
  /// The sprite at `path`; nullptr (logged once per path) when it is missing or unreadable.
  static SpritePtr Get(std::string_view path);
  /// The sprite in `file` (a .json or .png found by a resource listing), loaded once and shared
  /// with Get; nullptr (logged once) when it is of another kind or unreadable, with the reason in
  /// `error` on every call.
  static SpritePtr Load(const std::filesystem::path& file, std::string* error = nullptr);
  /// Every sprite directly in `folder` (relative to "sprites"), in name order; empty when none.
  static std::vector<SpritePtr> LoadAll(std::string_view folder);
  /// Parses a vector sprite from JSON text; nullptr with a logged reason, also put in `error`
  /// ("size: expected [x, y] of numbers"), when it is malformed: every number finite, the size
  /// and pixelsPerUnit positive, every shape complete.
  static SpritePtr FromJson(std::string_view name, std::string_view json, std::string* error = nullptr);
  /// Forgets every loaded sprite (a test that switches content directories).
  static void Clear();
};

}  // namespace engine
