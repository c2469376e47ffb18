// The keyboard dispatcher: how the key is taken, the order of the checks, the command table, the
// page keys, F9, the steps after every command, dozing, the JUST menu and the query entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/map/MapOps.h"
#include "station/program/Dispatch.h"
#include "station/state/PlotState.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "station/symbols/Plot.h"
#include "station/program/QueryEntry.h"
#include "tests/support/Scenario.h"
#include "tests/support/TestStation.h"
#include "tests/tnc/TxFixture.h"

namespace {

// A station on the map page with the own station and a few others in the table.
struct KeyStation {
  TestStation t;
  Station& st;

  KeyStation() : st(*t) {
    resetDispatchState(st);
    setStationRecord(st.tables, 0, "N0CALL    @151700z3854.00N/07702.00W-Test station");
    setLatestLine(st.tables, 0, "N0CALL    151200 >151700zTesting");
    addStationRecord("W1AAA     @151700z3900.00N/07700.00W>mobile");
    addStationRecord("W2BBB     @151700z3800.00N/07600.00W_weather");
    addStationRecord("W3CCC     @151700z3830.00N/07630.00W#digi");
    st.map.centreLat = 38.9f;
    st.map.centreLon = 77.0f;
    st.map.cursorLat = 38.9f;
    st.map.cursorLon = 77.0f;
    st.map.range = 64.0f;
    st.map.labelRange = 64.0f;
    updateProjection(st);
    st.core.currentPage = "MAP";
  }
  ~KeyStation() { resetDispatchState(st); }

  void addStationRecord(const std::string& rec) {
    int i = ++st.tables.stationCount;
    setStationRecord(st.tables, static_cast<std::size_t>(i), rec);
    setLatestLine(st.tables, static_cast<std::size_t>(i), rec.substr(0, 10) + "151200 >status of " + rec.substr(0, 9));
    st.tables.latestCount = i;
  }
  // Hands the script to the keyboard and dispatches until every key is used.
  void press(const std::string& script) {
    t.keys(script);
    for (int guard = 0; guard < 200 && (!t.pf->keyboard.scriptDone() || t.pf->keyboard.pending()); ++guard)
      dispatchKey(st);
  }
  std::string row(int r) const { return t.row(r); }
  int tones(double frequency) const {
    int n = 0;
    for (const auto& tone : t.pf->sound->log())
      if (tone.frequency == frequency) ++n;
    return n;
  }
};

}  // namespace

// ----- Taking the key ----------------------------------------------------------------------------

TEST(DispatchTaking, NoKeyLeavesEverythingAlone) {
  KeyStation k;
  k.st.core.lastKey = "L";
  k.st.core.currentPage = "LSL";
  dispatchKey(k.st);
  EXPECT_EQ(k.st.core.lastKey, "L");
  EXPECT_EQ(k.st.core.currentPage, "LSL");
}

TEST(DispatchTaking, QueuedKeyFirstTypedKeyWaitsMouseKeyAndCase) {
  KeyStation k;
  k.t.pf->keyboard.push("h");
  k.st.core.stuffedKey = "L";
  dispatchKey(k.st);
  EXPECT_EQ(k.st.core.currentPage, "LSL");
  EXPECT_EQ(k.st.core.stuffedKey, "");
  // The key typed meanwhile was not lost; it comes upper-cased as the last command.
  dispatchKey(k.st);
  EXPECT_EQ(k.st.core.currentPage, "LSH");
  EXPECT_EQ(k.st.core.lastKey, "H");
  // A key the mouse handler left in PendingKey is the command; it is cleared afterwards.
  k.st.core.pendingKey = "P";
  dispatchKey(k.st);
  EXPECT_EQ(k.st.core.currentPage, "POSITS");
  EXPECT_EQ(k.st.core.pendingKey, "");
  EXPECT_FLOAT_EQ(k.st.core.lastKeyTime, k.st.clock());
}

