/*
 * Checks when coroutines run on their host behaviour: how far they get at the start, which wait
 * resumes them in which frame, and what stops them. Small routines report through pointers to a
 * counter, a log or a time, and the tests step the engine frame by frame and compare. A routine
 * needs an active host object, and deactivating or destroying that object ends it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Counts before it waits, so the start itself adds 1 and each later resume adds 1 more. The
// pointed-to int must live as long as the routine can still be resumed.
Routine Count(int* n) {
  for (;;) {
    ++*n;
    co_await Wait::NextFrame();
  }
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child start");
  co_await Wait::NextFrame();
  log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent start");
  co_await Child(log);
  log->push_back("parent end");
}

TEST(Routine, RunsToFirstWaitAtOnceThenOncePerFrame) {
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Recorder>();
  int n = 0;
  host->StartCoroutine(Count(&n));
  EXPECT_EQ(n, 1);
  engine.Frame(kDt);
  engine.Frame(kDt);
  // One from the start and one from each of the two frames.
  EXPECT_EQ(n, 3);
}

TEST(Routine, StopsWithItsHostObjectAndOnStop) {
  Engine engine;
  GameObject* go = GameObject::Create("h");
  auto* host = go->AddComponent<Recorder>();
  int a = 0, b = 0;
  host->StartCoroutine(Count(&a));
  RoutineId idB = host->StartCoroutine(Count(&b));
  host->StopCoroutine(idB);
  // Switching off and on again without a frame between is enough to end routine a; reactivation
  // does not bring it back.
  go->SetActive(false);
  go->SetActive(true);
  engine.Frame(kDt);
  EXPECT_EQ(a, 1) << "deactivating the host stops its routines for good";
  EXPECT_EQ(b, 1);
  EXPECT_EQ(engine.Routines().ActiveCount(), 0);

  // Disabling the behaviour alone does not stop them.
  int c = 0;
  host->StartCoroutine(Count(&c));
  host->SetEnabled(false);
  engine.Frame(kDt);
  // The start made it 1, and the frame with the behaviour disabled made it 2.
  EXPECT_EQ(c, 2);

  // Nor can one be started on an inactive object.
  go->SetActive(false);
  int d = 0;
  // An id of 0 means that nothing was started; d stays 0 because not even the part before the
  // first wait ran.
  EXPECT_EQ(host->StartCoroutine(Count(&d)), 0);
  EXPECT_EQ(d, 0);
}

TEST(Routine, DestroyingTheHostStopsItsRoutines) {
  Engine engine;
  GameObject* go = GameObject::Create("h");
  auto* host = go->AddComponent<Recorder>();
  int n = 0;
  host->StartCoroutine(Count(&n));
  Destroy(go);
  engine.Frame(kDt);
  engine.Frame(kDt);
  // The start counts 1. The first frame still resumes the routine, because the destroy waits for
  // the end of that frame, and the second adds nothing.
  EXPECT_EQ(n, 2) << "it ran in the frame of the destroy and never again";
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenItEnds) {
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Recorder>();
  std::vector<std::string> log;
  host->StartCoroutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  engine.Frame(kDt);
  // The parent resumes in the same frame in which the child ends; awaiting costs no extra frame.
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

// Stamps the unscaled clock even though the wait is scaled, so both waits can be compared on one
// time line.
Routine WaitScaled(double* doneAt) {
  co_await Wait::Seconds(1);
  *doneAt = Time::realtimeSinceStartup;
}

Routine WaitRealtime(double* doneAt) {
  co_await Wait::Realtime(1);
  *doneAt = Time::realtimeSinceStartup;
}

TEST(Routine, ScaledSecondsStandStillAtTimeScaleZeroRealtimeSecondsDoNot) {
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Recorder>();
  double scaledDone = -1, realDone = -1;
  host->StartCoroutine(WaitScaled(&scaledDone));
  host->StartCoroutine(WaitRealtime(&realDone));
  Time::timeScale = 0;
  // 120 frames are 2 seconds of real time, in which scaled time does not move.
  for (int i = 0; i < 120; ++i) engine.Frame(kDt);
  EXPECT_NEAR(realDone, 1.0, kDt + 1e-6);
  EXPECT_EQ(scaledDone, -1);
  Time::timeScale = 1;
  for (int i = 0; i < 61; ++i) engine.Frame(kDt);
  // The scaled second begins to count only after the 2 frozen seconds, so it ends near 3. The 61st
  // frame leaves room for rounding in the summed steps.
  EXPECT_NEAR(scaledDone, 3.0, kDt + 1e-6);
}

TEST(Routine, UntilGoesOnAtOnceWhenTheConditionAlreadyHolds) {
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Recorder>();
  std::vector<std::string> log;
  // The pointer is passed as a parameter rather than captured: a coroutine keeps its parameters,
  // but the lambda object with its captures is gone after this statement.
  host->StartCoroutine([](std::vector<std::string>* l) -> Routine {
    co_await Wait::Until([] { return true; });
    l->push_back("first");
    co_await Wait::While([] { return false; });
    l->push_back("second");
  }(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST(Routine, UntilWhileFixedStepAndEndOfFrame) {
  Engine engine;
  auto* host = GameObject::Create("h")->AddComponent<Recorder>();
  bool flag = false;
  std::vector<std::string> log;
  host->StartCoroutine([](bool* f, std::vector<std::string>* l) -> Routine {
    co_await Wait::Until([f] { return *f; });
    l->push_back("until");
    co_await Wait::While([f] { return *f; });
    l->push_back("while");
    co_await Wait::FixedStep();
    l->push_back("fixed");
    co_await Wait::EndOfFrame();
    l->push_back("end");
  }(&flag, &log));
  engine.Frame(kDt);
  EXPECT_TRUE(log.empty());
  flag = true;
  engine.Frame(kDt);
  // The While wait begins in this same frame with the flag still true, so it holds.
  EXPECT_EQ(log, (std::vector<std::string>{"until"}));
  flag = false;
  engine.Frame(kDt);
  // The fixed-step wait starts during this frame and is not met by a step that already ran in it.
  EXPECT_EQ(log.size(), 2u);
  engine.Frame(0.02f);
  // This longer frame brings a fixed step and then its own end, so both remaining waits finish in
  // it.
  EXPECT_EQ(log, (std::vector<std::string>{"until", "while", "fixed", "end"}));
}

}  // namespace
}  // namespace engine::test
