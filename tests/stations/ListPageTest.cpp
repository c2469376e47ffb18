// The list pages drawn from a table filled by a recorded afternoon of monitor lines: titles,
// headings, the 17-line window with its page counter, scrolling with the page keys, the
// filtered POSITS-J list, the ALL and VIEW pages, and the refresh of one line.
#include <cstdlib>
#include <filesystem>

#include "station/stations/StationTable.h"
#include "tests/stations/ListFixture.h"

namespace {

const std::string kPgUp = extendedKey(73), kPgDn = extendedKey(81), kHome = extendedKey(71);

// Pixel colour inside the band at the top of the page.
int bandColour(ListFixture& f) { return f.t.pf->screen.point(4, 4); }

TEST(PageWindow, ClampsAndCountsPagesAtBothRowCounts) {
  struct Case {
    int first, last, wantFirst, wantEnd;
    const char* counter;  // "" = none
  } cases[] = {
      {0, 10, 0, 10, ""},        {0, 16, 0, 16, ""},          {16, 40, 16, 32, "Pg 2 of 3 "},
      {32, 40, 32, 40, "Pg 3 of 3 "}, {50, 40, 0, 16, "Pg 1 of 3 "}, {-3, 20, 0, 16, "Pg 1 of 2 "},
      {17, 17, 17, 17, "Pg 2 of 2 "}, {5, 94, 5, 21, "Pg 2 of 6 "},
  };
  for (int rows : {25, 43}) {
    ListFixture f(false);
    if (rows == 43) {
      f.st.core.screenRows = 43;
      f.st.core.cellHeight = 8;
      setRowGeometry(f.st);
    }
    for (const Case& c : cases) {
      clearScreen(f.st);
      int first = c.first, end = -1;
      pageWindow(f.st, first, c.last, end);
      EXPECT_EQ(first, c.wantFirst) << rows << " rows, first " << c.first << " last " << c.last;
      EXPECT_EQ(end, c.wantEnd) << rows << " rows, first " << c.first << " last " << c.last;
      EXPECT_EQ(f.rawRow(5).substr(70, 10), padTo(c.counter, 10)) << c.first << "/" << c.last;
      EXPECT_EQ(f.t.pf->screen.cursorRow(), 6);
      EXPECT_EQ(f.t.pf->screen.cursorCol(), 1);
    }
  }
}

TEST(ListPage, HourlyLineColumns) {
  ListFixture f(false);
  auto codes = [&](int entry, std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v + 32);
    f.st.tables.hourly[entry].assign(s);
  };
  codes(5, {12, 0, 5, 95, 123});  // 123 cannot come from counting, but a loaded table may hold it
  EXPECT_EQ(hourlyLine(f.st, 5, 6), "12  .  5 95 23  . ");
  codes(0, {23, 0, 1});  // the labels: midnight shows " ."
  EXPECT_EQ(hourlyLine(f.st, 0, 3), "23  .  1 ");
  EXPECT_EQ(hourlyLine(f.st, 97, 2), " .  . ");
  EXPECT_EQ(hourlyLine(f.st, 98, 2), "      ");  // outside the table: blanks, never a stray read
  EXPECT_EQ(hourlyLine(f.st, -1, 1), "   ");
  EXPECT_EQ(hourlyLine(f.st, 5, 40).size(), 69u);  // at most 23 columns
}

