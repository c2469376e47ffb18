// The whole program against a scripted TNC: what reaches the station while the TNC link is busy
// with its own commands, what the screen shows of the channel, and the bytes on the wire.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/LoopbackServer.h"
#include "tests/support/Scenario.h"

namespace {

// A position report of station `n` (K1A000, K1A001, ...) as a monitor line.
std::string packet(int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "K1A%03d>APRS,WIDE:!%02d00.00N/07100.00W-station %d", n, 10 + n % 80, n);
  return buf;
}

// Lines "SECONDS TEXT" every `step` seconds from `from` up to `to`; text(n) is the n-th text.
template <typename F>
std::string timedFeed(double from, double to, double step, F text, int* count = nullptr) {
  std::string feed;
  int n = 0;
  for (double t = from; t <= to + 1e-9; t = from + step * ++n) {
    char at[24];
    std::snprintf(at, sizeof at, "%.4f ", t);
    feed += at + text(n) + "\\r\\n\n";
  }
  if (count) *count = n;
  return feed;
}

std::string coreValue(const ScenarioRun& r, const std::string& name) {
  std::string text = r.file("state/core.txt");
  std::size_t p = text.find("\n" + name + " ");
  if (p == std::string::npos) return "?";
  std::size_t e = text.find('\n', p + 1);
  return text.substr(p + name.size() + 2, e - p - name.size() - 2);
}

std::string call(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "K1A%03d   ", n);
  return buf;
}

}  // namespace

// The status job drops the TNC to command mode and reads its answers about 11 s after the start;
// the packets the TNC hears meanwhile (some printed right after its "cmd:" prompt) are packets
// like any other.
TEST(TncScenario, PacketsHeardWhileTheTncIsCheckedReachTheTable) {
  ScenarioRun r;
  int n = 0;
  r.scriptedTnc(timedFeed(8.0, 18.0, 0.25,
                          [](int i) { return std::string(i % 5 == 2 ? "\\r\\ncmd:" : "") + packet(i); }, &n),
                "W1ABC-7");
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
  r.scriptedTnc(timedFeed(5.0, 80.0, 0.5, [](int i) { return i < 70 ? packet(i % 20) : std::string("-----"); }),
                "W1ABC-7");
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

// A channel ten times as busy as a full one: 2,000 lines a second for 30 s, while the transmit
// job sends, pauses and checks the TNC's command mode. Every wait keeps draining the port, so
// every line reaches the reader and nothing overflows.
TEST(TncScenario, NoLineIsLostAtTwoThousandLinesASecond) {
  ScenarioRun r;
  int n = 0;
  r.scriptedTnc(timedFeed(7.0, 37.0, 0.0005, [](int i) { return packet(i % 500); }, &n), "W1ABC-7");
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 60), 0) << r.file("run.log");
  // The transmit job sent its position and checked the TNC inside the stretch of lines.
  auto writes = r.portWrites("tnc-out.txt");
  int inside = 0;
  for (const auto& w : writes) inside += w.at > 7.0 && w.at < 37.0;
  EXPECT_GE(inside, 8) << r.file("tnc-out.txt");
  EXPECT_EQ(coreValue(r, "packetsHeard"), std::to_string(n));
  EXPECT_EQ(coreValue(r, "tncInputLost"), "0");
}

// The station buffers the TNC port while it initialises the TNC, and the start-up then drops
// what the TNC said to the commands. The packets heard meanwhile are kept and read; the TNC's
// answers (its prompts, "MYCALL was ...", a line a prompt ran into) are not taken for packets.
TEST(TncScenario, PacketsHeardWhileTheTncIsInitialisedAreKept) {
  ScenarioRun r;
  int n = 0;
  std::string feed = timedFeed(0.0, 6.0, 0.01, [](int i) { return packet(i % 50); }, &n);
  feed += "0.0005 cmd:\\r\\n\n0.0015 MYCALL was N0CALL\\r\\n\n0.0025 cmd:EH?\\r\\n\n";
  feed += "0.0035 cmd:" + packet(400) + "\\r\\n\n";
  r.scriptedTnc(feed, "W1ABC-7");
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 12), 0) << r.file("run.log");
  // The initialisation wrote its commands inside the stretch of packets.
  auto writes = r.portWrites("tnc-out.txt");
  ASSERT_FALSE(writes.empty());
  EXPECT_LT(writes.front().at, 1.0) << r.file("tnc-out.txt");
  EXPECT_EQ(coreValue(r, "packetsHeard"), std::to_string(n + 1));
  EXPECT_TRUE(r.records().count(call(400))) << r.file("state/stations.txt");
}

