/*
 * Fits a root canvas to the screen and keeps it registered with UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

Vec2 Canvas::size() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->size() : Vec2{};
}

void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  // A canvas nested under another RectTransform keeps its own layout and scale factor.
  if (!rt || rt->parentRect()) return;
  Vec2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  // With a 540 x 960 screen and scale 0.5 the rectangle measures 1080 x 1920 units, centred at
  // pixel (270, 480).
  rt->sizeDelta = screen / scaleFactor_;
  rt->anchoredPosition = screen / 2;
  rt->SetLocalPosition({screen.x / 2, screen.y / 2, rt->localPosition().z});
  rt->SetLocalRotation(0);
  rt->SetLocalScale({scaleFactor_, scaleFactor_, 1});
}

void Canvas::OnEnable() {
  UiSystem::Get().Register(this);
  FitToScreen();
}

void Canvas::OnDisable() {
  // Current() is tested because there may be no UI system left to unregister from.
  if (UiSystem* ui = UiSystem::Current()) ui->Unregister(this);
}

}  // namespace engine
