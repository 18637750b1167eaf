/*
 * Checks what the desktop analytics and vibration services leave behind. Analytics events are
 * written through one or more LocalAnalytics objects, then read back from the file as JSON and
 * compared by value and type. The file outlives each object, so a later one must append to it. The
 * vibrator keeps its durations in memory and passes them to a hook if one is set.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Log.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/vibration/LocalVibrator.h"
#include "tests/sdk/TempDir.h"

namespace sdk::test {
namespace {

// A line that is not valid JSON throws and so fails the test. A file that cannot be opened gives
// an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(LocalAnalytics, OneJsonLinePerEventWithTypedParameters) {
  TempDir dir;
  // The test does not create the "data" folder, so the service has to.
  auto file = dir / "data/analytics.jsonl";
  {
    LocalAnalytics analytics(file);
    // The text "4" must stay a string in the file, unlike the integer 4 logged further down.
    analytics.LogEvent("level_start", "level", std::string("4"));
    analytics.LogEvent("app_open");
    analytics.LogEvent("ad_impression",
                       {{"ad_platform", std::string("AppLovin")}, {"value", 0.0125}, {"count", std::int64_t{3}}});
  }
  LocalAnalytics again(file);
  again.LogEvent("level_win", "level", std::int64_t{4});

  auto lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 4u) << "appends, across instances";
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event":"level_start","params":{"level":"4"}})"));
  EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"event":"app_open","params":{}})"));
  EXPECT_EQ(lines[2]["params"]["ad_platform"], "AppLovin");
  EXPECT_DOUBLE_EQ(lines[2]["params"]["value"].get<double>(), 0.0125);
  EXPECT_TRUE(lines[2]["params"]["count"].is_number_integer());
  EXPECT_TRUE(lines[3]["params"]["level"].is_number_integer()) << "an integer stays an integer, not its text";
}

TEST(LocalAnalytics, AFileThatCannotBeWrittenIsLoggedOnce) {
  TempDir dir;
  std::filesystem::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
  // Capturing starts before the service exists, so a message from its constructor would count too.
  engine::LogCapture cap;
  LocalAnalytics analytics(dir / "analytics.jsonl");
  analytics.LogEvent("a");
  analytics.LogEvent("b");
  EXPECT_EQ(cap.Count("Analytics: cannot write"), 1);
}

TEST(LocalVibrator, RecordsEachDurationAndShakes) {
  LocalVibrator vibrator;
  std::vector<std::int64_t> shaken;
  vibrator.Vibrate(10);
  vibrator.SetShakeHook([&](std::int64_t ms) { shaken.push_back(ms); });
  // Just this call reaches the hook. The earlier 10 ms is recorded but not replayed when the hook
  // is set.
  vibrator.Vibrate(50);
  EXPECT_EQ(vibrator.durations(), (std::vector<std::int64_t>{10, 50}));
  EXPECT_EQ(shaken, (std::vector<std::int64_t>{50}));
}

}  // namespace
}  // namespace sdk::test
