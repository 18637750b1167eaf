// The developer inspector over the running game: F1 opens it with the game's sections (the
// attempt, the record, the ads) drawn through the image back end, and F1 closes it.

#include "game/scenes/GameInspector.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Input.h"
#include "engine/debug/DeveloperInspector.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/ads/AdsController.h"
#include "tests/game/support/GameFixture.h"

namespace game::test {
namespace {

// Renders the running game into an image and compares one pixel before and after the inspector
// opens. The picture is installed before StartGame, and the test then toggles the inspector by
// injected key presses and starts an attempt while it is open, to see trace lines arrive.
constexpr int kWidth = 540, kHeight = 960;
constexpr int kProbeX = 270, kProbeY = 400;

class GameInspectorTest : public GameFixture {
 protected:
  // Each half of the key press gets its own frame, so the key is up again before the next toggle.
  void PressF1() {
    engine::Input::InjectKey(engine::DeveloperInspector::kToggleKey, true);
    Frames(1);
    engine::Input::InjectKey(engine::DeveloperInspector::kToggleKey, false);
    Frames(1);
  }
  // Alpha is left out; only the visible colour counts.
  static bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

TEST_F(GameInspectorTest, F1OpensItOverTheGameAndClosesIt) {
  auto image = std::make_unique<engine::ImageRenderer>(kWidth, kHeight);
  // Install takes ownership, so the plain pointer is kept beforehand to read pixels later.
  engine::ImageRenderer* picture = image.get();
  engine::RenderSystem::Install(std::move(image));
  StartGame();
  ASSERT_TRUE(FramesUntil([] { return AdsController::Instance() && AdsController::Instance()->IsInitialized(); }, 300));
  auto* inspector = engine_->FindObjectOfType<engine::DeveloperInspector>();
  ASSERT_NE(inspector, nullptr);
  EXPECT_FALSE(inspector->shown());
  engine::Input::InjectKey(engine::DeveloperInspector::kToggleKey, false);
  Frames(1);
  // The reference pixel is taken while the inspector is still closed.
  const engine::Color game = picture->PixelAt(kProbeX, kProbeY);

  PressF1();
  ASSERT_TRUE(inspector->shown());
  Frames(1);
  EXPECT_FALSE(Same(picture->PixelAt(kProbeX, kProbeY), game)) << "the inspector is drawn over the game";
  PressStart();
  Frames(1);
  EXPECT_FALSE(inspector->traceLines().empty()) << "the attempt's start while it is open";

  PressF1();
  EXPECT_FALSE(inspector->shown());
}

}  // namespace
}  // namespace game::test