TEST(ListPage, LatestPageWindowsAndScrolls) {
  ListFixture f;
  ASSERT_EQ(f.st.tables.latestCount, 18);
  showLatestPage(f.st);
  EXPECT_EQ(f.st.core.currentPage, "LSL");
  EXPECT_EQ(bandColour(f), 2);
  EXPECT_EQ(f.row(2), "     LATEST STATUS PACKET from each station");
  EXPECT_EQ(f.row(4), "CALL/NAME RECVED @231700z STATUS TEXT");
  EXPECT_EQ(f.rawRow(5), "--------- ------ -----------------------------------------------------Pg 1 of 2 ");
  EXPECT_EQ(f.rawRow(6), f.st.tables.latest[0].str());
  EXPECT_EQ(f.rawRow(22), f.st.tables.latest[16].str());
  EXPECT_EQ(f.row(24), " Move cursor down and hit ENTER for more options.");
  EXPECT_EQ(f.row(25), " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup");
  EXPECT_FLOAT_EQ(f.st.lists.ringX, 131.0f);

  // PgDn: the next 16 lines, the last line in use followed by a blank line.
  ASSERT_TRUE(listKey(f.st, kPgDn));
  EXPECT_EQ(f.st.lists.firstLatestShown, 16);
  EXPECT_EQ(f.st.core.lastKey, "L");
  EXPECT_EQ(f.rawRow(5).substr(70), "Pg 2 of 2 ");
  EXPECT_EQ(f.rawRow(6), f.st.tables.latest[16].str());
  EXPECT_EQ(f.rawRow(8), f.st.tables.latest[18].str());
  EXPECT_EQ(f.row(9), "");
  // PgDn past the end starts again at the top; PgUp from the top too.
  ASSERT_TRUE(listKey(f.st, kPgDn));
  EXPECT_EQ(f.st.lists.firstLatestShown, 0);
  ASSERT_TRUE(listKey(f.st, kPgUp));
  EXPECT_EQ(f.st.lists.firstLatestShown, 0);
}

TEST(ListPage, ShortListHasNoCounter) {
  ListFixture f(false);
  for (int i = 1; i <= 10; ++i) {
    setLatestLine(f.st.tables, i, padTo("K" + std::to_string(i) + "AA", 9) + " 231200 >text " + std::to_string(i));
  }
  f.st.tables.latestCount = 10;
  showLatestPage(f.st);
  EXPECT_EQ(f.row(5), "--------- ------ ---------------------------------------------------------------");
  EXPECT_EQ(f.row(16), "K10AA     231200 >text 10");
  EXPECT_EQ(f.row(17), "");
  EXPECT_EQ(f.row(18), "");
}

TEST(ListPage, HeardPageShowsQueriesOnlyOnTheFirstPage) {
  ListFixture f;
  f.st.tables.hourly[97].assign(std::string(1, static_cast<char>(32 + 3)));
  showHeardPage(f.st);
  EXPECT_EQ(f.st.core.currentPage, "LSH");
  EXPECT_EQ(bandColour(f), 4);
  EXPECT_EQ(f.row(2), "     HEARD @231700z (per hr for last 23 hrs)                Use F1 for HELP");
  EXPECT_EQ(left(f.row(4), 25), "Time(Hrs) 12 11 10  . 23 ");
  EXPECT_EQ(f.rawRow(5), "--------- " + std::string(60, '-') + "Pg 1 of 2 ");
  EXPECT_EQ(left(f.row(6), 16), "QUERIES    3  . ");
  // The own line 0 is not listed; the stations start on the next row with their counts.
  EXPECT_EQ(left(f.row(7), 15), "N3MIC-9   31  .");
  EXPECT_EQ(left(f.row(14), 15), "N3BIK-12  37  .");
  EXPECT_EQ(f.row(23).substr(60), "ID's this Hour: 6");
  EXPECT_FLOAT_EQ(f.st.lists.ringX, 76.0f);

  ASSERT_TRUE(listKey(f.st, kPgDn));
  EXPECT_EQ(f.st.core.currentPage, "LSH");
  EXPECT_EQ(left(f.row(6), 10), left(f.st.tables.latest[16].str(), 10));
  EXPECT_EQ(f.row(9), "");
  for (int r = 6; r <= 22; ++r) EXPECT_NE(left(f.row(r), 7), "QUERIES");
}

TEST(ListPage, DigisPageMarksDirectStations) {
  ListFixture f;
  showDigisPage(f.st);
  EXPECT_EQ(f.st.core.currentPage, "LSD");
  EXPECT_EQ(bandColour(f), 6);
  EXPECT_EQ(f.row(4), "*FROM     >TO..,DIGI-1,DIGI-2*,DIGI-3....:   (* shows last digi heard by you)");
  EXPECT_EQ(f.rawRow(5), std::string(70, '-') + "Pg 1 of 2 ");
  EXPECT_EQ(f.row(6), "");  // the own line has no header
  const int ab = findLatest(f.st, padTo("AB3EE", 9));
  const int hq = findLatest(f.st, padTo("W3HQ", 9));
  ASSERT_GT(ab, 0);
  ASSERT_GT(hq, 0);
  EXPECT_EQ(left(f.row(6 + hq), 11), "*W3HQ     >");
  EXPECT_EQ(left(f.row(6 + ab), 11), " AB3EE    >");  // heard only through a digipeater
  EXPECT_EQ(f.row(6 + ab), trimRight(" AB3EE    " + left(mid(f.st.tables.latestHeader[ab].view(), 7), 70)));
}

