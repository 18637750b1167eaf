// A headless run plays the same way every time, even where web answers come from the worker
// thread: the same run twice, with a remote configuration file and a connectivity probe that a
// loopback server answers, leaves the same trace line for line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimCommand.h"
#include "game/scenes/GameSession.h"
#include "tests/engine/net/LoopbackServer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

/// The trace's lines, with the run's own data directory written as "D".
std::vector<std::string> TraceOf(SimOptions o, const fs::path& dataDir) {
  o.session.dataDir = dataDir.string();
  std::ostringstream out, err;
  EXPECT_EQ(RunSim(o, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    for (size_t at; (at = line.find(dataDir.string())) != std::string::npos;) line.replace(at, dataDir.string().size(), "D");
    lines.push_back(line);
  }
  return lines;
}

TEST(HeadlessDeterminismTest, TheSameRunWithWebAnswersLeavesTheSameTraceLineForLine) {
  engine::test::LoopbackServer probe;
  probe.Set("/probe", 200, "online");
  const game::ScratchDataDir scratch;  // both runs' data directories, saved without waiting for the disk
  ASSERT_FALSE(scratch.path().empty());
  const fs::path& dir = scratch.path();
  std::ofstream(dir / "remote.json") << R"({"AdConfigParam": "{}", "TestDevices": "[]"})";

  SimOptions o;
  o.scene = "Loading";
  o.seconds = 25;
  o.trace = true;
  o.session.remoteConfigUrl = "file://" + (dir / "remote.json").string();
  o.session.probeUrl = probe.Url("/probe");
  const std::vector<std::string> first = TraceOf(o, dir / "first");
  const std::vector<std::string> second = TraceOf(o, dir / "second");

  auto has = [&](const char* text) {
    for (const std::string& line : first)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("FetchComplete")) << "the remote configuration arrived";
  EXPECT_TRUE(has(R"("ev":"scene","name":"Gameplay")")) << "the probe let the loading scene go on";
  EXPECT_GE(probe.Hits("/probe"), 2) << "both runs probed";
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace app
