#pragma once
// Transform: position, rotation about z and scale, relative to the parent.
//
// The local values are written through their setters, so that the transform knows when its world
// placement changed: the world matrix is kept between reads and made again only after this
// transform or one of its ancestors moved (a change marks the whole subtree). A read of the
// world position, or TransformPoint, then costs a few multiplications however deep the object
// sits, where walking the parents cost a sine and a cosine per level on every call.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/PlacementWatcher.h"

namespace engine {

class Transform : public Component {
  ENGINE_COMPONENT(Transform)

  Transform() = default;
  /// A copy keeps the local values but is not linked into any hierarchy.
  Transform(const Transform& o);
  ~Transform() override;

  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 local);
  /// Degrees counter-clockwise about z.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  ///< world rotation in degrees
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec3 localEulerAngles() const { return {0, 0, localRotation_}; }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(e.z); }

  Vec3 TransformPoint(Vec3 local) const;
  /// The world box (lower-left, upper-right) around the local rectangle from `localLo` to
  /// `localHi`: its four corners mapped as TransformPoint maps them.
  void WorldBox(Vec2 localLo, Vec2 localHi, Vec2& lo, Vec2& hi) const;
  /// The inverse of TransformPoint; an axis scaled to zero maps to 0. Walks the parents.
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const { return parent_; }
  /// Reparents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A descendant by name or by a '/'-separated path of names; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;
  Transform* root();
  /// True for the UI's RectTransform (a type test the layout makes on every element each frame).
  bool isRect() const { return isRect_; }
  /// Changes whenever the world placement may have changed (this transform or an ancestor
  /// moved, turned, scaled or changed parent): a reader that keeps the value from when it last
  /// read the placement knows the placement is the same while the value is. Values are never
  /// reused, by this transform or any other.
  std::uint64_t placementChanges() const { return placementChanges_; }
  /// `w` hears of every later change of the placement until Unwatch (a watcher watches one
  /// transform at a time; a watcher that goes must stop first, a transform that goes lets go).
  void Watch(PlacementWatcher* w);
  void Unwatch(PlacementWatcher* w);

  /// How far drawing moves this transform's points from where the simulation has them. Drawing
  /// runs between two fixed steps: each transform (this one and its parents) that only the last
  /// fixed step moved is drawn between where that step found it and where it left it, by
  /// `stepShare` (the frame's share of the next step), so motion advances the same amount every
  /// drawn frame. A transform moved since, or never by a step, is drawn where it is.
  Vec2 DrawOffset(float stepShare) const;

 protected:
  bool isRect_ = false;

 private:
  friend class GameObject;
  friend class Engine;
  void Detach();
  /// Where the transform sits in the world: points map as xy' = m * xy + t.xy, z' = zScale * z + t.z.
  struct World {
    float m00 = 1, m10 = 0, m01 = 0, m11 = 1;  ///< columns: where local x and local y point
    Vec3 t{};
    float zScale = 1;
    float rotation = 0;  ///< degrees
    Vec3 lossyScale{1, 1, 1};
  };
  /// The world placement, made again first when this transform or an ancestor moved.
  const World& world() const;
  /// Marks this transform and every descendant as moved. A moved transform's descendants are all
  /// marked already, so the walk stops at one that is.
  void MarkMoved();
  /// Drawn local position minus the local position (see DrawOffset).
  Vec3 StepLag(float stepShare) const;
  static constexpr std::int64_t kNotStepping = -1;
  /// The fixed step running now (the engine sets it around each step's updates), or kNotStepping.
  static inline std::int64_t steppingNow_ = kNotStepping;
  /// The last fixed step that moved any transform: while it is not the latest, nothing lags.
  static inline std::int64_t lastStepThatMoved_ = kNotStepping;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable World world_;
  mutable bool moved_ = true;
  static inline std::uint64_t lastPlacementChange_ = 0;
  std::uint64_t placementChanges_ = ++lastPlacementChange_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  PlacementWatcher* watchers_ = nullptr;
  // The local position before the first and after the last move of the last fixed step that
  // moved this transform, and that step's count.
  Vec3 stepFrom_{}, stepTo_{};
  std::int64_t motionStep_ = -1;
};

}  // namespace engine
