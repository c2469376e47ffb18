#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Scenario.h"

// What the operator sees, driven through the whole program: the demo installation (its map of
// the Chesapeake, range 64, centred at 38.95 N 76.9 W) with a script: TNC that sends a few lines.
// The TNC is set up during the first seconds of a run, so the lines come from 100 s on.
namespace {

constexpr const char* kClock = "2026-05-01 14:00:00";

struct Screen {
  ScenarioRun r;
  std::vector<std::string> rows;  // rows[0] is screen row 1
  std::string row(int n) const { return n >= 1 && n <= static_cast<int>(rows.size()) ? rows[n - 1] : ""; }
  bool shows(const std::string& text) const { return r.screen().find(text) != std::string::npos; }
};

// `lines` are the script port's "SECONDS TEXT" lines (each ends with a carriage return).
void runDemo(Screen& s, const std::vector<std::string>& lines, const std::string& keys, double exitAfter) {
  s.r.installShare(true);
  std::string in;
  for (const auto& l : lines) in += l + "\\r\n";
  s.r.dir.write("in.txt", in);
  s.r.dir.write("PORTS.CFG", "COM1=script:in.txt,out.txt\n");
  ASSERT_EQ(s.r.run(kClock, exitAfter, keys), 0) << s.r.file("run.log");
  s.rows = s.r.screenRows();
  ASSERT_GE(s.rows.size(), 25u) << s.r.screen();
}

#define RUN(name, ...)              \
  Screen name;                      \
  runDemo(name, __VA_ARGS__);       \
  if (HasFatalFailure()) return

std::string coreValue(const Screen& s, const std::string& key) {
  std::string text = s.r.file("state/core.txt");
  std::size_t at = text.find(key + " ");
  if (at == std::string::npos) return {};
  std::size_t end = text.find('\n', at);
  return text.substr(at + key.size() + 1, end - at - key.size() - 1);
}

// Rows holding `text` anywhere but at column 1 (where the list pages print their lines).
std::vector<int> rowsWithTextInside(const Screen& s, const std::string& text) {
  std::vector<int> out;
  for (int n = 1; n <= static_cast<int>(s.rows.size()); ++n) {
    const std::string& row = s.rows[static_cast<std::size_t>(n - 1)];
    std::size_t at = row.find(text, 1);
    if (at != std::string::npos) out.push_back(n);
  }
  return out;
}

TEST(ScreenScenario, PositionsHeardOnAListPageAreNotDrawnOverIt) {
  // A station near the map centre reports, and moves, while the LATEST page is shown.
  RUN(latest,
      {"120.0 ZZZ9>APRS,WIDE1-1:!3857.00N/07654.00W-Test", "140.0 ZZZ9>APRS,WIDE1-1:!3830.00N/07630.00W-Test moved"},
      "{WAIT 110}L", 160.0);
  EXPECT_EQ(coreValue(latest, "currentPage"), "LSL");
  EXPECT_EQ(latest.row(7).substr(0, 4), "ZZZ9") << latest.r.screen();
  // Only the list line and the "Pos:" notice on the message row name it: no map label.
  std::vector<int> inside = rowsWithTextInside(latest, "ZZZ9");
  for (int n : inside) EXPECT_NE(latest.row(n).find(" Pos:ZZZ9"), std::string::npos) << n << "\n" << latest.r.screen();
  // Back on the map the station is drawn where it now is.
  RUN(map, {"120.0 ZZZ9>APRS,WIDE1-1:!3857.00N/07654.00W-Test", "140.0 ZZZ9>APRS,WIDE1-1:!3830.00N/07630.00W-Test moved"},
      "{WAIT 110}L{WAIT 40} ", 160.0);
  EXPECT_EQ(coreValue(map, "currentPage"), "MAP");
  EXPECT_FALSE(rowsWithTextInside(map, "ZZZ9").empty()) << map.r.screen();
}

TEST(ScreenScenario, ViewPageShowsTheNewestLinesAndScrollsNewOnesIn) {
  const std::vector<std::string> lines = {"100.0 N3AAA>APRS,WIDE1-1:>first line heard",
                                          "130.0 N3BBB>APRS,WIDE1-1:>second line heard",
                                          "140.0 N3CCC>APRS,WIDE1-1:>third line heard"};
  const char* notice = " VIEW MODE!  Colors show results of APRS parsing.  CANCEL WITH ANY OTHER SCREEN.";
  // After a single line the page lists it, newest on the row above the notice.
  RUN(one, lines, "{WAIT 110}V", 120.0);
  EXPECT_EQ(one.row(24).substr(0, 38), " N3AAA>APRS,WIDE1-1:>first line heard ") << one.r.screen();
  EXPECT_EQ(one.row(25), notice);
  // Lines heard with the page open scroll in below it; nothing is lost.
  RUN(more, lines, "{WAIT 110}V", 160.0);
  EXPECT_EQ(more.row(22).substr(0, 38), " N3AAA>APRS,WIDE1-1:>first line heard ") << more.r.screen();
  EXPECT_EQ(more.row(23).substr(0, 38), "N3BBB>APRS,WIDE1-1:>second line heard ");
  EXPECT_EQ(more.row(24).substr(0, 37), "N3CCC>APRS,WIDE1-1:>third line heard ");
  EXPECT_EQ(more.row(25), notice);
}

TEST(ScreenScenario, ALongLabelClearsTheRestOfTheBottomRow) {
  // The second copy of a message to the demo station is labelled "DUPE[1] " + its text, which is
  // shorter than the line shown before it.
  RUN(dupe,
      {"100.0 W1XYZ>APRS,WIDE1-1::N0DEMO   :PING TEST{7", "130.0 W1XYZ>APRS,WIDE1-1::N0DEMO   :PING TEST{7"}, "",
      140.0);
  EXPECT_EQ(dupe.row(25), " DUPE[1] :N0DEMO   :PING TEST{7" + std::string(49, ' ')) << dupe.r.screen();
  // A short label stays in front of its line.
  RUN(heard, {"100.0 W1XYZ>APRS,WIDE1-1:>a status text"}, "", 110.0);
  EXPECT_EQ(heard.row(25).substr(0, 38), " New:W1XYZ>APRS,WIDE1-1:>a status text") << heard.r.screen();
}

TEST(ScreenScenario, LeavingTheTncTerminalRedrawsTheMap) {
  // OPERATIONS, COMM, TNC: the terminal takes the screen; ESC returns to the map.
  RUN(back, {}, "{WAIT 10}OCT{WAIT 3}{ESC}", 25.0);
  EXPECT_EQ(coreValue(back, "currentPage"), "MAP");
  EXPECT_EQ(back.row(1).substr(0, 11), " Nmile  64 ") << back.r.screen();
  EXPECT_TRUE(back.shows("Baltimore")) << back.r.screen();
  EXPECT_TRUE(back.shows("APRS HAS RESUMED PROCESSING")) << back.r.screen();
}

TEST(ScreenScenario, RowModeNoticeStaysUntilTheNextCommand) {
  const char* notice = "         HIGH RESOLUTION 43 LINE MODE.  Hit any APRS command to continue...";
  RUN(tall, {}, "{WAIT 30}{F7}", 35.0);
  ASSERT_EQ(tall.rows.size(), 43u);
  EXPECT_EQ(tall.row(15).substr(0, std::string(notice).size()), notice) << tall.r.screen();
  // Any command then lays the map out again in the new rows (Tab itself only redraws the status
  // lines).
  RUN(next, {}, "{WAIT 30}{F7}{WAIT 2}{TAB}", 35.0);
  ASSERT_EQ(next.rows.size(), 43u);
  EXPECT_FALSE(next.shows("HIGH RESOLUTION 43 LINE MODE")) << next.r.screen();
  EXPECT_EQ(next.row(1).substr(0, 11), " Nmile  64 ") << next.r.screen();
  EXPECT_TRUE(next.shows("Baltimore")) << next.r.screen();
  // A page command draws its own page once.
  RUN(list, {}, "{WAIT 30}{F7}{WAIT 2}L", 35.0);
  EXPECT_EQ(coreValue(list, "currentPage"), "LSL");
  EXPECT_TRUE(list.shows("LATEST STATUS PACKET")) << list.r.screen();
}

// The first-run questions, every one answered with its default.
std::string firstRunKeys() {
  std::string keys = "N0NEW{ENTER}";
  for (int k = 0; k < 20; ++k) keys += "{ENTER}";
  return keys;
}

TEST(ScreenScenario, ANewInstallationWithoutItsMapListSaysSo) {
  ScenarioRun bare;  // no share/ at all
  ASSERT_EQ(bare.run(kClock, 60, firstRunKeys()), 0) << bare.file("run.log");
  EXPECT_NE(bare.screen().find("Can't run without MAPLIST.USA file!"), std::string::npos) << bare.screen();
  EXPECT_EQ(bare.screen().find("MAP is defaulted"), std::string::npos) << bare.screen();
  // With its list the first view comes from the list, and the screen says so.
  ScenarioRun fresh;
  fresh.installShare();
  ASSERT_EQ(fresh.run(kClock, 60, firstRunKeys()), 0) << fresh.file("run.log");
  EXPECT_NE(fresh.screen().find("** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **"),
            std::string::npos)
      << fresh.screen();
  EXPECT_EQ(fresh.screen().find("Can't run without"), std::string::npos);
}

// The demo installed one folder down (inst/), its Chesapeake map moved to OWNMAPS/ beside it
// and named in the map list as "..\OWNMAPS\MIDATL".
void runOwnMapFolder(ScenarioRun& r, bool mapThere) {
  const std::string inst = (r.dir / "inst").string();
  std::string cmd = std::string("'") + SOURCE_DIR + "/scripts/make-install-dir.sh' '" + inst + "' --demo >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  if (mapThere) r.dir.write("OWNMAPS/MIDATL.MAP", r.dir.read("inst/MAPS/MIDATL.MAP"));
  std::filesystem::remove(r.dir / "inst/MAPS/MIDATL.MAP");
  std::string list = r.dir.read("inst/MAPLISTS/MAPLIST.USA");
  const std::size_t at = list.find("\nMIDATL,");
  ASSERT_NE(at, std::string::npos);
  list.replace(at + 1, 6, "..\\OWNMAPS\\MIDATL");
  r.dir.write("inst/MAPLISTS/MAPLIST.USA", list);
  r.dir.write("inst/PORTS.CFG", "COM1=script:in.txt,out.txt\n");  // a quiet TNC
  r.dir.write("inst/in.txt", "");
  ASSERT_EQ(r.run(kClock, 20, "", {"--dir", "inst"}), 0) << r.file("run.log");
}

TEST(ScreenScenario, MapListEntriesMayNameMapsBesideTheInstallation) {
  ScenarioRun there;
  runOwnMapFolder(there, true);
  if (HasFatalFailure()) return;
  EXPECT_NE(there.screen().find("Baltimore"), std::string::npos) << there.screen();
  EXPECT_EQ(there.screen().find("not found"), std::string::npos) << there.screen();
  // A map that is not where the list says: the map names the path it looked for.
  ScenarioRun missing;
  runOwnMapFolder(missing, false);
  if (HasFatalFailure()) return;
  const std::string want = "Map file not found: " + (missing.dir / "OWNMAPS/MIDATL.MAP").string();
  EXPECT_NE(missing.screen().find(want), std::string::npos) << missing.screen();
}

// Words on the map rows that hold a station's name without being just that name: labels run
// together or written over each other ("KB3WX-9K3COL-10", "OcAB3EEity").
std::vector<std::string> mixedLabels(const ScenarioRun& r) {
  std::vector<std::string> names, out;
  for (const auto& [name, record] : r.records()) {
    const std::string n = trimRight(name);
    if (n.size() >= 3) names.push_back(n);
  }
  const std::vector<std::string> rows = r.screenRows();
  for (std::size_t i = 1; i + 3 < rows.size(); ++i) {  // rows 2 .. r-3: the map between the frame rows
    std::istringstream words(rows[i]);
    std::string w;
    while (words >> w) {
      bool holds = false, exact = false;
      for (const auto& n : names) {
        holds = holds || w.find(n) != std::string::npos;
        exact = exact || w == n;
      }
      if (holds && !exact) out.push_back(w);
    }
  }
  return out;
}

TEST(ScreenScenario, TheDemoDecluttersItsLabels) {
  // Half an hour of the demo's recorded afternoon: its configuration turns the declutter on.
  ScenarioRun on;
  on.installShare(true);
  ASSERT_EQ(on.run(kClock, 1800), 0) << on.file("run.log");
  EXPECT_TRUE(mixedLabels(on).empty()) << ::testing::PrintToString(mixedLabels(on)) << "\n" << on.screen();
  EXPECT_NE(on.screen().find("Salisbury Ocean City"), std::string::npos) << on.screen();
  EXPECT_NE(on.screen().find("K3COL-10"), std::string::npos) << on.screen();
  // Without the setting every label is drawn, over whatever is there.
  ScenarioRun off;
  off.installShare(true);
  off.dropDemoDeclutter();
  ASSERT_EQ(off.run(kClock, 1800), 0) << off.file("run.log");
  EXPECT_FALSE(mixedLabels(off).empty()) << off.screen();
}

}  // namespace
