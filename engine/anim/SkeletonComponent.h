#pragma once
// What SkeletonAnimation (world) and SkeletonGraphic (interface) share: a Skeleton and its
// AnimationState made from the skeleton data named `skeletonName`, advanced once per frame.
//
// Update advances the animation by the scaled frame time × `timeScale`, firing the Complete and
// Event listeners (so nothing moves or fires while either time scale is 0); LateUpdate poses the
// skeleton, so what is drawn includes every animation change made during the frame.
//
// The skeleton is built on first use from the authored fields: set `skeletonName` (and
// `initialSkin`, `initialAnimation`, `initialLoop`) before the first call that needs it. A copy
// (Instantiate) copies those fields and `timeScale` and builds a fresh skeleton: listeners are
// never copied, since they point at the original's objects.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Affine2D.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/DrawShape.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Behaviour.h"

namespace engine {

class SkeletonComponent : public Behaviour {
 public:
  SkeletonComponent();
  SkeletonComponent(const SkeletonComponent& o);
  ~SkeletonComponent() override;

  // Authored fields.
  std::string skeletonName;      ///< a file of content/skeletons, without ".json"
  std::string initialSkin;       ///< worn when the skeleton is built; empty for none
  std::string initialAnimation;  ///< set on track 0 when the skeleton is built; empty for none
  bool initialLoop = true;
  float timeScale = 1;  ///< this skeleton's playback speed; 0 freezes it

  /// The animation state: SetAnimation(0, name, loop), ClearTracks, listeners.
  engine::AnimationState& AnimationState();
  /// The posed skeleton: SetToSetupPose, SetSkin, bones and slots.
  engine::Skeleton& Skeleton();
  /// Wears the skin `name`; an unknown name logs an error and changes nothing.
  bool SetSkin(std::string_view name);
  /// Wears a skin called `composedName` made of `parts` (later parts win); an unknown part logs
  /// an error and changes nothing.
  bool ComposeSkin(std::string_view composedName, std::span<const std::string> parts);
  /// Shorthands for AnimationState().AddCompleteListener / AddEventListener.
  int OnComplete(engine::AnimationState::CompleteListener listener);
  int OnEvent(engine::AnimationState::EventListener listener);

  /// The data shown, or null when `skeletonName` names no loadable file (logged once).
  const SkeletonData* Data();

  /// The current pose as filled shapes, back to front, placed by this object's transform
  /// (see PlacementTransform). Reuses `out`'s storage.
  void CollectShapes(std::vector<DrawShape>& out);
  /// The box those shapes lie in; false before the skeleton is built or with nothing to show.
  bool ShapesBounds(Vec2& lo, Vec2& hi) const;

  void Update() override;
  void LateUpdate() override;

 protected:
  /// From skeleton space to where the shapes are drawn.
  virtual Affine2D PlacementTransform() const;

 private:
  struct Instance;
  Instance& Live();

  std::unique_ptr<Instance> live_;  // built on first use
};

}  // namespace engine
