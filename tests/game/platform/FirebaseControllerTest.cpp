/*
 * Runs the remote config controller through its sequence of installing defaults, fetching,
 * activating and listing the resulting keys, and then checks what its typed reads return. The
 * service behind it is a local HTTP server, a closed port or a scripted fake, and it is installed
 * before the controller gets its first frame. Most tests pump engine frames until the controller
 * marks its keys as generated, while a counter in the fixture records how often it announced them.
 * The last test follows tracked events to analytics and to the trace.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "game/platform/FirebaseController.h"
#include "game/platform/RemoteConfigValue.h"
#include "game/data/Settings.h"
#include "sdk/analytics/FakeAnalytics.h"
#include "sdk/remoteconfig/FakeRemoteConfig.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/platform/PlatformFixture.h"

namespace game::test {
namespace {

using engine::test::LoopbackServer;
using engine::test::PumpUntil;

/// The ad controller's pacing record as it reads it: a new one paces at 25 and 20 seconds.
struct AdConfigParam {
  int32_t interGap = 25;
  int32_t appOpenGap = 20;
};
// The JSON library finds this function by the type of its argument. ReadField leaves the member as
// it was when the field has the wrong type, so {"interGap":"40","appOpenGap":30} gives 25 and 30.
void from_json(const Json& j, AdConfigParam& p) {
  ReadField(j, "interGap", p.interGap);
  ReadField(j, "appOpenGap", p.appOpenGap);
}

class FirebaseControllerTest : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_TRUE(engine::Resources::SetContentDirectory(std::getenv("TIPTOE_CONTENT")));
    // Reads from the content directory set on the line above, so the two cannot change places.
    ASSERT_TRUE(Settings::Load());
  }
  void TearDown() override {
    // The settings are shared by the whole process, so they are dropped here to keep them from
    // reaching the next test.
    Settings::Reset();
    PlatformFixture::TearDown();
  }

  /// The controller as the scene builds it, with the shipped defaults; it starts next frame.
  FirebaseController* Make(std::vector<DefaultFirebaseRemoteConfigItem> defaults) {
    engine::GameObject* go = engine::GameObject::Create("FirebaseController");
    // The object stays inactive until its defaults and callback are in place, so the controller
    // cannot start with an empty list.
    go->SetActive(false);
    auto* c = go->AddComponent<FirebaseController>();
    c->defaultParams = std::move(defaults);
    c->OnGeneratedKeys = [this] { ++generated; };
    go->SetActive(true);
    return c;
  }
  // Make takes the list by value, so moving it into the controller leaves the loaded settings
  // intact for later comparison.
  FirebaseController* MakeWithShippedDefaults() { return Make(Settings::Current().remoteDefaults); }
  // Completions are posted to the engine, so frames must run while waiting. On a timeout
  // ASSERT_TRUE leaves only this helper: the test is marked as failed, but its body goes on.
  void WaitForKeys(FirebaseController* c) {
    ASSERT_TRUE(PumpUntil(engine(), [&] { return c->keysGenerated; }));
  }
  // The test and the service registry share the fake, so a test can script it and read its
  // counters while the controller uses it.
  std::shared_ptr<sdk::FakeRemoteConfig> InstallFake() {
    auto fake = std::make_shared<sdk::FakeRemoteConfig>();
    sdk::Services::SetRemoteConfig(fake);
    return fake;
  }
  // Falls back to 25 and 20 when the controller returns no value.
  AdConfigParam AdConfig(FirebaseController* c) {
    return c->GetRemoteConfig<AdConfigParam>("AdConfigParam").value_or(AdConfigParam{});
  }

  // As a fixture member the server is destroyed only after TearDown has dropped the services that
  // may still talk to it.
  LoopbackServer server;
  int generated = 0;
};

TEST_F(FirebaseControllerTest, RemoteValuesFromTheServerReachTheAdController) {
  // The parameter's value is a string that itself contains JSON, which is why its inner quotes are
  // escaped.
  server.Set("/config.json", 200, R"({"AdConfigParam":"{\"interGap\":40,\"appOpenGap\":30}"})");
  sdk::Services::SetRemoteConfig(std::make_shared<sdk::LocalRemoteConfig>(server.Url("/config.json")));
  engine::LogCapture cap;
  FirebaseController* c = MakeWithShippedDefaults();
  WaitForKeys(c);

  AdConfigParam ad = AdConfig(c);
  EXPECT_EQ(ad.interGap, 40);
  EXPECT_EQ(ad.appOpenGap, 30);
  // The read returns an optional, so this passes only when a list is present and empty; a missing
  // value would not compare equal.
  EXPECT_EQ(c->GetRemoteConfig<std::vector<std::string>>("TestDevices"), std::vector<std::string>{})
      << "the default list stays in force: no test devices";
  EXPECT_EQ(c->remoteConfigs.at("AdConfigParam"), R"({"interGap":40,"appOpenGap":30})");
  EXPECT_EQ(c->remoteConfigs.at("TestDevices"), "[]");
  EXPECT_EQ(generated, 1);

  // Keeps only the lines of the fetch sequence, in log order, so unrelated logging cannot disturb
  // the exact comparison.
  std::vector<std::string> steps;
  for (const auto& line : cap.Lines())
    if (line.text == "FetchDataAsync" || line.text == "FetchComplete" ||
        line.text.rfind("Firebase Remoteconfig - Add: ", 0) == 0)
      steps.push_back(line.text);
  EXPECT_EQ(steps,
            (std::vector<std::string>{"FetchDataAsync", "FetchComplete",
                                      R"(Firebase Remoteconfig - Add: AdConfigParam - {"interGap":40,"appOpenGap":30})",
                                      "Firebase Remoteconfig - Add: TestDevices - []"}));
  EXPECT_FALSE(cap.Contains("Fetch failed!"));
}

struct ValueCase {
  const char* value;
  int interGap;
  int appOpenGap;
  bool logged;
};

TEST_F(FirebaseControllerTest, AValueThatIsNotJsonGivesTheAdDefaults) {
  auto fake = InstallFake();
  // With no defaults the controller starts no fetch of its own, so each read sees just the value
  // the loop puts into the fake.
  FirebaseController* c = Make({});
  // An empty string and "null" count as no value and log nothing. Valid JSON that is not an
  // object, such as [40,30], is logged like broken text. A field of the wrong type costs only that
  // field its value.
  const ValueCase cases[] = {
      {R"({"interGap":40,"appOpenGap":30})", 40, 30, false},
      {"interGap=40", 25, 20, true},
      {R"({"interGap":40)", 25, 20, true},
      {"[40,30]", 25, 20, true},
      {"", 25, 20, false},
      {"null", 25, 20, false},
      {R"({"interGap":"40","appOpenGap":30})", 25, 30, false},
  };
  for (const auto& v : cases) {
    SCOPED_TRACE(v.value);
    // The callback writes to this local by reference, so the wait below must succeed before the
    // iteration ends. It is atomic because the completion may come from another thread.
    std::atomic<bool> installed{false};
    fake->SetDefaultsAsync({{"AdConfigParam", v.value}}, [&](bool) { installed = true; });
    ASSERT_TRUE(engine::test::WaitUntil([&] { return installed.load(); }));
    engine::LogCapture cap;
    AdConfigParam ad = AdConfig(c);
    EXPECT_EQ(ad.interGap, v.interGap);
    EXPECT_EQ(ad.appOpenGap, v.appOpenGap);
    // Some readers ask every frame: one line for the value, not one per read.
    for (int frame = 1; frame < 300; ++frame) AdConfig(c);
    // One read above and 299 in the loop make 300 reads for at most one line. Three bad values in
    // a row each expect their own line, so the report is kept per value and not once per
    // controller.
    EXPECT_EQ(cap.Count("Remote value of AdConfigParam is not JSON"), v.logged ? 1 : 0);
  }
}

TEST_F(FirebaseControllerTest, AFailedFetchListsEveryDefaultAndReleasesTheKeys) {
  sdk::Services::SetRemoteConfig(std::make_shared<sdk::LocalRemoteConfig>(engine::test::ClosedPortUrl()));
  engine::LogCapture cap;
  FirebaseController* c = MakeWithShippedDefaults();
  WaitForKeys(c);
  EXPECT_EQ(cap.Count("Fetch failed!"), 1);
  std::map<std::string, std::string> defaults;
  for (const auto& item : Settings::Current().remoteDefaults) defaults[item.key] = item.value;
  EXPECT_EQ(c->remoteConfigs, defaults);
  // Makes sure the comparison above was not between two empty maps.
  EXPECT_EQ(defaults.size(), 2u);
  EXPECT_EQ(generated, 1);
  AdConfigParam ad = AdConfig(c);
  EXPECT_EQ(ad.interGap, 25);
  EXPECT_EQ(ad.appOpenGap, 20);
}

TEST_F(FirebaseControllerTest, APendingFetchIsLoggedAndCountsAsDone) {
  auto fake = InstallFake();
  fake->fetchOutcome = sdk::FetchStatus::Pending;
  engine::LogCapture cap;
  FirebaseController* c = MakeWithShippedDefaults();
  WaitForKeys(c);
  EXPECT_EQ(cap.Count("Fetch pending!"), 1);
  // A pending fetch has nothing to activate, yet the keys are released with the two defaults.
  EXPECT_EQ(fake->activateCalls, 0);
  EXPECT_EQ(c->remoteConfigs.size(), 2u);
}

TEST_F(FirebaseControllerTest, DefaultsThatFailStillLeadToAFetchThatAlwaysAsksTheServer) {
  auto fake = InstallFake();
  fake->defaultsSucceed = false;
  fake->serverValues = {{"AdConfigParam", R"({"interGap":40,"appOpenGap":30})"}};
  FirebaseController* c = MakeWithShippedDefaults();
  WaitForKeys(c);
  EXPECT_EQ(fake->fetchCalls, 1);
  // An expiration of zero means that no cached value is fresh enough, so the fetch has to go to
  // the server.
  EXPECT_EQ(fake->lastCacheExpiration, 0);
  EXPECT_EQ(fake->activateCalls, 1);
  // TestDevices is absent because its default was never installed; only the server's key is left.
  EXPECT_EQ(c->remoteConfigs,
            (std::map<std::string, std::string>{{"AdConfigParam", R"({"interGap":40,"appOpenGap":30})"}}));
}

TEST_F(FirebaseControllerTest, WithoutDefaultsNothingIsFetchedAndTheKeysStayUnready) {
  auto fake = InstallFake();
  FirebaseController* c = Make({});
  // There is no event to wait for when nothing should happen, so a fixed number of frames stands
  // in for one.
  Frames(10);
  EXPECT_EQ(fake->setDefaultsCalls, 0);
  EXPECT_EQ(fake->fetchCalls, 0);
  EXPECT_FALSE(c->keysGenerated);
  EXPECT_EQ(generated, 0);
}

TEST_F(FirebaseControllerTest, KeysAreGeneratedOncePerRun) {
  auto fake = InstallFake();
  FirebaseController* c = MakeWithShippedDefaults();
  WaitForKeys(c);
  engine::LogCapture cap;
  fake->serverValues = {{"Late", "1"}};
  c->InitRemoteConfig();
  // The first run made one activation, so two means the second run got through its fetch. The
  // extra frames after it let a late completion arrive, so a second announcement would be counted.
  ASSERT_TRUE(PumpUntil(engine(), [&] { return fake->activateCalls == 2; }));
  Frames(2);
  EXPECT_EQ(generated, 1);
  EXPECT_FALSE(cap.Contains("Firebase Remoteconfig - Add:"));
  EXPECT_EQ(c->remoteConfigs.count("Late"), 0u);
}

TEST_F(FirebaseControllerTest, AControllerGoneBeforeTheFetchEndsIsLeftAlone) {
  auto fake = InstallFake();
  fake->holdFetch = true;
  FirebaseController* c = MakeWithShippedDefaults();
  ASSERT_TRUE(PumpUntil(engine(), [&] { return fake->FetchRunning(); }));
  engine::Destroy(c->gameObject());
  // Lets the destruction take effect before the fetch completes; from here on c must not be used.
  Frames(1);
  fake->CompleteFetch();
  // Gives the posted completion time to be delivered, so that a callback still reaching for the
  // controller would show in the counters.
  Frames(3);
  EXPECT_EQ(generated, 0);
  EXPECT_EQ(fake->activateCalls, 0);
}

TEST_F(FirebaseControllerTest, EventsGoToAnalyticsWithTheirTypedParametersAndToTheTrace) {
  std::vector<engine::Trace::Fields> traced;
  int listener = engine::Trace::AddListener([&](std::string_view ev, const engine::Trace::Fields& f) {
    if (ev == "analytics") traced.push_back(f);
  });
  FirebaseController* c = Make({});
  c->TrackEvent("level_lose", "level", std::string("7"));  // without a service: the trace only

  auto analytics = std::make_shared<sdk::FakeAnalytics>();
  sdk::Services::SetAnalytics(analytics);
  c->TrackEvent("level_start", "level", std::to_string(4));
  c->TrackEvent("coins", "count", 12);
  c->TrackEvent("app_open");
  c->TrackEvent("ad_impression",
                {{"ad_platform", std::string("AppLovin")}, {"value", 0.02}, {"currency", std::string("USD")}});
  // The listener holds a reference to a local vector, so it must be removed before the test
  // returns.
  engine::Trace::RemoveListener(listener);

  const auto& events = analytics->events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(std::get<std::string>(events[0].parameters.at(0).value), "4");
  // The int 12 arrives as a 64-bit integer, while the level passed as text stays text.
  EXPECT_EQ(std::get<std::int64_t>(events[1].parameters.at(0).value), 12);
  EXPECT_TRUE(events[2].parameters.empty());
  EXPECT_DOUBLE_EQ(std::get<double>(events[3].parameters.at(1).value), 0.02);

  // One more than analytics received, because the first event was tracked before the service was
  // installed. The indexes are therefore shifted by one: traced[2] is events[1], the coins.
  ASSERT_EQ(traced.size(), 5u);
  EXPECT_EQ(traced[0], (engine::Trace::Fields{{"name", "level_lose"}, {"params", {{"level", "7"}}}}));
  EXPECT_EQ(traced[2]["params"]["count"], 12);
}

}  // namespace
}  // namespace game::test
