#pragma once
// A small UI scene for tests: an engine, a canvas at the reference resolution (one canvas unit is
// one screen pixel) and helpers to build elements and to press and release the pointer.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

constexpr float kDt = 1.0f / 60.0f;

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { Screen::Reset(); }
  ~UiFixture() override { Screen::Reset(); }

  Canvas* MakeCanvas(const std::string& name = "canvas", int sortingOrder = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<CanvasScaler>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }

  /// A centre-anchored element at `pos` (canvas units from the parent's centre).
  RectTransform* MakeRect(const std::string& name, Transform* parent, Vec2 pos = {}, Vec2 size = {100, 100}) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }

  Image* MakeImage(const std::string& name, Transform* parent, Vec2 pos = {}, Vec2 size = {100, 100}) {
    return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
  }

  /// A button with an image, counting its clicks into `clicks`.
  Button* MakeButton(const std::string& name, Transform* parent, Vec2 pos, int* clicks, Vec2 size = {200, 100}) {
    Image* img = MakeImage(name, parent, pos, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  /// The screen point (pixels, y down) at the centre of an element.
  static Vec2 ScreenAt(Component* c) {
    return UiSystem::WorldToScreen(static_cast<RectTransform*>(c->transform())->WorldCenter());
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  void Press(Vec2 screen) {
    Input::InjectPointerDown(screen);
    Frames();
  }
  void MoveTo(Vec2 screen) {
    Input::InjectPointerMove(screen);
    Frames();
  }
  void Release(Vec2 screen) {
    Input::InjectPointerUp(screen);
    Frames();
  }
  void Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
  }

  Engine engine;
};

}  // namespace engine::test
