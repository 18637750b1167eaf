/*
 * Checks Skeleton without an engine: how bones chain into world transforms, how skins decide what
 * the slots show, and how the result becomes shapes and a bounding box. The tests change bones,
 * skins or an AnimationState's output, update the world transforms and then build the shapes, and
 * that order matters because the shapes are built from the world transforms. Most skin tests judge
 * what is worn by the list of drawn colours. The last test repeats the calls on a skeleton that
 * has no data.
 */
#include "engine/anim/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// The default body's colour "808080": hex 80 is 128 out of 255.
constexpr Color kGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

class SkeletonTest : public ::testing::Test {
 protected:
  // The world transforms are brought up to date first, so a test may change bones or skins and
  // call this directly. The identity placement leaves the points in the skeleton's own units.
  std::vector<DrawShape> Draw() {
    skeleton_.UpdateWorldTransform();
    std::vector<DrawShape> shapes;
    BuildDrawShapes(skeleton_, Affine2D{}, shapes);
    return shapes;
  }
  // Each attachment of the walker has its own colour, so this list tells which ones are drawn and
  // in what order.
  std::vector<Color> DrawnColors() {
    std::vector<Color> out;
    for (const DrawShape& s : Draw()) out.push_back(s.color);
    return out;
  }

  // Must stay declared before skeleton_, whose initializer reads it; members are initialized in
  // the order of their declaration.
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
  ExpectNear(arm.world.Translation(), {1, 1});
  // The arm is turned 90 degrees: its local x axis points up in the world.
  ExpectNear(arm.world.Apply({1, 0}), {1, 2});

  skeleton_.FindBone("body")->rotation = 90;
  skeleton_.FindBone("body")->scale = {2, 2};
  // Rotation and scale are local to the bone. The world transforms, the arm's included, keep their
  // old values until this call.
  skeleton_.UpdateWorldTransform();
  // The arm's offset (1, 0) is doubled and turned by 90 degrees to (0, 2), then added to the
  // body's place at (0, 1), which gives (0, 3).
  ExpectNear(skeleton_.FindBone("arm")->world.Translation(), {0, 3});
  // Turned 90 + 90 degrees and scaled by the body: the arm's x axis points left, twice as long.
  ExpectNear(skeleton_.FindBone("arm")->world.Apply({1, 0}), {-2, 3});
}

// The arm and hat slots name attachments that the default skin does not have, so they draw
// nothing.
TEST_F(SkeletonTest, WithoutASkinOnlyTheDefaultSkinIsDrawn) { EXPECT_EQ(DrawnColors(), std::vector<Color>{kGrey}); }

TEST_F(SkeletonTest, SetSkinDressesTheSlotsByName) {
  ASSERT_TRUE(skeleton_.SetSkin("red"));
  std::vector<DrawShape> shapes = Draw();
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
  // Both skins fill the same attachment of the arm slot, so one circle is drawn and its colour
  // tells which part won.
  std::vector<std::string> parts{"red", "blue"};
  ASSERT_TRUE(skeleton_.ComposeSkin("custom_skin", parts));
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kBlue}));
}

TEST_F(SkeletonTest, SkinComposedByHandIsWorn) {
  Skin custom("custom_skin");
  // The hat is added before the arm here, yet it is drawn last: the draw order comes from the
  // slots and not from the order of AddSkin calls.
  custom.AddSkin(*data_->FindSkin("tophat"));
  custom.AddSkin(*data_->FindSkin("blue"));
  skeleton_.SetSkin(custom);
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kBlue, kBlack}));
}

TEST_F(SkeletonTest, UnknownSkinNamesLogAndChangeNothing) {
  ASSERT_TRUE(skeleton_.SetSkin("red"));
  LogCapture log;
  EXPECT_FALSE(skeleton_.SetSkin("green"));
  // The first part exists and the second does not. The whole skin is refused, so the hat does not
  // appear either.
  std::vector<std::string> parts{"tophat", "no_such_part"};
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
  // At 0.25 s the body has moved by 2, the hat's colour has faded to alpha 0, and its attachment
  // was already cleared at 0.1 s. The setup pose has to undo all three.
  state.Update(0.25f);
  state.Apply(skeleton_);
  EXPECT_TRUE(Draw().size() == 1u);  // the hat is hidden by the animation

  skeleton_.SetToSetupPose();
  EXPECT_FLOAT_EQ(skeleton_.FindBone("body")->position.x, 0.0f);
  EXPECT_FLOAT_EQ(skeleton_.FindSlot("hat")->color.a, 1.0f);
  EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGrey, kBlack}));
}

