/*
 * Tests the two ways a component can be reached through its class. With Singleton the latest
 * object to wake takes over, and a scene search finds one that never registered; with
 * UniqueSingleton the first to wake stays and later ones destroy themselves. Each test creates its
 * Engine before spawning or looking up components, and runs a frame where a pending destruction
 * has to be carried out.
 */
#include "game/data/Singleton.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/data/UniqueSingleton.h"

namespace game {
namespace {

class Controller : public Singleton<Controller> {
  ENGINE_COMPONENT(Controller)
};

/// Replaces the wake without calling the base's, as the gameplay controller does.
class SceneSearched : public Singleton<SceneSearched> {
  ENGINE_COMPONENT(SceneSearched)
  void Awake() override {}
};

class Unique : public UniqueSingleton<Unique> {
  ENGINE_COMPONENT(Unique)
  int loads = 0;
  // The base call must come first, since it settles which object is the instance. The check after
  // it keeps a duplicate from doing the work meant for the winner.
  void Awake() override {
    UniqueSingleton::Awake();
    if (IsTheInstance()) ++loads;
  }
};

template <class T>
T* Spawn(const char* name, bool survive = false) {
  engine::GameObject* go = engine::GameObject::Create(name);
  // The object is inactive while the component is added, so dontDestroyOnLoad is already set when
  // activation wakes it.
  go->SetActive(false);
  T* component = go->AddComponent<T>();
  component->dontDestroyOnLoad = survive;
  go->SetActive(true);
  return component;
}

TEST(SingletonTest, InstanceOnlyFindsAndGetOrCreateCreatesWhenTheSceneHasNone) {
  engine::Engine engine;
  EXPECT_EQ(Controller::Instance(), nullptr) << "a query adds nothing to the scene";
  EXPECT_TRUE(engine.FindObjectsOfType<Controller>().empty());
  Controller* made = Controller::GetOrCreate();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name, "Controller");
  EXPECT_EQ(Controller::Instance(), made);
  EXPECT_EQ(Controller::GetOrCreate(), made) << "a second call finds the first";
}

TEST(SingletonTest, AWakingObjectRegistersAndALaterOneReplacesIt) {
  engine::Engine engine;
  Controller* first = Spawn<Controller>("a");
  EXPECT_EQ(Controller::Instance(), first);
  Controller* second = Spawn<Controller>("b");
  EXPECT_EQ(Controller::Instance(), second);
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(first->gameObject()->isDestroying()) << "the replaced one is not destroyed";
}

TEST(SingletonTest, AClassWithItsOwnWakeIsFoundByTheSceneSearch) {
  engine::Engine engine;
  SceneSearched* inScene = Spawn<SceneSearched>("controller");
  // Its empty Awake registers nothing, so this result can come only from searching the scene.
  EXPECT_EQ(SceneSearched::Instance(), inScene);
}

TEST(SingletonTest, ADestroyedInstanceIsReplacedOnTheNextRead) {
  engine::Engine engine;
  Controller* first = Spawn<Controller>("a");
  engine::Destroy(first->gameObject());
  // Destroy only marks the object; the frame removes it.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Controller::Instance(), nullptr) << "the destroyed one is not handed out";
  Controller* next = Controller::GetOrCreate();
  ASSERT_NE(next, nullptr);
  // Compares names and not pointers, because the destroyed component's address may have been
  // reused.
  EXPECT_NE(next->gameObject()->name, "a");
}

TEST(SingletonTest, DontDestroyOnLoadKeepsTheInstanceAcrossSceneLoads) {
  engine::Engine engine;
  engine::SceneManager::Register("Gameplay", [] {});
  Controller* kept = Spawn<Controller>("kept", /*survive=*/true);
  // This object lacks the survive flag and serves as the contrast: the load must remove it while
  // "kept" stays.
  Spawn<SceneSearched>("scene object");
  engine::SceneManager::LoadScene("Gameplay");
  EXPECT_EQ(Controller::Instance(), kept);
  EXPECT_EQ(engine.FindObjectOfType<SceneSearched>(), nullptr);
}

TEST(UniqueSingletonTest, TheFirstWakeWinsAndALaterOneDestroysItsOwnObject) {
  engine::Engine engine;
  EXPECT_EQ(Unique::Instance(), nullptr) << "no search and no creation";
  Unique* first = Spawn<Unique>("first", /*survive=*/true);
  Unique* second = Spawn<Unique>("second");
  EXPECT_EQ(Unique::Instance(), first);
  EXPECT_EQ(first->loads, 1);
  EXPECT_EQ(second->loads, 0) << "a duplicate does nothing more";
  // No frame has run yet, so the duplicate is marked but can still be read.
  EXPECT_TRUE(second->gameObject()->isDestroying());
  EXPECT_FALSE(first->gameObject()->isDestroying());
}

TEST(UniqueSingletonTest, ASceneReloadThatBringsADuplicateKeepsTheSurvivor) {
  engine::Engine engine;
  // Each load spawns an object that is itself set to survive, so the load alone would leave two.
  // Only the duplicate rule brings the count back to one.
  engine::SceneManager::Register("Loading", [] { Spawn<Unique>("from the scene", true); });
  engine::SceneManager::LoadScene("Loading");
  Unique* survivor = Unique::Instance();
  ASSERT_NE(survivor, nullptr);
  engine::SceneManager::LoadScene("Loading");
  engine.Frame(1.0f / 60);
  EXPECT_EQ(Unique::Instance(), survivor);
  EXPECT_EQ(engine.FindObjectsOfType<Unique>().size(), 1u);
}

}  // namespace
}  // namespace game
