// A transform keeps its world placement between reads: every kind of move of the object or of
// an ancestor, made after the placement was read, must show at the next read, as if the world
// were worked out afresh from the local values up the parents.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-4f;

/// The world point of `p` worked out afresh: each transform's scale, rotation and position
/// applied in turn, from the object up to the root.
Vec3 WorldAfresh(const Transform* t, Vec3 p) {
  for (; t; t = t->parent()) {
    const Vec2 v = Rotate({p.x * t->localScale().x, p.y * t->localScale().y}, t->localRotation());
    p = {v.x + t->localPosition().x, v.y + t->localPosition().y, p.z * t->localScale().z + t->localPosition().z};
  }
  return p;
}

float RotationAfresh(const Transform* t) {
  float r = 0;
  for (; t; t = t->parent()) r += t->localRotation();
  return r;
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, kEps) << what;
  EXPECT_NEAR(a.y, b.y, kEps) << what;
  EXPECT_NEAR(a.z, b.z, kEps) << what;
}

class TransformCache : public ::testing::Test {
 protected:
  TransformCache() {
    root = GameObject::Create("root")->transform();
    mid = GameObject::Create("mid", root)->transform();
    leaf = GameObject::Create("leaf", mid)->transform();
    other = GameObject::Create("other")->transform();
    root->SetLocalPosition({1, 2, 0});
    mid->SetLocalPosition({3, 0, 1});
    mid->SetLocalRotation(30);
    leaf->SetLocalPosition({0, 2, 0});
    leaf->SetLocalScale({2, 1, 1});
    other->SetLocalPosition({-5, 4, 0});
    other->SetLocalRotation(-90);
  }

  /// Reads the leaf's placement (so that it is kept), then checks it against a fresh one.
  void ExpectLeafFollows(const std::function<void()>& move, const char* what) {
    (void)leaf->position();
    (void)leaf->TransformPoint({1, 1, 0});
    const std::uint64_t count = leaf->placementChanges();
    move();
    EXPECT_NE(leaf->placementChanges(), count) << what << ": a reader that kept the count would miss the move";
    ExpectNear(leaf->position(), WorldAfresh(leaf->parent(), leaf->localPosition()), what);
    ExpectNear(leaf->TransformPoint({1, -1, 2}), WorldAfresh(leaf, {1, -1, 2}), what);
    EXPECT_NEAR(leaf->rotation(), RotationAfresh(leaf), kEps) << what;
  }

  Engine engine;
  Transform *root, *mid, *leaf, *other;
};

TEST_F(TransformCache, EveryMoveOfTheObjectOrAnAncestorShowsAtTheNextRead) {
  struct Case {
    const char* name;
    std::function<void()> move;
  };
  // The moves add up, one after another, on the same objects.
  const Case cases[] = {
      {"the root moved", [this] { root->SetLocalPosition({-4, 7, 2}); }},
      {"the middle turned", [this] { mid->SetLocalRotation(75); }},
      {"the root scaled", [this] { root->SetLocalScale({0.5f, 3, 1}); }},
      {"the leaf moved", [this] { leaf->SetLocalPosition({1, -1, 0}); }},
      {"the leaf turned", [this] { leaf->SetLocalEulerAngles({0, 0, 45}); }},
      {"the root placed in the world", [this] { root->SetPosition({10, 10, 0}); }},
      {"the middle placed in the world under a turned root",
       [this] {
         root->SetLocalRotation(20);
         mid->SetPosition({0, 0, 0});
       }},
      {"the middle moved to another parent, keeping its local values",
       [this] { mid->SetParent(other, false); }},
      {"the new parent moved", [this] { other->SetLocalPosition({6, -2, 0}); }},
      {"the middle back at the root", [this] { mid->SetParent(nullptr, false); }},
  };
  for (const Case& c : cases) ExpectLeafFollows(c.move, c.name);
}

TEST_F(TransformCache, ThePlacementCountHoldsWhileNothingMoves) {
  (void)leaf->position();
  const std::uint64_t count = leaf->placementChanges();
  // Reads, writes of the values already held, and moves of an unrelated object.
  (void)leaf->TransformPoint({3, 1, 0});
  (void)root->rotation();
  root->SetLocalPosition(root->localPosition());
  mid->SetLocalRotation(mid->localRotation());
  leaf->SetLocalScale(leaf->localScale());
  other->SetLocalPosition({9, 9, 0});
  EXPECT_EQ(leaf->placementChanges(), count);
  // Two moves with no read between them still change it.
  root->SetLocalPosition({0, 0, 0});
  mid->SetLocalPosition({0, 0, 0});
  EXPECT_NE(leaf->placementChanges(), count);
}

TEST_F(TransformCache, AMoveUnderANewParentKeepsTheWorldPlacementWhenAsked) {
  const Vec3 before = leaf->position();
  const float turned = leaf->rotation();
  leaf->SetParent(other, true);
  ExpectNear(leaf->position(), before, "kept across the move");
  EXPECT_NEAR(leaf->rotation(), turned, kEps);
  other->SetLocalPosition(other->localPosition() + Vec3{1, 0, 0});
  ExpectNear(leaf->position(), before + Vec3{1, 0, 0}, "then follows the new parent");
}

TEST_F(TransformCache, AnObjectMadeUnderAMovedParentStartsWhereTheParentIs) {
  (void)mid->position();
  mid->SetLocalPosition({8, 8, 0});
  Transform* late = GameObject::Create("late", mid)->transform();
  ExpectNear(late->position(), mid->position(), "a child at the origin of its parent");
}

}  // namespace
}  // namespace engine::test
