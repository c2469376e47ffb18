// The selection ring's arithmetic, the hooked display, and the command menus of the list pages
// driven through their keys, on the table of a recorded afternoon.
#include "station/core/Coordinates.h"
#include "station/map/MapOps.h"
#include "station/stations/StationTable.h"
#include "tests/stations/ListFixture.h"

namespace {

const std::string kPgDn = extendedKey(81), kHome = extendedKey(71), kDown = extendedKey(80),
                  kUp = extendedKey(72);

// Call this before a page is drawn. The ring's height and the rows drawn are both worked out in
// cell heights, so a page drawn first would stand at the old spacing. A count of 25 keeps the
// geometry the fixture came with.
void useRows(ListFixture& f, int rows) {
  if (rows == 43) {
    f.st.core.screenRows = 43;
    f.st.core.maxScreenRows = 43;
    f.st.core.cellHeight = 8;
    setRowGeometry(f.st);
  }
}

// ----- Ring -----------------------------------------------------------------------------------

TEST(Ring, StepsThroughRowsAndTurnsPagesAtBothRowCounts) {
  for (int rows : {25, 43}) {
    ListFixture f;
    useRows(f, rows);
    const float c = f.st.core.cellHeight;
    showPositsPage(f.st);
    // The ring's height is the middle of a row: screen row r has its centre at (r - 0.5) cells.
    // With 8-pixel cells the rule row, row 5, gives 36, and the last list row, row 22, gives 172.
    EXPECT_FLOAT_EQ(f.st.lists.ringY, 4.5f * c) << rows;
    EXPECT_EQ(lineUnderRing(f.st, 0), -1) << "the rule row selects nothing";
    for (int k = 0; k <= 16; ++k) {
      ASSERT_TRUE(listKey(f.st, kDown));
      EXPECT_EQ(lineUnderRing(f.st, 0), k) << rows << " rows, step " << k;
      EXPECT_FLOAT_EQ(f.st.lists.ringY, (5.5f + k) * c);
    }
    // The ring is drawn in colour 14 where it stands.
    EXPECT_EQ(f.t.pf->screen.point(static_cast<int>(f.st.lists.ringX) + 4,
                                   static_cast<int>(roundEven(f.st.lists.ringY))),
              14);
    // Past row 22: the next page, the ring back on the rule row.
    ASSERT_TRUE(listKey(f.st, kDown));
    EXPECT_EQ(f.st.lists.firstPositShown, 16) << rows;
    EXPECT_FLOAT_EQ(f.st.lists.ringY, 4.5f * c);
    EXPECT_EQ(f.rawRow(6), f.st.tables.records[16].str());
    // Above the rule row: the page before.
    ASSERT_TRUE(listKey(f.st, kUp));
    EXPECT_EQ(f.st.lists.firstPositShown, 0) << rows;
    EXPECT_FLOAT_EQ(f.st.lists.ringY, 4.5f * c);
    // Sideways keys leave the ring where it is.
    ASSERT_TRUE(listKey(f.st, kDown));
    // Code 77 is the right arrow. The key is still accepted as a list key, so listKey returns true
    // although the ring does not move.
    ASSERT_TRUE(listKey(f.st, extendedKey(77)));
    EXPECT_EQ(lineUnderRing(f.st, 0), 0);
  }
}

TEST(Ring, LineUnderRingFormulaTable) {
  // first - 1 + floor((RingY - 4.5c + 2) / c), nothing outside rows 6..22.
  struct Case {
    float rowsBelowRule;  // (RingY - 4.5c) / c
    int first, want;
  } cases[] = {{0, 0, -1}, {0, 16, -1}, {1, 0, 0}, {1, 16, 16}, {17, 16, 32}, {18, 0, -1}, {-1, 0, -1}};
  for (int rows : {25, 43}) {
    ListFixture f(false);
    useRows(f, rows);
    const float c = f.st.core.cellHeight;
    for (const Case& k : cases) {
      f.st.lists.ringY = (4.5f + k.rowsBelowRule) * c;
      EXPECT_EQ(lineUnderRing(f.st, k.first), k.want) << rows << " " << k.rowsBelowRule << " " << k.first;
    }
  }
}

TEST(Ring, HomeOnAHeadingRowSelectsNothing) {
  ListFixture f;
  showPositsPage(f.st);
  // The 5 is a marker value: if Home took the rule row for a station, this index would change.
  f.st.core.currentPositIndex = 5;
  ASSERT_TRUE(listKey(f.st, kHome));  // ring on the rule row of the first page
  EXPECT_EQ(f.st.core.currentPositIndex, 5);
  EXPECT_EQ(f.st.core.lastKey, "P");
  EXPECT_EQ(f.st.core.currentPage, "POSITS");

  showLatestPage(f.st);
  ASSERT_TRUE(listKey(f.st, kHome));
  EXPECT_EQ(f.st.core.currentPositIndex, 5);
  EXPECT_EQ(f.st.core.currentPage, "LSL");
}

TEST(Ring, HomeOnAStationGoesToItAndHooksIt) {
  ListFixture f;
  showLatestPage(f.st);
  const int li = findLatest(f.st, padTo("W3HQ", 9));
  // One press more than the line number is needed, because the ring starts on the rule row. This
  // holds while the line is on the first page (li up to 16); a further press would turn the page.
  for (int k = 0; k <= li; ++k) listKey(f.st, kDown);
  ASSERT_TRUE(listKey(f.st, kHome));
  // The line under the ring indexes the latest table, while the hook and the map use the station
  // record. The two tables number their stations separately, so the record has to be found by
  // name.
  const int pi = f.find("W3HQ");
  EXPECT_EQ(f.st.core.lastKey, "C");
  EXPECT_EQ(f.st.core.currentPage, "MAP");
  EXPECT_EQ(f.st.core.hookedIndex, pi);
  EXPECT_NEAR(f.st.map.centreLat, recordLatitude(f.st.tables.records[pi]), 1e-4);
  EXPECT_NEAR(f.st.map.centreLon, recordLongitude(f.st.tables.records[pi]), 1e-4);
}

// ----- Hooked display -------------------------------------------------------------------------

TEST(Hooked, DisplayShowsRecordTextPathAndHours) {
  ListFixture f;
  Station& st = f.st;
  const int i = f.find("N3BIK-12");
  const int li = findLatest(st, padTo("N3BIK-12", 9));
  hookStation(st, i);
  EXPECT_EQ(st.core.hookedIndex, i);
  const std::string& h = st.tables.latestHeader[li].str();
  // Row 22 is made of fixed fields: 17 characters of label and name, 36 of path starting at the
  // \">\" of the header, then 26 for the hours. The last field is the 8 characters of \" Heard: \"
  // plus six hours of three characters.
  EXPECT_EQ(f.rawRow(22).substr(0, 17), " Hooked*N3BIK-12 ");
  EXPECT_EQ(f.rawRow(22).substr(17, 36), padTo(mid(h, instr(h, ">"), 36), 36));
  EXPECT_EQ(f.rawRow(22).substr(53, 26), " Heard: " + hourlyLine(st, li, 6));
  EXPECT_EQ(f.rawRow(23), " Pos:" + st.tables.records[i].cols(11, 80) + "     ");
  // Columns 18 to 80 are 63 characters of text, padded to 74 so that a shorter text wipes what a
  // longer one left on the row. With the 5-character label and the closing blank that fills all 80
  // columns.
  EXPECT_EQ(f.rawRow(24), " Bcn:" + padTo(st.tables.latest[li].cols(18, 80), 74) + " ");
  EXPECT_EQ(f.row(25), " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send");
  EXPECT_NEAR(st.map.cursorLat, recordLatitude(st.tables.records[i]), 1e-4);

  // The own station: no path, no hours.
  st.core.hookedIndex = -1;
  // With nothing hooked the same display is labelled \"Cursr\" and the hook menu on row 25 stays
  // empty. The own station shows \"@\" in the place where a station heard directly has \"*\".
  showHooked(st, 0);
  EXPECT_EQ(f.rawRow(22).substr(0, 17), " Cursr@ W3OWN    ");
  EXPECT_EQ(f.rawRow(22).substr(53, 26), std::string(26, ' '));
  EXPECT_EQ(f.row(25), "");
}

TEST(Hooked, StationWithoutPositionLeavesCursorAtTheCentre) {
  ListFixture f;
  Station& st = f.st;
  // The new record has a name but no position. Its latest line came in with the recorded lines,
  // which is why row 24 still has text to show.
  addStation(st, padTo("K3ANN", 9));
  const int i = st.core.currentPositIndex;
  // The centre is set to known values so that the cursor can be seen to fall back on it when the
  // record gives no position.
  st.map.centreLat = 39.0f;
  st.map.centreLon = 77.0f;
  hookStation(st, i);
  EXPECT_FLOAT_EQ(st.map.cursorLat, 39.0f);
  EXPECT_FLOAT_EQ(st.map.cursorLon, 77.0f);
  EXPECT_EQ(f.row(22).substr(0, 13), " Hooked*K3ANN");  // "*": heard directly
  EXPECT_EQ(left(f.row(24), 10), " Bcn:>Net ");
}

TEST(Hooked, NextWeatherStationCyclesWithABlankPressAfterTheLast) {
  ListFixture f;
  Station& st = f.st;
  const int bay = f.find("W3BAY"), wx = f.find("KB3WX");
  st.core.hookedIndex = 3;
  std::vector<int> seen;
  for (int k = 0; k < 4; ++k) {
    nextWeatherStation(st);
    seen.push_back(st.core.weatherIndex);
  }
  // The blank press leaves the index at -1, and the fourth press shows that the search then starts
  // again from the top of the table. Looking at weather also drops the hook set on station 3
  // above.
  EXPECT_EQ(seen, (std::vector<int>{bay, wx, -1, bay}));
  EXPECT_EQ(st.core.hookedIndex, -1);
  EXPECT_EQ(f.row(22).substr(0, 13), " Cursr@*W3BAY");

  ListFixture none(false);
  setStationRecord(none.st.tables, 1, "K1AA      !231700z3850.00N/07700.00W-");
  none.st.tables.stationCount = 1;
  // Text is put in the top box first, so the blank columns checked below prove that a search
  // without a result clears the box.
  showTopBox(none.st, "something", 14);
  nextWeatherStation(none.st);
  EXPECT_EQ(none.st.core.weatherIndex, -1);
  EXPECT_EQ(trimRight(none.rawRow(1).substr(11, 39)), "");
}

TEST(Hooked, AddObjectBuildsAFullOwnObjectRecord) {
  ListFixture f;
  Station& st = f.st;
  drawMapView(st);
  st.map.cursorLat = 38.5f;
  st.map.cursorLon = 77.25f;
  const int before = st.tables.stationCount;
  // Position kept, the name, then the editor: course, speed, comment and time kept, accepted.
  f.keys("{ENTER}{ENTER}picnic,ignored{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}Y");
  addObject(st);
  ASSERT_EQ(st.tables.stationCount, before + 1);
  const StationRecord& r = st.tables.records[before + 1];
  // The name is cut at the comma, put in capitals and padded to nine; column 10 is the blank
  // marker and column 11 the \"+\" of an uplinked object. The cursor's 38.5 becomes 3830.00N and
  // 77.25 becomes 07715.00W, since 0.25 degree is 15 minutes and west longitude is held as
  // positive.
  EXPECT_EQ(r.str(), padTo("PICNIC    +" + st.core.utcStamp + "3830.00N/07715.00W/object", 80));
  EXPECT_EQ(st.tables.sendInterval[before + 1], 5);
  EXPECT_EQ(st.core.hookedIndex, -1);

  // An empty name ends the command; the editor's "N" keeps the table as it is.
  f.keys("{ENTER}{ENTER}{ENTER}");
  addObject(st);
  f.keys("{ENTER}{ENTER}OTHER{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}N");
  addObject(st);
  EXPECT_EQ(st.tables.stationCount, before + 1);
}

// The object editor's course, speed, comment and time questions, each answered by Enter.
const std::string kKeepAll = "{ENTER}{ENTER}{ENTER}{ENTER}";

// ----- Station menu (POSITS) ------------------------------------------------------------------

struct MenuFixture : ListFixture {
  MenuFixture() { showPositsPage(st); }
  // Ring on station i (first page), then Enter and the menu key.
  void command(int i, const std::string& key, const std::string& answer = "") {
    // The keys are queued before Enter is handed over, because the menu reads them while listKey
    // is still running. A failed ASSERT_TRUE leaves this helper and not the test that called it.
    ringOn(i, st.lists.firstPositShown);
    t.pf->keyboard.push(key);
    if (!answer.empty()) t.pf->keyboard.push(answer);
    ASSERT_TRUE(listKey(st, "\r"));
  }
  const StationRecord& rec(int i) const { return st.tables.records[static_cast<std::size_t>(i)]; }
};

// Column 10 holds a single marker, so T, S and A replace one another and the same key pressed
// twice clears it. The marker commands move the ring on, which is why command() sets it back on
// station i before every key.
TEST(StationMenu, MarkersToggleAndTheRingMovesOn) {
  MenuFixture f;
  const int i = f.find("W3EAS");
  for (const char* k : {"T", "S", "A"}) {
    f.command(i, k);
    EXPECT_EQ(f.rec(i).at(10), k[0]);
    EXPECT_EQ(f.rawRow(6 + i).substr(0, 78), f.rec(i).cols(1, 78));
    EXPECT_EQ(lineUnderRing(f.st, 0), i + 1) << "the ring moves to the next station";
  }
  // The loop above left the marker at \"A\", so this next A takes the alarm off. It must also
  // forget which station raised the alarm and that the map was centred on it.
  f.st.core.alarmIndex = i;
  f.st.lists.alarmCentred = true;
  f.command(i, "A");
  EXPECT_EQ(f.rec(i).at(10), ' ');
  EXPECT_EQ(f.st.core.alarmIndex, -1);
  EXPECT_FALSE(f.st.lists.alarmCentred);
  f.command(i, "S");
  f.command(i, "S");
  EXPECT_EQ(f.rec(i).at(10), ' ');
  f.command(i, "Q");  // no such command
  EXPECT_EQ(f.rec(i).at(10), ' ');
}

TEST(StationMenu, UplinkTogglesObjectsButNeverTheOwnStation) {
  MenuFixture f;
  const int net = f.find("NET-147");
  ASSERT_EQ(f.rec(net).at(11), '*');
  // Moving the clock on lets the check below tell a send time set by this command from one set
  // earlier.
  f.t.pf->clock->advance(100.0);
  f.command(net, "U");
  EXPECT_EQ(f.rec(net).at(11), '+');
  EXPECT_EQ(f.st.tables.sendInterval[net], 8);
  EXPECT_FLOAT_EQ(f.st.tables.nextSendTime[net], f.st.clock());
  f.command(net, "U");
  EXPECT_EQ(f.rec(net).at(11), '*');

  // This has to be a copy. A reference would follow the table, and the comparisons after U and D
  // would compare the record with itself.
  const StationRecord own = f.rec(0);
  f.command(0, "U");
  EXPECT_EQ(f.rec(0), own);
  f.command(0, "D");
  EXPECT_EQ(f.rec(0), own);
  EXPECT_EQ(f.st.tables.stationCount, 21);
}

TEST(StationMenu, DeleteKeepsTheRingRowAndTheNextStationsMarker) {
  MenuFixture f;
  const int i = f.find("KB3TRK-9");
  const std::string next = f.rec(i + 1).cols(1, 9);
  f.st.tables.records[i].set(10, 'T');
  f.command(i, "D");
  EXPECT_EQ(f.st.tables.stationCount, 20);
  EXPECT_EQ(f.find("KB3TRK-9"), -1);
  EXPECT_EQ(f.rec(i).cols(1, 9), next);
  // Later records move up one place when a station is deleted, so slot i now holds the next
  // station. A \"T\" here would mean that the marker had stayed with the slot instead of leaving
  // with its station.
  EXPECT_EQ(f.rec(i).at(10), ' ') << "the killed station's marker stays with it";
  EXPECT_EQ(lineUnderRing(f.st, 0), i) << "the ring stays on the row, now the next station";
  // The rows from the ring row on show the table as it is now.
  for (int k = i; k <= 20 && 6 + k <= 22; ++k) EXPECT_EQ(left(f.rawRow(6 + k), 78), f.rec(k).cols(1, 78)) << k;
}

TEST(StationMenu, EditCommitsAndMakesTheStationAnOwnObject) {
  MenuFixture f;
  const int i = f.find("AB3EE");
  // The editor's answers are scripted before command() pushes the menu key, yet the menu has to
  // read E first. The test relies on pushed keys being taken ahead of the script.
  f.keys(kKeepAll + "Y");  // the editor: everything kept, accepted
  f.command(i, "E");
  EXPECT_EQ(f.rec(i).at(11), '+');
  EXPECT_EQ(f.st.tables.sendInterval[i], 5);
  EXPECT_EQ(f.st.core.hookedIndex, -1);

  // Own station: it stays the own station, and its position is due at once.
  f.st.tx.positionInterval = 600.0f;
  f.keys(kKeepAll + "Y");
  f.command(0, "E");
  EXPECT_EQ(f.rec(0).at(11), '@');
  EXPECT_FLOAT_EQ(f.st.tx.positionInterval, 5.0f);

  // Locked status, or a refusal: nothing is committed.
  const int j = f.find("W4ALX");
  f.st.cfg.statusLock = true;
  f.keys(kKeepAll + "Y");
  f.command(j, "E");
  f.st.cfg.statusLock = false;
  f.keys(kKeepAll + "N");
  f.command(j, "E");
  // One check covers both attempts: a committed edit would have turned the \"!\" into \"+\", as it
  // did for AB3EE.
  EXPECT_EQ(f.rec(j).at(11), '!');
}

TEST(StationMenu, HomeAndMoveGoToTheMap) {
  MenuFixture f;
  const int i = f.find("N3BIK-12");
  f.st.map.range = 512.0f;
  f.command(i, "H");
  EXPECT_EQ(f.st.core.currentPage, "MAP");
  EXPECT_FLOAT_EQ(f.st.map.range, 64.0f);  // symbol "b": 8..64
  EXPECT_NEAR(f.st.map.centreLat, recordLatitude(f.rec(i)), 1e-4);
  // The label is \"Cursr\", so the menu's H centres the map without hooking the station. M below
  // does hook it, and so does the Home key pressed directly on a list line.
  EXPECT_EQ(f.row(22).substr(0, 16), " Cursr@*N3BIK-12");

  showPositsPage(f.st);
  f.command(i, "M");
  EXPECT_EQ(f.st.core.currentPage, "MAP");
  EXPECT_EQ(f.st.core.hookedIndex, i);
}

TEST(StationMenu, EnterOnTheFilteredPageDoesNothing) {
  ListFixture f;
  f.st.map.displayFilterOff = true;
  showPositsJust(f.st, "");
  f.ringOn(3, 0);
  // On the filtered page a row does not give the record's index, because unlisted records leave no
  // gap. Enter is therefore refused there.
  EXPECT_FALSE(listKey(f.st, "\r"));
  f.st.core.currentPage = "POSITS";
  f.ringOn(30, 16);  // beyond the table
  f.st.lists.firstPositShown = 16;
  stationCommands(f.st);
  EXPECT_TRUE(f.t.pf->keyboard.scriptDone());
}

// ----- L-list menu ----------------------------------------------------------------------------

TEST(StationMenu, LatestDeleteRemovesTheLineWithItsCounts) {
  ListFixture f;
  Station& st = f.st;
  showHeardPage(st);
  const int li = findLatest(st, padTo("AB3EE", 9));
  const Record80 next = st.tables.latest[li + 1];
  // The hourly counts are kept by line number beside the latest lines, so a delete has to move
  // both tables together. Otherwise the stations below would show their neighbour's counts.
  const auto nextHours = st.tables.hourly[li + 1];
  f.ringOn(li, 0);
  f.t.pf->keyboard.push("D");
  ASSERT_TRUE(listKey(st, "\r"));
  EXPECT_EQ(st.tables.latestCount, 17);
  EXPECT_EQ(st.tables.latest[li], next);
  EXPECT_EQ(st.tables.hourly[li], nextHours);
  EXPECT_EQ(st.core.currentPage, "LSH");
  EXPECT_EQ(left(f.row(6 + li), 10), next.cols(1, 10));
  // Here the ring ends one line higher, unlike the delete on POSITS, which leaves it on the same
  // row.
  EXPECT_EQ(lineUnderRing(st, 0), li - 1);

  // The own line (the QUERIES row) is never removed.
  f.ringOn(0, 0);
  f.t.pf->keyboard.push("D");
  ASSERT_TRUE(listKey(st, "\r"));
  EXPECT_EQ(st.tables.latestCount, 17);
}

TEST(StationMenu, LatestCreatePositForAStationWithoutRecord) {
  ListFixture f;
  Station& st = f.st;
  killStation(st, f.find("W3HQ"));  // its latest line stays
  showLatestPage(st);
  const int li = findLatest(st, padTo("W3HQ", 9));
  ASSERT_EQ(f.find("W3HQ"), -1);
  f.ringOn(li, 0);
  f.t.pf->keyboard.push("C");
  ASSERT_TRUE(listKey(st, "\r"));
  const int pi = f.find("W3HQ");
  ASSERT_GT(pi, 0);
  // A station without a record is given a position of zero in columns 19 to 36, so the record is
  // complete in form before a real position is known.
  EXPECT_EQ(st.tables.records[pi].cols(19, 36), "0000.00N/00000.00W");
  EXPECT_EQ(st.core.hookedIndex, pi);
  EXPECT_EQ(st.core.currentPage, "MAP");
}

TEST(StationMenu, LatestAllPacketsAndHome) {
  ListFixture f;
  Station& st = f.st;
  addTraffic(st, "W3HQ      231200 >Monitoring");
  // This line names W3HQ as the addressee. It must stay out of the list, which goes by the sender
  // in columns 1 to 9.
  addTraffic(st, "N3FRD     231201 :W3HQ     :Are you on?");
  showDigisPage(st);
  const int li = findLatest(st, padTo("W3HQ", 9));
  f.ringOn(li, 0);
  f.t.pf->keyboard.push("A");
  ASSERT_TRUE(listKey(st, "\r"));
  EXPECT_EQ(st.core.currentPage, "ALL");
  EXPECT_EQ(f.row(2).substr(20), "ONLY FROM THE STATION W3HQ");
  std::vector<std::string> want;
  for (int i = 1; i <= st.tables.trafficCount; ++i)
    if (st.tables.traffic[i].cols(1, 9) == "W3HQ     ") want.push_back(st.tables.traffic[i].trimmed());
  ASSERT_GE(want.size(), 2u);  // its status from the afternoon and the line added here
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(f.row(6 + static_cast<int>(k)), want[k]);
  EXPECT_EQ(f.row(6 + static_cast<int>(want.size())), "");

  showDigisPage(st);
  f.ringOn(li, 0);
  f.t.pf->keyboard.push(kHome);
  ASSERT_TRUE(listKey(st, "\r"));
  EXPECT_EQ(st.core.currentPage, "MAP");
  EXPECT_EQ(st.core.currentPositIndex, f.find("W3HQ"));
  EXPECT_NEAR(st.map.centreLat, recordLatitude(st.tables.records[st.core.currentPositIndex]), 1e-4);
}

// ----- Find -----------------------------------------------------------------------------------

TEST(StationMenu, FindByPrefixTakesTheLastMatchAndOpensItsPage) {
  ListFixture f;
  Station& st = f.st;
  showLatestPage(st);
  // "W3" matches several stations in both tables: the last of each is taken.
  f.keys("w3{ENTER}");
  FindResult r = findCommand(st);
  int lastLatest = 0, lastRecord = 0;
  for (int i = 1; i <= st.tables.latestCount; ++i)
    if (st.tables.latest[i].cols(1, 2) == "W3") lastLatest = i;
  for (int i = 1; i <= st.tables.stationCount; ++i)
    if (st.tables.records[i].cols(1, 2) == "W3") lastRecord = i;
  EXPECT_EQ(st.core.currentLatestIndex, lastLatest);
  EXPECT_EQ(st.core.currentPositIndex, lastRecord);
  EXPECT_EQ(r.code, 1);
  // The row returned is one less than the screen row, on which line n stands at n - first + 6. For
  // W4ALX below, 16 - 16 + 5 gives 5 while the record is printed on row 6.
  EXPECT_EQ(r.row, lastLatest - st.lists.firstLatestShown + 5);

  // On POSITS the record wins; the page opens with the ring on it and the station menu runs.
  showPositsPage(st);
  // The T after Enter is not part of the search. It waits in the script until openFindResult runs
  // the station menu, which takes it as the track command.
  f.keys("W4A{ENTER}T");
  r = findCommand(st);
  const int alx = f.find("W4ALX");
  ASSERT_EQ(alx, 16);
  EXPECT_EQ(r.code, 4);
  EXPECT_EQ(st.lists.firstPositShown, 16);
  EXPECT_EQ(r.row, 5);
  openFindResult(st, r);
  EXPECT_EQ(st.core.currentPage, "POSITS");
  EXPECT_EQ(st.tables.records[alx].at(10), 'T');
  EXPECT_EQ(lineUnderRing(st, 16), alx + 1) << "the ring went to the found row, then on";
}

TEST(StationMenu, FindNotFoundDoesNotWait) {
  ListFixture f;
  showLatestPage(f.st);
  f.keys("ZZ9{ENTER}X");
  FindResult r = findCommand(f.st);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(f.row(23), " STATION ZZ9 NOT FOUND!");
  EXPECT_EQ(f.t.pf->keyboard.inkey(), "X") << "the notice read no key";
}

TEST(StationMenu, FindOnTheMap) {
  ListFixture f;
  Station& st = f.st;
  // With the record gone only the latest line can match. The result is then code 7, and the texts
  // are shown without a position to go to.
  killStation(st, f.find("W3HQ"));
  drawMapView(st);
  f.keys("W3H{ENTER}");
  FindResult r = findCommand(st);
  EXPECT_EQ(r.code, 7);
  EXPECT_EQ(f.row(22).substr(0, 13), " CALL: *W3HQ ");  // column 8: heard directly
  EXPECT_EQ(left(f.row(24), 16), " Bcn:>Monitoring");

  f.keys("N3FRD{ENTER}");
  r = findCommand(st);
  EXPECT_EQ(r.code, 5);
  EXPECT_EQ(st.core.lastKey, " ");
  openFindResult(st, r);
  EXPECT_NEAR(st.map.centreLat, recordLatitude(st.tables.records[f.find("N3FRD")]), 1e-4);

  // The three ranges lie below, inside and above the limits of 64 and 512, so both ends of the
  // clamp are tried.
  for (float range : {16.0f, 256.0f, 4096.0f}) {
    st.map.range = range;
    f.keys("[FM18{ENTER}");
    r = findCommand(st);
    EXPECT_EQ(r.code, 6);
    EXPECT_GE(st.map.range, 64.0f);
    EXPECT_LE(st.map.range, 512.0f);
    // In the Maidenhead system FM18 covers latitude 38 to 39: M is the band from 30 to 40 north
    // and 8 adds eight degrees. F is 80 to 60 west and 1 moves two degrees east, which leaves 78
    // to 76 west.
    EXPECT_GT(st.map.centreLat, 38.0f);
    EXPECT_LT(st.map.centreLat, 39.0f);
    EXPECT_GT(st.map.centreLon, 76.0f);
    EXPECT_LT(st.map.centreLon, 78.0f);
  }
  // The map opens around the locator with the locator grid, once.
  openFindResult(st, r);
  EXPECT_EQ(f.row(4).substr(0, 4), " GS ") << f.row(4);
  drawMapView(st);
  EXPECT_EQ(f.row(4).find(" GS "), std::string::npos) << f.row(4);
}

}  // namespace
