/*
 * Drives the connectivity checker against a loopback server or a closed port and checks the flag,
 * popup, log lines and routine count that result. Each test builds a checker through the fixture,
 * then pumps engine frames until a condition holds. The probe address is a plain field on the
 * checker, so a test can change the answer between two probes by assigning a new one. The first
 * probe and the repeated ones are tested apart because they judge the same answer differently.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/platform/NoInternetCheck.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/platform/PlatformFixture.h"

namespace game::test {
namespace {

using engine::test::LoopbackServer;

// Big frames: the checks wait five seconds of real time between probes.
constexpr float kStep = 0.05f;

// Make overwrites `popup`, so a test that calls it in a loop destroys the checker and the popup
// before the next round. TearDown drops the engine before the fixture's members are destroyed, so
// the server outlives the engine that sends it requests.
class NoInternetCheckTest : public PlatformFixture {
 protected:
  /// The checker as the scene builds it, probing `url`; it starts on the next frame.
  NoInternetCheck* Make(std::string url) {
    // The popup starts hidden, so finding it active later means the checker showed it.
    popup = engine::GameObject::Create("noInternetPopup");
    popup->SetActive(false);
    engine::GameObject* go = engine::GameObject::Create("NoInternetCheck");
    // Kept inactive until the popup and the address are set, so the component cannot start with
    // either one missing.
    go->SetActive(false);
    auto* check = go->AddComponent<NoInternetCheck>();
    check->noInternetPopup = popup;
    check->probeUrl = std::move(url);
    go->SetActive(true);
    return check;
  }
  bool Pump(const std::function<bool()>& done) { return engine::test::PumpUntil(engine(), done, kStep); }
  // The count covers the whole engine, so another component with routines of its own would shift
  // the expected 0 and 1.
  int Routines() { return engine().Routines().ActiveCount(); }

  LoopbackServer server;
  engine::GameObject* popup = nullptr;
};

struct FirstProbeCase {
  const char* name;
  int status;  ///< 0: nothing listens
  const char* body;
  bool online;
};

// The first probe is the lenient one: status 299 and an empty 200 both count as online here, while
// the repeated probes below refuse them.
TEST_F(NoInternetCheckTest, TheFirstProbeDecidesOnlineOrOfflineAndNeverTouchesThePopup) {
  const FirstProbeCase cases[] = {
      {"ok", 200, "page", true},     {"299", 299, "page", true}, {"empty", 200, "", true},
      {"error", 500, "oops", false}, {"refused", 0, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string url = c.status ? server.Url(std::string("/") + c.name) : engine::test::ClosedPortUrl();
    if (c.status) server.Set(std::string("/") + c.name, c.status, c.body);
    // Captured before the checker exists and anew for each case, so the counts below start from
    // zero.
    engine::LogCapture cap;
    NoInternetCheck* check = Make(url);
    // Waits for either message, so a wrong verdict fails in the checks below under its case name
    // instead of timing out here.
    ASSERT_TRUE(
        Pump([&] { return cap.Contains("Internet is available.") || cap.Contains("No internet connection: "); }));
    EXPECT_EQ(check->haveInternet, c.online);
    EXPECT_EQ(cap.Count("Internet is available."), c.online ? 1 : 0);
    EXPECT_EQ(cap.Count("No internet connection: "), c.online ? 0 : 1);
    EXPECT_FALSE(popup->activeSelf()) << "only a repeated probe shows the popup";
    EXPECT_EQ(Routines(), c.online ? 0 : 1) << "online ends the check";
    // An offline checker still has its routine waiting. It has to be gone before the next case,
    // which counts routines across the engine.
    engine::Destroy(check->gameObject());
    engine::Destroy(popup);
    engine().Frame(kStep);
  }
}

struct RepeatedProbeCase {
  const char* name;
  int status;
  const char* body;
  bool online;
};

// Each case goes offline through a closed port, then swaps in the address under test. Going by the
// cases, a repeated probe needs a status up to 298 and a body that is not empty.
TEST_F(NoInternetCheckTest, RepeatedProbesShowThePopupUntilAPageComesBack) {
  const RepeatedProbeCase cases[] = {
      {"ok", 200, "page", true},     {"298", 298, "page", true}, {"299", 299, "page", false},
      {"error", 500, "page", false}, {"empty", 200, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string("/") + c.name;
    server.Set(path, c.status, c.body);
    engine::LogCapture cap;
    std::vector<bool> shown;  // the popup's "panel" trace events
    const int traceId = engine::Trace::AddListener([&](std::string_view ev, const engine::Trace::Fields& f) {
      if (ev == "panel" && f.value("name", "") == "noInternetPopup") shown.push_back(f.value("shown", false));
    });
    NoInternetCheck* check = Make(engine::test::ClosedPortUrl());
    // Offline at start: the first repeated probe (still refused) shows the popup.
    ASSERT_TRUE(Pump([&] { return popup->activeSelf(); }));
    EXPECT_FALSE(check->haveInternet);
    // Takes effect at the next probe; the routine already running is not restarted.
    check->probeUrl = server.Url(path);
    if (c.online) {
      ASSERT_TRUE(Pump([&] { return !popup->activeSelf(); }));
      EXPECT_TRUE(check->haveInternet);
      EXPECT_EQ(server.Hits(path), 1) << "the next probe after the page is back hides the popup";
      // Hiding the popup does not end the routine at once: it sits out one more wait and then
      // stops without probing, so the hit count stays at 1.
      ASSERT_TRUE(Pump([&] { return Routines() == 0; })) << "the check ends after its last wait";
      EXPECT_EQ(server.Hits(path), 1);
    } else {
      // A second hit shows that the first answer has already been judged, so the popup still being
      // up is a verdict and not just a probe under way.
      ASSERT_TRUE(Pump([&] { return server.Hits(path) == 2; })) << "probing goes on every five seconds";
      EXPECT_TRUE(popup->activeSelf());
      EXPECT_FALSE(check->haveInternet);
      EXPECT_EQ(Routines(), 1);
    }
    EXPECT_EQ(cap.Count("No internet connection: "), 1) << "only the first probe logs";
    const std::vector<bool> expected = c.online ? std::vector<bool>{true, false} : std::vector<bool>{true};
    EXPECT_EQ(shown, expected) << "the trace hears the popup show and go, once each";
    // The listener holds a reference to `shown`, which dies with this round of the loop.
    engine::Trace::RemoveListener(traceId);
    engine::Destroy(check->gameObject());
    engine::Destroy(popup);
    engine().Frame(kStep);
  }
}

// The empty page keeps the checker offline and probing. With timeScale at 0 a wait on scaled time
// would never finish.
TEST_F(NoInternetCheckTest, ProbesWaitFiveSecondsOfRealTimeEvenWhenTheGameIsPaused) {
  server.Set("/empty", 200, "");
  NoInternetCheck* check = Make(engine::test::ClosedPortUrl());
  ASSERT_TRUE(Pump([&] { return popup->activeSelf(); }));
  engine::Time::timeScale = 0;
  check->probeUrl = server.Url("/empty");
  double shownAt = engine::Time::realtimeSinceStartup;
  ASSERT_TRUE(Pump([&] { return server.Hits("/empty") == 1; }));
  // One step of slack, because times are read between frames: with a five second retry and 0.05
  // steps, 4.95 passes.
  EXPECT_GE(engine::Time::realtimeSinceStartup - shownAt, NoInternetCheck::kRetrySeconds - kStep);
}

// The held answer keeps the first probe in flight, so both restarts hit a routine that is still
// busy.
TEST_F(NoInternetCheckTest, StartingTwiceLeavesOneRoutine) {
  server.Hold();
  NoInternetCheck* check = Make(server.Url("/held"));
  Frames(1);
  EXPECT_EQ(Routines(), 1);
  engine::RoutineId first = check->CStartCheckInternet;
  check->StartCheckInternet();
  check->StartCheckInternet();
  EXPECT_EQ(Routines(), 1);
  // A new id shows that the running routine was replaced, not that the later calls were ignored.
  EXPECT_NE(check->CStartCheckInternet, first);
  server.Set("/held", 200, "page");
  server.Release();
  ASSERT_TRUE(Pump([&] { return check->haveInternet; }));
  Frames(1);
  EXPECT_EQ(Routines(), 0);
}

// An address that cannot be parsed counts as offline and raises the popup, but has its own message
// in place of the usual offline one. Three retry periods give a repeated message time to show up.
TEST_F(NoInternetCheckTest, AProbeAddressThatDoesNotParseIsLoggedOnceAndTheGameGoesOn) {
  engine::LogCapture cap;
  NoInternetCheck* check = Make("not an address");
  ASSERT_TRUE(Pump([&] { return popup->activeSelf(); }));
  double from = engine::Time::realtimeSinceStartup;
  ASSERT_TRUE(Pump([&] { return engine::Time::realtimeSinceStartup - from > 3 * NoInternetCheck::kRetrySeconds; }));
  EXPECT_EQ(cap.Count("Connectivity probe cannot be made"), 1);
  EXPECT_EQ(cap.Count("No internet connection"), 0);
  EXPECT_FALSE(check->haveInternet);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(Routines(), 1);
}

}  // namespace
}  // namespace game::test
