#pragma once
// HierarchyChanges: one count, moved on every change the interface's layout reads outside its
// controllers' settings: an object made, destroyed, reparented or reordered, switched on or off,
// a component added, removed, enabled or disabled, an interface rectangle's field or position
// written with a new value. While the count stands still, no layout input of that kind changed.

#include <cstdint>

namespace engine {

class HierarchyChanges {
 public:
  static std::uint64_t count() { return count_; }
  static void Note() { ++count_; }

 private:
  static inline std::uint64_t count_ = 0;
};

}  // namespace engine
