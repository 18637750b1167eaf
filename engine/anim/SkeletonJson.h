#pragma once
// Reads skeleton data from the JSON of content/skeletons (format in tools/skeletons/README.md).

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonJson {
 public:
  /// Parses `json`. The data is named after `fileName` without folder and ".json" ("cat.json" ->
  /// "cat"). Any fault — bad JSON, a wrong type, a reference to an unknown bone, slot or parent
  /// (parents come first, so a cycle is one), a key past the animation's duration — logs one
  /// error naming `fileName`, puts the reason alone in `error` and returns null.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string_view fileName,
                                                   std::string* error = nullptr);
};

}  // namespace engine
