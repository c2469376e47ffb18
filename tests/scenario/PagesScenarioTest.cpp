#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/IntakeLog.h"
#include "tests/support/Scenario.h"

// The operator's keys, the list pages and the hooked station, driven through the whole program:
// a recorded afternoon (tests/fixtures/intake.log, last line at 2587 s) comes in on a script: TNC,
// and the keys of each step start at 2600 s, once the tables hold it all. Every step is a fresh run
// of the same script cut at that step; the run ends a few seconds later, so a one-key prompt that
// is still waiting is in the screen dump.
namespace {

constexpr const char* kClock = "2026-05-01 14:00:00";

struct Step {
  ScenarioRun r;
  std::vector<std::string> rows;  // rows[0] is screen row 1
  std::string row(int n) const { return n >= 1 && n <= static_cast<int>(rows.size()) ? rows[n - 1] : ""; }
  std::string all() const { return r.screen(); }
  bool shows(const std::string& text) const { return all().find(text) != std::string::npos; }
};

// Runs the afternoon, then `keys`, and ends `tail` seconds after the keys begin.
void runStep(Step& s, const std::string& keys, double tail = 15.0) {
  s.r.installShare(true);
  s.r.dir.write("in.txt", intakeLogText());
  s.r.dir.write("PORTS.CFG", "COM1=script:in.txt,out.txt\n");
  ASSERT_EQ(s.r.run(kClock, 2600.0 + tail, "{WAIT 2600}" + keys), 0) << s.r.file("run.log");
  s.rows = s.r.screenRows();
  ASSERT_GE(s.rows.size(), 25u) << s.r.screen();
}

#define STEP(name, keys, ...)          \
  Step name;                           \
  runStep(name, keys, ##__VA_ARGS__);  \
  if (HasFatalFailure()) return

std::string rec(const Step& s, const std::string& name) {
  auto all = s.r.records();
  auto it = all.find(name + std::string(9 - name.size(), ' '));
  return it == all.end() ? std::string() : it->second;
}

std::string core(const Step& s, const std::string& key) {
  std::string text = s.r.file("state/core.txt");
  std::size_t at = text.find(key + " ");
  if (at == std::string::npos) return {};
  std::size_t end = text.find('\n', at);
  return text.substr(at + key.size() + 1, end - at - key.size() - 1);
}

// The hooked display's first row: " Hooked " or " Cursr@ ", the direct-heard mark and the name.
std::string hookedName(const Step& s) { return s.row(22).substr(0, 17); }

TEST(PagesScenario, ListPagesShowTitlesHeadingsAndTheirWindow) {
  STEP(latest, "L");
  EXPECT_EQ(latest.row(2).substr(0, 44), "     LATEST STATUS PACKET from each station ");
  EXPECT_EQ(latest.row(4).substr(0, 37), "CALL/NAME RECVED @011943z STATUS TEXT");
  EXPECT_EQ(latest.row(5).substr(0, 17), "--------- ------ ");
  // 19 lines (0..18): the first window is 0..16 and the counter names 2 pages.
  EXPECT_EQ(latest.row(5).substr(70, 9), "Pg 1 of 2");
  EXPECT_EQ(latest.row(6).substr(0, 10), "N0DEMO    ");
  EXPECT_EQ(latest.row(22).substr(0, 10), "KC3ANP    ");
  EXPECT_EQ(latest.row(24).substr(0, 50), " Move cursor down and hit ENTER for more options. ");
  EXPECT_EQ(latest.row(25).substr(0, 10), " DISPLAYS:");
  EXPECT_EQ(core(latest, "currentPage"), "LSL");

  STEP(heard, "H");
  EXPECT_EQ(heard.row(2).substr(0, 48), "     HEARD @011943z (per hr for last 23 hrs)    ");
  EXPECT_EQ(heard.row(2).substr(59, 17), " Use F1 for HELP ");
  EXPECT_EQ(heard.row(4).substr(0, 19), "Time(Hrs) 14  .  . ");
  EXPECT_EQ(heard.row(5).substr(0, 10), "--------- ");
  EXPECT_EQ(heard.row(5).substr(70, 9), "Pg 1 of 2");
  // First window: the queries row stands in for the own line 0.
  EXPECT_EQ(heard.row(6).substr(0, 16), "QUERIES    .  . ");
  EXPECT_EQ(heard.row(7).substr(0, 16), "N3MIC-9   31  . ");
  EXPECT_EQ(heard.row(8).substr(0, 16), "K3RUN-14  36  . ");
  EXPECT_EQ(heard.row(23).substr(60, 17), "ID's this Hour: 6");

  STEP(digis, "D");
  EXPECT_EQ(digis.row(2).substr(0, 43), "     DIGIPEATERS USED (raw packet headers) ");
  EXPECT_EQ(digis.row(4).substr(0, 30), "*FROM     >TO..,DIGI-1,DIGI-2*");
  EXPECT_EQ(digis.row(5).substr(0, 70), std::string(70, '-'));
  EXPECT_EQ(digis.row(5).substr(70, 9), "Pg 1 of 2");
  EXPECT_EQ(digis.row(8).substr(0, 25), "*K3RUN-14 >APRS,WIDE1-1: ");
  EXPECT_EQ(digis.row(13).substr(0, 33), " AB3EE    >APRS,K3DIG-1*,WIDE2-1:");  // via a digi

  STEP(posits, "P");
  EXPECT_EQ(posits.row(2).substr(0, 42), "   POSITIONS  (80 yard Pos filter is on)  ");
  EXPECT_EQ(posits.row(2).substr(51, 27), "Use J cmd for symbol groups");
  EXPECT_EQ(posits.row(4).substr(0, 54), "CALL/NAME @011943z  LAT      LONG    CSE SPD Comments ");
  EXPECT_EQ(posits.row(5).substr(0, 40), "--------- -------z--------T---------$---");
  EXPECT_EQ(posits.row(5).substr(70, 9), "Pg 1 of 2");
  EXPECT_EQ(posits.row(6).substr(0, 10), "N0DEMO    ");
  EXPECT_EQ(posits.row(9), rec(posits, "W3EAS"));
  EXPECT_EQ(posits.row(23).substr(0, 40), " @ APRS, / TNC, ! Fixed, * Obj, + Uplink");
  EXPECT_NE(posits.row(24).find(" Track Mem"), std::string::npos);
  EXPECT_EQ(core(posits, "currentPage"), "POSITS");

  STEP(view, "V");
  EXPECT_TRUE(view.shows(" *** LAST 12 packets in")) << view.all();
  EXPECT_TRUE(view.shows(" VIEW MODE!  Colors show results of APRS parsing.")) << view.all();
  EXPECT_TRUE(view.shows(" K3RUN-14>APRS,WIDE1-1:=/:eY`;/[9kBVG")) << view.all();
}

TEST(PagesScenario, PageKeysScrollTheListsAndZoomTheMap) {
  // LATEST: PgDn moves 16 lines on (page 2 holds lines 16..18 and a blank), PgUp and Home go back.
  STEP(down, "L{PGDN}");
  EXPECT_EQ(down.row(5).substr(70, 9), "Pg 2 of 2");
  EXPECT_EQ(down.row(6).substr(0, 10), "KC3ANP    ");
  EXPECT_EQ(down.row(8).substr(0, 10), "K3COL-10  ");
  EXPECT_EQ(down.row(9), std::string(80, ' '));
  STEP(up, "L{PGDN}{PGUP}");
  EXPECT_EQ(up.row(5).substr(70, 9), "Pg 1 of 2");
  EXPECT_EQ(up.row(6).substr(0, 10), "N0DEMO    ");
  // The first-shown line is shared by LATEST, HEARD and DIGIS.
  STEP(heard2, "L{PGDN}H");
  EXPECT_EQ(heard2.row(5).substr(70, 9), "Pg 2 of 2");
  EXPECT_EQ(heard2.row(6).substr(0, 10), "KC3ANP    ");  // scrolled on: no queries row
  STEP(posits2, "P{PGDN}");
  EXPECT_EQ(posits2.row(5).substr(70, 9), "Pg 2 of 2");
  EXPECT_EQ(posits2.row(6).substr(0, 10), "W4ALX     ");
  EXPECT_EQ(posits2.row(11).substr(0, 10), "K3ANN     ");
  // PgDn past the end wraps the window back to the start.
  STEP(wrap, "P{PGDN}{PGDN}");
  EXPECT_EQ(wrap.row(5).substr(70, 9), "Pg 1 of 2");
  // Home with the ring on the heading row selects nothing: the POSITS page stays.
  STEP(home0, "P{HOME}");
  EXPECT_EQ(core(home0, "currentPage"), "POSITS");
  // Home with the ring on a station goes to it on the map and hooks it.
  STEP(home, "P{DOWN}{DOWN}{DOWN}{DOWN}{HOME}");
  EXPECT_EQ(core(home, "currentPage"), "MAP");
  EXPECT_EQ(hookedName(home), " Hooked*W3EAS    ");
  EXPECT_EQ(home.row(25).substr(0, 20), " HOOKED:  All-bcns, ");

  // On the map the page keys zoom: the demo's home view is 64 miles.
  STEP(map, " ");
  EXPECT_EQ(map.row(1).substr(0, 11), " Nmile  64 ");
  STEP(in, " {PGDN}");
  EXPECT_EQ(in.row(1).substr(0, 11), " Nmile  32 ");
  STEP(out, " {PGUP}");
  EXPECT_EQ(out.row(1).substr(0, 11), " Nmile 128 ");
}

TEST(PagesScenario, TheRingPicksLinesAndTurnsPages) {
  // The ring starts on the rule row; each Down moves it one row, Enter opens the menu for that line.
  STEP(own, "P{DOWN}{ENTER}");
  EXPECT_EQ(hookedName(own).substr(0, 8), " Cursr@ ");
  EXPECT_EQ(own.row(22).substr(8, 9), "N0DEMO   ");
  EXPECT_EQ(own.row(25).substr(0, 61), " CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink ?");
  STEP(fourth, "P{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}");
  EXPECT_EQ(hookedName(fourth), " Cursr@*W3EAS    ");
  EXPECT_EQ(fourth.row(23).substr(0, 40), " Pos:!011933z3846.46N/07604.58W-Easton  ");
  EXPECT_EQ(fourth.row(24).substr(0, 22), " Bcn:!011900zEaston   ");
  EXPECT_EQ(fourth.row(22).substr(53, 13), " Heard:  3  .");
  // Up comes back.
  STEP(back, "P{DOWN}{DOWN}{DOWN}{DOWN}{UP}{ENTER}");
  EXPECT_EQ(hookedName(back), " Cursr@*K3RUN-14 ");
  // 17 rows down is the last row of the page (record 16); one more turns the page with the ring
  // back on the rule row, and the next Down is the first line of page 2.
  std::string down17;
  for (int i = 0; i < 17; ++i) down17 += "{DOWN}";
  STEP(last, "P" + down17 + "{ENTER}");
  EXPECT_EQ(last.row(5).substr(70, 9), "Pg 1 of 2");
  EXPECT_EQ(last.row(22).substr(8, 9), "W4ALX    ") << last.all();
  STEP(turned, "P" + down17 + "{DOWN}");
  EXPECT_EQ(turned.row(5).substr(70, 9), "Pg 2 of 2") << turned.all();
  STEP(next, "P" + down17 + "{DOWN}{DOWN}{DOWN}{ENTER}");
  EXPECT_EQ(next.row(5).substr(70, 9), "Pg 2 of 2");
  EXPECT_EQ(next.row(22).substr(8, 9), "KC3ANP   ") << next.all();
  // Up past the top turns back.
  STEP(upturn, "P{PGDN}{UP}");
  EXPECT_EQ(upturn.row(5).substr(70, 9), "Pg 1 of 2") << upturn.all();
  // On LATEST the ring gives the L-list menu.
  STEP(llist, "L{DOWN}{DOWN}{DOWN}{ENTER}");
  EXPECT_EQ(hookedName(llist), " Cursr@*K3RUN-14 ");
  EXPECT_EQ(llist.row(25).substr(0, 74),
            " L-LIST HOOKED COMMANDS:   All packets,  Create posit,  Delete,  HOMEmap ?");
}

TEST(PagesScenario, StationCommandMenuChangesTheRecord) {
  const std::string w3eas = "P{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";  // record 3
  struct Case {
    const char* keys;
    char marker;
  } markers[] = {{"S", 'S'}, {"T", 'T'}, {"A", 'A'}};
  for (const auto& c : markers) {
    SCOPED_TRACE(c.keys);
    STEP(on, w3eas + c.keys);
    EXPECT_EQ(rec(on, "W3EAS").substr(9, 1), std::string(1, c.marker));
    EXPECT_EQ(on.row(9).substr(0, 11), std::string("W3EAS    ") + c.marker + "!");  // reprinted
    EXPECT_EQ(on.row(25).substr(0, 20), std::string(20, ' '));                        // prompt gone
    // The ring moved one row on: Enter now picks the next record.
    STEP(next, w3eas + c.keys + "{ENTER}");
    EXPECT_EQ(next.row(22).substr(8, 9), "W3CMP-7  ");
    // A second press toggles the marker off.
    STEP(off, w3eas + c.keys + "{UP}{ENTER}" + c.keys);
    EXPECT_EQ(rec(off, "W3EAS").substr(9, 1), " ");
  }
  // U on an object makes it an own object, a second U makes it an object again.
  const std::string net = "P" + std::string() + "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";
  STEP(probe, net);
  ASSERT_EQ(probe.row(22).substr(8, 9), "NET-147  ") << probe.all();
  STEP(up1, net + "U");
  EXPECT_EQ(rec(up1, "NET-147").substr(10, 1), "+");
  STEP(up2, net + "U{UP}{ENTER}U");
  EXPECT_EQ(rec(up2, "NET-147").substr(10, 1), "*");
  // U and D do nothing on the own station.
  STEP(ownU, "P{DOWN}{ENTER}U");
  EXPECT_EQ(rec(ownU, "N0DEMO").substr(10, 1), "@");
  STEP(ownD, "P{DOWN}{ENTER}D");
  EXPECT_NE(rec(ownD, "N0DEMO"), "");
  EXPECT_EQ(ownD.row(6).substr(0, 10), "N0DEMO    ");
  // D kills the station: it leaves the table and the page closes the gap.
  STEP(kill, w3eas + "D");
  EXPECT_EQ(rec(kill, "W3EAS"), "");
  EXPECT_EQ(kill.row(9).substr(0, 10), "W3CMP-7   ") << kill.all();
  EXPECT_EQ(kill.row(9).substr(9, 1), " ");  // the killed marker is not left on its successor
  EXPECT_EQ(kill.rows.size(), 25u);
  // M and H leave for the map with the station hooked.
  STEP(move, w3eas + "M");
  EXPECT_EQ(core(move, "currentPage"), "MAP");
  EXPECT_EQ(hookedName(move), " Hooked*W3EAS    ");
  STEP(home, w3eas + "H");
  EXPECT_EQ(core(home, "currentPage"), "MAP");
  EXPECT_EQ(hookedName(home).substr(0, 7) == " Hooked" || hookedName(home).substr(0, 7) == " Cursr@", true);
  EXPECT_EQ(hookedName(home).substr(8, 9), "W3EAS    ");
  // E runs the object editor on the record.
  STEP(edit, w3eas + "E", 3.0);
  EXPECT_TRUE(edit.shows("W3EAS")) << edit.all();
  EXPECT_EQ(rec(edit, "W3EAS").substr(18, 18), "3846.46N/07604.58W");
}

TEST(PagesScenario, FindTakesTheLastMatchOfAPrefix) {
  // On the map, a station in the table is gone to and shown under the cursor.
  STEP(map, "OFW3E{ENTER}");
  EXPECT_EQ(core(map, "currentPage"), "MAP");
  EXPECT_EQ(map.row(22).substr(8, 9), "W3EAS    ") << map.all();
  // On LATEST, "K3" matches K3RUN-14, K3ANN and K3COL-10: the last line (18, page 2) with its menu.
  STEP(latest, "LOFK3{ENTER}");
  EXPECT_EQ(latest.row(5).substr(70, 9), "Pg 2 of 2");
  EXPECT_EQ(latest.row(22).substr(8, 9), "K3COL-10 ");
  EXPECT_EQ(latest.row(25).substr(0, 24), " L-LIST HOOKED COMMANDS:");
  // On POSITS the last matching record, K3ANN (record 21), with the station menu.
  STEP(posits, "POFK3{ENTER}");
  EXPECT_EQ(posits.row(5).substr(70, 9), "Pg 2 of 2");
  EXPECT_EQ(posits.row(22).substr(8, 9), "K3ANN    ") << posits.all();
  EXPECT_EQ(posits.row(25).substr(0, 6), " CMDS:");
  // Nothing matches: the notice, and no waiting.
  STEP(none, "OFZZZ{ENTER}");
  EXPECT_TRUE(none.shows("STATION ZZZ NOT FOUND!")) << none.all();
  STEP(after, "OFZZZ{ENTER}L");
  EXPECT_EQ(core(after, "currentPage"), "LSL");
}

TEST(PagesScenario, NStepsThroughTheWeatherStations) {
  // The weather stations are W3BAY (record 13) and KB3WX (record 15); after the last, one blank
  // press, then the first again.
  const std::pair<const char*, const char*> cases[] = {
      {" N", "W3BAY    "}, {" NN", "KB3WX    "}, {" NNN", ""}, {" NNNN", "W3BAY    "}};
  for (const auto& [keys, name] : cases) {
    SCOPED_TRACE(keys);
    STEP(s, keys);
    if (*name) {
      EXPECT_EQ(s.row(22).substr(0, 7), " Cursr@");
      EXPECT_EQ(s.row(22).substr(8, 9), name) << s.all();
      EXPECT_TRUE(s.shows(std::string(name).substr(0, 5))) << s.all();
    } else {
      // Past the last one nothing new is shown (the top box is cleared); the next N starts over.
      EXPECT_EQ(core(s, "currentPage"), "MAP");
    }
  }
}

TEST(PagesScenario, JustFiltersThePositsPage) {
  STEP(prompt, "PJ");
  EXPECT_EQ(prompt.row(25).substr(0, 75),
            " JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX");
  // Every class from the POSITS page gives POSITS-J with the notice; what each lists is checked below.
  for (const char* k : {"A", "C", "D", "L", "M", "N", "S", "W"}) {
    SCOPED_TRACE(k);
    STEP(s, std::string("PJ") + k);
    EXPECT_EQ(core(s, "currentPage"), "POSITS-J");
    EXPECT_TRUE(s.shows(" Just the selected station or object types are shown...")) << s.all();
  }
  auto listed = [](const Step& s) {
    std::vector<std::string> names;
    for (int r = 6; r <= 22; ++r) {
      std::string n = s.row(r).substr(0, 9);
      if (n.find_first_not_of(' ') != std::string::npos && s.row(r).size() >= 37 && s.row(r)[17] == 'z')
        names.push_back(n);
    }
    return names;
  };
  STEP(wx, "PJW");
  auto w = listed(wx);
  EXPECT_NE(std::find(w.begin(), w.end(), "W3BAY    "), w.end()) << wx.all();
  EXPECT_NE(std::find(w.begin(), w.end(), "KB3WX    "), w.end()) << wx.all();
  EXPECT_EQ(std::find(w.begin(), w.end(), "W3EAS    "), w.end()) << wx.all();
  STEP(digi, "PJD");
  auto d = listed(digi);
  EXPECT_NE(std::find(d.begin(), d.end(), "WA3DIG   "), d.end()) << digi.all();
  EXPECT_EQ(std::find(d.begin(), d.end(), "W3EAS    "), d.end()) << digi.all();
  STEP(mob, "PJM");
  auto m = listed(mob);
  EXPECT_NE(std::find(m.begin(), m.end(), "KB3TRK-9 "), m.end()) << mob.all();
  EXPECT_EQ(std::find(m.begin(), m.end(), "W3EAS    "), m.end()) << mob.all();
  // All lists what the map shows unfiltered: more than a page, so the listing scrolls.
  STEP(all, "PJA");
  EXPECT_TRUE(all.shows("K3ANN    ")) << all.all();
  // Print: the file gets the same lines without their trailing blanks; the menu is asked again.
  STEP(ask, "PJP");
  EXPECT_TRUE(ask.shows("Print to <filename> or [LPT1]")) << ask.all();
  STEP(print, "PJPWX.TXT{ENTER}W");
  std::string f = print.r.file("WX.TXT");
  EXPECT_NE(f.find(rec(print, "W3BAY").substr(0, 60)), std::string::npos) << f;
  EXPECT_NE(f.find(rec(print, "KB3WX").substr(0, 60)), std::string::npos) << f;
  EXPECT_EQ(f.find("W3EAS"), std::string::npos) << f;
  EXPECT_EQ(f.find(" \r\n"), std::string::npos);
  // From the map the filter redraws the map instead.
  STEP(map, " JW");
  EXPECT_EQ(core(map, "currentPage"), "MAP");
}

TEST(PagesScenario, QueryEntryHandsTheTextToTheTransmitJob) {
  STEP(ask, " OQ");
  EXPECT_TRUE(ask.shows("Enter Query radius in miles ( 64) or Callsign")) << ask.all();
  // Radius form: the map cursor (the demo's home centre 38.95 N, 76.9 W) and the default radius.
  STEP(radius, " OQ{ENTER}", 80.0);
  std::string out = radius.r.file("out.txt");
  EXPECT_NE(out.find("?APRS? 38.95,-76.9  , 64"), std::string::npos) << out;
  STEP(typed, " OQ128{ENTER}", 80.0);
  EXPECT_NE(typed.r.file("out.txt").find("?APRS? 38.95,-76.9  , 128"), std::string::npos) << typed.r.file("out.txt");
  // Callsign form: a message to the station with the query word.
  STEP(call, " OQW3EAS{ENTER}", 20.0);
  EXPECT_TRUE(call.shows("Query for:  All,  Directs,  Heard-other,  Msgs,  Objects,  Posit,  Status")) << call.all();
  const std::pair<const char*, const char*> words[] = {
      {"P", ":W3EAS    :?APRSP"}, {"S", ":W3EAS    :?APRSS"}, {"D", ":W3EAS    :?APRSD"},
      {"X", ":W3EAS    :?APRS?"}, {"HK3ann{ENTER}", ":W3EAS    :?APRSH K3ANN"}};
  for (const auto& [k, text] : words) {
    SCOPED_TRACE(k);
    STEP(q, std::string(" OQW3EAS{ENTER}") + k, 80.0);
    EXPECT_NE(q.r.file("out.txt").find(text), std::string::npos) << q.r.file("out.txt");
  }
  // Sent once only.
  STEP(once, " OQW3EAS{ENTER}P", 300.0);
  std::string o = once.r.file("out.txt");
  std::size_t first = o.find(":?APRSP");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(o.find(":?APRSP", first + 1), std::string::npos) << o;
}

TEST(PagesScenario, MapKeysTabRowsAndDozing) {
  STEP(half, " {F3}");
  EXPECT_EQ(half.row(1).substr(0, 11), " Nmile  32 ");
  STEP(twice, " {F4}{F4}");
  EXPECT_EQ(twice.row(1).substr(0, 11), " Nmile 256 ");
  STEP(home, " {F4}{F4}{END}");
  EXPECT_EQ(home.row(1).substr(0, 11), " Nmile  64 ");
  // F9 fits the map to the stations: they span 38.34..39.41 N, 75.60..77.41 W, so
  // r = 1 + 36 x 0.90 = 33.6 and the range is the next power of two.
  STEP(fit, " {F9}");
  EXPECT_EQ(fit.row(1).substr(0, 11), " Nmile  64 ") << fit.all();
  STEP(fitFar, " {F3}{F3}{F9}");
  EXPECT_EQ(fitFar.row(1).substr(0, 11), " Nmile  64 ") << fitFar.all();
  // Tab redraws the status line.
  STEP(tab, "L{TAB}");
  EXPECT_EQ(core(tab, "currentPage"), "LSL");
  EXPECT_NE(tab.row(1).find("ToGo:"), std::string::npos) << tab.all();
  // F7: 43 rows, the footer moves down with them; again: 25.
  STEP(tall, "{F7}L");
  EXPECT_EQ(core(tall, "screenRows"), "43");
  EXPECT_EQ(tall.rows.size(), 43u);
  EXPECT_EQ(tall.row(42).substr(0, 50), " Move cursor down and hit ENTER for more options. ") << tall.all();
  STEP(shortAgain, "{F7}{F7}L");
  EXPECT_EQ(core(shortAgain, "screenRows"), "25");
  EXPECT_EQ(shortAgain.rows.size(), 25u);
  // F10 dozes; the notice stays through further commands; F10 again wakes on LATEST.
  STEP(doze, "{F10}");
  EXPECT_TRUE(doze.shows(" SCREEN is DOZing...")) << doze.all();
  EXPECT_EQ(core(doze, "currentPage"), "DOZ");
  STEP(tabDoze, "{F10}{TAB}");
  EXPECT_EQ(core(tabDoze, "currentPage"), "DOZ");
  STEP(wake, "{F10}{F10}");
  EXPECT_EQ(core(wake, "currentPage"), "LSL");
  EXPECT_EQ(wake.row(2).substr(0, 44), "     LATEST STATUS PACKET from each station ");
}

// The three pages an operator reads most, as pictures: the PNGs are left in the build tree.
TEST(PagesScenario, ScreenshotsOfTheMainPages) {
  for (const char* k : {"L", "H", "P"}) {
    STEP(s, k);
    std::string name = std::string("pages-") + k + ".png";
    std::filesystem::copy_file(s.r.dir / "screen.png", std::filesystem::path(name),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_GT(std::filesystem::file_size(name), 1000u);
  }
}

}  // namespace

TEST(PagesScenario, EscAbandonsTheCommandItsPromptBelongsTo) {
  // Message entry: Esc at the addressee abandons the message; what is typed afterwards is keys
  // again, not a message text. Without the Esc the same keys send "qq" to the last addressee.
  // Lines go out one at a time until acknowledged, so the second is looked for in the queue on
  // the MSGS page and the first on the wire.
  const std::string first = "SW3EAS{ENTER}hello{ENTER}";
  STEP(sent, first + "S{ENTER}qq{ENTER}");
  EXPECT_TRUE(sent.shows("To W3EAS    :qq")) << sent.all();
  STEP(cancelled, first + "S{ESC}{ENTER}qq{ENTER}", 80.0);
  const std::string out = cancelled.r.file("out.txt");
  EXPECT_NE(out.find(":W3EAS    :hello"), std::string::npos) << out;
  EXPECT_EQ(out.find(":qq"), std::string::npos) << out;
  STEP(queue, first + "S{ESC}{ENTER}ab{ENTER}R");  // A and B open pages; R the MSGS page again
  EXPECT_TRUE(queue.shows("To W3EAS    :hello")) << queue.all();
  EXPECT_FALSE(queue.shows(":ab")) << queue.all();
  STEP(halfTyped, first + "Sqq{ESC}");
  EXPECT_TRUE(halfTyped.shows("To W3EAS    :hello")) << halfTyped.all();
  EXPECT_FALSE(halfTyped.shows(":qq")) << halfTyped.all();
  EXPECT_EQ(core(halfTyped, "currentPage"), "MSGS");
  EXPECT_FALSE(halfTyped.shows("To:qq")) << halfTyped.all();
  // Esc in the text: the entry row goes with the message.
  STEP(halfText, first + "SW3EAS{ENTER}half{ESC}");
  EXPECT_FALSE(halfText.shows("Entr MsgText:")) << halfText.all();
  EXPECT_FALSE(halfText.shows(":half")) << halfText.all();

  // A one-line question behind a menu: the query is not sent with its default radius.
  STEP(query, " OQ12{ESC}{ENTER}", 80.0);
  EXPECT_EQ(query.r.file("out.txt").find("?APRS?"), std::string::npos) << query.r.file("out.txt");
  EXPECT_EQ(query.row(23).find("Enter Query radius"), std::string::npos) << query.all();

  // A one-key menu closes, and the next key is a command of its own.
  STEP(menu, " I{ESC}L");
  EXPECT_EQ(core(menu, "currentPage"), "LSL");
  EXPECT_EQ(menu.row(25).substr(0, 10), " DISPLAYS:");
}

TEST(PagesScenario, EscLeavesPagesAndTheHelpViewer) {
  for (const char* keys : {"L{ESC}", "H{ESC}", "{F1}{ESC}", "R{ESC}"}) {
    SCOPED_TRACE(keys);
    STEP(page, keys);
    EXPECT_EQ(core(page, "currentPage"), "MAP");
  }
}
