#include "game/gameplay/FieldOfView.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/ConeOutline.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/objects/RealBirdObject.h"

namespace game {

namespace {
constexpr float kFullTurn = 360.0f;

/// The fan's wedges: the apex and two neighbouring rays' ends, first ray first.
constexpr std::array<int, FieldOfView::kIndexCount> kFanTriangles = [] {
  std::array<int, FieldOfView::kIndexCount> triangles{};
  for (int wedge = 0; wedge < FieldOfView::kTriangleCount; ++wedge) {
    triangles[static_cast<size_t>(3 * wedge)] = 0;
    triangles[static_cast<size_t>(3 * wedge + 1)] = wedge + 1;
    triangles[static_cast<size_t>(3 * wedge + 2)] = wedge + 2;
  }
  return triangles;
}();
}  // namespace

void FieldOfView::Awake() {
  mesh = std::make_shared<engine::Mesh>();
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->mesh = mesh;
}

void FieldOfView::SetOrigin(engine::Vec3 newOrigin, bool resetViewDistance) {
  origin = newOrigin;
  if (resetViewDistance) viewDistance = kStartViewDistance;
}

void FieldOfView::SetAimDirection(engine::Vec3 aimDirection) {
  startingAngle = GetAngleFromVector(aimDirection) + fov / 2;
}

void FieldOfView::SetMaterial(const engine::Material& material) {
  if (MeshRenderer) MeshRenderer->SetMaterial(material);
}

engine::Vec3 FieldOfView::GetVectorFromAngle(float degrees) {
  float rad = degrees * kDegToRad;
  return {std::cos(rad), std::sin(rad), 0};
}

float FieldOfView::GetAngleFromVector(engine::Vec3 dir) {
  float degrees = std::atan2(dir.y, dir.x) * engine::kRad2Deg;
  if (degrees < 0) degrees += kFullTurn;
  return degrees;
}

void FieldOfView::LateUpdate() { Rebuild(/*mayKeepHits=*/true); }

void FieldOfView::Rebuild() { Rebuild(/*mayKeepHits=*/false); }

const engine::Collider2D* FieldOfView::CatCollider() {
  GameplayController* gc = GameplayController::Instance();
  PlayerController* cat = gc ? gc->Player() : nullptr;
  return cat ? cat->coll.Get() : nullptr;
}

bool FieldOfView::TurnRays() {
  // A look keeps its angle and width while the cone grows: its rays keep their directions.
  if (raysTurned_ && raysAngle_ == startingAngle && raysFov_ == fov) return false;
  raysTurned_ = true;
  raysAngle_ = startingAngle;
  raysFov_ = fov;
  // The first ray's direction, then each next one turned clockwise by the step: two sines and
  // cosines rather than one per ray, in double so the turns add up no error a float direction
  // would show.
  const float step = fov / static_cast<float>(kRayCount - 1);
  const double first = static_cast<double>(startingAngle) * kDegToRad;
  const double turn = static_cast<double>(step) * kDegToRad;
  const double turnCos = std::cos(turn), turnSin = std::sin(turn);
  double x = std::cos(first), y = std::sin(first);
  for (engine::Vec2& dir : directions_) {
    dir = {static_cast<float>(x), static_cast<float>(y)};
    const double nextX = x * turnCos + y * turnSin;
    y = y * turnCos - x * turnSin;
    x = nextX;
  }
  return true;
}

void FieldOfView::Rebuild(bool mayKeepHits) {
  const bool turned = TurnRays();
  // The cone has not moved and nothing its rays could meet has changed since they were cast (a
  // frame with no physics step and nothing moved): they meet what they met.
  std::uint64_t world = engine::Physics2D::QueryWorldVersion();
  const bool hitsStand = mayKeepHits && cast_.valid && !turned && cast_.world == world && cast_.origin == origin &&
                         cast_.viewDistance == viewDistance && cast_.layerMask == layerMask;
  if (!hitsStand) {
    engine::Physics2D::BeginRayFan(origin.xy(), directions_, viewDistance, layerMask);
    engine::Physics2D::RaycastFan(hits_);
  }
  cast_ = {true, world, origin, viewDistance, layerMask};
  vertices_[0] = origin;
  // The cat's collider, looked up at the first hit of the rebuild: a hit is the cat's when it is
  // that very collider, with no search through the hit object's components.
  const engine::Collider2D* catCollider = nullptr;
  bool catLookedUp = false;
  // Neighbouring rays mostly stop at the same collider: whether it is a bird is looked up once.
  const engine::Collider2D* lastHit = nullptr;
  RealBirdObject* lastBird = nullptr;
  for (size_t i = 0; i < directions_.size(); ++i) {
    const engine::RaycastHit2D& hit = hits_[i];
    engine::Vec3& vertex = vertices_[i + 1];
    if (!hit) {
      vertex = origin + engine::Vec3(directions_[i]) * viewDistance;
      vertex.z = origin.z;
      continue;
    }
    vertex = engine::Vec3(hit.point);
    bool reported = false;
    // Every ray that reaches the cat reports it: the controller handles the first report and
    // ignores the rest, and the catch switches the cat's collider off.
    if (!catLookedUp) {
      catCollider = CatCollider();
      catLookedUp = true;
    }
    if (catCollider && hit.collider == catCollider) {
      GameplayController::Instance()->OnEnermyDetectedPlayer();
      reported = true;
    }
    // The catch above switches colliders off, but the hit stays valid: nothing is destroyed
    // before the end of the frame.
    if (hit.collider != lastHit) {
      lastHit = hit.collider;
      lastBird = hit.collider->GetComponent<RealBirdObject>();
    }
    if (lastBird) {
      lastBird->OnAction();
      reported = true;
    }
    // A catch or a bird taking flight switches a collider off: the later rays pass where it was,
    // and the earlier ones' hits no longer stand for the next frame.
    if (reported && engine::Physics2D::QueryWorldVersion() != world) {
      engine::Physics2D::BeginRayFan(origin.xy(), directions_, viewDistance, layerMask);
      engine::Physics2D::RaycastFan(hits_, i + 1);
      world = engine::Physics2D::QueryWorldVersion();
      cast_.valid = false;
    }
  }
  if (!mesh) return;
  // The fan's shape never changes: its texture coordinates and triangles are set once, and a
  // rebuild moves the vertices in place.
  if (mesh->vertexCount() != kVertexCount || mesh->triangles().size() != kFanTriangles.size()) {
    mesh->SetVertices(vertices_);
    mesh->SetUVs(std::array<engine::Vec2, kVertexCount>{});
    mesh->SetTriangles(kFanTriangles);
  } else {
    std::copy(vertices_.begin(), vertices_.end(), mesh->MutableVertices().begin());
  }
  mesh->SetBounds({origin, {kBoundsSide, kBoundsSide, kBoundsSide}});
  // The edge is a picture only: a run with no renderer, which draws nothing, goes without it.
  const engine::RenderSystem* rendering = engine::RenderSystem::Current();
  if (edge && edge->mesh && rendering && rendering->renderer()) BuildConeOutline(vertices_, kEdgeWidth, *edge->mesh);
}

}  // namespace game
