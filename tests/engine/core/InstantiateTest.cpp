/*
 * Checks how a GameObject tree is copied: the copy gets its own components and values, references
 * into the copied tree move to the copy, and references out of it stay as they were. Each test
 * starts its own Engine, builds a source object or template, copies it with Instantiate and looks
 * at both. Row and Label are probes, Row also counting its Awake calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

struct Label : Behaviour {
  ENGINE_COMPONENT(Label)
  std::string text;
};

struct Row : Behaviour {
  ENGINE_COMPONENT(Row)
  Ref<Label> label;         // inside the tree: points at the copy's label
  Ref<GameObject> outside;  // outside the tree: keeps pointing at the original target
  // References held in a vector must be retargeted too; the test stores the tree's root and a
  // child here.
  std::vector<Ref<Transform>> parts;
  int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST(Instantiate, CopiesTheTreeAndRetargetsInsideReferences) {
  Engine engine;
  GameObject* shared = GameObject::Create("shared");
  GameObject* tmpl = GameObject::CreateTemplate("RowTemplate");
  GameObject* text = GameObject::Create("Text", tmpl->transform());
  auto* label = text->AddComponent<Label>();
  label->text = "hello";
  auto* row = tmpl->AddComponent<Row>();
  row->label = label;
  row->outside = shared;
  row->parts = {tmpl->transform(), text->transform()};
  EXPECT_EQ(row->awakes, 0) << "templates never wake";

  GameObject* list = GameObject::Create("List");
  // The new parent is active, so the copy wakes inside Instantiate and no frame is needed before
  // the checks.
  GameObject* copy = Instantiate(tmpl, list->transform());
  auto* copyRow = copy->GetComponent<Row>();
  ASSERT_NE(copyRow, nullptr);
  EXPECT_EQ(copyRow->awakes, 1);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform()->parent(), list->transform());
  ASSERT_TRUE(copyRow->label);
  EXPECT_NE(copyRow->label.Get(), label);
  EXPECT_EQ(copyRow->label->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(copyRow->label->text, "hello");
  EXPECT_EQ(copyRow->outside.Get(), shared);
  EXPECT_EQ(copyRow->parts[0].Get(), copy->transform());
  EXPECT_EQ(copyRow->parts[1].Get(), copyRow->label->transform());
  EXPECT_EQ(row->label.Get(), label) << "the original is untouched";
}

TEST(Instantiate, AnInactiveLiveObjectGivesAnInactiveCopy) {
  Engine engine;
  GameObject* original = GameObject::Create("row");
  original->SetActive(false);
  // Added while the object is inactive, so this Awake has not run; waking the copy later must
  // leave the original's count at 0.
  auto* r = original->AddComponent<Row>();
  GameObject* copy = Instantiate(original, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Row>()->awakes, 0);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Row>()->awakes, 1);
  EXPECT_EQ(r->awakes, 0);
}

TEST(Instantiate, TemplatesSurviveSceneLoads) {
  Engine engine;
  SceneManager::Register("S", [] {});
  GameObject* tmpl = GameObject::CreateTemplate("Coin");
  Ref<GameObject> ref = tmpl;
  // This copy belongs to the scene and goes when the load replaces it. The template stays, but
  // AllObjects does not list it, so the list ends empty.
  Instantiate(tmpl, nullptr);
  SceneManager::LoadScene("S");
  EXPECT_TRUE(ref);
  EXPECT_TRUE(engine.AllObjects().empty());
}

}  // namespace
}  // namespace engine::test
