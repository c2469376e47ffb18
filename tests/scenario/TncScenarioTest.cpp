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

// Every line of more than two characters counts for the channel-load check, which the transmit
// job makes about every 15 s; a busy channel shows its load on the bottom row. The feed ends in
// lines too short for the packet display (at most 12 characters), so the row keeps the notice
// of the last check.
TEST(TncScenario, ABusyChannelShowsItsLoad) {
  ScenarioRun r;
  std::string feed;
  int n = 0;
  for (double t = 5.0; t <= 80.0; t += 0.5, ++n) {
    char at[16];
    std::snprintf(at, sizeof at, "%.2f ", t);
    feed += at + (t < 40.0 ? packet(n % 20) : std::string("-----")) + "\\r\\n\n";
  }
  r.installWithScriptTnc("W1ABC-7", feed);
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 80), 0) << r.file("run.log");
  auto rows = r.screenRows();
  ASSERT_EQ(rows.size(), 25u);
  // Two lines a second are about 400 % (each line counts as two seconds of channel time).
  const std::string notice = rows[24].substr(55);
  ASSERT_EQ(notice.substr(0, 20), " Channel Load is at ") << r.screen();
  int load = std::stoi(notice.substr(20));
  EXPECT_GE(load, 370);
  EXPECT_LE(load, 430);
}
