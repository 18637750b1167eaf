/*
 * Places objects in a parent-child tree and works out their world placement lazily. The setters
 * store a local value and, if its bits changed, mark the subtree stale and tell the watchers; the
 * next read through world() rebuilds the cached matrix, parents first. Position moves made inside
 * a fixed step also leave a from/to pair, which DrawOffset later turns into a drawing offset.
 * Reparenting and reordering edit the parent's child list and report to HierarchyChanges.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyChanges.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
/// Bit for bit: writing the value a transform holds moves nothing, writing -0 over 0 still stores it.
template <class T>
bool SameBits(const T& a, const T& b) {
  // A NaN written over the same NaN counts as unchanged here, whereas == would report a move on
  // every write.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Watchers, step motion and the cached matrix start at their defaults; moved_ starts true, so the
// first read computes the placement.
Transform::Transform(const Transform& o)
    : Component(o),
      isRect_(o.isRect_),
      localPosition_(o.localPosition_),
      localRotation_(o.localRotation_),
      localScale_(o.localScale_) {}

// Each Unwatch unlinks the list's head, so the loop ends, and a watcher left behind has no pointer
// to this transform.
Transform::~Transform() {
  while (watchers_) Unwatch(watchers_);
  Detach();
}

void Transform::SetLocalPosition(Vec3 local) {
  const bool moves = !SameBits(local, localPosition_);
  // The interface is laid out per frame, not stepped.
  if (moves && steppingNow_ != kNotStepping && !isRect_) {
    // Only the first move in a step records the start. Moves 0 to 1 to 3 within one step leave
    // stepFrom_ 0 and stepTo_ 3.
    if (motionStep_ != steppingNow_) {
      stepFrom_ = localPosition_;
      motionStep_ = steppingNow_;
    }
    stepTo_ = local;
    lastStepThatMoved_ = steppingNow_;
  }
  localPosition_ = local;
  if (!moves) return;
  MarkMoved();
  if (isRect_) HierarchyChanges::Note();  // the interface's layout reads where its elements are
}

void Transform::SetLocalRotation(float degrees) {
  const bool moves = !SameBits(degrees, localRotation_);
  localRotation_ = degrees;
  if (moves) MarkMoved();
}

void Transform::SetLocalScale(Vec3 scale) {
  const bool moves = !SameBits(scale, localScale_);
  localScale_ = scale;
  if (moves) MarkMoved();
}

void Transform::MarkMoved() {
  // A new value once per stale spell: every read of the placement in between sees the same one,
  // and a read ends the spell.
  if (moved_) return;
  moved_ = true;
  placementChanges_ = ++lastPlacementChange_;
  // A callback must leave this watcher list alone, since the next link is read after it returns.
  for (PlacementWatcher* w = watchers_; w; w = w->nextWatcher_) w->OnPlacementChanged();
  for (Transform* c : children_) c->MarkMoved();
}

void Transform::Watch(PlacementWatcher* w) {
  if (w->watched_ == this) return;
  // A watcher has a single next link, so it must leave its old list before joining this one.
  if (w->watched_) w->watched_->Unwatch(w);
  w->nextWatcher_ = watchers_;
  w->watched_ = this;
  watchers_ = w;
}

void Transform::Unwatch(PlacementWatcher* w) {
  if (w->watched_ != this) return;
  // Walking the links rather than the watchers lets the head and a middle entry be removed the
  // same way.
  for (PlacementWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
    if (*link == w) {
      *link = w->nextWatcher_;
      break;
    }
  w->nextWatcher_ = nullptr;
  w->watched_ = nullptr;
}

void PlacementWatcher::StopWatching() {
  if (watched_) watched_->Unwatch(this);
}

const Transform::World& Transform::world() const {
  if (!moved_) return world_;
  const float r = localRotation_ * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  // This transform's own placement: scale, then rotate, then move.
  const float l00 = c * localScale_.x, l10 = s * localScale_.x, l01 = -s * localScale_.y, l11 = c * localScale_.y;
  // With scale (2, 3) and rotation 90, local x points to (0, 2) and local y to (-3, 0).
  if (!parent_) {
    world_ = {l00, l10, l01, l11, localPosition_, localScale_.z, localRotation_, localScale_};
  } else {
    const World& p = parent_->world();
    world_.m00 = p.m00 * l00 + p.m01 * l10;
    world_.m10 = p.m10 * l00 + p.m11 * l10;
    world_.m01 = p.m00 * l01 + p.m01 * l11;
    world_.m11 = p.m10 * l01 + p.m11 * l11;
    world_.t = {p.m00 * localPosition_.x + p.m01 * localPosition_.y + p.t.x,
                p.m10 * localPosition_.x + p.m11 * localPosition_.y + p.t.y, p.zScale * localPosition_.z + p.t.z};
    world_.zScale = p.zScale * localScale_.z;
    world_.rotation = p.rotation + localRotation_;
    // Multiplied axis by axis, so the skew of a turned child under an unevenly scaled parent shows
    // in the matrix but not here.
    world_.lossyScale = Vec3::Scale(p.lossyScale, localScale_);
  }
  moved_ = false;
  return world_;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  const World& w = world();
  return {w.m00 * p.x + w.m01 * p.y + w.t.x, w.m10 * p.x + w.m11 * p.y + w.t.y, w.zScale * p.z + w.t.z};
}

void Transform::WorldBox(Vec2 localLo, Vec2 localHi, Vec2& lo, Vec2& hi) const {
  const World& w = world();
  // Once turned, any corner may be the extreme one, so all four are mapped. The first sets lo and
  // hi, whatever the caller had in them.
  const Vec2 corners[4] = {localLo, {localHi.x, localLo.y}, localHi, {localLo.x, localHi.y}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = corners[i];
    const Vec2 q{w.m00 * p.x + w.m01 * p.y + w.t.x, w.m10 * p.x + w.m11 * p.y + w.t.y};
    lo = i == 0 ? q : Vec2{std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = i == 0 ? q : Vec2{std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes the outermost ancestor first, then this transform's move, rotation and scale in that
  // order. At position (10, 0), rotation 90 and scale 2, world (10, 4) becomes (0, 4), then (4,
  // 0), then (2, 0).
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec2 v = Rotate({p.x - localPosition_.x, p.y - localPosition_.y}, -localRotation_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(p.z - localPosition_.z, localScale_.z)};
}

// Rotates only, so the length is kept whatever the scale.
Vec2 Transform::TransformDirection(Vec2 d) const { return Rotate(d, rotation()); }

Vec3 Transform::position() const { return world().t; }

void Transform::SetPosition(Vec3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

float Transform::rotation() const { return world().rotation; }

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec3 Transform::lossyScale() const { return world().lossyScale; }

Vec3 Transform::StepLag(float stepShare) const {
  // A position written since the step no longer equals stepTo_, so it is drawn without lag. For a
  // step from 0 to 3 and a share of 0.25, the lag is -2.25 and the object is drawn at 0.75.
  if (motionStep_ != Time::fixedStepCount || !(localPosition_ == stepTo_)) return {};
  return (stepFrom_ - stepTo_) * (1 - stepShare);
}

Vec2 Transform::DrawOffset(float stepShare) const {
  Vec2 offset{};
  if (lastStepThatMoved_ != Time::fixedStepCount) return offset;  // the last step moved nothing
  for (const Transform* t = this; t; t = t->parent_) {
    const Vec3 lag = t->StepLag(stepShare);
    if (lag == Vec3{}) continue;
    if (!t->parent_) {
      offset += lag.xy();
      continue;
    }
    // The parent's rotation and scale turn the lag as they turn the position.
    offset += (t->parent_->TransformPoint(t->localPosition_ + lag) - t->parent_->TransformPoint(t->localPosition_)).xy();
  }
  return offset;
}

// Leaves the cached placement as it was; SetParent marks it stale once the new parent is linked.
void Transform::Detach() {
  if (!parent_) return;
  HierarchyChanges::Note();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent from this transform's own subtree would close a loop, and the walks up to the root
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Read while the old parent is still linked. The reads also clear moved_, so the MarkMoved below
  // cannot stop early and takes a new change number.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Detach();
  parent_ = parent;
  HierarchyChanges::Note();
  if (parent_) parent_->children_.push_back(this);
  MarkMoved();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // World scale 2 under a parent scale of 4 gives local 0.5; an axis the parent scales to zero
    // gets 0.
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // A new parent may switch the subtree on or off.
  if (gameObject()) gameObject()->RefreshActive();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this transform is taken out: moving A to 1 in A, B, C gives B, A,
// C. Clamping to the shortened list lets SetAsLastSibling pass the full count.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  HierarchyChanges::Note();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Matches one name per level, starting at the direct children. When several share a name, the next
// is tried if the rest of the path is not found below the first.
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

// Counts a transform as its own child, and gives false for a null ancestor.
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
