// The operator changes one setting in every SETUP and CONTROLS sub-menu through the keyboard,
// saves, and starts again: every value is in the file and in force after the restart, on the
// status and control lines and on the wire to the TNC.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Text.h"
#include "tests/support/Scenario.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else if (c != '\r') {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// The comma-separated items of a list line, quotes left on.
std::vector<std::string> items(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == ',') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// The command lines the station wrote to the TNC, in order (bare carriage returns left out).
std::vector<std::string> tncLines(const ScenarioRun& r) {
  std::vector<std::string> out;
  for (const auto& w : r.portWrites("tnc-out.txt"))
    if (w.text != "\r") out.push_back(w.text);
  return out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(SetupScenario, EverySubMenuChangeIsSavedAndInForceAfterARestart) {
  ScenarioRun r;
  r.scriptedTnc("");
  const std::string keys =
      "{WAIT 20}"
      "{ALT-S}DD"                    // DF: DFSP
      "{ALT-S}FS"                    // FORMATS: Space
      "{ALT-S}GMD"                   // GPS MODES: DGPS
      "{ALT-S}MM246{ENTER}"          // MODES: Master, with the network-control check value
      "{ALT-S}OZ-8{ENTER}"           // OTHER: time zone
      "{ALT-S}OZ5{ESC}"              // Esc abandons the question: the zone stays
      "{ALT-S}OZ14{ENTER}"           // out of range: refused
      "{ALT-S}P60{ENTER}600{ENTER}"  // POSrate
      "CBH"                          // BANDS: HF (the RELAY path goes)
      "CCS20{ENTER}"                 // CW: speed
      "CFJ"                          // FILTERS: junk
      "CD"                           // dead reckoning off
      "{WAIT 5}{ALT-S}S{ENTER}{WAIT 5}";
  ASSERT_EQ(r.run("2026-04-30 14:00:00", 80, keys), 0) << r.file("run.log");
  const auto saved = lines(r.file("CFIG790.APR"));
  ASSERT_EQ(saved.size(), 41u) << r.file("CFIG790.APR");

  // Before the change the TNC had the normal destination and path; after the formats and bands
  // it has the locator and no path, and the HF alias.
  const auto first = tncLines(r);
  EXPECT_NE(std::find(first.begin(), first.end(), "UN APRS VIA RELAY,WIDE"), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), "UN FM18lv VIA RELAY,WIDE"), first.end());
  auto hf = std::find(first.begin(), first.end(), "UN FM18lv");
  ASSERT_NE(hf, first.end()) << r.file("tnc-out.txt");
  EXPECT_NE(std::find(hf, first.end(), "MYA ECHO"), first.end());

  // The restart: a network-control message carrying 123 x 2 = 246 for this hour and day comes
  // in after 30 s.
  r.dir.write("tnc-in.txt", "30 W1NET>APRS:!APRSM>xxxx123xxxx14xxxx002xxxx30\\r\\n");
  r.dir.write("tnc-out.txt", "");
  // At the end the status line is drawn (Tab) and the CONTROLS menu left waiting: no mode line
  // covers the control line while a menu waits.
  ASSERT_EQ(r.run("2026-04-30 14:30:00", 45, "{WAIT 40}{TAB}C"), 0) << r.file("run.log");

  // The settings in force are the ones saved, line by line (the own record's time aside).
  const auto dumped = lines(r.file("state/config.txt"));
  ASSERT_GE(dumped.size(), 41u);
  for (std::size_t i = 1; i < 41; ++i) EXPECT_EQ(dumped[i], saved[i]) << "line " << i + 1;
  EXPECT_EQ(dumped[7], "");                                   // the path: HF has none
  EXPECT_EQ(dumped[8], "-1");                                 // hfMode
  const auto l12 = items(dumped[11]), l13 = items(dumped[12]), l14 = items(dumped[13]);
  const auto l15 = items(dumped[14]), l16 = items(dumped[15]);
  EXPECT_EQ(l12.at(4), "55");                                 // dfMode DFSP
  EXPECT_EQ(l12.at(8), "-1");                                 // spaceFormat
  EXPECT_EQ(l12.at(9), "60");                                 // refresh period
  EXPECT_EQ(l12.at(10), "600");                               // transmit period
  EXPECT_EQ(l13.at(0), "-1");                                 // dgps
  EXPECT_EQ(l14.at(0), "-8");                                 // time zone (not 5, not 14)
  EXPECT_EQ(l14.at(6), "20");                                 // CW speed
  EXPECT_EQ(l15.at(4), "1");                                  // Master
  EXPECT_EQ(l16.at(4), "0");                                  // dead reckoning
  EXPECT_EQ(l16.at(5), "-1");                                 // junk filter
  EXPECT_EQ(dumped[39], "0, Declutter station labels");
  EXPECT_EQ(dumped[40], "246, Network control check value");

  // On the screen: the status line's DFSP, zone, CW speed, junk filter, periods and DGPS marks;
  // the control line's dead reckoning, band, Space (no Other/BCNS) and the transmitter switched
  // off by the network-control message the check value let through.
  const auto screen = r.screenRows();
  ASSERT_GE(screen.size(), 24u);
  const std::string status = screen[22], control = screen[23];
  for (const char* mark : {" DFS ", "| 4800  -8", "| 20 ", "| JUNK ", "| 60/600", "|DGPS"})
    EXPECT_TRUE(has(status, mark)) << mark << " in " << status;
  for (const char* mark : {" xmt ", "| dr ", "HF  ", "| OTHR "})
    EXPECT_TRUE(has(control, mark)) << mark << " in " << control;

  EXPECT_EQ(trimRight(screen.at(24)), " CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks ? _");

  // On the wire: the locator as the destination, no path, the HF alias, and the own position
  // stamped with the new zone: 14:30 local at -8 is 22:30Z.
  const auto second = tncLines(r);
  EXPECT_NE(std::find(second.begin(), second.end(), "UN FM18lv"), second.end()) << r.file("tnc-out.txt");
  EXPECT_NE(std::find(second.begin(), second.end(), "MYA ECHO"), second.end());
  bool stamped = false;
  for (const auto& l : second) {
    EXPECT_FALSE(has(l, "VIA")) << l;
    EXPECT_FALSE(has(l, "@3019")) << l;  // the old zone's stamp
    stamped |= has(l, "@302230z3854.00N/07702.00W");
  }
  EXPECT_TRUE(stamped) << r.file("tnc-out.txt");
}
