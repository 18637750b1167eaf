#pragma once
// The real game on its gameplay scene, with handles on the interface controller and its top bar.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/data/DataManager.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/TopbarPanel.h"
#include "tests/game/support/GameFixture.h"

namespace game::test {

class TopbarFixture : public GameFixture {
 protected:
  void TearDown() override {
    GameFixture::TearDown();
    engine::Screen::Reset();
  }

  UIController& Ui() { return *UIController::Instance(); }
  /// The scene's panel on the controller's child object `name`.
  template <class T>
  T& Panel(const char* name) {
    T* panel = Ui().FindPanelOf<T>(name);
    EXPECT_NE(panel, nullptr) << name;
    return *panel;
  }
  TopbarPanel& Topbar() { return Panel<TopbarPanel>("topbarPanel"); }
  /// The flying coin's template.
  engine::GameObject* GoldPrefab() { return Ui().transform()->Find("goldPrefab")->gameObject(); }

  /// The scene loads again (as every attempt does) and its first frame runs.
  void ReloadGameplay() {
    engine::SceneManager::LoadScene(DataManager::kGameplayScene);
    Frames(1);
  }

  static const std::string& Shown(const engine::Ref<engine::Text>& label) { return label->text; }
};

}  // namespace game::test
