#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr Vec2 kReferenceScreen{1080, 1920};

/// Enabled cameras, oldest first (instance ids grow with creation).
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

Vec2 CurrentScreen() {
  if (RenderSystem* rs = RenderSystem::Current())
    if (Renderer* r = rs->renderer()) return r->TargetSize();
  return kReferenceScreen;
}

}  // namespace

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Camera::OnEnable() {
  auto& list = Enabled();
  auto at = std::lower_bound(list.begin(), list.end(), this,
                             [](Camera* a, Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  list.insert(at, this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

float Camera::HalfWidth(Vec2 screenSize) const {
  return screenSize.y > 0 ? orthographicSize * screenSize.x / screenSize.y : 0;
}

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 screenSize) const {
  const Vec3 eye = transform()->position();
  const float pixelsPerUnit = orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 0;
  return {screenSize.x / 2 + (world.x - eye.x) * pixelsPerUnit, screenSize.y / 2 - (world.y - eye.y) * pixelsPerUnit};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, Vec2 screenSize) const {
  const Vec3 eye = transform()->position();
  const float unitsPerPixel = screenSize.y > 0 ? 2 * orthographicSize / screenSize.y : 0;
  return {eye.x + (screen.x - screenSize.x / 2) * unitsPerPixel, eye.y - (screen.y - screenSize.y / 2) * unitsPerPixel,
          eye.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, CurrentScreen()); }
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const { return ScreenToWorldPoint(screen, CurrentScreen()); }

}  // namespace engine
