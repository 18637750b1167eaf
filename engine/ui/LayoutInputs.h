#pragma once
// LayoutInputs: everything a canvas's layout reads, in the order the layout walks the tree (each
// element, whether it is active, its rectangle's fields, its layout controllers and their
// settings, its children). The UI keeps the inputs its last layout came to rest on: a frame that
// reads the same inputs has nothing to lay out.

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class LayoutInputs {
 public:
  void Clear() { values_.clear(); }
  void Add(float v) { values_.push_back(std::bit_cast<std::uint32_t>(v)); }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(int v) { values_.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  void Add(bool v) { values_.push_back(v ? 1 : 0); }
  void Add(const void* p) { values_.push_back(reinterpret_cast<std::uintptr_t>(p)); }
  bool empty() const { return values_.empty(); }
  bool operator==(const LayoutInputs& o) const { return values_ == o.values_; }

 private:
  std::vector<std::uint64_t> values_;  ///< floats by their bits: -0 and 0 differ, as NaN equals itself
};

}  // namespace engine
