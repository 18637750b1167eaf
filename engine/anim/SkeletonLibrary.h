#pragma once
// Skeleton data by name from the content's skeletons/ folder, parsed once and shared by every
// skeleton that shows it (Flyweight: a hundred coins share one coin).

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonLibrary {
 public:
  /// The data of "skeletons/<name>.json" under the current content directory. A missing or
  /// broken file logs an error once and gives null (remembered until Clear), with the reason
  /// ("missing", or what the reader refused) in `error` on every call. Main thread only.
  static std::shared_ptr<const SkeletonData> Load(std::string_view name, std::string* error = nullptr);
  /// Forgets every parsed file (the next Load reads from disk again).
  static void Clear();

  static constexpr std::string_view kFolder = "skeletons";
};

}  // namespace engine
