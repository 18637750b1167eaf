/*
 * Builds a skeleton with its animation state on demand and keeps the two in step each frame.
 * Nearly every call goes through Live, which returns the current instance or makes one for the
 * present `skeletonName`. Update only advances time; LateUpdate writes the result into the bones,
 * and the shape functions then read that pose through the placement transform.
 */
#include "engine/anim/SkeletonComponent.h"

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Member order matters: `state` is constructed from `skeleton`'s shared data, so `skeleton` must
// be declared before it.
struct SkeletonComponent::Instance {
  explicit Instance(const std::string& name)
      : builtFrom(name), skeleton(SkeletonLibrary::Load(name)), state(skeleton.SharedData()) {}

  std::string builtFrom;
  engine::Skeleton skeleton;
  engine::AnimationState state;
};

SkeletonComponent::SkeletonComponent() = default;

SkeletonComponent::SkeletonComponent(const SkeletonComponent& o)
    : Behaviour(o),
      skeletonName(o.skeletonName),
      initialSkin(o.initialSkin),
      initialAnimation(o.initialAnimation),
      initialLoop(o.initialLoop),
      timeScale(o.timeScale) {}

SkeletonComponent::~SkeletonComponent() = default;

// Changing `skeletonName` makes the next call replace the whole instance, listeners and tracks
// included. References obtained from AnimationState or Skeleton must therefore not be kept across
// such a change.
SkeletonComponent::Instance& SkeletonComponent::Live() {
  if (live_ && live_->builtFrom == skeletonName) return *live_;
  live_ = std::make_unique<Instance>(skeletonName);
  live_->state.traceName = name();
  if (!initialSkin.empty()) live_->skeleton.SetSkin(initialSkin);
  if (!initialAnimation.empty()) live_->state.SetAnimation(0, initialAnimation, initialLoop);
  // Poses at once, so shapes collected before the first LateUpdate already have the initial
  // animation applied and world transforms computed.
  live_->state.Apply(live_->skeleton);
  live_->skeleton.UpdateWorldTransform();
  return *live_;
}

engine::AnimationState& SkeletonComponent::AnimationState() { return Live().state; }

engine::Skeleton& SkeletonComponent::Skeleton() { return Live().skeleton; }

bool SkeletonComponent::SetSkin(std::string_view name) { return Live().skeleton.SetSkin(name); }

bool SkeletonComponent::ComposeSkin(std::string_view composedName, std::span<const std::string> parts) {
  return Live().skeleton.ComposeSkin(composedName, parts);
}

int SkeletonComponent::OnComplete(engine::AnimationState::CompleteListener listener) {
  return Live().state.AddCompleteListener(std::move(listener));
}

int SkeletonComponent::OnEvent(engine::AnimationState::EventListener listener) {
  return Live().state.AddEventListener(std::move(listener));
}

const SkeletonData* SkeletonComponent::Data() { return Live().skeleton.Data(); }

void SkeletonComponent::Update() { Live().state.Update(Time::deltaTime * timeScale); }

void SkeletonComponent::LateUpdate() {
  Instance& live = Live();
  live.state.Apply(live.skeleton);
  // Has to follow Apply, since world transforms are computed from the local values and would
  // otherwise lag behind the pose.
  live.skeleton.UpdateWorldTransform();
}

// Only x and y of the position and scale are used, as shapes are flat. Without a Transform the
// result is a default Affine2D.
Affine2D SkeletonComponent::PlacementTransform() const {
  const Transform* t = transform();
  if (!t) return {};
  Vec3 scale = t->lossyScale();
  return Affine2D::FromTRS(t->position().xy(), t->rotation(), {scale.x, scale.y});
}

void SkeletonComponent::CollectShapes(std::vector<DrawShape>& out) {
  BuildDrawShapes(Live().skeleton, PlacementTransform(), out);
}

bool SkeletonComponent::ShapesBounds(Vec2& lo, Vec2& hi) const {
  // One not built yet, or built from another name, is built by the drawing that follows.
  if (!live_ || live_->builtFrom != skeletonName) return false;
  return DrawShapesBounds(live_->skeleton, PlacementTransform(), lo, hi);
}

}  // namespace engine
