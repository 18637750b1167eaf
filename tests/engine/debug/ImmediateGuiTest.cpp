/*
 * Checks that ImmediateGui layers are drawn over the engine's frame and receive pointer input. The
 * fixture installs an ImageRenderer, so a frame ends up in memory and single pixels can be read
 * back. A layer is a pair of callbacks, one saying whether it is visible and one making the ImGui
 * calls; both run inside Engine::Frame. Input is injected between frames and takes effect in a
 * later one.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {
namespace {

constexpr int kWidth = 400, kHeight = 300;
constexpr float kDt = 1.0f / 60.0f;

class ImmediateGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::Reset();
    engine_ = std::make_unique<Engine>();
    auto image = std::make_unique<ImageRenderer>(kWidth, kHeight);
    // The plain pointer is taken before the renderer is moved into RenderSystem, which owns it
    // from then on.
    renderer = image.get();
    RenderSystem::Install(std::move(image));
  }
  void TearDown() override {
    // The callbacks refer to locals of the test body, which are gone by now, so no frame may run
    // before the layers are removed. One test has already removed its layer, so an id can arrive
    // here twice.
    for (int id : layers) ImmediateGui::RemoveLayer(id);
    engine_.reset();
    Input::Reset();
  }
  void Frame() { engine_->Frame(kDt); }
  /// A window in the top-left corner holding one 200 x 100 button.
  int AddButtonLayer(bool& visible, int& draws, int& clicks) {
    int id = ImmediateGui::AddLayer([&visible] { return visible; },
                                    [&] {
                                      ++draws;
                                      ImGui::SetNextWindowPos({0, 0});
                                      ImGui::Begin("test", nullptr,
                                                   ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize);
                                      if (ImGui::Button("press", {200, 100})) ++clicks;
                                      ImGui::End();
                                    });
    layers.push_back(id);
    return id;
  }

  std::unique_ptr<Engine> engine_;
  ImageRenderer* renderer = nullptr;
  std::vector<int> layers;
};

TEST_F(ImmediateGuiTest, AHiddenLayerIsNeitherDrawnNorAsked) {
  bool visible = false;
  int draws = 0, clicks = 0;
  AddButtonLayer(visible, draws, clicks);
  Frame();
  // Pixel (100, 50) lies inside the button, which starts near the corner and is 200 by 100.
  Color before = renderer->PixelAt(100, 50);
  Frame();
  EXPECT_EQ(draws, 0);
  Color after = renderer->PixelAt(100, 50);
  EXPECT_EQ(before.r, after.r);

  visible = true;
  Frame();
  Frame();  // an auto-sized window shows from its second frame
  EXPECT_EQ(draws, 2);
  Color drawn = renderer->PixelAt(100, 50);
  EXPECT_FALSE(drawn.r == before.r && drawn.g == before.g && drawn.b == before.b)
      << "the button is drawn over the frame";
}

TEST_F(ImmediateGuiTest, APressAndReleaseOverAButtonClicksIt) {
  bool visible = true;
  int draws = 0, clicks = 0;
  AddButtonLayer(visible, draws, clicks);
  Frame();
  Input::InjectPointerMove({100, 50});
  Frame();
  Input::InjectPointerDown({100, 50});
  Frame();
  // An ImGui button reports its click on release, not on press, and only if the pointer is still
  // over it.
  EXPECT_EQ(clicks, 0);
  Input::InjectPointerUp({100, 50});
  Frame();
  // One more frame, to show that the click is counted once and not again while the pointer rests
  // there.
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ImmediateGuiTest, RemovedLayersAreGone) {
  bool visible = true;
  int draws = 0, clicks = 0;
  int id = AddButtonLayer(visible, draws, clicks);
  int count = ImmediateGui::LayerCount();
  ImmediateGui::RemoveLayer(id);
  // Compared with the earlier count, so that layers registered elsewhere do not matter.
  EXPECT_EQ(ImmediateGui::LayerCount(), count - 1);
  Frame();
  EXPECT_EQ(draws, 0);
}

}  // namespace
}  // namespace engine::test
