#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

Transform::Transform(const Transform& o)
    : Component(o),
      localPosition(o.localPosition),
      localRotation(o.localRotation),
      localScale(o.localScale),
      isRect_(o.isRect_) {}

Transform::~Transform() { Detach(); }

Vec3 Transform::TransformPoint(Vec3 p) const {
  Vec2 v = Rotate({p.x * localScale.x, p.y * localScale.y}, localRotation);
  Vec3 local{v.x + localPosition.x, v.y + localPosition.y, p.z * localScale.z + localPosition.z};
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec2 v = Rotate({p.x - localPosition.x, p.y - localPosition.y}, -localRotation);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, localScale.x), div(v.y, localScale.y), div(p.z - localPosition.z, localScale.z)};
}

Vec2 Transform::TransformDirection(Vec2 d) const { return Rotate(d, rotation()); }

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void Transform::SetRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale; }

Vec3 Transform::StepLag(float stepShare) const {
  if (motionStep_ != Time::fixedStepCount || !(localPosition == stepTo_)) return {};
  return (stepFrom_ - stepTo_) * (1 - stepShare);
}

Vec2 Transform::DrawOffset(float stepShare) const {
  Vec2 offset{};
  for (const Transform* t = this; t; t = t->parent_) {
    const Vec3 lag = t->StepLag(stepShare);
    if (lag == Vec3{}) continue;
    if (!t->parent_) {
      offset += lag.xy();
      continue;
    }
    // The parent's rotation and scale turn the lag as they turn the position.
    offset += (t->parent_->TransformPoint(t->localPosition + lag) - t->parent_->TransformPoint(t->localPosition)).xy();
  }
  return offset;
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // A new parent may switch the subtree on or off.
  if (gameObject()) gameObject()->RefreshActive();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace engine
