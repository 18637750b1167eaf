/*
 * Checks when behaviours get their lifecycle calls, and how component queries and world positions
 * follow the hierarchy. A test makes an Engine first, builds objects through static calls that are
 * never handed that engine, steps it with Frame, and compares a journal of "tag:Call" strings with
 * the expected order. Expected lists are whole, so an extra call fails a test as surely as a
 * missing one. Recorder counts its updates instead of journalling them, which keeps those lists
 * free of per-frame lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Attaches the journal only after AddComponent returns. On an active object Awake and OnEnable
// have already run by then and go unrecorded; to see them, deactivate the object first, add the
// recorder, then activate it. The recorder keeps a pointer to the vector, not a copy.
Recorder* AddRecorder(GameObject* go, std::vector<std::string>& journal, std::string tag) {
  auto* r = go->AddComponent<Recorder>();
  r->journal = &journal;
  r->tagName = std::move(tag);
  return r;
}

TEST(Lifecycle, CreationRunsAwakeAndOnEnableAtOnceAndStartBeforeFirstUpdate) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* go = GameObject::Create("a");
  // Awake runs inside AddComponent, before the journal is attached; attach first instead.
  auto* r = go->AddComponent<Recorder>();
  EXPECT_TRUE(r->isActiveAndEnabled());
  r->journal = &j;
  r->tagName = "a";
  EXPECT_EQ(r->updates, 0);
  engine.Frame(kDt);
  // Awake and OnEnable are absent because they ran inside AddComponent, with no journal to write
  // to. Start and the first Update fall in the same frame.
  EXPECT_EQ(j, (std::vector<std::string>{"a:Start"}));
  EXPECT_EQ(r->updates, 1);
}

TEST(Lifecycle, SubtreeActivationAndDeactivationOrder) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* parent = GameObject::Create("p");
  // Deactivated before the recorders are added, so that both have their journals by the time Awake
  // runs.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent->transform());
  AddRecorder(parent, j, "p");
  AddRecorder(child, j, "c");
  EXPECT_TRUE(j.empty()) << "nothing wakes under an inactive parent";
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  // The parent is finished, Awake and OnEnable both, before the child begins; it is not all the
  // Awakes followed by all the OnEnables.
  EXPECT_EQ(j, (std::vector<std::string>{"p:Awake", "p:OnEnable", "c:Awake", "c:OnEnable"}));
  j.clear();
  parent->SetActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
  j.clear();
  parent->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"})) << "Awake runs once";
}

// The parent wakes before its child, and GetComponentsInChildren leaves out inactive objects by
// default. A count of 2 at the top therefore means the whole subtree was marked active before the
// first Awake ran; marking objects one by one as they wake would give 1.
TEST(Lifecycle, AWakeSeesItsWholeSubtreeActive) {
  Engine engine;
  struct Finder : Behaviour {
    ENGINE_COMPONENT(Finder)
    size_t found = 0;
    void Awake() override { found = gameObject()->GetComponentsInChildren<Finder>().size(); }
  };
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* top = parent->AddComponent<Finder>();
  GameObject::Create("c", parent->transform())->AddComponent<Finder>();
  parent->SetActive(true);
  EXPECT_EQ(top->found, 2u);
}

TEST(Lifecycle, DisabledBehaviourAwakesButGetsNoUpdateOrStart) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  Recorder* r = AddRecorder(go, j, "a");
  // Disabled while the object is still inactive, so activation finds the behaviour already off:
  // Awake depends on the object alone, OnEnable and Start on the behaviour as well.
  r->SetEnabled(false);
  go->SetActive(true);
  engine.Frame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"a:Awake"}));
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  engine.Frame(kDt);
  EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start"}));
  EXPECT_EQ(r->updates, 1);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndNullsRefs) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  Recorder* pr = AddRecorder(parent, j, "p");
  AddRecorder(child, j, "c");
  Ref<GameObject> childRef = child;
  Ref<Recorder> recRef = pr;
  // Lets the Start calls happen now, so that after the clear the journal holds only what the
  // destroy causes.
  engine.Frame(kDt);
  j.clear();

  Destroy(parent);
  EXPECT_TRUE(childRef) << "still there until the frame ends";
  EXPECT_TRUE(j.empty());
  engine.Frame(kDt);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(recRef.Get(), nullptr);
  // The whole subtree is disabled before the first OnDestroy, so a behaviour being destroyed finds
  // the others already disabled, parent first in both passes.
  EXPECT_EQ(j, (std::vector<std::string>{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
  EXPECT_TRUE(engine.AllObjects().empty());
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* go = GameObject::Create("a");
  Recorder* r = AddRecorder(go, j, "a");
  Ref<Recorder> ref = r;
  Destroy(r);
  engine.Frame(kDt);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(engine.AllObjects().size(), 1u);
}

/// Journals its per-frame calls; which of them it has is chosen per kind, as classes do.
class PhaseJournal : public Behaviour {
  ENGINE_COMPONENT(PhaseJournal)

  std::vector<std::string>* journal = nullptr;
  std::string tagName;
  // The journal pointer is followed unchecked, so it must be set before the first frame reaches
  // the behaviour.
  void Note(const char* what) { journal->push_back(tagName + ":" + what); }
};
struct UpdatesOnly : PhaseJournal {
  ENGINE_COMPONENT(UpdatesOnly)
  void Update() override { Note("Update"); }
};
struct FixedAndLate : PhaseJournal {
  ENGINE_COMPONENT(FixedAndLate)
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
};
struct NoFrameWork : PhaseJournal {
  ENGINE_COMPONENT(NoFrameWork)
};

// The component is added to an active object and gets its journal afterwards. That works because
// none of these classes overrides Awake or OnEnable; one that called Note from there would follow
// a null pointer.
template <class T>
T* AddJournal(std::vector<std::string>& journal, const std::string& tag) {
  auto* b = GameObject::Create(tag)->AddComponent<T>();
  b->journal = &journal;
  b->tagName = tag;
  return b;
}

// Each per-frame call reaches, in creation order, exactly the behaviours whose class does
// something in it: those that do nothing there are left out after their first frame, and that
// holds across destroys, copies and behaviours made later.
TEST(Lifecycle, PerFrameCallsReachTheBehavioursThatHaveThemInCreationOrder) {
  std::vector<std::string> j;
  Engine engine;
  // Equal to the frame time used below, so each frame holds exactly one FixedUpdate per behaviour.
  Time::fixedDeltaTime = 0.01f;
  AddJournal<FixedAndLate>(j, "a");
  UpdatesOnly* b = AddJournal<UpdatesOnly>(j, "b");
  AddJournal<NoFrameWork>(j, "c");
  FixedAndLate* d = AddJournal<FixedAndLate>(j, "d");
  AddJournal<UpdatesOnly>(j, "e");
  // Calls are grouped by phase first and by creation order within a phase: d's FixedUpdate comes
  // before b's Update although b is older. c leaves no line.
  const std::vector<std::string> eachFrame{"a:FixedUpdate", "d:FixedUpdate", "b:Update", "e:Update", "a:LateUpdate",
                                           "d:LateUpdate"};
  engine.Frame(0.01f);
  EXPECT_EQ(j, eachFrame) << "the first frame";
  j.clear();
  engine.Frame(0.01f);
  EXPECT_EQ(j, eachFrame) << "the second frame, as the first";

  Destroy(b->gameObject());
  d->SetEnabled(false);
  // The copy is given a new tag but no journal: it writes to j through the pointer copied from f.
  GameObject* copy = Instantiate(AddJournal<UpdatesOnly>(j, "f")->gameObject());
  copy->GetComponent<UpdatesOnly>()->tagName = "g";
  AddJournal<NoFrameWork>(j, "h");
  engine.Frame(0.01f);  // the destroy lands at its end; f and g start here
  j.clear();
  engine.Frame(0.01f);
  d->SetEnabled(true);
  engine.Frame(0.01f);
  // The first five lines are the frame with d disabled, the last seven the frame after it is
  // enabled again. d returns to its place by creation order, straight after a, and is not appended
  // as a newcomer. b is gone, and h, like c, stays silent.
  EXPECT_EQ(j, (std::vector<std::string>{"a:FixedUpdate", "e:Update", "f:Update", "g:Update", "a:LateUpdate",
                                         "a:FixedUpdate", "d:FixedUpdate", "e:Update", "f:Update", "g:Update",
                                         "a:LateUpdate", "d:LateUpdate"}));
}

TEST(Lifecycle, ComponentQueriesFollowHierarchyOrderAndActivity) {
  std::vector<std::string> j;  // outlives the engine, whose teardown still writes to it
  Engine engine;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  // b gets its recorder before a1 does, so a search in creation order would find rb first; only a
  // walk down the hierarchy finds ra1.
  Recorder* rb = AddRecorder(b, j, "b");
  Recorder* ra1 = AddRecorder(a1, j, "a1");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra1) << "depth first, in child order";
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  // Passing true includes inactive objects. a1 is itself still switched on, but counts as inactive
  // because its parent a is off.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), rb);
  // Find takes a path relative to the transform and also reaches objects that are inactive, as a
  // is here.
  EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());
  EXPECT_EQ(root->transform()->Find("a/zz"), nullptr);
}

TEST(Lifecycle, WorldTransformsFollowTheParent) {
  Engine engine;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetLocalRotation(90);
  GameObject* child = GameObject::Create("c", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  // Scale, then rotation, then position: (1, 0) scaled by 2 is (2, 0), turned by 90 degrees is (0,
  // 2), moved by (10, 0) is (10, 2).
  Vec3 w = child->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  child->transform()->SetParent(nullptr);
  Vec3 kept = child->transform()->position();
  EXPECT_NEAR(kept.x, 10, 1e-4) << "world position stays by default";
  EXPECT_NEAR(kept.y, 2, 1e-4);
}

}  // namespace
}  // namespace engine::test