TEST(DispatchTaking, ExtendedKeysKeepTheirScanCode) {
  // Upper-casing the scan code would make Ctrl-F7 (100) F10 and Alt-F1 (104) Up.
  KeyStation k;
  const float lat = k.st.map.cursorLat;
  k.t.pf->keyboard.push(extendedKey(100));
  k.t.pf->keyboard.push(extendedKey(104));
  dispatchKey(k.st);
  dispatchKey(k.st);
  EXPECT_FALSE(k.st.core.screenOff);
  EXPECT_FLOAT_EQ(k.st.map.cursorLat, lat);
  EXPECT_EQ(k.st.core.lastKey, extendedKey(104));
}

// ----- Saved views: only digits -------------------------------------------------------------------

TEST(DispatchViews, OnlyDigitsRecallAViewAndTheCursorDigitsMoveToo) {
  KeyStation k;
  setSavedView(k.st, 0, ViewPoint{40.0f, 80.0f, 16.0f});
  setSavedView(k.st, 6, ViewPoint{35.0f, 90.0f, 8.0f});
  // A letter (value 0) never recalls view 0.
  k.press("Z");
  EXPECT_FLOAT_EQ(k.st.map.centreLat, 38.9f);
  k.press("0");
  EXPECT_FLOAT_EQ(k.st.map.centreLat, 40.0f);
  EXPECT_FLOAT_EQ(k.st.map.range, 16.0f);
  // "6" recalls view 6 and moves the cursor East (longitude is west positive).
  k.press("6");
  EXPECT_FLOAT_EQ(k.st.map.centreLat, 35.0f);
  EXPECT_FLOAT_EQ(k.st.map.range, 8.0f);
  EXPECT_FLOAT_EQ(k.st.map.cursorLat, 35.0f);
  EXPECT_LT(k.st.map.cursorLon, 90.0f);
  // "8" with no view 8 only moves the cursor North.
  const float lat = k.st.map.cursorLat;
  k.press("8");
  EXPECT_GT(k.st.map.cursorLat, lat);
  EXPECT_FLOAT_EQ(k.st.map.centreLat, 35.0f);
}

// ----- The command table ---------------------------------------------------------------------------

TEST(DispatchKeys, PageKeysShowTheirPage) {
  struct Case {
    const char* keys;
    const char* page;
  } cases[] = {
      {"L", "LSL"},   {"H", "LSH"},     {"D", "LSD"},  {"P", "POSITS"}, {"A", "ALL"},
      {"V", "VIEW"},  {"B", "BLTNS"},   {"R", "MSGS"}, {"K", "MSGS"},   {"T", "MAIL"},
      {" ", "MAP"},   {"{F1}", "HELP"}, {"CP", "POSITS"},
  };
  for (const auto& c : cases) {
    KeyStation k;
    k.st.core.currentPage = "OTHR";
    k.press(c.keys);
    EXPECT_EQ(k.st.core.currentPage, c.page) << c.keys;
  }
}

TEST(DispatchKeys, MenusReadTheirAnswer) {
  // Each menu takes the key after it as its answer (here one it does nothing with): the "A" is
  // not run as the ALL command.
  // FILE A is Append, whose file question an empty answer ends.
  for (const char* menu : {"W", "F", "?", "C", "O", "M", "J"}) {
    KeyStation k;
    k.press(std::string(menu) + "A" + (menu == std::string("F") ? "{ENTER}" : ""));
    EXPECT_NE(k.st.core.currentPage, "ALL") << menu;
    EXPECT_EQ(k.t.pf->keyboard.pending(), false) << menu;
  }
}

TEST(DispatchKeys, DigipeaterPathPage) {
  KeyStation k;
  k.press("U{ENTER}");
  EXPECT_EQ(k.st.core.currentPage, "VIA");
  EXPECT_EQ(k.st.cfg.unprotoPath, " VIA RELAY,WIDE");  // an empty answer keeps the path
}

