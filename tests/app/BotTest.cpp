// The bot in endless runs: segments that end in a sweep come up in every long run, and the bot
// crosses them as it does in levels, so the score keeps rising to the end.

#include <gtest/gtest.h>

#include <sstream>

#include "app/SimCommand.h"

namespace app {
namespace {

constexpr double kHalfRun = 300;
constexpr double kFullRun = 600;

SimResult EndlessRun(std::uint32_t seed, double seconds) {
  SimOptions o;
  o.session.seed = seed;
  o.mode = "endless";
  o.bot = true;
  o.seconds = seconds;
  std::ostringstream out, err;
  SimResult result;
  EXPECT_EQ(RunSim(o, out, err, &result), 0) << err.str();
  return result;
}

class BotEndlessTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(BotEndlessTest, TheScoreStillRisesInTheSecondHalfOfATenMinuteRun) {
  const SimResult half = EndlessRun(GetParam(), kHalfRun);
  const SimResult full = EndlessRun(GetParam(), kFullRun);
  EXPECT_EQ(full.outcome, "timeout") << "the bot was caught";
  EXPECT_GT(half.score, 0);
  EXPECT_GT(full.score, half.score) << "the bot stopped scoring after " << kHalfRun << " s";
  EXPECT_GT(full.distance, half.distance) << "the bot stood still after " << kHalfRun << " s";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotEndlessTest, ::testing::Values(1u, 7u, 20261222u));

}  // namespace
}  // namespace app
