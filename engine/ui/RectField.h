#pragma once
// RectField: a field of a RectTransform's rectangle (anchors, pivot, anchored position, size
// delta). It reads as the Vec2 it holds (and its x and y as floats); a write that changes its
// bits is noted as a change of the hierarchy, so the interface lays itself out again only after
// one. Its parts read as x and y and are written through SetX and SetY.

#include <cstring>

#include "engine/core/HierarchyChanges.h"
#include "engine/core/Math.h"

namespace engine {

class RectField {
 public:
  explicit RectField(Vec2 v) : value_(v) {}
  RectField(const RectField& o) : value_(o.value_) {}
  RectField& operator=(const RectField& o) { return *this = o.value_; }
  RectField& operator=(Vec2 v) {
    if (std::memcmp(&v, &value_, sizeof v) != 0) {
      value_ = v;
      HierarchyChanges::Note();
    }
    return *this;
  }
  RectField& operator+=(Vec2 d) { return *this = value_ + d; }
  void SetX(float x0) { *this = Vec2{x0, value_.y}; }
  void SetY(float y0) { *this = Vec2{value_.x, y0}; }
  RectField& operator-=(Vec2 d) { return *this = value_ - d; }

  operator const Vec2&() const { return value_; }
  const Vec2& value() const { return value_; }
  Vec2 operator+(Vec2 o) const { return value_ + o; }
  Vec2 operator-(Vec2 o) const { return value_ - o; }
  Vec2 operator-() const { return -value_; }
  Vec2 operator*(float s) const { return value_ * s; }
  Vec2 operator/(float s) const { return value_ / s; }
  bool operator==(Vec2 o) const { return value_ == o; }

  const float& x = value_.x;
  const float& y = value_.y;

 private:
  Vec2 value_;
};

}  // namespace engine
