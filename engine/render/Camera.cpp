/*
 * Keeps a shared list of enabled cameras sorted by instance id, whose front is the main one, and
 * converts between world units and screen pixels. Both conversions use one scale for x and y and
 * flip y, because screen y grows downwards.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

namespace {

/// Enabled cameras, oldest first (instance ids grow with creation).
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Camera::OnEnable() {
  auto& list = Enabled();
  // Inserting in id order, not at the end, lets an older camera become main again when it is
  // re-enabled.
  auto at = std::lower_bound(list.begin(), list.end(), this,
                             [](Camera* a, Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  list.insert(at, this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

float Camera::HalfWidth(Vec2 screenSize) const {
  // Size 5 on a 1080 x 1920 target gives 2.8125.
  return screenSize.y > 0 ? orthographicSize * screenSize.x / screenSize.y : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec3 eye = transform()->position();
  // Size 5 on a height of 1920 gives 192 pixels per unit, so a point one unit above the eye lands
  // at y = 960 - 192 = 768.
  const float pixelsPerUnit = orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 0;
  return {screenSize.x / 2 + (world.x - eye.x) * pixelsPerUnit, screenSize.y / 2 - (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 screenSize) const {
  const Vec3 eye = transform()->position();
  const float unitsPerPixel = screenSize.y > 0 ? 2 * orthographicSize / screenSize.y : 0;
  return {eye.x + (screen.x - screenSize.x / 2) * unitsPerPixel, eye.y - (screen.y - screenSize.y / 2) * unitsPerPixel,
          eye.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, kInputScreen); }
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const { return ScreenToWorldPoint(screen, kInputScreen); }

}  // namespace engine
