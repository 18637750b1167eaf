/*
 * Drives LocalRemoteConfig against a loopback HTTP server, a local file and addresses that cannot
 * answer, pumping engine frames until its callbacks arrive. Values move in stages: defaults are
 * set on a worker thread, a fetch brings a document in, and activation puts it in use and, given a
 * cache path, keeps it for the next run. The fixture's Fetch and Activate wrap the two
 * frame-driven steps, whereas defaults complete without frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/sdk/TempDir.h"

namespace sdk::test {
namespace {

using engine::test::LoopbackServer;
using engine::test::PumpUntil;
using engine::test::WaitUntil;

// The values are strings that themselves hold JSON, so parsing the document once turns
// AdConfigParam into the text {"interGap":40,"appOpenGap":30}, which is expected back character
// for character.
constexpr const char* kDocument =
    R"({"AdConfigParam":"{\"interGap\":40,\"appOpenGap\":30}","TestDevices":"[\"abc\"]"})";

class LocalRemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    server.Set("/config.json", 200, kDocument);
  }

  /// Fetches with cache lifetime `cache` and waits for the completion.
  void Fetch(LocalRemoteConfig& config, double cache = 0) {
    bool done = false;
    config.FetchAsync(cache, [&] { done = true; });
    EXPECT_FALSE(done) << "a fetch completes on a later frame";
    // A fatal assertion leaves only this helper, not the test that called it, so after a timeout
    // the test body carries on with the failure recorded.
    ASSERT_TRUE(PumpUntil(engine, [&] { return done; }));
  }
  void Activate(LocalRemoteConfig& config, bool expectChanged) {
    // Stays empty until the callback runs, which keeps "not called yet" apart from "called with
    // false".
    std::optional<bool> changed;
    config.ActivateAsync([&](bool c) { changed = c; });
    ASSERT_TRUE(PumpUntil(engine, [&] { return changed.has_value(); }));
    EXPECT_EQ(*changed, expectChanged);
  }

  // Members are destroyed from dir up to server, after the configs local to the test body, so the
  // server outlasts both the services and the engine.
  LoopbackServer server;
  engine::Engine engine;
  TempDir dir;
};

TEST_F(LocalRemoteConfigTest, DefaultsCompleteOnAWorkerThread) {
  LocalRemoteConfig config(server.Url("/config.json"));
  std::atomic<bool> done{false};
  // A plain variable written by the worker: it is set before `done`, and the test reads it after
  // seeing `done` true, so the atomic orders the two accesses.
  std::thread::id ranOn;
  config.SetDefaultsAsync({{"AdConfigParam", R"({"interGap":25,"appOpenGap":20})"}, {"TestDevices", "[]"}},
                          [&](bool ok) {
                            EXPECT_TRUE(ok);
                            ranOn = std::this_thread::get_id();
                            done = true;
                          });
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(config.Keys(), (std::vector<std::string>{"AdConfigParam", "TestDevices"}));
  EXPECT_EQ(config.GetString("TestDevices"), "[]");
  EXPECT_EQ(config.GetString("Unknown"), "");
}

// A headless run: the worker's completion has run, on the worker, when the call returns, so
// what it posts to the engine lands in the very next frame.
TEST_F(LocalRemoteConfigTest, AwaitedDefaultsHaveCompletedOnTheirWorkerWhenTheCallReturns) {
  LocalRemoteConfig config(server.Url("/config.json"));
  config.awaitDefaults = true;
  std::atomic<bool> done{false};
  std::thread::id ranOn;
  int postedRan = 0;
  config.SetDefaultsAsync({{"TestDevices", "[]"}}, [&](bool ok) {
    EXPECT_TRUE(ok);
    ranOn = std::this_thread::get_id();
    // Posted from the worker but run by the engine's frame on the test's thread, so postedRan
    // needs no atomic.
    engine.Post([&] { ++postedRan; });
    done = true;
  });
  EXPECT_TRUE(done.load());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(config.GetString("TestDevices"), "[]");
  engine.Frame(1.0f / 60.0f);
  EXPECT_EQ(postedRan, 1) << "what the completion posted ran in the next frame";
}

TEST_F(LocalRemoteConfigTest, FetchedValuesCountOnlyOnceActivated) {
  LocalRemoteConfig config(server.Url("/config.json"));
  std::atomic<bool> defaults{false};
  config.SetDefaultsAsync({{"AdConfigParam", "{}"}, {"OnlyDefault", "d"}}, [&](bool) { defaults = true; });
  ASSERT_TRUE(WaitUntil([&] { return defaults.load(); }));

  Fetch(config);
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
  EXPECT_EQ(config.GetString("AdConfigParam"), "{}") << "not active before activation";
  Activate(config, true);
  EXPECT_EQ(config.GetString("AdConfigParam"), R"({"interGap":40,"appOpenGap":30})");
  EXPECT_EQ(config.GetString("OnlyDefault"), "d");
  // The union of both sources: AdConfigParam is in both and takes the fetched value, OnlyDefault
  // survives from the defaults, and TestDevices comes from the fetch alone.
  EXPECT_EQ(config.Keys(), (std::vector<std::string>{"AdConfigParam", "OnlyDefault", "TestDevices"}));
  // Nothing was fetched since the last activation, so this one reports no change.
  Activate(config, false);
}

TEST_F(LocalRemoteConfigTest, CacheLifetimeZeroAlwaysAsksTheServer) {
  LocalRemoteConfig config(server.Url("/config.json"));
  Fetch(config, 0);
  Fetch(config, 0);
  EXPECT_EQ(server.Hits("/config.json"), 2);
  // The previous fetch is far younger than 3600 seconds, so no third request goes out, yet the
  // callback still arrives on a later frame.
  Fetch(config, 3600);
  EXPECT_EQ(server.Hits("/config.json"), 2) << "a fresh enough fetch is reused";
  EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Success);
}

TEST_F(LocalRemoteConfigTest, FileDocumentsAndValuesOfOtherKinds) {
  std::ofstream(dir / "remote.json") << R"({"AdConfigParam":{"interGap":40},"Flag":true,"Text":"plain"})";
  LocalRemoteConfig config("file://" + (dir / "remote.json").string());
  Fetch(config);
  Activate(config, true);
  EXPECT_EQ(config.GetString("AdConfigParam"), R"({"interGap":40})") << "a structured value reads as its JSON text";
  EXPECT_EQ(config.GetString("Flag"), "true");
  EXPECT_EQ(config.GetString("Text"), "plain");
}

TEST_F(LocalRemoteConfigTest, EveryKindOfFailedFetchEndsInFailure) {
  // This address serves the good document, so the 500 status alone has to fail the fetch; "/array"
  // below is valid JSON whose top level is not an object of keys.
  server.Set("/broken", 500, kDocument);
  server.Set("/notjson", 200, "AdConfigParam=40");
  server.Set("/array", 200, "[1,2]");
  const std::string urls[] = {server.Url("/broken?token=SECRET123"), server.Url("/notjson"), server.Url("/array"),
                              engine::test::ClosedPortUrl(),         "not an address"};
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    engine::LogCapture cap;
    LocalRemoteConfig config(url);
    Fetch(config);
    EXPECT_EQ(config.LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(cap.Count("Remote configuration: fetching"), 1);
    EXPECT_FALSE(cap.Contains("SECRET123")) << "the address's query is never logged";
    Activate(config, false);
    EXPECT_TRUE(config.Keys().empty());
  }
}

TEST_F(LocalRemoteConfigTest, ActivatedValuesOutliveTheRun) {
  auto cache = dir / LocalRemoteConfig::kCacheFileName;
  {
    LocalRemoteConfig config(server.Url("/config.json"), cache);
    Fetch(config);
    Activate(config, true);
  }
  // The port is closed, so a value read before any fetch must come from the cache file the first
  // run wrote.
  LocalRemoteConfig offline(engine::test::ClosedPortUrl(), cache);
  EXPECT_EQ(offline.GetString("TestDevices"), R"(["abc"])");
  Fetch(offline);
  EXPECT_EQ(offline.LastFetchStatus(), FetchStatus::Failure);
  EXPECT_EQ(offline.GetString("TestDevices"), R"(["abc"])") << "a failed fetch keeps the earlier values";
}

TEST_F(LocalRemoteConfigTest, WithoutAnAddressTheFetchSucceedsAndKeepsTheValuesInUse) {
  auto cache = dir / LocalRemoteConfig::kCacheFileName;
  {
    LocalRemoteConfig config(server.Url("/config.json"), cache);
    Fetch(config);
    Activate(config, true);
  }
  engine::LogCapture cap;
  LocalRemoteConfig unset("", cache);
  Fetch(unset);
  EXPECT_EQ(unset.LastFetchStatus(), FetchStatus::Success);
  // The successful fetch brought no new document, so activation reports false and leaves the
  // cached values in place.
  Activate(unset, false);
  EXPECT_EQ(unset.GetString("TestDevices"), R"(["abc"])");
  for (const engine::LogLine& line : cap.Lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << "nothing failed: " << line.text;
}

TEST_F(LocalRemoteConfigTest, AnUnreadableCacheIsLoggedAndIgnored) {
  auto cache = dir / LocalRemoteConfig::kCacheFileName;
  std::ofstream(cache) << "{ half";
  engine::LogCapture cap;
  LocalRemoteConfig config(server.Url("/config.json"), cache);
  EXPECT_EQ(cap.Count("unreadable cache"), 1);
  EXPECT_TRUE(config.Keys().empty());
}

TEST_F(LocalRemoteConfigTest, ACompletionAfterTheServiceIsGoneIsDropped) {
  server.Hold();
  bool called = false;
  {
    LocalRemoteConfig config(server.Url("/config.json"));
    // No frame runs before the block ends, so both callbacks are still outstanding when the
    // service is destroyed. `called` lives outside the block, so a late callback would be noticed
    // in the frames that follow.
    config.FetchAsync(0, [&] { called = true; });
    config.ActivateAsync([&](bool) { called = true; });
  }
  server.Release();
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace sdk::test
