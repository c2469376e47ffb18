// The seed of a run: fixed on the simulated clock so that scenario runs repeat, fresh on the
// real clock, and --seed over both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "station/core/RunOptions.h"

TEST(RunOptions, TheSeedIsFixedOnlyOnTheSimulatedClockOrWhenGiven) {
  struct Case {
    std::vector<std::string> args;
    uint64_t want;
  };
  const uint64_t fresh = 0x5eed5eedull;
  const Case cases[] = {
      {{"--headless", "--clock", "2026-05-01 14:00:00"}, 1},
      {{"--headless", "--clock", "2026-05-01 14:00:00", "--seed", "42"}, 42},
      {{"--headless"}, fresh},
      {{"--seed", "9"}, 9},
      {{"--seed", "0", "--clock", "2026-05-01 14:00:00"}, 0},
  };
  for (const Case& c : cases) {
    RunOptions o;
    std::string error;
    ASSERT_TRUE(parseRunOptions(c.args, o, error)) << error;
    EXPECT_EQ(runSeed(o, fresh), c.want) << testing::PrintToString(c.args);
  }
}
