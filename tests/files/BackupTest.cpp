// The backup file: names, the writer and the reader (own, foreign, appended, older and damaged
// files), the history and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "station/core/Frame.h"
#include "station/files/Backup.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Transmit.h"
#include "tests/files/BackupFixture.h"

using namespace backuptest;

namespace {

// Every table the backup holds, as one comparable text.
std::string tablesText(const Station& st) {
  // Each line carries the tag of its table, so an entry that lands in another table, or one too
  // many, changes the text. Record 0 is included although the writer puts no p line for it in the
  // file: two stations compare equal only if ownIdentity gave the reader the same record.
  const StationTables& t = st.tables;
  std::string s;
  auto add = [&](const std::string& tag, std::string_view line) { (s += tag) += std::string(line) + "\n"; };
  for (int i = 0; i <= t.stationCount; ++i) add("p", t.records[static_cast<std::size_t>(i)].view());
  for (int i = 0; i <= t.latestCount; ++i) {
    add("l", t.latest[static_cast<std::size_t>(i)].view());
    add("n", t.hourly[static_cast<std::size_t>(i)].view());
    if (i > 0) add("d", t.latestHeader[static_cast<std::size_t>(i)].view());
  }
  for (int i = 1; i <= t.trafficCount; ++i) add("a", t.traffic[static_cast<std::size_t>(i)].view());
  for (int i = 1; i <= st.messages.outgoing.count; ++i) add("s", st.messages.outgoing.lines[static_cast<std::size_t>(i)].view());
  for (int i = 1; i <= st.messages.incoming.count; ++i) add("t", st.messages.incoming.lines[static_cast<std::size_t>(i)].view());
  s += "c" + std::to_string(st.map.centreLat) + "," + std::to_string(st.map.centreLon) + "," + std::to_string(st.map.range);
  return s;
}

std::string lineOf(char tag, const std::string& text) { return std::string(1, tag) + "," + text; }

}  // namespace

TEST(BackupNames, CompletionRules) {
  struct Case {
    const char *name, *dir, *ext, *want;
  } cases[] = {
      {"SUNDAY", "BAKS", "BK", "BAKS\\SUNDAY.BK"},          // a bare word: directory and extension
      {"SUNDAY.BK", "BAKS", "BK", "BAKS\\SUNDAY.BK"},
      {"FIELDDAY.OLD", "BAKS", "BK", "BAKS\\FIELDDAY.OLD"},   // its own extension is kept
      {"A.B", "BAKS", "BK", "BAKS\\A.B.BK"},                 // a "." before the fourth character is no extension
      {"C:TRIP", "HSTS", "HST", "C:TRIP.HST"},               // a drive letter: only the extension
      {"\\NET\\APRS.DAT", "BAKS", "BK", "\\NET\\APRS.DAT"},   // from the root: unchanged
      {"..\\OLD", "LOGS", "LOG", "..\\OLD.LOG"},
      {"TK251200", "HSTS", "HST", "HSTS\\TK251200.HST"},
      {"BAKS\\BACKUP.BK", "BAKS", "BK", "BAKS\\BACKUP.BK"},   // already there (start-up's name)
      {"OLD\\X", "BAKS", "BK", "BAKS\\OLD\\X.BK"},
  };
  for (const auto& c : cases) EXPECT_EQ(completeFileName(c.name, c.dir, c.ext), c.want) << c.name;

  TestStation t("2026-01-15 09:07:00");
  refreshTimeStamps(*t);
  // The stamp is made of day, hour and minute: the 15th at 09:07 gives 150907 behind the two
  // letters.
  EXPECT_EQ(stampedName(*t, "BK"), "BK150907");
  EXPECT_EQ(stampedName(*t, "TK"), "TK150907");
}

TEST(BackupFile, WriterKeepsTheTagOrderAndCounts) {
  TestStation t;
  fillTables(*t);
  const auto lines = backupLines(*t);
  // Runs of the same tag shrink to one letter, so a tag that came back later would appear twice
  // and fail the comparison.
  std::string order;
  for (const auto& l : lines)
    if (order.empty() || order.back() != l[0]) order += l[0];
  EXPECT_EQ(order, "cldstpar" "n");
  EXPECT_EQ(lines[0], "c, 39.25 , 76.5 , 64 ");
  EXPECT_EQ(lines[1], lineOf('l', t->tables.latest[0].trimmed()));  // line 0: the own status
  // In tag order: one c line, 95 l lines with the own status, 94 d, 9 s, 13 t, 94 p, 94 a, 23 r
  // and 95 n lines, 518 together. The own record has no p line, and the 23 r lines are written
  // although fillTables sets nothing for them.
  EXPECT_EQ(lines.size(), 1u + 95 + 94 + 9 + 13 + 94 + 94 + 23 + 95);
  for (const auto& l : lines) {
    if (l[0] != 'c') {
      EXPECT_NE(l.back(), ' ') << l;  // trailing blanks removed (a number keeps its blank)
    }
  }
}