TEST(DispatchKeys, TitlesOfTheListPages) {
  KeyStation k;
  k.press("L");
  EXPECT_NE(k.row(2).find("LATEST STATUS PACKET from each station"), std::string::npos);
  k.press("B");
  EXPECT_NE(k.row(2).find("BULLETINS OF GENERAL INTEREST"), std::string::npos);
  EXPECT_NE(k.row(2).find("alt-E to ERASE Bltns"), std::string::npos);
}

TEST(DispatchKeys, KillsTheHookedStationButNeverTheOwnOne) {
  KeyStation k;
  k.st.core.hookedIndex = 2;
  k.press("D");
  EXPECT_EQ(k.st.tables.stationCount, 2);  // W2BBB is gone, W3CCC took its place
  EXPECT_EQ(k.st.tables.records[2].cols(1, 9), "W3CCC    ");
  EXPECT_EQ(k.st.core.hookedIndex, -1);
  EXPECT_EQ(k.st.core.currentPage, "MAP");
  // With the own station hooked the DIGIS page is shown and nothing is killed.
  k.st.core.hookedIndex = 0;
  k.press("D");
  EXPECT_EQ(k.st.core.currentPage, "LSD");
  EXPECT_EQ(k.st.tables.records[0].cols(1, 9), "N0CALL   ");
  EXPECT_EQ(k.st.tables.stationCount, 2);
}

TEST(DispatchKeys, InputsMenuOnlyWhenNotLocked) {
  KeyStation k;
  k.st.cfg.statusLock = true;
  k.press("I");
  EXPECT_EQ(k.st.core.currentPage, "MAP");
  EXPECT_EQ(k.st.core.lastKey, "I");
  // Unlocked the menu reads its answer: M (MY) S (Status) and the text.
  k.st.cfg.statusLock = false;
  k.press("IMSon the air{ENTER}");
  EXPECT_NE(k.st.tables.latest[0].trimmed().find("ON THE AIR"), std::string::npos);
}

TEST(DispatchKeys, GoToTheTrackedStation) {
  KeyStation k;
  k.st.tables.records[2].set(10, 'T');
  k.st.core.currentPage = "LSL";
  k.st.map.range = 256.0f;
  k.press("G");
  EXPECT_EQ(k.st.core.currentPage, "MAP");
  EXPECT_FLOAT_EQ(k.st.map.range, 32.0f);
  EXPECT_NEAR(k.st.map.centreLat, 38.0f, 1e-4);
  EXPECT_NEAR(k.st.map.centreLon, 76.0f, 1e-4);
  EXPECT_EQ(k.st.core.hookedIndex, 2);
  // With no tracked station it is the own station.
  k.st.tables.records[2].set(10, ' ');
  k.press("G");
  EXPECT_EQ(k.st.core.hookedIndex, 0);
  EXPECT_NEAR(k.st.map.cursorLat, 38.9f, 1e-4);
}

TEST(DispatchKeys, EnterHooksTheStationUnderTheCursorAndEscCentresIt) {
  KeyStation k;
  k.st.map.cursorLat = 39.0f;
  k.st.map.cursorLon = 77.0f;
  k.press("{ENTER}");
  EXPECT_EQ(k.st.core.hookedIndex, 1);
  k.press("{ESC}");
  EXPECT_FLOAT_EQ(k.st.map.cursorLat, k.st.map.centreLat);
  EXPECT_FLOAT_EQ(k.st.map.cursorLon, k.st.map.centreLon);
}

TEST(DispatchKeys, NextAndPreviousStation) {
  KeyStation k;
  k.press(">");
  EXPECT_EQ(k.st.core.hookedIndex, 0);
  k.press("+.");
  EXPECT_EQ(k.st.core.hookedIndex, 2);
  k.press("-");
  EXPECT_EQ(k.st.core.hookedIndex, 1);
  k.press(",<");  // wraps round to the last station
  EXPECT_EQ(k.st.core.hookedIndex, 3);
}

TEST(DispatchKeys, ProjectionIsTheKeyY) {
  KeyStation k;
  k.press("Y");
  EXPECT_TRUE(k.st.map.perspectiveView);
  k.press("Y");
  EXPECT_FALSE(k.st.map.perspectiveView);
}

