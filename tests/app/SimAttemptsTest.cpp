// The sim through the outcome's panels: attempts in a row, each ended by its panel's reload, and
// a run that never touches, lost through the fail popup's countdown.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "app/SimCommand.h"

namespace app {
namespace {

// Runs the simulator in-process with tracing on and checks two kinds of run: bot attempts that
// follow on from one another through the win panel, and an untouched run that ends through the
// fail popup. Sim turns a set of options into a SimRun, which pairs the result filled in by RunSim
// with the trace, parsed as one JSON object per line. Matching then picks trace events by kind and
// by one more key, so the tests can compare simulated times of panels and sounds as well as the
// final result.
struct SimRun {
  SimResult result;
  std::vector<nlohmann::json> trace;
};

// The options come by value, so forcing the trace on leaves the caller's copy alone; the first
// test reuses its options for a second run. A non-zero return is reported with the error text
// through EXPECT, because ASSERT cannot be used in a function that returns a value.
SimRun Sim(SimOptions o) {
  o.trace = true;
  std::ostringstream out, err;
  SimRun run;
  EXPECT_EQ(RunSim(o, out, err, &run.result), 0) << err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.trace.push_back(nlohmann::json::parse(line));
  return run;
}

/// The trace's events of kind `ev` whose `key` is `value`, in order.
std::vector<nlohmann::json> Matching(const SimRun& run, const std::string& ev, const std::string& key,
                                     const std::string& value) {
  std::vector<nlohmann::json> out;
  for (const auto& line : run.trace)
    if (line.value("ev", "") == ev && line.contains(key) && line[key] == value) out.push_back(line);
  return out;
}

TEST(SimAttemptsTest, ThreeBotAttemptsWinThroughThePanelAndGrowTheGoldAndTheLevel) {
  SimOptions o;
  o.level = 1;
  o.bot = true;
  o.seconds = 300;
  const SimRun one = Sim(o);
  // The options differ in the attempt count alone, so the single run is the baseline: one win
  // takes level 1 to 2, and three wins take it to 4.
  o.attempts = 3;
  const SimRun three = Sim(o);
  ASSERT_EQ(one.result.attempts, 1);
  ASSERT_EQ(three.result.attempts, 3);
  EXPECT_EQ(three.result.outcome, "win");
  EXPECT_EQ(one.result.level, 2);
  EXPECT_EQ(three.result.level, 4);
  EXPECT_GT(one.result.gold, 0);
  EXPECT_GT(three.result.gold, one.result.gold);
  const auto wins = Matching(three, "panel", "name", "winPanel");
  EXPECT_EQ(wins.size(), 3u);
  // Every win panel opens to its fanfare.
  const auto fanfares = Matching(three, "sound", "clip", "9_Celebrate");
  ASSERT_EQ(fanfares.size(), 3u);
  // The second bound is needed because the size of wins was checked with EXPECT, which lets the
  // test go on with a shorter list.
  for (size_t i = 0; i < fanfares.size() && i < wins.size(); ++i)
    EXPECT_DOUBLE_EQ(double(fanfares[i]["t"]), double(wins[i]["t"])) << "win " << i;
  EXPECT_LT(three.result.simulatedSeconds, o.seconds) << "the last win panel loaded the scene again";
  EXPECT_EQ(three.trace.back()["summary"]["attempts"], 3);
  EXPECT_EQ(three.trace.back()["summary"]["level"], 4);
  EXPECT_TRUE(three.trace.back()["summary"].contains("collection"));
}

TEST(SimAttemptsTest, ARunThatNeverTouchesIsLostThroughTheFailPopup) {
  SimOptions o;
  o.level = 2;
  o.seconds = 60;
  const SimRun run = Sim(o);
  EXPECT_EQ(run.result.outcome, "caught");
  EXPECT_EQ(run.result.attempts, 1);
  const auto shown = Matching(run, "panel", "name", "failPopup");
  ASSERT_EQ(shown.size(), 2u) << "shown, then hidden as the scene loads again";
  const auto lose = Matching(run, "sound", "clip", "Lose_SFX");
  ASSERT_EQ(lose.size(), 1u);
  const double shownAt = shown[0]["t"], loseAt = lose[0]["t"], hiddenAt = shown[1]["t"];
  EXPECT_NEAR(loseAt - shownAt, 5, 0.05) << "the countdown ran out";
  EXPECT_GT(hiddenAt, loseAt + 1) << "a second of title, then the interstitial";
  EXPECT_LT(run.result.simulatedSeconds, o.seconds) << "the reload ends the run";
}

}  // namespace
}  // namespace app
