#pragma once
// An engine with one canvas at the reference resolution, for the widget tests: helpers build
// elements on it, step frames at a fixed dt and click as the player would.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace game::test {

constexpr float kDt = 1.0f / 60.0f;

class UiSceneFixture : public ::testing::Test {
 protected:
  UiSceneFixture() {
    engine::Screen::Reset();
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("canvas");
    go->AddComponent<engine::CanvasScaler>();
    canvas = go->AddComponent<engine::Canvas>();
  }
  ~UiSceneFixture() override { engine::Screen::Reset(); }

  /// A centre-anchored element under `parent` (the canvas when null).
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent = nullptr, engine::Vec2 pos = {},
                                  engine::Vec2 size = {200, 100}) {
    auto* rt = static_cast<engine::RectTransform*>(
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : canvas->transform())
            ->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  /// An element with an image, so the pointer can land on it.
  engine::GameObject* MakeImageObject(const std::string& name, engine::Transform* parent = nullptr,
                                      engine::Vec2 pos = {}) {
    engine::GameObject* go = MakeRect(name, parent, pos)->gameObject();
    go->AddComponent<engine::Image>();
    return go;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kDt);
  }
  /// Frames for `seconds` of frame time.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
  /// A press and release over the element at `path`, as the player would, and the frame that
  /// delivers them.
  void Click(const std::string& path) {
    ASSERT_TRUE(engine::UiSystem::Get().Click(path)) << path;
    Frames();
  }

  engine::Engine engine;
  engine::Canvas* canvas = nullptr;
};

}  // namespace game::test
