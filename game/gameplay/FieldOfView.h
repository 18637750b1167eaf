#pragma once
// FieldOfView: one of the watcher's visible vision cones. Every frame, while its object is
// active, it casts a fan of rays from `origin`, rebuilds a fan-shaped mesh whose outline follows
// where each ray stops, and reports what the rays reach: the cat ends the attempt, a perched bird
// takes flight. The cone keeps no time of its own: the watcher places, turns, lengthens and
// switches it.
//
// The vertices are world coordinates (the ray casts'), so the object carrying the cone must keep
// an identity transform for the drawing to coincide with the rays.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Collider2D;
}

namespace game {

class FieldOfView : public engine::Behaviour {
  ENGINE_COMPONENT(FieldOfView)

  /// Rays of the fan, first to last inclusive: the fan is cut into kRayCount − 1 wedges.
  static constexpr int kRayCount = 101;
  static constexpr int kVertexCount = kRayCount + 1;
  static constexpr int kTriangleCount = kRayCount - 1;
  static constexpr int kIndexCount = kTriangleCount * 3;
  /// The length a cone starts a look with.
  static constexpr float kStartViewDistance = 0.5f;
  /// Side of the cube the mesh claims as its bounds, so the cone is never culled.
  static constexpr float kBoundsSide = 1000.0f;
  /// Degrees to radians as the cone computes its ray directions.
  static constexpr float kDegToRad = 0.017453292f;

  /// The physics layers the rays test: covers, the cat and the birds must be on them.
  engine::LayerMask layerMask;
  /// Renders `mesh`; its material can be swapped with SetMaterial.
  engine::Ref<engine::MeshRenderer> MeshRenderer;
  /// The fan, created on wake and handed to the object's mesh filter.
  std::shared_ptr<engine::Mesh> mesh;
  /// Angular width of the fan, degrees.
  float fov = 90.0f;
  /// Length of every ray, world units.
  float viewDistance = kStartViewDistance;
  /// Apex of the fan and start of every ray, world coordinates.
  engine::Vec3 origin{};
  /// Direction of the first ray, degrees counter-clockwise from +x; the fan runs clockwise.
  float startingAngle = 0;
  /// Marker sprite the watcher turns with the cone.
  engine::Ref<engine::Transform> triangle;
  /// Draws the fan's darker edge, rebuilt with the fan while a renderer draws; none: the fan
  /// alone.
  engine::Ref<engine::MeshFilter> edge;
  /// Width of that edge, world units.
  static constexpr float kEdgeWidth = 0.07f;

  /// Moves the apex; with `resetViewDistance` the cone shrinks back to its starting length.
  void SetOrigin(engine::Vec3 newOrigin, bool resetViewDistance);
  /// Centres the fan on `aimDirection`.
  void SetAimDirection(engine::Vec3 aimDirection);
  void SetFoV(float value) { fov = value; }
  void UpdateFov(float change) { fov += change; }
  void SetViewDistance(float value) { viewDistance = value; }
  void UpdateViewDistance(float viewChange) { viewDistance += viewChange; }
  void SetStartAngle(float amgle) { startingAngle = amgle; }
  void UpdateAngle(float angle) { startingAngle += angle; }
  float GetStartAngle() const { return startingAngle; }
  engine::Vec3 GetOrigin() const { return origin; }
  float GetFov() const { return fov; }
  void SetMaterial(const engine::Material& material);

  /// (cos a, sin a, 0) for `degrees`.
  static engine::Vec3 GetVectorFromAngle(float degrees);
  /// The angle of `dir` in degrees, in [0, 360).
  static float GetAngleFromVector(engine::Vec3 dir);

  void Awake() override;
  /// The rebuild runs after the frame's other work, so the fan shows where the watcher put it
  /// during this frame; it runs while the game's time scale is 0 too. A frame in which neither
  /// the cone nor anything its rays could meet moved keeps the last frame's hits and reports them
  /// again.
  void LateUpdate() override;

  /// Casts the rays and rebuilds the mesh once, as a frame does whose rays must be cast.
  void Rebuild();
  /// The directions of the last rebuild's rays and what each met, first ray first.
  const std::array<engine::Vec2, kRayCount>& RayDirections() const { return directions_; }
  const std::array<engine::RaycastHit2D, kRayCount>& RayHits() const { return hits_; }

 private:
  /// The collider a ray must stop at to see the cat, or null outside an attempt.
  static const engine::Collider2D* CatCollider();
  /// Sets the rays' directions for `startingAngle` and `fov`, unless they are already theirs;
  /// true when they changed.
  bool TurnRays();
  /// The rebuild; with `mayKeepHits` the last hits are kept where they still stand.
  void Rebuild(bool mayKeepHits);

  // Scratch for the rebuild, kept between frames so a frame allocates nothing; the mesh copies
  // the vertices into its own storage.
  std::array<engine::Vec2, kRayCount> directions_{};
  std::array<engine::RaycastHit2D, kRayCount> hits_{};
  std::array<engine::Vec3, kVertexCount> vertices_{};
  // The angle and width the directions were turned for.
  bool raysTurned_ = false;
  float raysAngle_ = 0;
  float raysFov_ = 0;
  /// What the hits were cast from and in: the physics world's version, the apex, the length and
  /// the layers.
  struct CastOf {
    bool valid = false;
    std::uint64_t world = 0;
    engine::Vec3 origin{};
    float viewDistance = 0;
    engine::LayerMask layerMask{};
  } cast_;
};

}  // namespace game
