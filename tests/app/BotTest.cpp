// The bot in endless runs: segments that end in a sweep come up in every long run, and the bot
// crosses them as it does in levels, so the score keeps rising to the end.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "app/SimCommand.h"

namespace app {
namespace {

constexpr double kHalfRun = 300;
constexpr double kFullRun = 600;

/// A traced endless run of the bot: its summary, and how far it had got at kHalfRun read from
/// its own trace rather than from a second, shorter run that would play the same first half.
struct EndlessRun {
  SimResult end;
  int scoreAtHalf = 0;  ///< of the last score change by kHalfRun: exactly the score then
  /// The distance at the first event from kHalfRun on: no less than the distance at kHalfRun,
  /// so a run that moves past it has moved after kHalfRun.
  double distanceAtHalf = -1;
};

EndlessRun PlayEndless(std::uint32_t seed) {
  SimOptions o;
  o.session.seed = seed;
  o.mode = "endless";
  o.bot = true;
  o.seconds = kFullRun;
  o.trace = true;
  std::ostringstream out, err;
  EndlessRun run;
  EXPECT_EQ(RunSim(o, out, err, &run.end), 0) << err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    if (!event.contains("t")) continue;  // the summary
    const double t = event["t"];
    if (t <= kHalfRun && event["ev"] == "score") run.scoreAtHalf = event["score"];
    if (t >= kHalfRun && run.distanceAtHalf < 0) run.distanceAtHalf = event["d"];
  }
  return run;
}

class BotEndlessTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(BotEndlessTest, TheScoreStillRisesInTheSecondHalfOfATenMinuteRun) {
  const EndlessRun run = PlayEndless(GetParam());
  EXPECT_EQ(run.end.outcome, "timeout") << "the bot was caught";
  EXPECT_GT(run.scoreAtHalf, 0);
  EXPECT_GT(run.end.score, run.scoreAtHalf) << "the bot stopped scoring after " << kHalfRun << " s";
  ASSERT_GE(run.distanceAtHalf, 0) << "nothing happened after " << kHalfRun << " s";
  EXPECT_GT(run.end.distance, run.distanceAtHalf) << "the bot stood still after " << kHalfRun << " s";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotEndlessTest, ::testing::Values(1u, 7u, 20261222u));

}  // namespace
}  // namespace app
