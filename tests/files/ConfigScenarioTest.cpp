// The whole program from a fresh installation directory: first-run answers, SETUP SAVE, a restart
// that reads the same settings back, and the bytes the TNC gets at start-up and at quit.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Files.h"
#include "tests/support/Scenario.h"

namespace {

std::vector<std::string> fileLines(const ScenarioRun& r, const std::string& name) {
  auto l = Files(r.dir.path).readLines(name);
  return l ? *l : std::vector<std::string>{};
}

// The script port's record with the texts in their escaped form; bare carriage returns left out.
std::vector<PortWrite> portWrites(const ScenarioRun& r, const std::string& name) {
  std::vector<PortWrite> out;
  for (const PortWrite& w : r.portWrites(name))
    if (w.text != "\r") out.push_back({w.at, escapePortText(w.text)});
  return out;
}

}  // namespace

TEST(ConfigScenario, FirstRunSaveAndRestartReadTheSameSettings) {
  ScenarioRun r;
  r.installShare();
  // Callsign, TNC on COM2 at 9600, HF, Kantronics, no dual band, local clock, zone -6, no other
  // port; then Alt-S, S, the default extension.
  std::string keys = "w1abc{ENTER}2{ENTER}9600{ENTER}H{ENTER}K{ENTER}{ENTER}{ENTER}-6{ENTER}{ENTER}"
                     "{WAIT 5}{ALT-S}S{ENTER}";
  ASSERT_EQ(r.run("2026-04-30 21:30:00", 30, keys), 0) << r.file("run.log");
  auto first = fileLines(r, "CFIG790.APR");
  ASSERT_EQ(first.size(), 39u);
  EXPECT_EQ(first[0].substr(0, 11), "W1ABC     @");
  EXPECT_EQ(first[0].substr(18), "0000.00N/00000.00W/NewUser-793-");
  EXPECT_EQ(first[3], "\"COM2:\",\"TNC\"");
  EXPECT_EQ(first[4], "3,0,0,\"9600\",\"ECHO\"");  // no COM2 in the ports file: not open
  EXPECT_EQ(first[7], "");                         // HF: no path
  EXPECT_EQ(first[8], "-1");
  EXPECT_EQ(first[13].substr(0, 3), "-6,");

  // The restart asks nothing and saves the same settings under another name.
  ASSERT_EQ(r.run("2026-04-30 22:00:00", 20, "{WAIT 3}{ALT-S}S/HF{ENTER}"), 0) << r.file("run.log");
  auto again = fileLines(r, "CFIG790.HF");
  ASSERT_EQ(again.size(), 39u);
  EXPECT_EQ(again[0].substr(0, 11), first[0].substr(0, 11));
  EXPECT_EQ(again[0].substr(18), first[0].substr(18));  // columns 12-18: the time of reading
  for (std::size_t i = 1; i < first.size(); ++i) EXPECT_EQ(again[i], first[i]) << "line " << i + 1;
}

TEST(ConfigScenario, TncBytesAndPacingAtStartAndQuit) {
  ScenarioRun r;
  r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncBaud = "1200";
  r.writeConfig(cfg, "W1ABC-7");
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
  r.dir.write("tnc-in.txt", "");
  ASSERT_EQ(r.run("2026-04-30 21:30:00", 60, "{WAIT 20}QQ{ENTER}"), 0) << r.file("run.log");
  auto w = portWrites(r, "tnc-out.txt");

  // At start: the full init; at quit: the beacon text and RESTORE.TNC. Between them the
  // transmit job sends the scheduled status and position (XMT is on once the port is open).
  std::vector<std::string> start = {"\\x03\\x03\\x03"};
  for (const auto& l : fileLines(r, "SYSTEM/initTAPR.TNC"))
    if (!l.empty() && l[0] != '*') start.push_back(l);
  for (const char* s : {"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-7", "MYA RELAY", "conv"}) start.push_back(s);
  std::vector<std::string> quit = {"\\x03", "B E 1080 "};
  for (const auto& l : fileLines(r, "SYSTEM/RESTORE.TNC"))
    if (!l.empty() && l[0] != '*') quit.push_back(l);
  quit.push_back("AUTOLF ON");
  std::vector<std::string> got;
  for (const auto& x : w) got.push_back(x.text);
  ASSERT_GE(got.size(), start.size() + quit.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(start.size())), start);
  EXPECT_EQ(std::vector<std::string>(got.end() - static_cast<long>(quit.size()), got.end()), quit);
  bool positionSent = false;
  for (const auto& g : got) positionSent |= g.find("3854.00N/07702.00W-Test station") != std::string::npos;
  EXPECT_TRUE(positionSent);

  // The break waits 2.2 s, each command 0.8 s at 1200 baud.
  ASSERT_GT(w.size(), 4u);
  EXPECT_NEAR(w[1].at - w[0].at, 2.2, 0.05);
  for (std::size_t i = 2; i < 5; ++i) EXPECT_NEAR(w[i].at - w[i - 1].at, 0.8, 0.05) << i;
}

namespace {

// Writes to the TNC in the first `seconds` of a run with this configuration.
std::size_t tncWritesIn(const StationConfig& cfg, double seconds) {
  ScenarioRun r;
  r.installShare();
  r.writeConfig(cfg, "W1ABC-7");
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
  r.dir.write("tnc-in.txt", "");
  if (r.run("2026-04-30 14:00:00", seconds) != 0) return 0;
  return portWrites(r, "tnc-out.txt").size();
}

}  // namespace

