/*
 * Checks how a skeleton poses its bones, wears skins and turns into coloured shapes, using the
 * walker from TestSkeleton.h. A test changes bones, skin or animation state, then has the world
 * transforms updated and the shapes built from them. Comparing the colours drawn, in slot order,
 * shows which attachments are worn. The last test runs the same calls on a skeleton without data.
 */
#include "engine/anim/Skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/DrawShape.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/TestSkeleton.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
// The default body is "808080", and hex 80 is 128 of 255.
constexpr Color kGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

class SkeletonTest : public ::testing::Test {
 protected:
  std::vector<DrawShape> Draw() {
    // Shapes are built from the world transforms, so without this update they would show an older
    // pose.
    skeleton_.UpdateWorldTransform();
    std::vector<DrawShape> shapes;
    BuildDrawShapes(skeleton_, Affine2D{}, shapes);
    return shapes;
  }
  std::vector<Color> DrawnColors() {
    std::vector<Color> out;
    for (const DrawShape& s : Draw()) out.push_back(s.color);
    return out;
  }

  // Must be declared before skeleton_: members are initialised in this order, and the skeleton is
  // built from the data.
  std::shared_ptr<const SkeletonData> data_ = testing::LoadWalker();
  Skeleton skeleton_{data_};
};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5);
  EXPECT_NEAR(actual.y, expected.y, 1e-5);
}

TEST_F(SkeletonTest, WorldTransformsChainThroughParents) {
  skeleton_.UpdateWorldTransform();
  const Bone& arm = *skeleton_.FindBone("arm");
  // The body sits at (0, 1) and the arm at (1, 0) within it, which adds up to (1, 1).
  ExpectNear(arm.world.Translation(), {1, 1});
  // The arm is turned 90 degrees: its local x axis points up in the world.
  ExpectNear(arm.world.Apply({1, 0}), {1, 2});

  // Writing to a bone changes its local pose only; the world transforms follow at the next update.
  skeleton_.FindBone("body")->rotation = 90;
  skeleton_.FindBone("body")->scale = {2, 2};
  skeleton_.UpdateWorldTransform();
  // The arm's offset (1, 0) is doubled to (2, 0), turned to (0, 2) and added to the body's (0, 1),
  // giving (0, 3).
  ExpectNear(skeleton_.FindBone("arm")->world.Translation(), {0, 3});
  // Turned 90 + 90 degrees and scaled by the body: the arm's x axis points left, twice as long.
  ExpectNear(skeleton_.FindBone("arm")->world.Apply({1, 0}), {-2, 3});
}

// The arm and hat slots name attachments too, but the default skin has one for the body alone, so
// they stay empty.
TEST_F(SkeletonTest, WithoutASkinOnlyTheDefaultSkinIsDrawn) { EXPECT_EQ(DrawnColors(), std::vector<Color>{kGrey}); }

TEST_F(SkeletonTest, SetSkinDressesTheSlotsByName) {
  ASSERT_TRUE(skeleton_.SetSkin("red"));
  std::vector<DrawShape> shapes = Draw();
  // The default body is still drawn under a skin that has no body of its own.
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[1].color, kRed);
  // A circle of radius 0.5 around the arm bone at (1, 1).
  ASSERT_EQ(shapes[1].points.size(), static_cast<size_t>(kCircleSegments));
  for (Vec2 p : shapes[1].points) EXPECT_NEAR(Vec2::Distance(p, {1, 1}), 0.5, 1e-5);
}

TEST_F(SkeletonTest, ComposedSkinWearsBothPartsOverTheDefault) {
  std::vector<std::string> parts{"red", "tophat"};
  ASSERT_TRUE(skeleton_.ComposeSkin("custom_skin", parts));
  EXPECT_EQ(skeleton_.CurrentSkin()->Name(), "custom_skin");
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kRed, kBlack}));  // slot draw order
}