TEST(DispatchKeys, QrtGpsAndTab) {
  KeyStation k;
  const int r = k.st.core.screenRows;
  k.press("{F6}");
  EXPECT_TRUE(k.st.core.qrt);
  EXPECT_NE(k.row(r - 1).find("| QRT "), std::string::npos);
  k.press("{F6}");
  EXPECT_FALSE(k.st.core.qrt);
  k.st.core.gpsRefTime = 500.0f;
  k.press("{F8}");
  EXPECT_EQ(k.st.core.gpsRefTime, 0.0f);
  clearScreen(k.st);
  k.press("{TAB}");
  EXPECT_EQ(k.row(r - 2), trimRight(statusLineText(k.st)));
}

TEST(DispatchKeys, InsertMovesTheCurrentStationToTheCursor) {
  KeyStation k;
  k.st.core.currentPositIndex = 1;
  k.st.map.cursorLat = 38.5f;
  k.st.map.cursorLon = 77.5f;
  k.press("{INS}{ENTER}{ENTER}{ENTER}{ENTER}Y");  // the object editor: course, speed, comment, time kept; Y
  EXPECT_EQ(k.st.tables.records[1].cols(19, 36), "3830.00N/07730.00W");
  EXPECT_EQ(k.st.tables.records[1].at(11), '+');  // now an own object
  // Not accepted: nothing moves.
  k.st.map.cursorLat = 37.0f;
  k.press("{INS}{ENTER}{ENTER}{ENTER}{ENTER}N");
  EXPECT_EQ(k.st.tables.records[1].cols(19, 26), "3830.00N");
}

// ----- Page keys and F9 ----------------------------------------------------------------------------

TEST(DispatchPageKeys, ListPagesScrollTheMapZooms) {
  KeyStation k;
  for (int i = 4; i <= 40; ++i) k.addStationRecord(padTo("X" + std::to_string(i), 10) + "@151700z3900.00N/07700.00W>");
  k.press("L{PGDN}");
  EXPECT_EQ(k.st.lists.firstLatestShown, 16);
  EXPECT_EQ(k.st.core.currentPage, "LSL");
  EXPECT_FLOAT_EQ(k.st.map.range, 64.0f);
  k.press("{PGUP}");
  EXPECT_EQ(k.st.lists.firstLatestShown, 0);
  // On the map PgDn halves the range and PgUp doubles it; Ctrl-PgUp multiplies by 8.
  k.press(" {PGDN}");
  EXPECT_FLOAT_EQ(k.st.map.range, 32.0f);
  k.press("{CTRL-PGUP}");
  EXPECT_FLOAT_EQ(k.st.map.range, 256.0f);
  k.press("{F3}");
  EXPECT_FLOAT_EQ(k.st.map.range, 128.0f);
  k.press("{F4}{F4}");
  EXPECT_FLOAT_EQ(k.st.map.range, 512.0f);
}

TEST(DispatchPageKeys, EndReturnsHome) {
  KeyStation k;
  k.st.cfg.homeLatitude = 39.5f;
  k.st.cfg.homeLongitude = 76.25f;
  k.st.cfg.homeRange = 16.0f;
  k.press("{PGUP}{END}");
  EXPECT_FLOAT_EQ(k.st.map.centreLat, 39.5f);
  EXPECT_FLOAT_EQ(k.st.map.centreLon, 76.25f);
  EXPECT_FLOAT_EQ(k.st.map.range, 16.0f);
}

