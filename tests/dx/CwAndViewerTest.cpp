#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/dx/Dx.h"
#include "station/files/Config.h"
#include "tests/support/TestStation.h"

namespace {

// The sound log as "F:U" items (frequency, length in units), one per tone or rest.
std::string toneText(const Station& st, double unit) {
  std::string out;
  for (const ToneRecord& t : st.pf.sound->log()) {
    if (!out.empty()) out += ' ';
    out += (t.frequency == 800.0 ? "T" : t.frequency == 0.0 ? "R" : "?") + std::to_string(static_cast<int>(t.ticks / unit + 0.5));
  }
  return out;
}

TEST(Cw, ElementsGapsAndSpeed) {
  struct Case {
    float speed;
    std::string text, tones;
    double unit;
  } cases[] = {
      // A period: dit-dah-dit-dah-dit-dah, each element followed by one unit, then the character gap.
      {15, ".", "T1 R1 T3 R1 T1 R1 T3 R1 T1 R1 T3 R1 R3", 1.0},
      // A word gap between E and T; characters without a code are left out.
      {15, "e~ t", "T1 R1 R3 R3 R3 R3 R1 T3 R1 R3", 1.0},
      // 3 wpm is raised to 5: a unit is three ticks.
      {3, "T", "T3 R1 R3", 3.0},
      {30, "I", "T1 R1 T1 R1 R3", 0.5},
  };
  for (const Case& c : cases) {
    TestStation t;
    Station& st = *t;
    st.cfg.cwSpeed = c.speed;
    sendCw(st, c.text);
    EXPECT_EQ(toneText(st, c.unit), c.tones) << c.text << " at " << c.speed;
    EXPECT_DOUBLE_EQ(cwUnitTicks(st), c.unit);
  }
}

TEST(Cw, QueuesWithoutWaitingAndLeavesOutWhatWouldRunFarBehind) {
  TestStation t;
  Station& st = *t;
  const double before = st.pf.clock->elapsed();
  sendCw(st, "CQ CQ DE N0CALL");
  EXPECT_EQ(st.pf.clock->elapsed(), before);  // queued, not played
  const std::size_t one = st.pf.sound->log().size();
  for (int i = 0; i < 20; ++i) sendCw(st, "CQ CQ DE N0CALL");
  // About 6.5 s each: some are queued, the rest left out whole.
  EXPECT_GT(st.dx.cwDropped, 0);
  EXPECT_EQ(st.pf.sound->log().size() % one, 0u);
  EXPECT_LT(st.pf.sound->log().size(), 21 * one);
}

TEST(Cw, DisableSilencesTheAnnouncementsOfDxModeToo) {
  TestStation t;
  Station& st = *t;
  st.core.dxAnnounce = true;  // as DX mode switches it on
  EXPECT_TRUE(cwAnnouncing(st));
  t.keys("CD");  // CONTROLS, Cw, Disable
  controlsMenu(st);
  EXPECT_FALSE(cwAnnouncing(st));
  t.keys("CE");
  controlsMenu(st);
  EXPECT_TRUE(cwAnnouncing(st));
}

TEST(HelpFiles, NamesAndPlaces) {
  const std::tuple<const char*, int, const char*> cases[] = {
      {"APRSHLP.sys", 0, "SYSTEM\\APRSHLP.sys"}, {"TNC", 1, "README\\TNC.TXT"}, {"KISS.TXT", 7, "README\\KISS.TXT"},
      {"\\NOTES", 99, "\\NOTES.TXT"},             {"A.B.C", 1, "README\\A.B.C"},   {"LONGNAME.", 0, "SYSTEM\\LONGNAME."},
  };
  for (const auto& [name, place, path] : cases) EXPECT_EQ(helpFilePath(name, place), path) << name;
}

TEST(HelpFiles, TheViewerPagesAndStopsAtTheEnd) {
  TestStation t;
  Station& st = *t;
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + (i == 30 ? "\t\x1b[2J" : "") + "\r\n";
  st.pf.files.makeDirectory("README");
  st.pf.files.writeAll("README/LONG.TXT", text);
  t.keys("{PGDN}{DOWN}");
  EXPECT_TRUE(viewTextFile(st, "long", 1));
  // "Loading" and 60 lines: 23 shown, 46 after PgDn, 47 after Down; then no key for 75 s.
  EXPECT_EQ(t.row(23), "line 46");
  EXPECT_EQ(t.row(8), "line 31");
  EXPECT_EQ(t.row(7), "line 30 .[2J");  // the tab to column 8, the Esc shown as a dot
  EXPECT_FALSE(viewTextFile(st, "missing", 1));
  EXPECT_NE(t.row(24).find("File not found: README\\missing.TXT"), std::string::npos) << t.row(24);
}

}  // namespace
