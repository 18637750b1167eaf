#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "tests/engine/net/LoopbackServer.h"

namespace engine::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }

  /// Runs frames until `req` is done; fails the test when it never is.
  void Finish(const std::shared_ptr<WebRequest>& req) {
    ASSERT_TRUE(PumpUntil(engine, [&] { return req->isDone(); })) << req->url();
  }

  // The server goes last: the engine's worker closes its kept-alive connections first.
  LoopbackServer server;
  Engine engine;
};

struct AnswerCase {
  int status;
  const char* body;
  WebResult result;
};

TEST_F(WebRequestTest, StatusBodyAndResultOfAnHttpAnswer) {
  const AnswerCase cases[] = {
      {200, "hello", WebResult::Success},        {200, "", WebResult::Success},
      {299, "almost", WebResult::Success},       {404, "missing", WebResult::ProtocolError},
      {500, "broken", WebResult::ProtocolError},
  };
  for (const auto& c : cases) {
    std::string path = "/s" + std::to_string(c.status) + (c.body[0] ? "" : "empty");
    server.Set(path, c.status, c.body);
    auto req = WebRequest::Get(server.Url(path));
    Finish(req);
    SCOPED_TRACE(path);
    EXPECT_EQ(req->result(), c.result);
    EXPECT_EQ(req->responseCode(), c.status);
    EXPECT_EQ(req->text(), c.body) << "an error status keeps its body";
    EXPECT_EQ(req->error().empty(), c.result == WebResult::Success) << req->error();
  }
}

TEST_F(WebRequestTest, ClosedPortIsAConnectionError) {
  auto req = WebRequest::Get(ClosedPortUrl());
  Finish(req);
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  EXPECT_EQ(req->responseCode(), 0);
  EXPECT_FALSE(req->error().empty());
}