TEST(BackupFile, FullTablesComeBackTheSame) {
  TestStation a, b;
  fillTables(*a);
  // The same callsign makes the file the reader's own; with another one the messages would be left
  // out and the status lines would move on by one.
  ownIdentity(*b);
  ASSERT_TRUE(saveBackup(*a, "FULL"));
  ASSERT_TRUE(a.dir.read("BAKS/FULL.BK").size() > 0);
  // b reads the file a wrote (the same installation directory).
  std::filesystem::create_directories(b.dir / "BAKS");
  // Each TestStation has its own directory, so the file must be copied over; copy_file does not
  // create BAKS by itself.
  std::filesystem::copy_file(a.dir / "BAKS/FULL.BK", b.dir / "BAKS/FULL.BK");
  ASSERT_TRUE(loadBackup(*b, "FULL"));
  EXPECT_EQ(tablesText(*b), tablesText(*a));
  EXPECT_EQ(b->messages.outgoing.period[9], 120.0f);  // resent on a fresh schedule
  // The first sending may be due at once or up to 60 seconds later, so the test checks a range and
  // not a value.
  EXPECT_GE(b->messages.outgoing.nextDue[1], b->clock());
  EXPECT_LE(b->messages.outgoing.nextDue[1], b->clock() + 60.0f);
}

TEST(BackupFile, HeardTextWithLineEndsStaysOneRecord) {
  TestStation a, b;
  fillTables(*a);
  ownIdentity(*b);
  // A comment heard with CR/LF inside, that would otherwise read as a line of its own.
  a->tables.records[5].put(45, "Hi\r\np,W9FAKE   @251200z4000.00N/07500.00W>\r\n");
  // If the carriage return ended the line, the rest would be read as an outgoing message, and the
  // text put into the status line below as another status line; the counts would then be off.
  a->tables.traffic[7].put(30, "\rs,To W1XYZ    :forged{1");
  a->tables.latest[3].put(30, "\nl,W9FAKE    x");
  const auto lines = backupLines(*a);
  const auto back = readBackupLines(*b, lines, LoadMode::Load);
  EXPECT_TRUE(back.ownFile);
  EXPECT_EQ(b->tables.stationCount, 94);
  EXPECT_EQ(b->tables.latestCount, 94);
  EXPECT_EQ(b->tables.trafficCount, 94);
  EXPECT_EQ(b->messages.outgoing.count, 9);
  // CR and LF each become one blank, so the text behind them keeps its columns.
  EXPECT_EQ(b->tables.records[5].cols(45, 52), "Hi  p,W9");
  for (int i = 0; i <= b->tables.stationCount; ++i) EXPECT_EQ(b->tables.records[i].cols(1, 6), a->tables.records[i].cols(1, 6));
  EXPECT_EQ(b->tables.traffic[7].view().find('\r'), std::string_view::npos);
  // And on disk: the line ends of the file are the only ones.
  ASSERT_TRUE(saveBackup(*a, "CRLF"));
  const std::string file = a.dir.read("BAKS/CRLF.BK");
  std::size_t ends = 0;
  for (std::size_t p = 0; (p = file.find("\r\n", p)) != std::string::npos; p += 2) ++ends;
  EXPECT_EQ(ends, lines.size());
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(lines.size()));
}

