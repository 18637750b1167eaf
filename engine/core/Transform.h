#pragma once
// Transform: position, rotation about z and scale, relative to the parent.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
  ENGINE_COMPONENT(Transform)

  Transform() = default;
  /// A copy keeps the local values but is not linked into any hierarchy.
  Transform(const Transform& o);
  ~Transform() override;

  Vec3 localPosition{};
  float localRotation = 0;  ///< degrees counter-clockwise about z
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  ///< world rotation in degrees
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec3 localEulerAngles() const { return {0, 0, localRotation}; }
  void SetLocalEulerAngles(Vec3 e) { localRotation = e.z; }

  Vec3 TransformPoint(Vec3 local) const;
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
  /// Drawn local position minus the local position (see DrawOffset).
  Vec3 StepLag(float stepShare) const;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The local position when the last fixed step began and when it ended, and that step's count.
  Vec3 stepFrom_{}, stepTo_{};
  std::int64_t motionStep_ = -1;
};

}  // namespace engine
