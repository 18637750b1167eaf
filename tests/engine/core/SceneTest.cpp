/*
 * Checks how SceneManager swaps scenes. A scene is a registered name with a function that builds
 * its objects; a load destroys the current scene's objects, spares those marked DontDestroyOnLoad,
 * and runs that function. The tests cover a load outside a frame, during one, held back
 * asynchronously, and by an unknown name.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Counter : Behaviour {
  ENGINE_COMPONENT(Counter)
  int value = 0;
};

TEST(Scene, LoadReplacesSceneObjectsAndKeepsSurvivors) {
  Engine engine;
  int builds = 0;
  SceneManager::Register("Gameplay", [&] {
    ++builds;
    GameObject::Create("level");
  });
  GameObject* keeper = GameObject::Create("DataManager");
  auto* counter = keeper->AddComponent<Counter>();
  DontDestroyOnLoad(keeper);
  std::vector<std::string> changes;
  SceneManager::activeSceneChanged().Add(
      [&](const std::string& a, const std::string& b) { changes.push_back(a + ">" + b); });

  SceneManager::LoadScene("Gameplay");
  // The level was created after the keeper, so it is the last in the list. The reference must go
  // null when the second load replaces it.
  Ref<GameObject> first = engine.AllObjects().back();
  counter->value = 7;
  engine.Frame(kDt);
  SceneManager::LoadScene("Gameplay");  // outside a frame: at once
  EXPECT_FALSE(first);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(counter->value, 7);
  // The surviving keeper and the newly built level.
  EXPECT_EQ(engine.AllObjects().size(), 2u);
  // The first load has no scene before it, hence the empty old name. Loading the active scene
  // again still counts as a change.
  EXPECT_EQ(changes, (std::vector<std::string>{">Gameplay", "Gameplay>Gameplay"}));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Gameplay");
}

TEST(Scene, LoadDuringAFrameHappensAtItsEnd) {
  Engine engine;
  SceneManager::Register("B", [] { GameObject::Create("b"); });
  struct Loader : Behaviour {
    ENGINE_COMPONENT(Loader)
    bool sawOwnObjectAfterLoad = false;
    void Update() override {
      // Only a request at this point. Replacing the scene at once would destroy this Loader while
      // its own Update is still running.
      SceneManager::LoadScene("B");
      sawOwnObjectAfterLoad = gameObject()->activeInHierarchy();
    }
  };
  Ref<Loader> loader = GameObject::Create("a")->AddComponent<Loader>();
  engine.Frame(kDt);
  EXPECT_FALSE(loader);
  ASSERT_EQ(engine.AllObjects().size(), 1u);
  EXPECT_EQ(engine.AllObjects()[0]->name, "b");
}

TEST(Scene, AsyncLoadHoldsUntilActivationIsAllowed) {
  Engine engine;
  SceneManager::Register("Gameplay", [] { GameObject::Create("g"); });
  auto op = SceneManager::LoadSceneAsync("Gameplay");
  // Set before any frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  for (int i = 0; i < 30; ++i) engine.Frame(kDt);
  EXPECT_FALSE(op->isDone());
  // A held load stops at 0.9 and builds nothing; the last tenth belongs to the activation.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_TRUE(engine.AllObjects().empty());
  op->allowSceneActivation = true;
  engine.Frame(kDt);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(engine.AllObjects().size(), 1u);
}

TEST(Scene, UnknownSceneLogsAndChangesNothing) {
  Engine engine;
  LogCapture cap;
  GameObject::Create("stay");
  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(cap.Contains("Nowhere"));
  // The name is checked before anything is torn down, so the existing object stays.
  EXPECT_EQ(engine.AllObjects().size(), 1u);
}

}  // namespace
}  // namespace engine::test
