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