TEST(ListPage, PositsPageTitleFollowsThePositionFilter) {
  ListFixture f;
  showPositsPage(f.st);
  EXPECT_EQ(f.st.core.currentPage, "POSITS");
  EXPECT_EQ(bandColour(f), 3);
  EXPECT_EQ(f.row(2), "   POSITIONS  (80 yard Pos filter is on)           Use J cmd for symbol groups");
  EXPECT_EQ(f.row(4), "CALL/NAME @231700z  LAT      LONG    CSE SPD Comments");
  EXPECT_EQ(f.rawRow(5), "--------- -------z--------T---------$--- --- -------------------------Pg 1 of 2 ");
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(f.rawRow(6 + i), f.st.tables.records[i].str()) << i;
  EXPECT_EQ(f.row(23), " @ APRS, / TNC, ! Fixed, * Obj, + Uplink, S Special, A Alarm, T Track, - Killed");
  EXPECT_EQ(f.rawRow(24).substr(64), " Track Mem" + printNumber(f.st.tables.trackCount / 2) + "% ");
  EXPECT_FLOAT_EQ(f.st.lists.ringX, 75.0f);

  f.st.core.positionFilter = true;
  ASSERT_TRUE(listKey(f.st, kPgDn));
  EXPECT_EQ(bandColour(f), 1);
  EXPECT_EQ(f.row(2), "   P-Filter=30 ft and all WX/DF data will be saved Use J cmd for symbol groups");
  EXPECT_EQ(f.st.lists.firstPositShown, 16);
  EXPECT_EQ(f.rawRow(6), f.st.tables.records[16].str());
  EXPECT_EQ(f.rawRow(11), f.st.tables.records[21].str());
  EXPECT_EQ(f.row(12), "");
}

std::vector<std::string> listedNames(ListFixture& f) {
  std::vector<std::string> names;
  for (int r = 6; r <= 22; ++r) {
    std::string n = trimRight(left(f.rawRow(r), 9));
    if (!n.empty()) names.push_back(n);
  }
  return names;
}

TEST(ListPage, PositsJustListsWhatTheMapShows) {
  ListFixture f;
  Station& st = f.st;
  const int n = st.tables.stationCount + 1;
  // JUST All: show-all on, no filter: every record (the empty filter alone would list none).
  st.map.displayFilterOff = true;
  showPositsJust(st, "");
  EXPECT_EQ(st.core.currentPage, "POSITS-J");
  EXPECT_EQ(f.st.core.currentPage, "POSITS-J");
  EXPECT_EQ(f.row(24), " Just the selected station or object types are shown...");
  // 22 records from row 6: the screen scrolled and the last record is on the bottom row.
  EXPECT_EQ(n, 22);
  EXPECT_EQ(f.rawRow(25), st.tables.records[21].str());

  // JUST Spcl: show-all off, no filter: the marked stations.
  st.map.displayFilterOff = false;
  st.tables.records[f.find("W3EAS")].set(10, 'S');
  st.tables.records[f.find("KB3TRK-9")].set(10, 'T');
  showPositsJust(st, "");
  EXPECT_EQ(listedNames(f), (std::vector<std::string>{"W3EAS", "KB3TRK-9"}));

  // JUST Calls: the callsigns-only choice (last command "*") lists every station.
  st.core.lastKey = "*";
  showPositsJust(st, "");
  EXPECT_EQ(f.rawRow(25), st.tables.records[21].str());
  st.core.lastKey = "J";

  // JUST WX with a print file: the weather class (and the marked stations, as on the map).
  st.lists.printFile = "JUSTWX.TXT";
  showPositsJust(st, "DoW");
  EXPECT_EQ(listedNames(f), (std::vector<std::string>{"W3EAS", "KB3TRK-9", "EOC", "W3BAY", "KB3WX"}));
  auto lines = f.t.pf->files.readLines("JUSTWX.TXT");
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 5u);
  EXPECT_EQ((*lines)[3], st.tables.records[f.find("W3BAY")].trimmed());
  for (const auto& l : *lines) EXPECT_EQ(l, trimRight(l));
}