TEST(DispatchPageKeys, FitTheMapToTheStations) {
  KeyStation k;
  // Stations between 38 and 39 N, 76 and 77 W: f = g = 0.5, 1.3 f >= g, r = 31, range 32.
  k.press("{F9}");
  EXPECT_FLOAT_EQ(k.st.map.range, 32.0f);
  EXPECT_FLOAT_EQ(k.st.map.centreLat, 38.5f);
  EXPECT_FLOAT_EQ(k.st.map.centreLon, 76.5f);
  EXPECT_EQ(k.st.core.currentPage, "MAP");
  // Wide rather than tall: r = 1 + 36 g.
  setStationRecord(k.st.tables, 3, "W3CCC     @151700z3830.00N/08600.00W#digi");
  k.press("{F9}");
  EXPECT_FLOAT_EQ(k.st.map.range, 256.0f);  // g = 5, r = 181
  EXPECT_FLOAT_EQ(k.st.map.centreLon, 81.0f);
  // One station only (or none with a position): the view stays.
  KeyStation one;
  one.st.tables.stationCount = 1;
  one.st.map.range = 64.0f;
  one.press("{F9}");
  EXPECT_FLOAT_EQ(one.st.map.range, 64.0f);
  EXPECT_FLOAT_EQ(one.st.map.centreLat, 38.9f);
  EXPECT_EQ(one.st.core.currentPage, "MAP");
}

// ----- After every command -------------------------------------------------------------------------

TEST(DispatchAfter, HookReleasedOffTheMap) {
  KeyStation k;
  k.st.core.hookedIndex = 2;
  k.st.core.mapOverlap = true;
  k.press("Z");
  EXPECT_EQ(k.st.core.hookedIndex, 2);  // still on the map
  k.press("H");
  EXPECT_EQ(k.st.core.hookedIndex, -1);
  EXPECT_FALSE(k.st.core.mapOverlap);
}