// A maximum period of 0 in line 7 sent status and position at every transmit job (141 writes in
// 100 s); read as the default 1800, the wire is as calm as with the default itself.
TEST(ConfigScenario, ZeroMaximumPeriodDoesNotFloodTheChannel) {
  StationConfig calm, zero;
  zero.maxBeaconPeriod = 0.0f;
  std::size_t normal = tncWritesIn(calm, 100), flooded = tncWritesIn(zero, 100);
  EXPECT_GT(normal, 0u);
  EXPECT_EQ(flooded, normal) << "writes in 100 s: " << normal << " with the default, " << flooded << " with 0";

  // The operator is told which line was replaced.
  ScenarioRun r;
  r.installShare();
  r.writeConfig(zero, "W1ABC-7");
  ASSERT_EQ(r.run("2026-04-30 14:00:00", 1), 0) << r.file("run.log");
  EXPECT_EQ(trimRight(r.screenRows().at(23)), " CFIG790.APR line 7: maximum period 0 not in 60-86400; 1800 used");
}

// A configuration of nothing but CR bytes gave an own record of 70 CRs and an empty "MYCALL ".
// Now it is reported by name and line, kept aside, and the first-run questions set the station up.
TEST(ConfigScenario, DamagedConfigurationIsKeptAsideAndAsksAgain) {
  const std::string crs(70, '\r');
  {
    ScenarioRun r;
    r.installShare();
    r.dir.write("CFIG790.APR", crs);
    ASSERT_EQ(r.run("2026-04-30 14:00:00", 2), 0) << r.file("run.log");
    auto rows = r.screenRows();
    EXPECT_EQ(trimRight(rows.at(23)), " CFIG790.APR line 1: control byte 0x0D; kept as CFIG790.APR.BAD");
    EXPECT_EQ(rows.at(0).substr(51, 20), "\\CFIG790.APR-Damaged");
  }
  ScenarioRun r;
  r.installShare();
  r.dir.write("CFIG790.APR", crs);
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
  r.dir.write("tnc-in.txt", "");
  // Callsign, then the defaults for every question; then SETUP SAVE.
  std::string keys = "w1abc";
  for (int i = 0; i < 10; ++i) keys += "{ENTER}";
  keys += "{WAIT 30}{ALT-S}S{ENTER}";
  ASSERT_EQ(r.run("2026-04-30 14:00:00", 60, keys), 0) << r.file("run.log");
  EXPECT_EQ(r.file("CFIG790.APR.BAD"), crs);
  EXPECT_EQ(r.file("CFIG790.APR").substr(0, 11), "W1ABC     @");
  std::vector<std::string> mycall;
  for (const auto& w : portWrites(r, "tnc-out.txt"))
    if (w.text.rfind("MYCALL", 0) == 0) mycall.push_back(w.text);
  ASSERT_FALSE(mycall.empty());
  for (const auto& m : mycall) EXPECT_EQ(m, "MYCALL W1ABC");
  EXPECT_EQ(r.file("PORTS.CFG"), "COM1=script:tnc-in.txt,tnc-out.txt\n");  // the operator's own, kept
}

// On a machine in central Europe (summer time, UTC+2) the clock questions offer "L" and "2"; taking
// every default gives UTC stamps two hours behind the local clock.
TEST(ConfigScenario, FirstRunDefaultsGiveRightUtcStampsOutsideEst) {
  {
    ScenarioRun r;
    r.timeZone = "CET-1CEST,M3.5.0,M10.5.0/3";
    r.installShare();
    // Up to the zone question, and stop there.
    ASSERT_EQ(r.run("2026-04-30 21:30:00", 10, "w1abc{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}"), 0);
    EXPECT_EQ(trimRight(r.screenRows().at(22)), " Enter Time Zone (-5 if EST, -8 if PST etc) [2]?");
  }
  ScenarioRun r;
  r.timeZone = "CET-1CEST,M3.5.0,M10.5.0/3";
  r.installShare();
  std::string keys = "w1abc";
  for (int i = 0; i < 9; ++i) keys += "{ENTER}";
  ASSERT_EQ(r.run("2026-04-30 21:30:00", 30, keys), 0) << r.file("run.log");
  auto cfg = fileLines(r, "state/config.txt");
  ASSERT_GE(cfg.size(), 14u);
  EXPECT_EQ(cfg[0].substr(0, 18), "W1ABC     @301930z");
  EXPECT_EQ(cfg[13].substr(0, 5), "2,0,-");  // zone 2, PC clock local
}

// A new installation directory gets the ports file of commented examples at the first start, and
// the TNC-port question is followed by the notice naming it.
TEST(ConfigScenario, NewInstallationGetsTheCommentedPortsFile) {
  ScenarioRun r;
  r.installShare();
  ASSERT_FALSE(r.exists("PORTS.CFG"));
  ASSERT_EQ(r.run("2026-04-30 21:30:00", 10, "w1abc{ENTER}{ENTER}"), 0) << r.file("run.log");
  EXPECT_EQ(r.file("PORTS.CFG"), r.file("SYSTEM/PORTS.TPL"));
  auto rows = r.screenRows();
  EXPECT_EQ(trimRight(rows.at(22)), " TNC baud rate (4800)?");
  EXPECT_EQ(trimRight(rows.at(23)), " COM1 is mapped to its device (serial, KISS, Dire Wolf, APRS-IS) in PORTS.CFG");
}