// On the simulated clock a run is the same every time, with or without --seed: the same screen
// (text and picture), state, sounds and bytes on the wire, to the millisecond. The transmit job's
// jitter comes from the run's generator, so a seed drawn afresh for each run would move every
// packet the station sends.
TEST(TncScenario, TwoRunsOfTheSameFeedAreTheSame) {
  const std::string feed = timedFeed(2.0, 40.0, 0.002, [](int i) { return packet(i % 120); });
  std::vector<std::map<std::string, std::string>> runs;
  for (int k = 0; k < 2; ++k) {
    ScenarioRun r;
    r.seed.clear();
    r.scriptedTnc(feed, "W1ABC-7");
    ASSERT_EQ(r.run("2026-05-01 14:00:00", 45), 0) << r.file("run.log");
    std::map<std::string, std::string> files;
    for (const char* name : {"screen.txt", "screen.png", "sounds.txt", "tnc-out.txt"}) files[name] = r.file(name);
    for (const auto& e : std::filesystem::directory_iterator(r.dir / "state"))
      files["state/" + e.path().filename().string()] = r.file("state/" + e.path().filename().string());
    runs.push_back(std::move(files));
  }
  ASSERT_GE(runs[0].size(), 10u);
  EXPECT_GE(runs[0]["tnc-out.txt"].size(), 200u);
  for (const auto& [name, text] : runs[0]) EXPECT_TRUE(runs[1][name] == text) << name << " differs";
}

namespace {

// The bytes the full initialisation of a TAPR-type TNC writes for W1XYZ with the default path:
// three Ctrl-C, every command of the shipped SYSTEM/initTAPR.TNC (not its comments), then the
// station's own settings and converse mode.
std::string fullInitialisation() {
  std::ifstream in(std::string(SOURCE_DIR) + "/share/SYSTEM/initTAPR.TNC", std::ios::binary);
  std::string bytes = "\x03\x03\x03", line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '*') bytes += line + "\r";
  }
  return bytes + "UN APRS VIA RELAY,WIDE\rMYCALL W1XYZ\rMYA RELAY\rconv\r";
}

}  // namespace

// Nothing is sent before the TNC is initialised, and the full initialisation sends the whole
// file of the TNC type: at the first start (the first-run questions answered with their
// defaults) on a script: TNC, and on a TCP TNC (ser2net and the like) that is still connecting
// when the station starts.
TEST(TncScenario, TheTncIsInitialisedBeforeAnythingIsSent) {
  const std::string want = fullInitialisation();
  std::string questions = "{WAIT 1}W1XYZ{ENTER}";
  for (int i = 0; i < 10; ++i) questions += "{WAIT 0.5}{ENTER}";
  {
    ScenarioRun r;
    r.installShare();
    r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
    r.dir.write("tnc-in.txt", "");
    ASSERT_EQ(r.run("2026-05-01 14:00:00", 40, questions), 0) << r.file("run.log");
    std::string wire;
    for (const auto& w : r.portWrites("tnc-out.txt")) wire += w.text;
    EXPECT_EQ(wire.substr(0, want.size()), want) << r.file("tnc-out.txt");
    EXPECT_GT(wire.size(), want.size());  // and then the station's packets
  }
  {
    LoopbackServer tnc;
    ScenarioRun r;
    r.installShare();
    r.writeConfig(StationConfig(), "W1XYZ");
    r.dir.write("PORTS.CFG", "COM1=tcp:127.0.0.1:" + std::to_string(tnc.port()) + "\n");
    ASSERT_EQ(r.run("2026-05-01 14:00:00", 40), 0) << r.file("run.log");
    // The kernel kept the connection and its bytes until the run ended; read them now.
    for (int i = 0; i < 1000 && (tnc.accepted() == 0 || tnc.hasClient()); ++i) tnc.step();
    const std::string& wire = tnc.received();
    EXPECT_EQ(wire.substr(0, want.size()), want) << wire;
    EXPECT_NE(wire.find("3854.00N/07702.00W-Test station", want.size()), std::string::npos) << wire;
  }
}