TEST(DispatchAfter, NetconSwitchAndItsNotice) {
  KeyStation k;
  const int r = k.st.core.screenRows;
  k.press("{CTRL-N}30{ENTER}");
  EXPECT_TRUE(dispatchState(k.st).netconOn);
  EXPECT_FLOAT_EQ(dispatchState(k.st).netconPeriod, 30.0f);
  EXPECT_EQ(k.row(r - 1), " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  k.press("L");  // shown again after every command
  EXPECT_EQ(k.row(r - 1), " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  k.press("{CTRL-N}");
  EXPECT_FALSE(dispatchState(k.st).netconOn);
  EXPECT_EQ(k.row(r - 1), "");
}

TEST(DispatchAfter, NetSilenceNoticeAtMostEvery10Seconds) {
  KeyStation k;
  k.st.core.transmitEnabled = false;
  k.st.queries.netSilenceTime = k.st.clock();
  k.press("Z");
  EXPECT_NE(k.row(1).find("NET MINIMIZED!  Overide with C-X)"), std::string::npos);
  EXPECT_EQ(k.tones(1500.0), 1);  // alert 8: 200, 700, 1500 Hz
  k.press("Z");
  EXPECT_EQ(k.tones(1500.0), 1);
  k.t.pf->clock->advance(10.5);
  k.press("Z");
  EXPECT_EQ(k.tones(1500.0), 2);
}

TEST(DispatchAfter, DozingAndWaking) {
  KeyStation k;
  k.press("{F10}");
  EXPECT_TRUE(k.st.core.screenOff);
  EXPECT_EQ(k.st.core.currentPage, "DOZ");
  EXPECT_EQ(k.row(1).substr(59), " SCREEN is DOZing...");
  // Tab does nothing while dozing; every command leaves the notice there.
  k.press("{TAB}Z");
  EXPECT_TRUE(k.st.core.screenOff);
  EXPECT_EQ(k.st.core.currentPage, "DOZ");
  EXPECT_EQ(k.row(1).substr(59), " SCREEN is DOZing...");
  EXPECT_EQ(k.row(k.st.core.screenRows - 2), "");
  // F10 again wakes it on the LATEST page.
  k.press("{F10}");
  EXPECT_FALSE(k.st.core.screenOff);
  EXPECT_EQ(k.st.core.currentPage, "LSL");
  EXPECT_NE(k.row(2).find("LATEST STATUS PACKET"), std::string::npos);
}

TEST(DispatchAfter, RowsToggleWith43RowsAvailable) {
  KeyStation k;
  k.press("{F7}");  // a 25-row adapter: nothing changes
  EXPECT_EQ(k.st.core.screenRows, 25);
  k.st.core.maxScreenRows = 43;
  k.press("H{F7}");
  EXPECT_EQ(k.st.core.screenRows, 43);
  EXPECT_EQ(k.t.pf->screen.textRows(), 43);
  EXPECT_EQ(k.st.core.currentPage, "LSH");  // the page is laid out again
  k.press("{F7}");
  EXPECT_EQ(k.st.core.screenRows, 25);
  EXPECT_FLOAT_EQ(k.st.core.cellHeight, 14.0f);
}

// ----- JUST ----------------------------------------------------------------------------------------

TEST(JustMenu, EachClass) {
  struct Case {
    const char* key;
    const char* filter;
    bool showAll;
    bool latestOnly;
  } cases[] = {
      {"A", "", true, false},     {"C", "", false, false},   {"S", "", false, false},
      {"D", "DoD", false, false}, {"L", "DoL", false, true}, {"M", "DoM", false, false},
      {"W", "DoW", false, false}, {"N", "DoN", false, false},
  };
  for (const auto& c : cases) {
    KeyStation k;
    k.press(std::string("J") + c.key);
    EXPECT_EQ(plotState(k.st).displayFilter, c.filter) << c.key;
    EXPECT_EQ(k.st.map.displayFilterOff, c.showAll) << c.key;
    EXPECT_EQ(dispatchState(k.st).latestOnly, c.latestOnly) << c.key;
    EXPECT_EQ(k.st.core.currentPage, "MAP") << c.key;  // from the map the map is redrawn
    if (std::string(c.key) == "C") {
      EXPECT_EQ(k.st.core.lastKey, "*");
    }
  }
}

TEST(JustMenu, UnknownKeyKeepsTheFilter) {
  KeyStation k;
  k.press("JW");
  k.press("JZ");
  EXPECT_EQ(plotState(k.st).displayFilter, "DoW");
  EXPECT_FALSE(k.st.map.displayFilterOff);
  // Space shows the map with every station again.
  k.press(" ");
  EXPECT_EQ(plotState(k.st).displayFilter, "");
  EXPECT_TRUE(k.st.map.displayFilterOff);
}

TEST(JustMenu, FromPositsTheFilteredListAndPrintToAFile) {
  KeyStation k;
  k.press("P");
  k.press("JW");
  EXPECT_EQ(k.st.core.currentPage, "POSITS-J");
  EXPECT_EQ(k.row(6).substr(0, 9), "W2BBB    ");
  EXPECT_EQ(k.row(7), "");
  // All: every station, also on the filtered page.
  k.press("JA");
  EXPECT_EQ(k.row(6).substr(0, 9), "N0CALL   ");
  EXPECT_EQ(k.row(9).substr(0, 9), "W3CCC    ");
  // Print to a file from the map: the filtered page follows and the file holds the lines.
  k.press(" JPjust.txt{ENTER}D");
  EXPECT_EQ(k.st.core.currentPage, "POSITS-J");
  auto lines = k.t.pf->files.readLines("JUST.TXT");
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 1u);
  EXPECT_EQ(lines->at(0).substr(0, 9), "W3CCC    ");
  EXPECT_EQ(k.st.lists.printFile, "O");  // printed once
}

// ----- Query entry ---------------------------------------------------------------------------------

TEST(QueryEntry, RadiusForms) {
  struct Case {
    const char* answer;
    bool hf;
    const char* text;
  } cases[] = {
      {"", false, "?APRS? 38.91,-77.033, 64"},
      {"", true, "?APRS? 38.91,-77.033, 4096"},
      {"100", false, "?APRS? 38.91,-77.033, 100"},
      {"5", false, "?APRS? 38.91,-77.033, 5"},
  };
  for (const auto& c : cases) {
    KeyStation k;
    k.st.cfg.hfMode = c.hf;
    k.st.map.cursorLat = 38.91667f;
    k.st.map.cursorLon = 77.03333f;
    k.t.keys(std::string(c.answer) + "{ENTER}");
    queryEntry(k.st);
    EXPECT_EQ(k.st.link.pendingQuery, c.text) << c.answer;
    EXPECT_EQ(k.st.link.pendingQueryCount, 1);
  }
  // East longitudes go out positive, padded to 7.
  EXPECT_EQ(radiusQueryText(-33.9f, -151.2f, 64.0f), "?APRS?-33.9, 151.2 , 64");
}

TEST(QueryEntry, CallsignForms) {
  struct Case {
    const char* keys;
    const char* text;
  } cases[] = {
      {"n0abc{ENTER}P", "N0ABC    :?APRSP"},       {"N0ABC{ENTER}M", "N0ABC    :?APRSM"},
      {"N0ABC{ENTER}O", "N0ABC    :?APRSO"},       {"N0ABC{ENTER}S", "N0ABC    :?APRSS"},
      {"N0ABC{ENTER}D", "N0ABC    :?APRSD"},       {"N0ABC{ENTER}A", "N0ABC    :?APRS?"},
      {"4X1AB{ENTER}P", "4X1AB    :?APRSP"},       {"K4ABC-12345{ENTER}S", "K4ABC-123:?APRSS"},
      {"W1AW{ENTER}Hk4xyz-9{ENTER}", "W1AW     :?APRSH K4XYZ-9"},
  };
  for (const auto& c : cases) {
    KeyStation k;
    k.t.keys(c.keys);
    queryEntry(k.st);
    EXPECT_EQ(k.st.link.pendingQuery, c.text) << c.keys;
  }
}

TEST(QueryEntry, CountsQueriesCapped) {
  KeyStation k;
  for (int i = 0; i < 200; ++i) {
    k.t.keys("{ENTER}");
    queryEntry(k.st);
  }
  EXPECT_EQ(static_cast<unsigned char>(k.st.tables.hourly[97].at(1)), 127);
}

TEST(QueryEntry, FromTheOperationsMenuToTheAir) {
  TxStation f;
  Station& s = f.st();
  resetDispatchState(s);
  s.map.cursorLat = 38.91667f;
  s.map.cursorLon = 77.03333f;
  f.t.keys("OQ{ENTER}");
  for (int i = 0; i < 5; ++i) dispatchKey(s);
  f.run(10.0);
  auto queries = f.packets('?');
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].line, "N0CALL>APRS,RELAY,WIDE:?APRS? 38.91,-77.033, 64");
  // A station query goes out as a message to that station.
  f.t.keys("OQW1AW{ENTER}P");
  for (int i = 0; i < 5; ++i) dispatchKey(s);
  f.run(10.0);
  auto messages = f.packets(':');
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].line, "N0CALL>APRS,RELAY,WIDE::W1AW     :?APRSP");
  resetDispatchState(s);
}

// ----- The program driven by its keys --------------------------------------------------------------

TEST(DispatchScenario, PagesDozingAndWaking) {
  ScenarioRun r;
  r.installShare(true);
  r.writeConfig();
  ASSERT_EQ(r.run("2026-05-01 10:00:00", 20, "{WAIT 2}H{WAIT 1}{TAB}{WAIT 1}{F10}{WAIT 1}Z"), 0) << r.file("run.log");
  auto rows = r.screenRows();
  ASSERT_GE(rows.size(), 1u);
  EXPECT_EQ(trimRight(rows[0]).substr(59), " SCREEN is DOZing...");

  ScenarioRun w;
  w.installShare(true);
  w.writeConfig();
  ASSERT_EQ(w.run("2026-05-01 10:00:00", 20, "{WAIT 2}{F10}{WAIT 1}{F10}{WAIT 1}{PGDN}"), 0) << w.file("run.log");
  auto page = w.screenRows();
  ASSERT_GE(page.size(), 5u);
  EXPECT_NE(page[1].find("LATEST STATUS PACKET from each station"), std::string::npos) << w.screen();
  EXPECT_EQ(page[3].substr(0, 18), "CALL/NAME RECVED @");
}
