#include <gtest/gtest.h>

#include "station/core/Frame.h"
#include "tests/support/TestStation.h"

namespace {

struct StampCase {
  const char* clock;
  float timeZone;
  bool pcClockUtc;
  const char* utc;
  const char* local;
};

TEST(TimeStamps, UtcAndLocalStampsAcrossDaysMonthsAndLeapYears) {
  const StampCase cases[] = {
      {"2026-04-30 21:30:00", -5, false, "010230z", "302130"},  // into the next month
      {"2026-03-01 02:00:00", 5, false, "282100z", "010200"},   // back into February
      {"2026-06-15 08:45:10", 0, false, "150845z", "150845"},
      {"2026-06-15 08:45:10", -5, true, "150845z", "150845"},   // PC clock already in UTC
      {"2028-02-29 22:00:00", -5, false, "010300z", "292200"},  // leap day forward
      {"2028-03-01 02:00:00", 5, false, "292100z", "010200"},   // back onto the leap day
      {"2028-02-28 22:00:00", -5, false, "290300z", "282200"},  // onto the leap day, not "01"
      {"2026-12-31 20:00:00", -5, false, "010100z", "312000"},  // new year
      {"2027-01-01 01:00:00", 5, false, "312000z", "010100"},   // old year
      {"2026-09-30 23:59:00", -1, false, "010059z", "302359"},  // a 30-day month
      {"2026-07-01 10:00:00", 5.5f, false, "010430z", "011000"}, // half-hour zones keep minutes
  };
  for (const auto& c : cases) {
    TestStation t(c.clock);
    t->cfg.timeZone = c.timeZone;
    t->cfg.pcClockUtc = c.pcClockUtc;
    refreshTimeStamps(*t);
    EXPECT_EQ(t->core.utcStamp, c.utc) << c.clock << " zone " << c.timeZone;
    EXPECT_EQ(t->core.localStamp, c.local) << c.clock;
    EXPECT_EQ(t->core.localStampSp, std::string(c.local) + " ");
  }
}

}  // namespace