TEST(ListPage, AllPageWithHookedStationListsOnlyItsTraffic) {
  ListFixture f(false);
  Station& st = f.st;
  setStationRecord(st.tables, 1, "W3HQ      =231700z3853.37N/07702.12W-Home");
  st.tables.stationCount = 1;
  const char* lines[] = {"W3HQ      231200 >Monitoring", "N3FRD     231201 :W3HQ     :Are you on?",
                         "W3HQ      231202 :N3FRD    :ack1", "K3ANN     231203 :BLN1     :VE session"};
  for (const char* l : lines) addTraffic(st, l);
  listTraffic(st, 1, true);
  EXPECT_EQ(st.core.currentPage, "ALL");
  // Lines 1..TrafficCount follow the (empty) line 0, as on the LATEST page.
  EXPECT_EQ(f.row(7), lines[0]);
  EXPECT_EQ(f.row(10), lines[3]);
  EXPECT_EQ(f.row(11), "");
  st.core.hookedIndex = 1;
  listTraffic(st, 1, true);
  EXPECT_EQ(f.row(2).substr(20), "ONLY FROM THE STATION W3HQ");
  EXPECT_EQ(f.row(6), lines[0]);
  EXPECT_EQ(f.row(7), lines[2]);
  EXPECT_EQ(f.row(8), "");
}

TEST(ListPage, ViewPageListsTheRingOldestFirst) {
  ListFixture f;
  Station& st = f.st;
  showViewPage(st, true);
  EXPECT_EQ(st.core.currentPage, "VIEW");
  // The header and 13 lines scrolled in above the notice: oldest on row 12, newest on row 24,
  // where the next line heard comes in.
  const char* notice = " VIEW MODE!  Colors show results of APRS parsing.  CANCEL WITH ANY OTHER SCREEN.";
  EXPECT_EQ(f.row(11), " *** LAST 12 packets in VIEW BUFFER:");
  const int next = st.decode.viewIndex;
  for (int k = 0; k < 13; ++k) {
    const std::string& line = st.decode.viewRing[static_cast<std::size_t>((next + k) % 13)];
    EXPECT_EQ(f.rawRow(12 + k), padTo(" " + left(line, 79), 80)) << k;
  }
  EXPECT_EQ(f.row(25), notice);
  // The refresh after a command redraws only the notice; the newest line stays.
  showViewPage(st, false);
  EXPECT_EQ(f.row(25), notice);
  EXPECT_EQ(f.row(11), " *** LAST 12 packets in VIEW BUFFER:");
  const std::string& newest = st.decode.viewRing[static_cast<std::size_t>((next + 12) % 13)];
  EXPECT_EQ(f.rawRow(24), padTo(" " + left(newest, 79), 80));
  // A line heard on the page scrolls the packets up one row; the notice stays.
  showViewLine(st, "K1NEW>APRS:>just heard");
  EXPECT_EQ(f.row(24), "K1NEW>APRS:>just heard");
  EXPECT_EQ(f.rawRow(23), padTo(" " + left(newest, 79), 80));
  EXPECT_EQ(f.row(10), " *** LAST 12 packets in VIEW BUFFER:");
  EXPECT_EQ(f.row(25), notice);
}

TEST(ListPage, RefreshListLineReprintsOnlyValidListRows) {
  ListFixture f;
  Station& st = f.st;
  showPositsPage(st);
  // A new position of a station on the page reaches its row through the position-update step.
  const int bik = f.find("N3BIK-12");
  handleTncLine(st, "N3BIK-12>APRS,WIDE1-1:!3850.00N/07650.00Wb090/012/A=000400");
  EXPECT_EQ(f.rawRow(6 + bik), st.tables.records[bik].str());
  EXPECT_EQ(st.tables.records[bik].cols(19, 26), "3850.00N");

  // An index past the table or scrolled off the page reprints nothing.
  std::vector<std::string> before;
  for (int r = 1; r <= 25; ++r) before.push_back(f.rawRow(r));
  setStationRecord(st.tables, 30, "GHOST     @231700z");
  refreshListLine(st, 30, " Pos");  // beyond StationCount
  refreshListLine(st, -1, " Pos");
  st.lists.firstPositShown = 5;
  refreshListLine(st, 2, " Pos");   // row 3: a heading row
  st.lists.firstPositShown = 0;
  refreshListLine(st, 3, " Bcn");   // not the LATEST page: the message line only
  for (int r = 1; r <= 25; ++r) {
    if (r != 24) {
      EXPECT_EQ(f.rawRow(r), before[r - 1]) << r;
    }
  }
  EXPECT_EQ(f.row(24), trimRight(" Bcn:" + left(st.tables.latest[3].str(), 74)));

  // On LATEST a changed latest line is reprinted in place.
  showLatestPage(st);
  st.tables.latest[4].put(18, ">changed text");
  refreshListLine(st, 4, " Bcn");
  EXPECT_EQ(f.rawRow(10), st.tables.latest[4].str());
}