TEST_F(SkeletonTest, LaterPartsOfAComposedSkinOverrideEarlierOnes) {
  // Both parts dress the arm slot, so the one added last has to win.
  std::vector<std::string> parts{"red", "blue"};
  ASSERT_TRUE(skeleton_.ComposeSkin("custom_skin", parts));
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kBlue}));
}

TEST_F(SkeletonTest, SkinComposedByHandIsWorn) {
  Skin custom("custom_skin");
  // The two parts dress different slots, so the order of adding them does not matter, and drawing
  // follows the slots.
  custom.AddSkin(*data_->FindSkin("tophat"));
  custom.AddSkin(*data_->FindSkin("blue"));
  skeleton_.SetSkin(custom);
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kBlue, kBlack}));
}

TEST_F(SkeletonTest, UnknownSkinNamesLogAndChangeNothing) {
  ASSERT_TRUE(skeleton_.SetSkin("red"));
  LogCapture log;
  EXPECT_FALSE(skeleton_.SetSkin("green"));
  std::vector<std::string> parts{"tophat", "no_such_part"};
  // One unknown part refuses the whole composition: "tophat" exists, yet no hat appears and "red"
  // stays on.
  EXPECT_FALSE(skeleton_.ComposeSkin("custom_skin", parts));
  EXPECT_TRUE(log.Contains("Skin not found: green"));
  EXPECT_TRUE(log.Contains("Skin not found: no_such_part"));
  EXPECT_EQ(skeleton_.CurrentSkin()->Name(), "red");
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kRed}));
}

TEST_F(SkeletonTest, SetupPoseUndoesAnAnimation) {
  AnimationState state(data_);
  ASSERT_TRUE(skeleton_.SetSkin("tophat"));
  state.SetAnimation(0, "wave", false);
  // At 0.25 s the hat's empty attachment key from 0.1 s is in force and its alpha has reached 0,
  // while the body has moved to x = 2.
  state.Update(0.25f);
  state.Apply(skeleton_);
  EXPECT_TRUE(Draw().size() == 1u);  // the hat is hidden by the animation

  skeleton_.SetToSetupPose();
  EXPECT_FLOAT_EQ(skeleton_.FindBone("body")->position.x, 0.0f);
  EXPECT_FLOAT_EQ(skeleton_.FindSlot("hat")->color.a, 1.0f);
  // The setup pose brings back position, colour and attachment but keeps the skin, so the hat is
  // black again and not gone.
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kBlack}));
}

TEST_F(SkeletonTest, DrawShapesGoThroughThePlacementTransform) {
  Affine2D placement = Affine2D::FromTRS({10, 0}, 0, {2, 2});
  skeleton_.UpdateWorldTransform();
  std::vector<DrawShape> shapes;
  BuildDrawShapes(skeleton_, placement, shapes);
  ASSERT_EQ(shapes.size(), 1u);
  // The body triangle (-1,0) (1,0) (0,1) sits on the body bone at (0, 1).
  ExpectNear(shapes[0].points[0], {8, 2});
  ExpectNear(shapes[0].points[2], {10, 4});
}

TEST(SkeletonWithoutData, IsInertAndSafe) {
  Skeleton skeleton(nullptr);
  LogCapture log;
  EXPECT_FALSE(skeleton.SetSkin("cat_1"));
  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  // Starts with three old shapes, so the empty result shows that BuildDrawShapes clears its output
  // even when there is nothing to draw.
  std::vector<DrawShape> shapes(3);
  BuildDrawShapes(skeleton, Affine2D{}, shapes);
  EXPECT_TRUE(shapes.empty());
  AnimationState state(nullptr);
  EXPECT_EQ(state.SetAnimation(0, "run", true), nullptr);
  // One line comes from SetSkin and one from SetAnimation; the calls in between add none.
  EXPECT_EQ(log.Count("not found"), 2);
}

}  // namespace
}  // namespace engine
