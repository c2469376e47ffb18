#include <gtest/gtest.h>

#include <sstream>

#include "platform/Serial.h"
#include "tests/support/Scenario.h"

namespace {

// Times at which converse-mode texts containing `needle` went to the TNC.
std::vector<double> sent(const std::vector<PortWrite>& w, const std::string& needle) {
  std::vector<double> t;
  for (const auto& x : w)
    if (x.text.find(needle) != std::string::npos) t.push_back(x.at);
  return t;
}

void runHour(ScenarioRun& r, const std::string& clock) {
  r.scriptedTnc("", "W1ABC-7");
  ASSERT_EQ(r.run(clock, 3600), 0) << r.file("run.log");
}

// The own position and status go out on the decaying schedule: each period grows by the factor
// and 2 s, up to the cap, and nothing else repeats them.
void checkSchedule(const ScenarioRun& r, double maxStatusGap = 1210.0) {
  auto w = r.portWrites("tnc-out.txt");
  auto pos = sent(w, "3854.00N/07702.00W-Test station");
  auto status = sent(w, ">010000zTesting");
  ASSERT_GE(pos.size(), 7u);
  ASSERT_LE(pos.size(), 14u);
  for (std::size_t i = 2; i < pos.size(); ++i) {
    double gap = pos[i] - pos[i - 1], before = pos[i - 1] - pos[i - 2];
    EXPECT_GE(gap, before * 0.95) << "position " << i;  // growing (jitter of up to a job period)
    EXPECT_LE(gap, 1200.0 + 10.0) << "position " << i;  // capped
  }
  ASSERT_GE(status.size(), 3u);
  EXPECT_LT(status[0], 30.0);
  for (std::size_t i = 1; i < status.size(); ++i) EXPECT_LE(status[i] - status[i - 1], maxStatusGap);
}

TEST(TransmitScenario, StatusAndPositionFollowTheDecayingScheduleForAnHour) {
  ScenarioRun r;
  runHour(r, "2026-04-30 14:00:00");
  checkSchedule(r);
}

TEST(TransmitScenario, TheScheduleRunsOnAcrossMidnight) {
  ScenarioRun r;
  runHour(r, "2026-04-30 23:40:00");
  // At midnight every due time becomes its period after midnight, so the status that was due
  // just after midnight waits its whole period from there.
  checkSchedule(r, 2 * 1210.0);
  // Packets went out after midnight (20 minutes into the run) as well as before it.
  auto pos = sent(r.portWrites("tnc-out.txt"), "3854.00N/07702.00W-Test station");
  EXPECT_GT(pos.back(), 1300.0);
}

}  // namespace