TEST_F(SkeletonTest, DrawShapesGoThroughThePlacementTransform) {
  // Each point goes through the bone first and the placement second. The corner (-1, 0) becomes
  // (-1, 1) on the body bone, is doubled to (-2, 2) and moved by 10 to (8, 2); the tip (0, 1) goes
  // by (0, 2) and (0, 4) to (10, 4).
  Affine2D placement = Affine2D::FromTRS({10, 0}, 0, {2, 2});
  skeleton_.UpdateWorldTransform();
  std::vector<DrawShape> shapes;
  BuildDrawShapes(skeleton_, placement, shapes);
  ASSERT_EQ(shapes.size(), 1u);
  // The body triangle (-1,0) (1,0) (0,1) sits on the body bone at (0, 1).
  ExpectNear(shapes[0].points[0], {8, 2});
  ExpectNear(shapes[0].points[2], {10, 4});
}

// The box a skeleton is culled by holds every point it draws, in every pose and placement: on
// the polygons' corners exactly, around a circle's drawn outline.
TEST_F(SkeletonTest, TheShapesBoundsHoldEveryPointDrawn) {
  struct Case {
    const char* name;
    const char* skin;  ///< "" for none
    const char* animation;
    float seconds;
    Affine2D placement;
    // Whether the case draws a circle, which loosens the check on how closely the box fits.
    bool circles;
  };
  // The times are chosen so that the part in question is visible: at 0.05 s wave has not yet
  // hidden the hat, which happens at 0.1 s, and at 0.1 s the stepped key of blink still holds the
  // arm at double size. The half turn and the negative scale swap which points are lowest and
  // highest.
  const Case cases[] = {
      {"the body alone, in place", "", "pose", 0, {}, false},
      {"the hat, moved and scaled", "tophat", "wave", 0.05f, Affine2D::FromTRS({10, -4}, 0, {2, 3}), false},
      {"the round arm, turned", "red", "walk", 0.2f, Affine2D::FromTRS({-3, 1}, 37, {1, 1}), true},
      {"the arm grown by its animation, flipped", "blue", "blink", 0.1f, Affine2D::FromTRS({0, 0}, 180, {-1, 0.5f}),
       true},
  };
  for (const Case& c : cases) {
    // One skeleton serves all cases, so the pose of the previous animation is undone first. This
    // does not take off a skin, which is why the case without one has to come first.
    skeleton_.SetToSetupPose();
    if (*c.skin) {
      ASSERT_TRUE(skeleton_.SetSkin(c.skin)) << c.name;
    }
    AnimationState state(data_);
    state.SetAnimation(0, c.animation, true);
    state.Update(c.seconds);
    state.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
    std::vector<DrawShape> shapes;
    BuildDrawShapes(skeleton_, c.placement, shapes);
    // Stops before shapes[0] is read as the starting point of the drawn bounds.
    ASSERT_FALSE(shapes.empty()) << c.name;
    Vec2 drawnLo = shapes[0].points[0], drawnHi = drawnLo;
    for (const DrawShape& shape : shapes)
      for (Vec2 p : shape.points) {
        drawnLo = {std::min(drawnLo.x, p.x), std::min(drawnLo.y, p.y)};
        drawnHi = {std::max(drawnHi.x, p.x), std::max(drawnHi.y, p.y)};
      }
    Vec2 lo, hi;
    ASSERT_TRUE(DrawShapesBounds(skeleton_, c.placement, lo, hi)) << c.name;
    constexpr float kSlack = 1e-4f;
    // These four checks ask that the box holds every drawn point. The four after them ask that it
    // is also tight, since a box far too large would pass here.
    EXPECT_LE(lo.x, drawnLo.x + kSlack) << c.name;
    EXPECT_LE(lo.y, drawnLo.y + kSlack) << c.name;
    EXPECT_GE(hi.x, drawnHi.x - kSlack) << c.name;
    EXPECT_GE(hi.y, drawnHi.y - kSlack) << c.name;
    // A circle's box may pass its 24 corners by a hair; a polygon's is its corners' own.
    const float give = c.circles ? 0.05f : kSlack;
    EXPECT_NEAR(lo.x, drawnLo.x, give) << c.name;
    EXPECT_NEAR(lo.y, drawnLo.y, give) << c.name;
    EXPECT_NEAR(hi.x, drawnHi.x, give) << c.name;
    EXPECT_NEAR(hi.y, drawnHi.y, give) << c.name;
  }
}

TEST(SkeletonWithoutData, IsInertAndSafe) {
  Skeleton skeleton(nullptr);
  LogCapture log;
  EXPECT_FALSE(skeleton.SetSkin("cat_1"));
  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  // Starts with three entries to show that BuildDrawShapes empties the vector even when it has
  // nothing to add.
  std::vector<DrawShape> shapes(3);
  BuildDrawShapes(skeleton, Affine2D{}, shapes);
  EXPECT_TRUE(shapes.empty());
  Vec2 lo, hi;
  EXPECT_FALSE(DrawShapesBounds(skeleton, Affine2D{}, lo, hi)) << "nothing drawn: no bounds to cull by";
  AnimationState state(nullptr);
  EXPECT_EQ(state.SetAnimation(0, "run", true), nullptr);
  // One line is for the skin and one for the animation; the shared part of their text counts both.
  EXPECT_EQ(log.Count("not found"), 2);
}

}  // namespace
}  // namespace engine
