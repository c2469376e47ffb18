// The whole program against a scripted TNC: what reaches the station while the TNC link is busy
// with its own commands, what the screen shows of the channel, and the bytes on the wire.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/Scenario.h"

namespace {

// A position report of station `n` (K1A000, K1A001, ...) as a monitor line.
std::string packet(int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "K1A%03d>APRS,WIDE:!%02d00.00N/07100.00W-station %d", n, 10 + n % 80, n);
  return buf;
}

std::string call(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K1A%03d   ", n);
  return buf;
}

}  // namespace

// The status job drops the TNC to command mode and reads its answers about 11 s after the start;
// the packets the TNC hears meanwhile (some printed right after its "cmd:" prompt) are packets
// like any other.
TEST(TncScenario, PacketsHeardWhileTheTncIsCheckedReachTheTable) {
  ScenarioRun r;
  std::string feed;
  int n = 0;
  for (double t = 8.0; t <= 18.0; t += 0.25, ++n) {
    char at[16];
    std::snprintf(at, sizeof at, "%.2f ", t);
    feed += at + std::string(n % 5 == 2 ? "\\r\\ncmd:" : "") + packet(n) + "\\r\\n\n";
  }
  r.scriptedTnc(feed, "W1ABC-7");
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 25), 0) << r.file("run.log");
  // The check ran inside the stretch of packets.
  auto writes = r.portWrites("tnc-out.txt");
  bool checked = false;
  for (const auto& w : writes) checked |= w.text == "\x03" && w.at > 8.0 && w.at < 17.0;
  ASSERT_TRUE(checked) << r.file("tnc-out.txt");
  auto rec = r.records();
  for (int i = 0; i < n; ++i) EXPECT_TRUE(rec.count(call(i))) << call(i) << "\n" << r.file("state/stations.txt");
}
