/*
 * Checks that GetComponent keeps giving the right answer for a type as components are added,
 * destroyed and copied. Lookups are made before and after each change, so a stale remembered
 * answer would show, including a remembered "none".
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {

/// An interface beside Component, as the UI's handler interfaces are.
struct Greeter {
  virtual ~Greeter() = default;
  virtual int Greet() const = 0;
};

struct Plain : Behaviour {
  ENGINE_COMPONENT(Plain)
};

// Greeter is the second base, so its address inside the object can differ from the component's.
// The checks below therefore cast before comparing pointers.
struct Friendly : Behaviour, Greeter {
  ENGINE_COMPONENT(Friendly)
  int Greet() const override { return 1; }
};

// GetComponent remembers each type's answer per object: these are the ways the answer changes.
TEST(ComponentLookup, TheRememberedAnswerFollowsComponentsComingAndGoing) {
  Engine engine;
  GameObject* go = GameObject::Create("go");
  // These misses are asked for on purpose: they give the object a null answer to remember before
  // the component arrives.
  EXPECT_EQ(go->GetComponent<Friendly>(), nullptr);
  EXPECT_EQ(go->GetComponent<Greeter>(), nullptr);

  go->AddComponent<Plain>();
  auto* friendly = go->AddComponent<Friendly>();
  EXPECT_EQ(go->GetComponent<Friendly>(), friendly) << "a missing answer is forgotten when a component comes";
  EXPECT_EQ(go->GetComponent<Greeter>(), static_cast<Greeter*>(friendly)) << "found through an interface";
  EXPECT_EQ(go->GetComponent<Greeter>()->Greet(), 1);
  // Both components are Behaviours; Plain was added first and so is the answer.
  EXPECT_EQ(go->GetComponent<Behaviour>(), go->GetComponent<Plain>()) << "a base finds the first one";
  EXPECT_EQ(go->GetComponent<Transform>(), go->transform());

  Destroy(friendly);
  EXPECT_EQ(go->GetComponent<Friendly>(), friendly) << "removed only at the end of the frame";
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(go->GetComponent<Friendly>(), nullptr);
  EXPECT_EQ(go->GetComponent<Greeter>(), nullptr);

  // The lookups just above returned null again, so this repeats the change from missing to found
  // after a removal.
  auto* again = go->AddComponent<Friendly>();
  EXPECT_EQ(go->GetComponent<Greeter>(), static_cast<Greeter*>(again));
}

TEST(ComponentLookup, ACopyAnswersWithItsOwnComponents) {
  Engine engine;
  GameObject* go = GameObject::Create("go");
  auto* friendly = go->AddComponent<Friendly>();
  ASSERT_EQ(go->GetComponent<Friendly>(), friendly);
  // Copied after the original has already answered a lookup, so an answer carried over would point
  // to the original's component.
  GameObject* copy = Instantiate(go);
  Friendly* copied = copy->GetComponent<Friendly>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, friendly);
  EXPECT_EQ(copied->gameObject(), copy);
}

}  // namespace
}  // namespace engine::test
