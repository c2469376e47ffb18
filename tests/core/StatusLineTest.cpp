/*
 * Compares the text of the two settings lines with expected strings, then draws them and reads
 * screen rows 23 and 24 back. Settings show up as a changed word, letter case or field width, so
 * the pieces searched for include the bars around a field where its place matters. Drawing is
 * tested apart from the text, because it has to fit the 80 columns of a row and can also change
 * the station's state.
 */
#include <gtest/gtest.h>

#include <functional>

#include "station/core/Frame.h"
#include "tests/support/TestStation.h"

namespace {

TEST(StatusLine, DefaultSettings) {
  TestStation t;
  EXPECT_EQ(statusLineText(*t),
            "     | tnc | 4800  -5| 15 |   |filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0      |USA");
}

TEST(StatusLine, FieldsFollowTheSettings) {
  struct Case {
    const char* what;
    std::function<void(Station&)> set;
    const char* expectedPiece;
  };
  const Case cases[] = {
      {"kantronics", [](Station& s) { s.cfg.tncType = 3; }, "     | kan |"},
      {"kantronics + ultimeter", [](Station& s) { s.cfg.tncType = 3; s.cfg.weatherStation = -1; }, "     | WX  |"},
      {"davis", [](Station& s) { s.cfg.weatherStation = -4; }, "| DVS |"},
      {"aea", [](Station& s) { s.cfg.tncType = -1; }, "| aea |"},
      {"gps on aux, upper-cased", [](Station& s) { s.cfg.gpsOnAux = true; s.cfg.nmeaSentences = -7; }, "| GPS |"},
      {"rmc sentences", [](Station& s) { s.cfg.gpsOnAux = true; s.cfg.nmeaSentences = -7; }, "|RMC|"},
      {"gga sentences", [](Station& s) { s.cfg.gpsOnTncPort = true; s.cfg.nmeaSentences = 7; }, "| SPM |"},
      {"gps off switch", [](Station& s) { s.cfg.gpsOnAux = true; s.core.gpsOff = true; }, "     | OFF |"},
      {"dfsp", [](Station& s) { s.cfg.dfMode = 55; }, " DFS | tnc "},
      {"dfjr", [](Station& s) { s.cfg.dfMode = 66; }, " DFj | tnc "},
      {"screen saver", [](Station& s) { s.cfg.screenSaver = true; }, "| tnc | SCRNSVR | 15 "},
      {"positive zone", [](Station& s) { s.cfg.timeZone = 5; }, "| 4800   5|"},
      {"ground level", [](Station& s) { s.cfg.groundLevel = 250; }, "  -5| AGL= 250| 15 "},
      {"redraw and lock", [](Station& s) { s.cfg.redrawOn = true; s.cfg.statusLock = true; }, "| REDRAW  | LOCKED  |"},
      {"wx log", [](Station& s) { s.cfg.weatherLog = true; }, "  -5|LogW|   |"},
      {"gateway filter", [](Station& s) { s.cfg.hfGate = true; }, "| 15 |GFL|"},
      {"direct filter", [](Station& s) { s.core.directFilter = true; }, "|DIRECT|"},
      {"junk filter", [](Station& s) { s.cfg.junkFilter = true; }, "| JUNK |"},
      {"long periods", [](Station& s) { s.cfg.gpsRefreshPeriod = 15; s.cfg.gpsTransmitPeriod = 1800; }, "|15/1800|"},
      {"dgps", [](Station& s) { s.cfg.dgps = true; }, "|DGPS|"},
      {"beeps", [](Station& s) { s.cfg.beeps = true; }, "|beep|"},
      {"hf alias", [](Station& s) { s.cfg.hfMode = true; s.cfg.hfAlias = "LONGALIAS"; }, "|MYA LONGA|"},
      {"alternate paths",
       [](Station& s) {
         // These fields grow from two columns to four, and the one after them shrinks from eight
         // to four, so the three together keep 14 columns and "USA" stays in place. R1 with 100
         // shows as "R100", not "R1100".
         s.cfg.altPaths[1] = {"W2", 25};
         s.cfg.altPaths[2] = {"R1", 100};
       },
       "|W225|R100| 0  |USA"},
      {"map list extension", [](Station& s) { s.cfg.mapListFile = "MAPLIST.EU"; }, "|EU "},
  };
  for (const auto& c : cases) {
    // A new station per case, so that one case's settings do not show in the next.
    TestStation t;
    c.set(*t);
    std::string line = statusLineText(*t);
    EXPECT_NE(line.find(c.expectedPiece), std::string::npos) << c.what << ": " << line;
    EXPECT_LE(line.size(), 80u) << c.what;
  }
}

// Ground level, redraw and lock all widen their fields, which pushes the line to its limit. A
// longer text would spill into the row below.
TEST(StatusLine, ClippedAtColumn80AndDrawnInItsBox) {
  TestStation t;
  t->cfg.groundLevel = 100;
  t->cfg.redrawOn = true;
  t->cfg.statusLock = true;
  ASSERT_GT(statusLineText(*t).size(), 79u);
  EXPECT_EQ(statusLineText(*t).size(), 80u);
  drawStatusLine(*t);
  EXPECT_EQ(t.row(23), trimRight(statusLineText(*t)));
  EXPECT_EQ(t.row(24).substr(0, 5), " xmt ");
  EXPECT_EQ(t.row(25), "");  // nothing wrapped onto the bottom row
  EXPECT_EQ(t.pf->screen.point(0, 14 * 22 - 1), 12);  // the light red outline
}

TEST(ControlLine, FieldsFollowTheSettings) {
  TestStation t;
  EXPECT_EQ(controlLineText(*t),
            " xmt | log | UP | DR | cw |PFL| BCNS |   VHF |fade|VIA RELAY,WIDE              ");
  // Switched together to compare the whole line at once. Most words turn to upper case when on,
  // but the position filter goes the other way, from "PFL" to "pfl".
  t->cfg.tncPortUsed = true;
  t->core.transmitEnabled = true;
  t->cfg.logOn = true;
  t->cfg.hfMode = true;
  t->cfg.twoPort = true;
  t->core.positionFilter = true;
  t->core.fadeGray = true;
  t->cfg.specialMode = true;
  EXPECT_EQ(controlLineText(*t),
            " XMT | LOG | UP | DR | cw |pfl|*SPCL*| 2*HF  |FADE|VIA RELAY,WIDE              ");
  t->cfg.dxMode = true;  // DX mode wins over every other beacon setting
  t->cfg.otherBeacons = false;
  EXPECT_NE(controlLineText(*t).find("| *DX* "), std::string::npos);
  // `specialMode` is still on here, so "OTHR" also shows that switched-off other beacons win over
  // "*SPCL*".
  t->cfg.dxMode = false;
  EXPECT_NE(controlLineText(*t).find("| OTHR "), std::string::npos);
  t->core.qrt = true;
  // Offset 5 is the bar before the second field: "QRT" takes the place of "LOG" although logging
  // is still on.
  EXPECT_EQ(controlLineText(*t).substr(5, 6), "| QRT ");
}

// Drawing has a side effect: without a TNC port it switches transmitting off, and the row drawn by
// that same call already shows "xmt" in lower case.
TEST(ControlLine, NoTncPortClearsTransmit) {
  TestStation t;
  t->core.transmitEnabled = true;
  t->cfg.tncPortUsed = false;
  drawControlLine(*t);
  EXPECT_FALSE(t->core.transmitEnabled);
  EXPECT_EQ(t.row(24).substr(0, 5), " xmt ");
}

}  // namespace