// A plain address is read by the worker itself, one that needs decoding by the HTTP client:
// both answer the same.
TEST_F(WebRequestTest, FileAddressesReadTheFile) {
  auto dir = std::filesystem::path(::testing::TempDir()) / ("tiptoe_net_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "with space");
  const std::string text = R"({"AdConfigParam":"{}"})";
  std::ofstream(dir / "remote.json") << text;
  std::ofstream(dir / "with space" / "remote.json") << text;
  const std::string base = "file://" + dir.string();
  struct Case {
    std::string url;
    WebResult result;
  };
  const Case cases[] = {
      {base + "/remote.json", WebResult::Success},
      {base + "/absent.json", WebResult::ConnectionError},
      {base + "/with%20space/remote.json", WebResult::Success},
      {base + "/with%20space/absent.json", WebResult::ConnectionError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto req = WebRequest::Get(c.url);
    Finish(req);
    EXPECT_EQ(req->result(), c.result);
    if (c.result == WebResult::Success) {
      EXPECT_EQ(req->text(), text);
      EXPECT_EQ(req->responseCode(), 200) << "a file read answers as a page would";
    } else {
      EXPECT_FALSE(req->error().empty());
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(WebRequestTest, AnAddressThatCannotBeFetchedFailsAtOnce) {
  for (const char* url : {"not an address", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", ""}) {
    auto req = WebRequest::Get(url);
    EXPECT_TRUE(req->isDone()) << url;
    EXPECT_EQ(req->result(), WebResult::InvalidRequest) << url;
    int calls = 0;
    req->OnComplete([&](const WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 1) << "a handler added after completion runs at once";
  }
}

TEST_F(WebRequestTest, CompletesOnTheMainThreadInTheNextFrame) {
  server.Set("/x", 200, "body");
  auto req = WebRequest::Get(server.Url("/x"));
  std::thread::id ranOn;
  int calls = 0;
  req->OnComplete([&](const WebRequest& r) {
    ranOn = std::this_thread::get_id();
    ++calls;
    EXPECT_EQ(r.text(), "body");
  });
  auto& system = *engine.GetSubsystem<WebRequestSystem>();
  ASSERT_TRUE(WaitUntil([&] { return system.Pending() == 0; })) << "the worker finished the transfer";
  EXPECT_FALSE(req->isDone()) << "nothing changes between frames";
  EXPECT_EQ(calls, 0);
  engine.Frame(kDt);
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  engine.Frame(kDt);
  EXPECT_EQ(calls, 1) << "handlers run once";
}

TEST_F(WebRequestTest, AServerTooSlowTimesOut) {
  server.Set("/slow", 200, "late");
  server.Hold();
  WebRequest::Options quick;
  quick.timeoutSeconds = 0.2;
  auto req = WebRequest::Get(server.Url("/slow"), quick);
  Finish(req);
  server.Release();
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  EXPECT_FALSE(req->error().empty());
}

TEST_F(WebRequestTest, DroppingTheLastHandleCancelsTheTransfer) {
  server.Hold();
  int calls = 0;
  {
    auto req = WebRequest::Get(server.Url("/held"));
    req->OnComplete([&](const WebRequest&) { ++calls; });
    ASSERT_TRUE(WaitUntil([&] { return server.Hits("/held") == 1; }));
  }
  auto& system = *engine.GetSubsystem<WebRequestSystem>();
  EXPECT_TRUE(WaitUntil([&] { return system.Pending() == 0; })) << "cancelled while the server still holds it";
  server.Release();
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  EXPECT_EQ(calls, 0);
}

TEST_F(WebRequestTest, RedirectsAreFollowedButNeverToTheLocalDisk) {
  server.Set("/moved", {302, "", "text/plain", server.Url("/here")});
  server.Set("/here", 200, "arrived");
  server.Set("/to-disk", {302, "", "text/plain", "file:///etc/hostname"});
  auto moved = WebRequest::Get(server.Url("/moved"));
  auto toDisk = WebRequest::Get(server.Url("/to-disk"));
  Finish(moved);
  Finish(toDisk);
  EXPECT_EQ(moved->result(), WebResult::Success);
  EXPECT_EQ(moved->text(), "arrived");
  EXPECT_EQ(toDisk->result(), WebResult::ConnectionError);
  EXPECT_EQ(toDisk->text(), "");
}

TEST_F(WebRequestTest, AnAnswerPastTheLimitIsCutOffWhileItArrivesAndRefused) {
  constexpr size_t kLimit = 16u << 20;
  server.Set("/endless", LoopbackResponse{200, "", "text/plain", "", size_t{1} << 30});
  server.Set("/announced", 200, std::string(kLimit + 1, 'x'));
  server.Set("/at-limit", 200, std::string(kLimit, 'x'));
  struct Case {
    const char* name;
    std::string url;
    bool refused;
  };
  const Case cases[] = {
      {"1 GB with no length announced", server.Url("/endless"), true},
      {"one byte past the limit, announced", server.Url("/announced"), true},
      {"the local file that never ends", "file:///dev/zero", true},
      {"exactly the limit", server.Url("/at-limit"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto req = WebRequest::Get(c.url);
    Finish(req);
    if (c.refused) {
      EXPECT_EQ(req->result(), WebResult::ConnectionError);
      EXPECT_NE(req->error().find("longer than the 16777216 bytes"), std::string::npos) << req->error();
      EXPECT_EQ(req->text(), "");
    } else {
      EXPECT_EQ(req->result(), WebResult::Success);
      EXPECT_EQ(req->text().size(), kLimit);
    }
  }
  // What the server handed over before the hang-up: the limit and what the socket buffers held.
  EXPECT_LT(server.Streamed("/endless"), size_t{64} << 20);
}

class SimulatedClockTest : public WebRequestTest {
 protected:
  static constexpr double kLatency = 0.25;
  static constexpr float kStep = 0.1f;
  void SetUp() override {
    WebRequestTest::SetUp();
    WebRequestSystem::SetSimulatedLatency(kLatency);
  }
  void TearDown() override { WebRequestSystem::SetSimulatedLatency(std::nullopt); }

  /// Frames of kStep until `req` is done; the frame count at which it was.
  int64_t FramesUntilDone(const std::shared_ptr<WebRequest>& req, int64_t limit = 100) {
    while (!req->isDone() && Time::frameCount < limit) engine.Frame(kStep);
    return Time::frameCount;
  }
};

TEST_F(SimulatedClockTest, AnAnswerArrivesAtTheFrameOfItsLatencyHoweverFastTheWorkerIs) {
  server.Set("/x", 200, "body");
  struct Case {
    const char* name;
    bool slowServer;
  };
  for (const Case& c : {Case{"the worker done before the first frame", false}, Case{"the worker late", true}}) {
    SCOPED_TRACE(c.name);
    Time::Reset();
    if (c.slowServer) server.Hold();
    auto req = WebRequest::Get(server.Url("/x"));
    std::thread releaser;
    if (c.slowServer) {
      releaser = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.Release();
      });
    } else {
      auto& system = *engine.GetSubsystem<WebRequestSystem>();
      ASSERT_TRUE(WaitUntil([&] { return system.Pending() == 0; }));
    }
    // 0.1, 0.2 and then 0.3: the first frame past the 0.25 s latency.
    EXPECT_EQ(FramesUntilDone(req), 3);
    EXPECT_EQ(req->result(), WebResult::Success);
    EXPECT_EQ(req->text(), "body");
    if (releaser.joinable()) releaser.join();
  }
}

TEST_F(SimulatedClockTest, AServerThatNeverAnswersTimesOutOnTheSimulatedClock) {
  server.Hold();
  WebRequest::Options quick;
  quick.timeoutSeconds = 0.5;
  auto req = WebRequest::Get(server.Url("/never"), quick);
  EXPECT_EQ(FramesUntilDone(req), 5) << "timed out at 0.5 s of the run's clock";
  EXPECT_EQ(req->result(), WebResult::ConnectionError);
  server.Release();
}

TEST(WebRequestShutdown, AnEngineGoingAwayCancelsTransfersInFlight) {
  LoopbackServer server;
  server.Hold();
  std::shared_ptr<WebRequest> req;
  {
    Engine engine;
    req = WebRequest::Get(server.Url("/held"));
    ASSERT_TRUE(WaitUntil([&] { return server.Hits("/held") == 1; }));
  }
  server.Release();
  EXPECT_FALSE(req->isDone()) << "the completion was never delivered";
}

}  // namespace
}  // namespace engine::test
