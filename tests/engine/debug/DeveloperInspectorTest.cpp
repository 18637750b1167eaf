/*
 * Checks the developer inspector by drawing real frames into an image and reading pixels back. F1
 * is injected as input, the engine runs a frame, and the tests look at the shown flag, the
 * picture, the game's own section and the recorded trace lines. Hidden, the inspector must cost
 * nothing: it draws nothing and does not listen to Trace.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <imgui.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/debug/DeveloperInspector.h"
#include "engine/render/ImageRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kDt = 1.0f / 60.0f;

class DeveloperInspectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time and Input are global state, so they are reset before the engine starts; otherwise a key
    // or clock from an earlier test would carry over.
    Time::Reset();
    Input::Reset();
    engine_ = std::make_unique<Engine>();
    auto image = std::make_unique<ImageRenderer>(kWidth, kHeight);
    // Ownership moves to RenderSystem below; this plain pointer is kept only for reading pixels.
    renderer = image.get();
    RenderSystem::Install(std::move(image));
    GameObject* root = GameObject::Create("root");
    GameObject::Create("child", root->transform());
    inspector = GameObject::Create("inspector")->AddComponent<DeveloperInspector>();
    inspector->AddSection("Game", [this] {
      ++sectionDraws;
      ImGui::TextUnformatted("state");
    });
  }
  void TearDown() override {
    // Ends the engine while the fixture's members still exist, since the section callback captures
    // this and writes sectionDraws.
    engine_.reset();
    Input::Reset();
  }
  void Frame() { engine_->Frame(kDt); }
  // The press is seen by the frame run here, while the release waits for the next one. Releasing
  // the key lets a later call count as a new press.
  void PressF1() {
    Input::InjectKey(Key::F1, true);
    Frame();
    Input::InjectKey(Key::F1, false);
  }
  // Compares colour only and ignores alpha.
  bool SamePixel(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  std::unique_ptr<Engine> engine_;
  ImageRenderer* renderer = nullptr;
  DeveloperInspector* inspector = nullptr;
  int sectionDraws = 0;
};

TEST_F(DeveloperInspectorTest, F1ShowsItOverTheFrameAndF1HidesIt) {
  Frame();
  // Taken while the inspector is hidden, as the reference for both later comparisons at this
  // point.
  const Color plain = renderer->PixelAt(200, 300);
  Trace::Emit("before", {{"n", 1}});
  EXPECT_FALSE(Trace::Enabled()) << "hidden, it listens to nothing";

  PressF1();
  ASSERT_TRUE(inspector->shown());
  Trace::Emit("panel", {{"name", "winPanel"}});
  Frame();
  EXPECT_GE(sectionDraws, 1) << "the game's section is drawn";
  EXPECT_FALSE(SamePixel(renderer->PixelAt(200, 300), plain)) << "the inspector's window covers the frame";
  // The "before" event was emitted while hidden and must not turn up here.
  ASSERT_EQ(inspector->traceLines().size(), 1u) << "only what happened while it was open";
  EXPECT_EQ(inspector->traceLines().back(), R"(panel {"name":"winPanel"})");

  PressF1();
  EXPECT_FALSE(inspector->shown());
  // Read after PressF1, because the frame inside it may still have drawn the section.
  const int draws = sectionDraws;
  Frame();
  EXPECT_EQ(sectionDraws, draws) << "hidden, nothing is drawn";
  EXPECT_TRUE(SamePixel(renderer->PixelAt(200, 300), plain));
  EXPECT_FALSE(Trace::Enabled());
}

TEST_F(DeveloperInspectorTest, KeepsOnlyTheLastTraceEvents) {
  // Listening starts with SetShown itself; no frame is needed before the first event.
  inspector->SetShown(true);
  const int extra = 5;
  for (int i = 0; i < static_cast<int>(DeveloperInspector::kTraceCapacity) + extra; ++i)
    Trace::Emit("step", {{"i", i}});
  ASSERT_EQ(inspector->traceLines().size(), DeveloperInspector::kTraceCapacity);
  // The events run from 0 to capacity + 4, so the five oldest, 0 to 4, are dropped and 5 is now in
  // front.
  EXPECT_EQ(inspector->traceLines().front(), R"(step {"i":5})");
}

}  // namespace
}  // namespace engine::test