TEST(BackupFile, ForeignFileKeepsItsStatusLineAndDropsItsMessages) {
  TestStation a, b;
  fillTables(*a);
  ownIdentity(*b, "W3OWN");
  b->messages.outgoing.count = 1;
  b->messages.outgoing.lines[1].assign("To W1XYZ    :mine{1");
  const auto r = readBackupLines(*b, backupLines(*a), LoadMode::Load);
  EXPECT_FALSE(r.ownFile);
  EXPECT_EQ(b->tables.latest[0].cols(1, 9), "W3OWN    ");   // line 0 stays ours
  EXPECT_EQ(b->tables.latest[1].str(), a->tables.latest[0].str());  // theirs is an ordinary entry
  EXPECT_EQ(b->tables.latestHeader[1].trimmed(), "");
  // Each header and hourly entry stays with its station, one place on.
  for (int i = 1; i < 93; ++i) {
    EXPECT_EQ(b->tables.latest[i + 1].str(), a->tables.latest[i].str());
    EXPECT_EQ(b->tables.latestHeader[i + 1].str(), a->tables.latestHeader[i].str());
    EXPECT_EQ(b->tables.hourly[i + 1].str(), a->tables.hourly[i].str());
  }
  EXPECT_EQ(b->tables.latestCount, 94);  // full: the last line was overwritten by the next one
  EXPECT_EQ(b->tables.latest[94].str(), a->tables.latest[94].str());
  EXPECT_EQ(b->tables.hourly[94].str(), a->tables.hourly[94].str());
  EXPECT_EQ(b->tables.latestHeader[94].str(), a->tables.latestHeader[94].str());
  EXPECT_EQ(b->messages.outgoing.count, 0);  // a Load empties ours and takes none of theirs
  EXPECT_EQ(b->messages.incoming.count, 0);
}

TEST(BackupFile, AppendMergesByNameAndTakesNoMessages) {
  TestStation t;
  ownIdentity(*t);
  StationTables& tb = t->tables;
  setStationRecord(tb, 1, call(1) + " @010000z0000.00N/00000.00W/old");
  setStationRecord(tb, 2, padTo("W5KEEP", 9) + " @010000z3000.00N/09000.00W/keep");
  tb.stationCount = 2;
  setLatestLine(tb, 1, call(1) + " 010000 >old");
  tb.latestCount = 1;
  // The d lines go to the l lines in the order of reading, and the dropped own line has none: the
  // first d belongs to call(1), the second to call(2).
  const std::vector<std::string> file = {
      "c, 40 , 75 , 16 ",
      lineOf('l', trimRight(tb.latest[0].view())),          // our own line: dropped
      lineOf('l', call(1) + " 251000 >new status"),       // replaces line 1
      lineOf('l', call(2) + " 251001 >second"),
      lineOf('d', "*K0AB-1>APRS:"),
      lineOf('d', " K0AB-2>APRS:"),
      lineOf('s', "To W1XYZ    :theirs{1"),
      lineOf('p', call(1) + " @251000z3900.00N/07600.00W>moved"),
      lineOf('p', call(3) + " +251000z3901.00N/07601.00W;object"),
      lineOf('a', call(2) + " 251001 :hello"),
      lineOf('r', "K0AB-1>W1X:ring"),
      lineOf('n', call(1) + "!!!"),
  };
  readBackupLines(*t, file, LoadMode::Append);
  EXPECT_EQ(tb.stationCount, 3);
  EXPECT_EQ(tb.records[1].cols(37, 42), ">moved");
  EXPECT_EQ(tb.records[2].cols(1, 6), "W5KEEP");
  EXPECT_EQ(tb.records[3].at(11), '*');  // their own object is no longer ours to send
  EXPECT_EQ(tb.latestCount, 2);
  EXPECT_EQ(tb.latest[1].cols(18, 28), ">new status");
  EXPECT_EQ(tb.latestHeader[1].trimmed(), "*K0AB-1>APRS:");
  EXPECT_EQ(tb.latestHeader[2].trimmed(), " K0AB-2>APRS:");
  EXPECT_EQ(tb.hourly[1].trimmed(), "");  // n lines: Load only
  EXPECT_EQ(tb.trafficCount, 1);
  EXPECT_EQ(t->messages.outgoing.count, 0);
  EXPECT_FLOAT_EQ(t->map.centreLat, 40.0f);
  EXPECT_FLOAT_EQ(t->map.range, 16.0f);
}

