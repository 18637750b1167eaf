/*
 * Checks what one call of Engine::Frame does with time, posted work and application events, and
 * which links may be opened. Frames get their time step as an argument, so the counts are exact
 * and do not depend on the speed of the machine. Small behaviours record what they were called
 * with, and the tests compare those records.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(Frame, FixedStepsFollowTheScaledAccumulator) {
  Engine engine;
  auto* r = GameObject::Create("a")->AddComponent<Recorder>();
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  // Sixty frames add up to 1 s, which holds 50 steps of 0.02 s.
  EXPECT_EQ(r->fixedUpdates, 50) << "one second at 0.02 per step";
  EXPECT_EQ(r->updates, 60);
  EXPECT_EQ(Time::frameCount, 60);

  // With a scale of 0 the scaled time stands still, but Update still runs each frame and the
  // unscaled delta keeps its value.
  Time::timeScale = 0;
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  EXPECT_EQ(r->fixedUpdates, 50) << "no fixed steps while the time scale is 0";
  EXPECT_EQ(r->updates, 120);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, kDt);

  Time::timeScale = 0.5f;
  for (int i = 0; i < 60; ++i) engine.Frame(kDt);
  // Another second at half scale adds 0.5 s, or 25 steps, to the 50 before.
  EXPECT_EQ(r->fixedUpdates, 75);
}

TEST(Frame, DeltaTimeIsClampedAndFixedStepsSeeTheirOwnDelta) {
  Engine engine;
  struct Probe : Behaviour {
    ENGINE_COMPONENT(Probe)
    float seenInFixed = 0;
    // Read inside the step, because the value seen after Frame returns is the frame's own delta.
    void FixedUpdate() override { seenInFixed = Time::deltaTime; }
  };
  auto* p = GameObject::Create("p")->AddComponent<Probe>();
  // A 2 s frame is longer than the maximum, so deltaTime is cut down to it, while the real time
  // since startup still counts the full 2 s.
  engine.Frame(2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  EXPECT_FLOAT_EQ(p->seenInFixed, Time::fixedDeltaTime);
  EXPECT_NEAR(Time::realtimeSinceStartup, 2.0, 1e-9);
}

TEST(Frame, PostedWorkRunsOnTheMainThreadNextFrame) {
  Engine engine;
  std::thread::id ranOn;
  std::thread worker([&] { engine.Post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first makes sure the work has been posted before the frame that should run it, and
  // that the worker can't be the one running it later.
  worker.join();
  // A default id stands for no thread: the work has not run yet.
  EXPECT_EQ(ranOn, std::thread::id{});
  engine.Frame(kDt);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Frame, ApplicationEventsReachActiveBehaviours) {
  Engine engine;
  struct Listener : Behaviour {
    ENGINE_COMPONENT(Listener)
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
  };
  auto* on = GameObject::Create("on")->AddComponent<Listener>();
  GameObject* offGo = GameObject::Create("off");
  auto* off = offGo->AddComponent<Listener>();
  // The component stays attached, but its object is inactive, so none of the three events may
  // reach it.
  offGo->SetActive(false);
  Application::Pause(true);
  Application::Pause(false);
  Application::Quit();
  // Quitting is state kept by Application, so it is reset once the event has been delivered.
  Application::ResetQuit();
  EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(off->seen.empty());

  std::vector<std::string> opened;
  Application::SetOpenURLHook([&](const std::string& u) { opened.push_back(u); });
  Application::OpenURL("market://details?id=game");
  // The hook holds a reference to the local list, so it is taken out before the list goes out of
  // scope.
  Application::SetOpenURLHook(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=game"}));
}

TEST(ApplicationLinks, TheDesktopOpenerTakesOnlyWebAndStoreLinks) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {{"https://example.com/", true},
                        {"http://example.com/", true},
                        {"market://details?id=com.tiptoe.game", true},
                        {"https://", false},
                        {"market:details", false},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"; rm -rf ~", false},
                        {"", false}};
  for (const Case& c : cases) EXPECT_EQ(Application::IsAllowedLinkScheme(c.url), c.allowed) << c.url;

  // A refused link never reaches the opener: only the log hears of it.
  LogCapture log;
  Application::OpenWithSystemBrowser("file:///etc/passwd");
  EXPECT_EQ(log.Count("OpenURL refused a link with an unknown scheme: file:///etc/passwd"), 1);
}

}  // namespace
}  // namespace engine::test