// Screenshots of the pages with the recorded table; TRELVANE_SHOTS names a directory to keep
// them in (they are looked at, not compared).
TEST(ListPage, Screenshots) {
  ListFixture f;
  const char* dir = std::getenv("TRELVANE_SHOTS");
  const std::filesystem::path out = dir ? std::filesystem::path(dir) : f.t.dir.path;
  std::filesystem::create_directories(out);
  showLatestPage(f.st);
  EXPECT_TRUE(writePng(f.t.pf->screen, 0, (out / "latest.png").string()));
  showHeardPage(f.st);
  EXPECT_TRUE(writePng(f.t.pf->screen, 0, (out / "heard.png").string()));
  showPositsPage(f.st);
  f.st.lists.ringStep = 1;
  for (int k = 0; k < 8; ++k) moveRing(f.st);
  EXPECT_TRUE(writePng(f.t.pf->screen, 0, (out / "posits.png").string()));
}

}  // namespace

namespace {

// Tables as a damaged backup could leave them: counts out of range, control characters and
// bytes above 127 in every text. Every page and the ring keys stay inside the tables.
TEST(ListPage, DamagedTablesStayInRange) {
  ListFixture f(false);
  Station& st = f.st;
  std::string junk;
  for (int k = 0; k < 80; ++k) junk += static_cast<char>((k * 37) & 0xFF);
  for (auto& r : st.tables.records) r.assign(junk);
  for (auto& r : st.tables.latest) r.assign(junk);
  for (auto& r : st.tables.latestHeader) r.assign(junk);
  for (auto& r : st.tables.traffic) r.assign(junk);
  for (auto& h : st.tables.hourly) h.assign(junk);
  reindexTables(st.tables);
  for (int count : {-5, 200}) {
    st.tables.stationCount = st.tables.latestCount = st.tables.trafficCount = count;
    st.lists.firstLatestShown = st.lists.firstPositShown = st.lists.firstTrafficShown = 1000;
    for (const char* p : {"L", "H", "D", "P", "A", "V"}) {
      ASSERT_TRUE(showPage(st, p));
      for (int k = 0; k < 20; ++k) {
        listKey(st, extendedKey(80));
        if (k == 15) {
          const std::string page = st.core.currentPage;
          f.t.pf->keyboard.push("Z");  // a key no menu knows
          listKey(st, "\r");
          if (st.core.currentPage != page) showPage(st, p);
        }
      }
      listKey(st, extendedKey(71));
      refreshListLine(st, 500, " Pos");
      refreshListLine(st, 500, " Bcn");
      // Whatever the counts say, the windows and the ring stay inside the tables and the screen.
      const ListState& L = st.lists;
      const char page = p[0];
      const int first = page == 'P' ? L.firstPositShown : page == 'A' ? L.firstTrafficShown : L.firstLatestShown;
      for (int line : {page == 'V' ? 0 : first, L.lastShown}) {
        EXPECT_GE(line, 0) << p << " " << count;
        EXPECT_LE(line, StationTables::kStations) << p << " " << count;
      }
      EXPECT_GE(L.ringY, 0.0f) << p << " " << count;
      EXPECT_LT(L.ringY, 350.0f) << p << " " << count;
    }
    st.core.hookedIndex = 3;
    listTraffic(st, 1, true);
    st.core.hookedIndex = -1;
    showHooked(st, 500);
    showHooked(st, -2);
    EXPECT_GE(st.core.hookedIndex, -1) << count;
    EXPECT_LT(st.core.hookedIndex, StationTables::kStations) << count;
  }
}

}  // namespace
