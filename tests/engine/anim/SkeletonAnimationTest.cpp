/*
 * Drives SkeletonAnimation and SkeletonGraphic through real engine frames and checks playback,
 * skins, copying, placement, drawing and the missing-file case. The fixture writes the walker JSON
 * into a temporary content directory, and components find it there by skeletonName. MakeWalker
 * starts an animation and records completions by frame number, so most timing checks come down to
 * counting frames of 1/60 s. Skeleton data is shared through SkeletonLibrary, which is why the
 * fixture clears it after each test.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/engine/anim/TestSkeleton.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// At this step the 0.5 s walk takes 30 frames per loop and the 0.25 s wave ends after 15; the
// expected frame numbers below depend on it.
constexpr float kFrame = 1.0f / 60.0f;

/// A content directory holding only the walker, and a running engine.
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousContent_ = Resources::ContentDirectory();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("tiptoe_anim_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "skeletons");
    std::ofstream(dir_ / "skeletons" / "walker.json") << testing::kWalkerJson;
    ASSERT_TRUE(Resources::SetContentDirectory(dir_));
  }
  void TearDown() override {
    // The library keeps parsed skeletons by name. Clearing it makes the next test read the walker
    // from its own directory, and not get one left from this one.
    SkeletonLibrary::Clear();
    // The path is empty when no content directory was set before the test, and then there is
    // nothing to put back.
    if (!previousContent_.empty()) Resources::SetContentDirectory(previousContent_);
    fs::remove_all(dir_);
  }

  // T lets the same set-up build a SkeletonGraphic as well. The skeleton's name is set before the
  // animation, because SetAnimation looks the animation up in that skeleton's data and returns
  // null without it. The listener captures the fixture, so completions of all walkers made here
  // land in one list.
  template <class T = SkeletonAnimation>
  T* MakeWalker(const char* animation = "walk", bool loop = true) {
    T* anim = GameObject::Create("walker")->AddComponent<T>();
    anim->skeletonName = "walker";
    anim->AnimationState().SetAnimation(0, animation, loop);
    anim->OnComplete([this](const TrackEntry& e) {
      completes_.push_back({static_cast<int>(Time::frameCount), e.Name()});
    });
    return anim;
  }
  std::vector<int> CompleteFrames() const {
    std::vector<int> out;
    for (const auto& c : completes_) out.push_back(c.first);
    return out;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame(kFrame);
  }

  fs::path previousContent_;
  fs::path dir_;
  Engine engine_;
  // Frame number and animation name of each completion, in the order heard.
  std::vector<std::pair<int, std::string>> completes_;
};

TEST_F(SkeletonAnimationTest, EngineFramesDriveCompletionAndEvents) {
  SkeletonAnimation* anim = MakeWalker();
  std::vector<int> steps;
  anim->OnEvent([&](const TrackEntry&, const EventKey& k) {
    // The walk also fires "mid" at 0.25 s, which the name check leaves out.
    if (k.name == "step") steps.push_back(static_cast<int>(Time::frameCount));
  });
  Run(60);
  EXPECT_THAT(CompleteFrames(), ElementsAre(30, 60));
  // The steps lie at 0.125 s and 0.375 s, which is 7.5 and 22.5 frames, so they are heard in the
  // first frame past each: 8 and 23. The second loop adds 30 to both.
  EXPECT_THAT(steps, ElementsAre(8, 23, 38, 53));
}

TEST_F(SkeletonAnimationTest, StopsWhileTheGameTimeScaleIsZero) {
  MakeWalker();
  Run(20);
  Time::timeScale = 0;
  Run(100);
  Time::timeScale = 1;
  Run(10);
  // 20 frames before the pause and 10 after it make the 30 of one loop. The 100 paused frames move
  // no animation but still raise frameCount, hence 130.
  EXPECT_THAT(CompleteFrames(), ElementsAre(130));
}

TEST_F(SkeletonAnimationTest, OwnTimeScaleFreezesAndSlows) {
  SkeletonAnimation* anim = MakeWalker();
  anim->timeScale = 0;  // the tutorial freezes the cat this way
  Run(100);
  EXPECT_TRUE(completes_.empty());
  anim->timeScale = 0.5f;
  Run(60);
  // At half speed a loop takes 60 frames, counted from the end of the 100 frozen ones. Had the
  // freeze let any time through, the loop would end before frame 160.
  EXPECT_THAT(CompleteFrames(), ElementsAre(160));
}

TEST_F(SkeletonAnimationTest, PoseIncludesChangesMadeDuringTheFrame) {
  SkeletonAnimation* anim = MakeWalker("wave", false);
  Run(30);  // held at the end: body moved 2 to the right
  EXPECT_FLOAT_EQ(anim->Skeleton().FindBone("body")->position.x, 2.0f);
  // An animation that does not loop completes once, at frame 15, although 15 more frames were run.
  EXPECT_THAT(CompleteFrames(), ElementsAre(15));

  // Reused like a pooled coin: clear, back to setup, start again.
  anim->AnimationState().ClearTracks();
  // The walk has no keys for the body, so it is this reset that brings the body's x back from 2 to
  // 0.
  anim->Skeleton().SetToSetupPose();
  anim->AnimationState().SetAnimation(0, "walk", true);
  Run(1);
  EXPECT_FLOAT_EQ(anim->Skeleton().FindBone("body")->position.x, 0.0f);
  // The arm's setup rotation is 90, and the walk adds 30 degrees over its first 0.25 s, so one
  // frame adds 30 * (1/60) / 0.25 = 2. Reading 92 after a single frame shows that the new
  // animation was applied within that frame.
  EXPECT_NEAR(anim->Skeleton().FindBone("arm")->rotation, 90 + 30 * (kFrame / 0.25f), 1e-3);
}

TEST_F(SkeletonAnimationTest, InitialFieldsDressAndStartTheSkeleton) {
  auto* anim = GameObject::Create("cat")->AddComponent<SkeletonAnimation>();
  anim->skeletonName = "walker";
  anim->initialSkin = "red";
  anim->initialAnimation = "wave";
  anim->initialLoop = false;
  // No frame has run yet. Asking for the skeleton and the state is enough to put the initial
  // fields into effect, so they have to be set before the first such call.
  EXPECT_EQ(anim->Skeleton().CurrentSkin()->Name(), "red");
  ASSERT_NE(anim->AnimationState().GetCurrent(0), nullptr);
  EXPECT_EQ(anim->AnimationState().GetCurrent(0)->Name(), "wave");
  EXPECT_FALSE(anim->AnimationState().GetCurrent(0)->loop);
}

TEST_F(SkeletonAnimationTest, ComposedSkinOnTheComponentWearsBothParts) {
  SkeletonAnimation* anim = MakeWalker();
  std::vector<std::string> parts{"tophat", "blue"};
  ASSERT_TRUE(anim->ComposeSkin("custom_skin", parts));
  Run(1);
  std::vector<DrawShape> shapes;
  anim->CollectShapes(shapes);
  // Slot order gives the default skin's body first, then the blue arm, then the black hat.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[1].color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(shapes[2].color, (Color{0, 0, 0, 1}));
}

TEST_F(SkeletonAnimationTest, InstantiateCopiesTheAuthoredFieldsButNotTheListeners) {
  SkeletonAnimation* original = MakeWalker();
  // MakeWalker started the walk through the animation state. The copy is made from the authored
  // fields, so this one gives it an animation to start.
  original->initialAnimation = "walk";
  original->timeScale = 2;
  SkeletonAnimation* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->skeletonName, "walker");
  EXPECT_FLOAT_EQ(copy->timeScale, 2);
  // With the original inactive, a recorded completion could come from the copy alone.
  original->gameObject()->SetActive(false);
  Run(15);  // the copy completes a loop at double speed; the original is inactive
  EXPECT_TRUE(completes_.empty()) << "the copy must not call the original's listeners";
  // 15 frames at double speed make 0.5 s, a full loop of the walk. trackTime runs on past the loop
  // and does not wrap back to 0.
  EXPECT_NEAR(copy->AnimationState().GetCurrent(0)->trackTime, 0.5, 1e-5);
}

TEST_F(SkeletonAnimationTest, WorldAndCanvasPlacement) {
  SkeletonAnimation* world = MakeWalker();
  world->transform()->SetLocalPosition({10, 0, 0});
  auto* ui = MakeWalker<SkeletonGraphic>();
  ui->transform()->SetLocalPosition({100, 200, 0});
  ui->transform()->SetLocalScale({1.4f, 1.4f, 1});
  Run(1);

  std::vector<DrawShape> shapes;
  world->CollectShapes(shapes);
  ASSERT_EQ(shapes.size(), 1u);  // the body triangle (0, 1) on a body bone at (0, 1)
  EXPECT_NEAR(shapes[0].points[2].x, 10, 1e-4);
  EXPECT_NEAR(shapes[0].points[2].y, 2, 1e-4);

  // The same vector is passed again: CollectShapes replaces its contents, so the size stays 1 and
  // does not become 2.
  ui->CollectShapes(shapes);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_NEAR(shapes[0].points[2].x, 100, 1e-3);
  // The tip of the body triangle is 2 units above the root. On a canvas that is turned into
  // pixels, scaled by the transform's 1.4 and added to its y of 200.
  EXPECT_NEAR(shapes[0].points[2].y, 200 + 2 * SkeletonGraphic::kDefaultPixelsPerUnit * 1.4f, 1e-3);
}

/// Records what a drawable fills.
class RecordingCanvas : public WorldCanvas {
 public:
  void FillPolygon(std::span<const Vec2> points, Color color) override {
    polygons.push_back({std::vector<Vec2>(points.begin(), points.end()), color});
  }
  // Triangles and sprites are dropped, so a drawable that used them would leave the polygon list
  // empty and fail the size check.
  void FillTriangles(std::span<const Vec2>, std::span<const int>, std::span<const Color>, Color) override {}
  void DrawSprite(const Sprite&, const Vec2 (&)[4], Color, const SpriteFill&) override {}
  Vec2 WorldToScreen(Vec2 world) const override { return world; }

  std::vector<DrawShape> polygons;
};

TEST_F(SkeletonAnimationTest, DrawsItsPoseInTheWorldPassAtItsSortingOrder) {
  SkeletonAnimation* anim = MakeWalker();
  anim->sortingOrder = 7;
  ASSERT_TRUE(anim->SetSkin("red"));
  Run(1);
  WorldDrawable* drawable = anim;
  EXPECT_EQ(drawable->drawOrder(), 7);
  RecordingCanvas canvas;
  drawable->DrawWorld(canvas);
  // The red skin brings no hat, so the body comes first and the arm's circle second.
  ASSERT_EQ(canvas.polygons.size(), 2u);
  EXPECT_EQ(canvas.polygons[1].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(canvas.polygons[1].points.size(), static_cast<size_t>(kCircleSegments));
}

TEST_F(SkeletonAnimationTest, MissingSkeletonLogsOnceAndStaysInert) {
  LogCapture log;
  std::vector<SkeletonAnimation*> anims;
  for (int i = 0; i < 2; ++i) {
    anims.push_back(GameObject::Create("ghost")->AddComponent<SkeletonAnimation>());
    anims.back()->skeletonName = "ghost";
  }
  EXPECT_EQ(anims[0]->Data(), nullptr);
  EXPECT_EQ(anims[1]->AnimationState().SetAnimation(0, "run", true), nullptr);
  EXPECT_FALSE(anims[1]->SetSkin("cat_1"));
  Run(3);
  std::vector<DrawShape> shapes;
  anims[0]->CollectShapes(shapes);
  EXPECT_TRUE(shapes.empty());
  // Two components and three frames ask for the same missing name, and the failure is still logged
  // once.
  EXPECT_EQ(log.Count("Skeleton not found: ghost"), 1);
  EXPECT_TRUE(log.Contains("Animation not found: run"));
}

TEST_F(SkeletonAnimationTest, LibrarySharesOneParseAcrossSkeletons) {
  SkeletonAnimation* a = MakeWalker();
  SkeletonAnimation* b = MakeWalker();
  // Data() gives raw pointers, so equal addresses mean that one parsed object serves both
  // components and the library.
  EXPECT_EQ(a->Data(), b->Data());
  EXPECT_EQ(SkeletonLibrary::Load("walker").get(), a->Data());
}

}  // namespace
}  // namespace engine