TEST(BackupFile, OlderLayoutsAndObjectStates) {
  TestStation t;
  ownIdentity(*t);
  const std::vector<std::string> file = {
      lineOf('l', trimRight(t->tables.latest[0].view())),
      lineOf('l', call(1) + " 251000 >x"),
      // Seven more characters before the latitude: "." in column 30.
      lineOf('p', call(1) + " OLDINFO@251000z3900.00N/07600.00W>old layout"),
      lineOf('p', call(2) + " _251000z3901.00N/07601.00W;being killed"),
      "h," + trimRight(call(1)) + ",3,0,5,999,7",
      "x,unknown tag",
      "no comma here",
  };
  const auto r = readBackupLines(*t, file, LoadMode::Load);
  EXPECT_TRUE(r.oldHeardData);
  EXPECT_EQ(r.skipped, 2);
  // In the older layout '@' stands in column 18; without the seven characters OLDINFO it comes
  // back to column 11, and the rest of the record with it.
  EXPECT_EQ(t->tables.records[1].cols(11, 26), "@251000z3900.00N");
  EXPECT_EQ(t->tables.records[2].at(11), '-');
  // Each count (up to the one of 990 or more) is put in front, so the last read is the newest.
  EXPECT_EQ(t->tables.hourly[1].cols(1, 3), std::string("%") + " #");
}

TEST(BackupFile, DamagedFilesNeverOverrunATable) {
  TestStation full;
  fillTables(*full);
  const auto good = backupLines(*full);
  std::string whole;
  for (const auto& l : good) whole += l + "\r\n";

  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  std::vector<Case> cases;
  // The block below fills in the lines through cases.back(), so no other case may be added before
  // it.
  cases.push_back({"truncated mid-line", {}});
  {
    std::string cut = whole.substr(0, whole.size() / 2 + 17);
    std::string cur;
    for (char c : cut)
      if (c == '\n') {
        // Takes off the CR before the LF, since the reader is given lines without their ends.
        cases.back().lines.push_back(cur.substr(0, cur.size() - 1));
        cur.clear();
      } else {
        cur += c;
      }
    cases.back().lines.push_back(cur);
  }
  cases.push_back({"over-long lines", {lineOf('l', call(1) + std::string(5000, 'L')), lineOf('d', std::string(5000, 'D')),
                                       lineOf('p', call(1) + std::string(5000, 'P')), lineOf('a', std::string(5000, 'A')),
                                       lineOf('r', std::string(5000, 'R')), lineOf('n', call(1) + std::string(5000, '~')),
                                       lineOf('c', std::string(5000, '9'))}});
  Case many{"more lines than the tables hold", {}};
  // 300 names with 8 tags each give 2400 lines, more than three times the 94 places of a station
  // table for each tag.
  for (int i = 0; i < 300; ++i) {
    const std::string name = padTo("X" + std::to_string(i), 9);
    for (char tag : {'l', 'd', 'p', 'a', 'r', 's', 't', 'n'}) many.lines.push_back(lineOf(tag, name + " 251200 >t"));
  }
  cases.push_back(many);
  // One c line has a latitude of 1e30 and the last one a range of 0; neither may leave the map
  // with a centre latitude that is not finite or a range outside 0.03125 to 8192.
  cases.push_back({"wrong tags and empty lines", {"", ",", "p", "zz,3", "P,K1ABC    @", "c,x,y,z", "c,1e30,2,3", "c, 40 , 75 , 0 "}});

  for (const auto& c : cases) {
    TestStation t;
    ownIdentity(*t);
    t->tables.records[0].put(45, "keep");
    readBackupLines(*t, c.lines, LoadMode::Load);
    const StationTables& tb = t->tables;
    EXPECT_LE(tb.stationCount, 94) << c.what;
    EXPECT_LE(tb.latestCount, 94) << c.what;
    EXPECT_LE(tb.trafficCount, 94) << c.what;
    EXPECT_LE(t->messages.outgoing.count, 9) << c.what;
    EXPECT_LE(t->messages.incoming.count + t->messages.outgoing.count, 22) << c.what;
    EXPECT_EQ(tb.records[0].cols(45, 48), "keep") << c.what;  // the own record is never loaded over
    EXPECT_TRUE(t->map.range >= 0.03125f && t->map.range <= 8192.0f) << c.what;
    EXPECT_TRUE(std::isfinite(t->map.centreLat)) << c.what;
  }
  // Over capacity the last entry takes the last line.
  TestStation t;
  ownIdentity(*t);
  readBackupLines(*t, many.lines, LoadMode::Load);
  EXPECT_EQ(t->tables.records[94].cols(1, 9), padTo("X299", 9));
  EXPECT_EQ(t->tables.records[93].cols(1, 9), padTo("X92", 9));
}

TEST(BackupFile, AFileThatCannotBeUsedLeavesTheTablesAlone) {
  TestStation t;
  fillTables(*t);
  const std::string before = tablesText(*t);
  t.dir.write("BAKS/TEXT.BK", "Dear diary,\r\ntoday nothing happened.\r\n");
  t.dir.write("BAKS/EMPTY.BK", "");
  std::filesystem::create_directories(t.dir / "BAKS/ADIR.BK");
  // ADIR has to come last: the check after the loop reads row 1 and expects the report for that
  // name.
  for (const char* name : {"MISSING", "TEXT", "EMPTY", "ADIR"}) {
    EXPECT_FALSE(loadBackup(*t, name)) << name;
    EXPECT_EQ(tablesText(*t), before) << name;
  }
  EXPECT_NE(t.row(1).find("BAKS\\ADIR.BK-NotFound"), std::string::npos);  // the common error report
}

TEST(BackupFile, AFailedWriteIsReportedWithTheName) {
  TestStation t;
  fillTables(*t);
  // A plain file named NODIR keeps a directory of that name from being made, so the write must
  // fail. The name given to saveBackup starts at the root and is used without BAKS in front.
  t.dir.write("NODIR", "a file where the directory should be");
  EXPECT_FALSE(saveBackup(*t, "\\NODIR\\KEEP.BK"));
  EXPECT_TRUE(t->backups.lastSaveFailed);
  EXPECT_EQ(t.row(24), " Could not write \\NODIR\\KEEP.BK  (the old file is kept)");
  EXPECT_TRUE(saveBackup(*t, "KEEP"));
  EXPECT_FALSE(t->backups.lastSaveFailed);
}

TEST(TrackHistory, SavedWithLogOnOrForcedAndKeptWhenTheWriteFails) {
  TestStation t("2026-01-15 09:07:00");
  refreshTimeStamps(*t);
  StationTables& tb = t->tables;
  auto fill = [&](int n) {
    for (int k = 1; k <= n; ++k) tb.track[k].assign(call(k) + " @150907z3900.00N/07600.00W>track");
    tb.trackCount = n;
  };
  fill(3);
  saveTrackMemory(*t);  // LOG off: emptied, nothing written
  EXPECT_EQ(tb.trackCount, 0);
  EXPECT_FALSE(std::filesystem::exists(t.dir / "HSTS/TK150907.HST"));
  fill(3);
  t->cfg.logOn = true;
  saveTrackMemory(*t);
  // Two more lines in the same minute go to the same file name, so the file holds 3 + 2 = 5 lines.
  // A save that replaced the file would leave 2.
  fill(2);
  saveTrackMemory(*t, true);  // the same minute: appended
  EXPECT_EQ(tb.trackCount, 0);
  const std::string hst = t.dir.read("HSTS/TK150907.HST");
  EXPECT_EQ(std::count(hst.begin(), hst.end(), '\n'), 5);
  EXPECT_EQ(hst.substr(0, hst.find("\r\n")), trimRight(call(1) + " @150907z3900.00N/07600.00W>track"));
  // A failed write keeps the lines; a full memory makes room for the next one.
  std::filesystem::remove_all(t.dir / "HSTS");
  t.dir.write("HSTS", "not a directory");
  fill(198);
  saveTrackMemory(*t);
  EXPECT_EQ(tb.trackCount, 197);
  EXPECT_EQ(tb.track[1].cols(1, 9), call(2));
}

TEST(TrafficLog, AutomaticSavesWriteEachLineOnce) {
  TestStation t("2026-01-15 09:07:00");
  refreshTimeStamps(*t);
  StationTables& tb = t->tables;
  t->cfg.logOn = true;
  auto add = [&](int from, int to) {
    for (int k = from; k <= to; ++k) addTraffic(*t, call(k % 90 + 1) + " 150907 :line " + std::to_string(k));
  };
  add(1, 46);
  // 46 unsaved lines are still too few for an automatic save; with 60 the next check writes them.
  logSaveCheck(*t);
  EXPECT_FALSE(std::filesystem::exists(t.dir / "LOGS/BL150907.LOG"));
  add(47, 60);
  logSaveCheck(*t);
  logSaveCheck(*t);  // nothing new: nothing written
  std::string log = t.dir.read("LOGS/BL150907.LOG");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 60);
  add(61, 100);
  logSaveCheck(*t);
  add(101, 107);
  logSaveCheck(*t);
  log = t.dir.read("LOGS/BL150907.LOG");
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 107);
  EXPECT_NE(log.find(":line 107\r\n"), std::string::npos);
  EXPECT_EQ(tb.trafficCount, 94);  // the list itself keeps its lines
}
