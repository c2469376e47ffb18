/*
 * Exercises the tables one Station keeps as fixed-width text: station records, their track memory,
 * the latest list and the traffic list. Columns count from 1, slot 0 belongs to the own station
 * and a full list ends at slot 94. Each test builds a fresh TestStation, prepares tables and core
 * fields by hand, calls the function under test, then checks the moved rows together with the
 * indices that point at them. applyUpdate takes no record or slot argument: it works on
 * tables.updateRecord and core.currentPositIndex, so both have to be right before the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "station/core/Coordinates.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

namespace {

// Padding to nine columns lets the result be compared directly with cols(1, 9) and lets a marker
// follow in column 10: call(2) is "N2ABC" plus four spaces.
std::string call(int i) { return padTo("N" + std::to_string(i) + "ABC", 9); }

// Fills records 1..last with distinct stations whose send columns are tagged by index.
void fill(Station& st, int last) {
  // The own station sits in slot 0 and is not part of stationCount, which ends up equal to last.
  setStationRecord(st.tables, 0, "OWN-1     @151200z4200.00N/07100.00W-");
  for (int i = 1; i <= last; ++i) {
    // The minutes are padded to two columns so that the position still starts in column 19 for
    // one-digit values; i = 61 wraps to minute 1.
    setStationRecord(st.tables, i, call(i) + " @1512" + padTo(std::to_string(i % 60), 2) +
                                "z4200.00N/07100.00W-");
    // Both values give away the original slot, so a test can see whether they travelled with the
    // record: slot 94 starts with 194.0 and 94.
    st.tables.nextSendTime[i] = 100.0f + i;
    st.tables.sendInterval[i] = static_cast<int16_t>(i);
  }
  st.tables.stationCount = last;
}

// A station that is known by name only gets a zero position stamped with utcStamp, and its slot
// becomes the current one.
TEST(StationTable, AddStationStoresThePlaceholderRecord) {
  TestStation t;
  t->core.utcStamp = "151700z";
  t->tables.stationCount = 0;
  addStation(*t, "W1AW");
  EXPECT_EQ(t->tables.stationCount, 1);
  EXPECT_EQ(t->core.currentPositIndex, 1);
  EXPECT_EQ(t->tables.records[1].str(),
            padTo("W1AW      @151700z0000.00N/00000.00W/000/000", 80));
  EXPECT_EQ(t->tables.sendInterval[1], 8);
  EXPECT_EQ(t->tables.nextSendTime[1], 0.0f);
  EXPECT_EQ(t->core.heardLabel, "Add:");
}

// With all 94 slots taken, record 1 is dropped, records 2 to 94 move down one slot and the new
// station takes slot 94. Slot 0 has to stay out of this shift.
TEST(StationTable, FullTableDropsTheOldestAndKeepsTheOwnStation) {
  TestStation t;
  fill(*t, 94);
  const Record80 own = t->tables.records[0];
  addStation(*t, "NEW-1");
  EXPECT_EQ(t->tables.stationCount, 94);
  EXPECT_EQ(t->core.currentPositIndex, 94);
  EXPECT_EQ(t->tables.records[0], own);
  EXPECT_EQ(t->tables.records[1].cols(1, 9), call(2));  // call(1) is gone
  EXPECT_EQ(t->tables.records[93].cols(1, 9), call(94));
  EXPECT_EQ(t->tables.records[94].cols(1, 9), "NEW-1    ");
  // The send columns moved with their records.
  EXPECT_EQ(t->tables.sendInterval[1], 2);
  // 194 is 100 + 94, the value fill gave to slot 94 before that record moved to 93.
  EXPECT_EQ(t->tables.nextSendTime[93], 194.0f);
  EXPECT_EQ(findStation(*t, call(1)), -1);
}

// A 'T' in column 10 protects a record from drifting towards eviction. After call(1) is dropped,
// call(2) would be next in slot 1; it is moved to 93 instead, call(3) to call(94) close up into 1
// to 92, and the new station takes 94.
TEST(StationTable, FullTableKeepsTheTrackedStationAtTheEnd) {
  TestStation t;
  fill(*t, 94);
  t->tables.records[2].set(10, 'T');
  addStation(*t, "NEW-1");
  EXPECT_EQ(t->tables.stationCount, 94);
  EXPECT_EQ(findStation(*t, call(1)), -1);
  EXPECT_EQ(t->tables.records[93].cols(1, 10), call(2) + "T");
  EXPECT_EQ(t->tables.sendInterval[93], 2);
  EXPECT_EQ(t->tables.records[1].cols(1, 9), call(3));
  EXPECT_EQ(t->tables.records[92].cols(1, 9), call(94));
  EXPECT_EQ(t->tables.records[94].cols(1, 9), "NEW-1    ");
}

// Stored indices refer to a station, not to a slot, so each must be adjusted for both shifts. The
// parked fix goes from 50 to 49 with the drop and to 48 with the move of the tracked record; an
// index whose record is dropped becomes -1.
TEST(StationTable, IndicesFollowTheirRecordsThroughEvictionAndTheTrackedMove) {
  TestStation t;
  fill(*t, 94);
  t->tables.records[2].set(10, 'T');
  t->core.hookedIndex = 2;   // the tracked record, moved to 93
  t->core.alarmIndex = 10;   // 9 after the drop, 8 after the move
  t->core.weatherIndex = 1;  // dropped
  t->core.pendingFix.index = 50;
  addStation(*t, "NEW-1");
  EXPECT_EQ(t->core.hookedIndex, 93);
  EXPECT_EQ(t->core.alarmIndex, 8);
  EXPECT_EQ(t->core.weatherIndex, -1);
  EXPECT_EQ(t->core.pendingFix.index, 48);
  EXPECT_EQ(t->tables.records[t->core.alarmIndex].cols(1, 9), call(10));
  EXPECT_EQ(t->tables.records[t->core.pendingFix.index].cols(1, 9), call(50));
}

// A name matches only when the whole padded field is equal, so "W1AW" finds neither "W1AW-1" nor
// "W1AW-10". The lookup also has a side effect: it stores its result in currentPositIndex,
// including -1 for a miss.
TEST(StationTable, NamesCompareAsNineCharacterFields) {
  TestStation t;
  fill(*t, 3);
  t->tables.records[2].put(1, "W1AW-1   ");
  t->tables.records[3].put(1, "W1AW-10  ");
  // The names were changed in place with put, so the tables are reindexed before a lookup by name.
  reindexTables(t->tables);
  EXPECT_EQ(findStation(*t, "W1AW-1"), 2);
  EXPECT_EQ(t->core.currentPositIndex, 2);
  EXPECT_EQ(findStation(*t, "W1AW-10"), 3);
  EXPECT_EQ(findStation(*t, "W1AW"), -1);
  EXPECT_EQ(t->core.currentPositIndex, -1);
  EXPECT_EQ(findStation(*t, "OWN-1"), 0);
}

// Killing slot 3 of 6 moves records 4 to 6 into 3 to 5 and blanks slot 6. Indices above 3 drop by
// one, an index equal to 3 becomes -1 and one below it stays.
TEST(StationTable, KillMovesLaterRecordsDownAndTheIndicesWithThem) {
  TestStation t;
  fill(*t, 6);
  t->core.pendingFix.index = 5;
  t->core.hookedIndex = 4;
  t->core.alarmIndex = 3;  // the killed one
  t->core.weatherIndex = 2;
  killStation(*t, 3);
  EXPECT_EQ(t->tables.stationCount, 5);
  EXPECT_EQ(t->tables.records[3].cols(1, 9), call(4));
  EXPECT_EQ(t->tables.records[5].cols(1, 9), call(6));
  EXPECT_TRUE(t->tables.records[6].blank());
  EXPECT_EQ(t->tables.sendInterval[3], 4);
  EXPECT_EQ(t->tables.nextSendTime[5], 106.0f);
  EXPECT_EQ(t->core.pendingFix.index, 4);
  EXPECT_EQ(t->core.hookedIndex, 3);
  EXPECT_EQ(t->core.alarmIndex, -1);
  EXPECT_EQ(t->core.weatherIndex, 2);
  EXPECT_TRUE(t->core.redrawWanted);

  // A parked fix for the killed record is cancelled; the own station is never removed.
  t->core.pendingFix.index = 2;
  killStation(*t, 2);
  EXPECT_EQ(t->core.pendingFix.index, -1);
  // Slot 0 and a slot beyond the count are both ignored: two stations were removed from six, so
  // the count remains 4.
  killStation(*t, 0);
  killStation(*t, 99);
  EXPECT_EQ(t->tables.stationCount, 4);
  EXPECT_EQ(t->tables.records[0].cols(1, 5), "OWN-1");
}

// A '+' in column 11 lets the operator choose. After "Y" the record stays in its slot with '_' in
// that column and is due for sending at once; after "N" it is removed and the count drops.
TEST(StationTable, KillingAnOwnObjectCanAnnounceItKilled) {
  TestStation t;
  fill(*t, 4);
  t->tables.records[3].set(11, '+');
  t->core.currentPositIndex = 1;  // the announcement re-times record 3, not this one
  // The answer is queued before the call because killStation consumes it while running.
  t.keys("Y");
  killStation(*t, 3);
  EXPECT_EQ(t->tables.stationCount, 4);
  EXPECT_EQ(t->tables.records[3].at(11), '_');
  EXPECT_EQ(t->tables.sendInterval[3], 8);
  EXPECT_NEAR(t->tables.nextSendTime[3], t->clock(), 1.0f);
  // Record 1 keeps the interval fill gave it, which shows that the current index played no part in
  // choosing the record to re-time.
  EXPECT_EQ(t->tables.sendInterval[1], 1);

  t.keys("N");
  killStation(*t, 3);
  EXPECT_EQ(t->tables.stationCount, 3);
}

// applyUpdate for station 1 with the stored record `stored` and the update `update`.
struct UpdateCase {
  // Printed with each failed check, since all cases share the same assertions.
  const char* what;
  const char* stored;
  const char* update;
  bool weatherLog;
  // Copied to core.positionFilter: true selects the fine filter, false the coarse one.
  bool fine;
  const char* expected;  // the stored record afterwards (trimmed)
  // Expected trackCount after one update, which is 0 or 1 because each case starts with empty
  // track memory.
  int trackEntries;
};

TEST(StationTable, ApplyUpdateStoresClassifiesAndTracks) {
  // An update overwrites the stored text only as far as it reaches: "short" replaces "a lon" of "a
  // long comment here" and leaves "shortg comment here". A track entry needs a move beyond the
  // filter or a changed comment; 0.03' of latitude is too little for the coarse filter but enough
  // for the fine one. A weather comment alone counts only with the weather log on. Marker % in
  // column 10 clears the old tail while keeping the stored marker.
  const UpdateCase cases[] = {
      {"moved", "K1ABC     @151200z4200.00N/07100.00W>090/010 old comment",
       "K1ABC     @151205z4200.10N/07100.00W>090/010 new", false, false,
       "K1ABC     @151205z4200.10N/07100.00W>090/010 new comment", 1},
      {"shorter text keeps the rest of the stored comment",
       "K1ABC     @151200z4200.00N/07100.00W>090/010 a long comment here",
       "K1ABC     @151201z4200.01N/07100.00W>090/010 short", false, false,
       "K1ABC     @151201z4200.01N/07100.00W>090/010 shortg comment here", 1},
      {"within the coarse filter, comment changed", "K1ABC     @151200z4200.00N/07100.00W>",
       "K1ABC     @151201z4200.03N/07100.03W>090/010 hello", false, false,
       "K1ABC     @151201z4200.03N/07100.03W>090/010 hello", 1},
      {"within the coarse filter, nothing changed", "K1ABC     @151200z4200.00N/07100.00W>",
       "K1ABC     @151201z4200.03N/07100.03W>", false, false, "K1ABC     @151201z4200.03N/07100.03W>", 0},
      {"the fine filter sees 0.03'", "K1ABC     @151200z4200.00N/07100.00W>",
       "K1ABC     @151201z4200.03N/07100.00W>", false, true, "K1ABC     @151201z4200.03N/07100.00W>", 1},
      {"weather comment only: no track entry", "WX1       _151200z4200.00N/07100.00W_180/005g010t050",
       "WX1       _151210z4200.00N/07100.00W_190/006g011t051", false, false,
       "WX1       _151210z4200.00N/07100.00W_190/006g011t051", 0},
      {"weather comment with the weather log on", "WX1       _151200z4200.00N/07100.00W_180/005g010t050",
       "WX1       _151210z4200.00N/07100.00W_190/006g011t051", true, false,
       "WX1       _151210z4200.00N/07100.00W_190/006g011t051", 1},
      {"damaged report is not stored", "K1ABC     @151200z4200.00N/07100.00W>",
       "K1ABC     @151201z42%0.50N/07100.00W>", false, false, "K1ABC     @151200z4200.00N/07100.00W>", 0},
      {"marker % replaces columns 11-80", "K1ABC     @151200z4200.00N/07100.00W>090/010 a long comment",
       "K1ABC    %@151201z4200.00N/07100.00W>", false, false, "K1ABC     @151201z4200.00N/07100.00W>", 1},
      {"marker % keeps the stored marker", "K1ABC    T@151200z4200.00N/07100.00W>090/010 a long comment",
       "K1ABC    %@151201z4200.00N/07100.00W>", false, false, "K1ABC    T@151201z4200.00N/07100.00W>", 1},
  };
  for (const auto& c : cases) {
    TestStation t;
    fill(*t, 2);
    // Replaces the record made by fill, so the case decides all of station 1's stored text.
    setStationRecord(t->tables, 1, c.stored);
    t->cfg.weatherLog = c.weatherLog;
    t->core.positionFilter = c.fine;
    t->core.currentPositIndex = 1;
    t->tables.updateRecord.assign(c.update);
    // Raised beforehand so that the last check proves applyUpdate lowers it in every case, even
    // when the damaged report is rejected.
    t->tables.positionChanged = true;
    applyUpdate(*t);
    EXPECT_EQ(t->tables.records[1].trimmed(), c.expected) << c.what;
    EXPECT_EQ(t->tables.trackCount, c.trackEntries) << c.what;
    if (c.trackEntries) {
      // The track entry equals the merged record, not the raw update: it includes any old text
      // left behind a shorter comment.
      EXPECT_EQ(t->tables.track[1], t->tables.records[1]) << c.what;
    }
    EXPECT_FALSE(t->tables.positionChanged) << c.what;
  }
}

// The placeholder is a special case of the overlay rule. If the first report were merged like
// later ones, "-Test" would be followed by what remains of the placeholder text.
TEST(StationTable, ANewStationTakesItsFirstRecordWhole) {
  TestStation t;
  fill(*t, 1);
  // Leaves currentPositIndex at the new slot 2, so the first applyUpdate needs no index set here.
  addStation(*t, "K1NEW");
  t->tables.updateRecord.assign("K1NEW     !151200z4903.50N/07201.75W-Test");
  applyUpdate(*t);
  // No remnant of the placeholder's "/000/000" behind the short comment.
  EXPECT_EQ(t->tables.records[2].str(), padTo("K1NEW     !151200z4903.50N/07201.75W-Test", 80));
  // A second report of the same station overwrites only as far as it reaches.
  t->core.currentPositIndex = 2;
  // This report ends at column 37, so "Test" in columns 38 to 41 survives.
  t->tables.updateRecord.assign("K1NEW     !151201z4903.50N/07201.75W-");
  applyUpdate(*t);
  EXPECT_EQ(t->tables.records[2].trimmed(), "K1NEW     !151201z4903.50N/07201.75W-Test");
}

// The target index is checked against the number of stations in use, not just the array size: with
// two stations, 3 is refused just like -1, 95 and 200.
TEST(StationTable, ApplyUpdateNeverWritesWithoutAStation) {
  TestStation t;
  fill(*t, 2);
  // A full copy of the record array, so a stray write to any slot is noticed.
  const auto before = t->tables.records;
  t->tables.updateRecord.assign("K1ABC     @151201z4200.10N/07100.00W>");
  for (int bad : {-1, 3, 95, 200}) {
    t->core.currentPositIndex = bad;
    applyUpdate(*t);
  }
  EXPECT_EQ(t->tables.records, before);
  EXPECT_EQ(t->tables.trackCount, 0);
}

// The own position is stored first because the distance is measured from it. With a limit of 0.1,
// a station 3' away on both axes raises the alarm and gets 'A' in column 10; one 10' to the north
// does not, and it leaves the earlier alarmIndex alone.
TEST(StationTable, ProximityAlarmMarksTheStation) {
  TestStation t;
  fill(*t, 2);
  t->core.currentPositIndex = 0;
  t->tables.updateRecord.assign("OWN-1     @151200z4200.00N/07100.00W-");
  applyUpdate(*t);
  t->tables.proximityDistance = 0.1f;
  t->core.currentPositIndex = 1;
  t->tables.updateRecord.assign(call(1) + " @151201z4203.00N/07103.00W>");
  applyUpdate(*t);
  EXPECT_EQ(t->core.alarmIndex, 1);
  EXPECT_EQ(t->tables.records[1].at(10), 'A');
  t->core.currentPositIndex = 2;
  t->tables.updateRecord.assign(call(2) + " @151201z4210.00N/07100.00W>");
  applyUpdate(*t);
  EXPECT_EQ(t->tables.records[2].at(10), ' ');
  EXPECT_EQ(t->core.alarmIndex, 1);
}

// Each pass moves the station by at least one minute of latitude, more than the coarse filter
// swallows, so every update adds one track entry.
TEST(StationTable, TrackMemoryIsSavedWhenFull) {
  TestStation t;
  fill(*t, 1);
  for (int k = 0; k < 199; ++k) {
    t->core.currentPositIndex = 1;
    char lat[16];
    // Carries minutes into degrees: k = 61 gives 4101.00N.
    std::snprintf(lat, sizeof lat, "%02d%02d.00N", 40 + k / 60, k % 60);
    t->tables.updateRecord.assign(call(1) + " @151201z" + lat + "/07100.00W>");
    applyUpdate(*t);
  }
  // The 199th entry emptied entries 1..198 and became entry 1.
  EXPECT_EQ(t->tables.trackCount, 1);
  EXPECT_EQ(t->tables.track[1], t->tables.records[1]);
  // Shows that the old entries were cleared and not merely hidden by the reset count.
  EXPECT_TRUE(t->tables.track[2].blank());
}

// Minutes are divided by 60: 4903.50N is 49 + 3.5 / 60 = 49.0583. South and east turn negative,
// also with lower-case letters. A record too short to hold a position yields 0, which a caller
// cannot tell from the equator.
TEST(StationTable, RecordPositionsAreWestAndNorthPositive) {
  EXPECT_NEAR(recordLatitude(Record80("X         @151200z4903.50N/07201.75W-")), 49.058333f, 1e-4);
  EXPECT_NEAR(recordLongitude(Record80("X         @151200z4903.50N/07201.75W-")), 72.029167f, 1e-4);
  EXPECT_NEAR(recordLatitude(Record80("X         @151200z3351.00s/15112.00e-")), -33.85f, 1e-4);
  EXPECT_NEAR(recordLongitude(Record80("X         @151200z3351.00s/15112.00e-")), -151.2f, 1e-4);
  EXPECT_EQ(recordLatitude(Record80("short")), 0.0f);
}

// The text of a new line depends on heardLabel at the time of the call: "DX" gives "DXcluster
// user" and is kept, otherwise the line says NEW and the label becomes "Add:".
TEST(LatestList, AddLatestAndEvictTheOldestLine) {
  TestStation t;
  t->core.localStampSp = "151230 ";
  addLatest(*t, "W1AW");
  EXPECT_EQ(t->tables.latestCount, 1);
  EXPECT_EQ(t->core.currentLatestIndex, 1);
  EXPECT_EQ(t->tables.latest[1].trimmed(), "W1AW      151230 NEW");
  EXPECT_EQ(t->tables.latestHeader[1].trimmed(), "");
  EXPECT_EQ(t->core.heardLabel, "Add:");

  t->core.heardLabel = "DX";
  addLatest(*t, "DL1XX");
  EXPECT_EQ(t->tables.latest[2].trimmed(), "DL1XX     151230 DXcluster user");
  EXPECT_EQ(t->core.heardLabel, "DX");

  // Full: lines 2..95 move up with their hourly counts and headers.
  for (int i = 3; i <= 94; ++i) addLatest(*t, call(i));
  for (int i = 1; i <= 94; ++i) {
    // One character per line identifies its origin; the modulo keeps it between 32 and 121.
    t->tables.hourly[i].assign(std::string(1, static_cast<char>(32 + i % 90)));
    t->tables.latestHeader[i].assign("*hdr" + std::to_string(i));
  }
  addLatest(*t, "LAST");
  EXPECT_EQ(t->tables.latestCount, 94);
  EXPECT_EQ(t->tables.latest[1].cols(1, 9), "DL1XX    ");
  EXPECT_EQ(t->tables.hourly[1].at(1), static_cast<char>(32 + 2));
  EXPECT_EQ(t->tables.latestHeader[1].trimmed(), "*hdr2");
  EXPECT_EQ(t->tables.latest[94].cols(1, 9), "LAST     ");
  // The new line starts with no counts instead of inheriting those of the line that held slot 94
  // before.
  EXPECT_TRUE(t->tables.hourly[94].blank());
  EXPECT_EQ(findLatest(*t, "W1AW"), -1);
  EXPECT_EQ(findLatest(*t, "LAST"), 94);
}

// An hour's count is stored as one character offset by 32, so a blank means zero and the limit of
// 127 stands for 95 packets. Further packets leave it there rather than wrapping.
TEST(LatestList, HourlyCountStopsAt127) {
  TestStation t;
  addLatest(*t, "W1AW");
  for (int k = 0; k < 200; ++k) countPacket(*t, 1);
  EXPECT_EQ(static_cast<unsigned char>(t->tables.hourly[1].at(1)), 127);
  countPacket(*t, 0);  // the own line and labels are not counted
  EXPECT_TRUE(t->tables.hourly[0].blank());
}

// The first column is the current hour. A tick shifts each row right by one, puts a blank in front
// and loses the last of the 23 columns, here the W. Row 0 holds the hours themselves, so it
// receives 13 + 32 instead of a blank.
TEST(LatestList, HourlyTickMovesCountsBackOneHour) {
  TestStation t("2026-01-15 13:00:05");
  t->tables.hourly[0].assign(std::string(1, static_cast<char>(12 + 32)));
  t->tables.hourly[1].assign("ABCDEFGHIJKLMNOPQRSTUVW");
  // Rows beyond the 94 station lines are shifted as well.
  t->tables.hourly[97].assign("!");
  t->core.idBeaconsThisHour = 7;
  EXPECT_TRUE(hourlyTickDue(*t));
  hourlyTick(*t);
  // The tick marks the hour as done; otherwise it would shift the counts again on the next check
  // in the same hour.
  EXPECT_FALSE(hourlyTickDue(*t));
  EXPECT_EQ(t->tables.hourly[0].cols(1, 2), std::string(1, char(13 + 32)) + char(12 + 32));
  EXPECT_EQ(t->tables.hourly[1].str(), " ABCDEFGHIJKLMNOPQRSTUV");
  EXPECT_EQ(t->tables.hourly[97].cols(1, 2), " !");
  EXPECT_EQ(t->core.idBeaconsThisHour, 0);
  EXPECT_EQ(t->tables.telemetryLog[1].trimmed(), "TIME * TICK:01-15-2026 13:00:05");
}

// Both lists are sorted oldest first, each by its own time stamps. The records end up as call(4),
// call(2), call(3), call(1), so an index of 1 becomes 4, and send columns and hourly counts must
// move with their rows.
TEST(LatestList, OrderingSortsByTimeAndIndicesFollow) {
  TestStation t;
  fill(*t, 4);
  t->tables.records[1].put(12, "151300");
  t->tables.records[2].put(12, "151100");
  t->tables.records[3].put(12, "151200");
  t->tables.records[4].put(12, "151000");
  t->core.hookedIndex = 1;
  t->core.pendingFix.index = 2;
  // The empty first entry only aligns the array with the list slots, which start at 1.
  const char* times[] = {"", "151300 ", "151100 ", "151200 "};
  for (int i = 1; i <= 3; ++i) {
    // addLatest stamps the line with this value, so it has to change before each call.
    t->core.localStampSp = times[i];
    addLatest(*t, call(i));
    t->tables.hourly[i].assign(std::to_string(i));
  }
  orderLists(*t);
  EXPECT_EQ(t->tables.latest[1].cols(1, 9), call(2));
  EXPECT_EQ(t->tables.latest[3].cols(1, 9), call(1));
  EXPECT_EQ(t->tables.hourly[1].at(1), '2');
  EXPECT_EQ(t->tables.records[1].cols(1, 9), call(4));
  EXPECT_EQ(t->tables.records[4].cols(1, 9), call(1));
  EXPECT_EQ(t->tables.sendInterval[4], 1);
  EXPECT_EQ(t->core.hookedIndex, 4);
  EXPECT_EQ(t->core.pendingFix.index, 2);  // call(2) sorts to place 2
  EXPECT_EQ(t->tables.records[0].cols(1, 5), "OWN-1");
}

// ownStatusHeard depends on whether the own line, latest[0], is present among the traffic lines.
// It stays false after 94 other lines and turns true on the first add after a copy is placed in
// the list.
TEST(LatestList, TrafficListDropsTheOldestLine) {
  TestStation t;
  setLatestLine(t->tables, 0, "OWN-1     151200 >151700zmy status");
  for (int i = 1; i <= 94; ++i) addTraffic(*t, call(i) + " 151200 >text " + std::to_string(i));
  EXPECT_EQ(t->tables.trafficCount, 94);
  EXPECT_FALSE(t->tables.ownStatusHeard);
  t->tables.traffic[2] = t->tables.latest[0];
  addTraffic(*t, "LAST      151201 >bye");
  EXPECT_EQ(t->tables.trafficCount, 94);
  EXPECT_TRUE(t->tables.ownStatusHeard);
  EXPECT_EQ(t->tables.traffic[1], t->tables.latest[0]);
  EXPECT_EQ(t->tables.traffic[94].trimmed(), "LAST      151201 >bye");
  EXPECT_EQ(t->core.heardLabel, "Add:");
  // A line longer than 80 columns is cut.
  addTraffic(*t, std::string(120, 'x'));
  EXPECT_EQ(t->tables.traffic[94].str(), std::string(80, 'x'));
}

// An index to a removed station becomes -1, but 0 stays valid because the own record is kept.
TEST(LatestList, ZeroListsEmptiesEverythingButTheOwnStation) {
  TestStation t;
  fill(*t, 5);
  addLatest(*t, "W1AW");
  countPacket(*t, 1);
  addTraffic(*t, "W1AW      151200 >hi");
  t->core.hookedIndex = 3;
  t->core.pendingFix.index = 0;
  zeroLists(*t);
  EXPECT_EQ(t->tables.stationCount, 0);
  EXPECT_EQ(t->tables.latestCount, 0);
  EXPECT_EQ(t->tables.trafficCount, 0);
  EXPECT_TRUE(t->tables.records[3].blank());
  EXPECT_TRUE(t->tables.hourly[1].blank());
  EXPECT_EQ(t->tables.records[0].cols(1, 5), "OWN-1");
  EXPECT_EQ(t->core.hookedIndex, -1);
  EXPECT_EQ(t->core.pendingFix.index, 0);
  EXPECT_EQ(t->core.lastKey, "L");
}

// Picking a station hooks it; picking the hooked one again releases it and clears an alarm on the
// same station. A pick with nothing in range leaves no hook and puts a message on the screen.
TEST(StationTable, FindNearHooksAndToggles) {
  TestStation t;
  fill(*t, 3);
  // Latitude, separator and longitude fill columns 19 to 36. The other stations stay a degree away
  // at 42 N, 71 W.
  t->tables.records[2].put(19, "4300.00N/07200.00W");
  findNear(*t, 43.0f, 72.0f, 8.0f);
  EXPECT_EQ(t->core.hookedIndex, 2);
  t->core.alarmIndex = 2;
  findNear(*t, 43.001f, 72.001f, 8.0f);
  EXPECT_EQ(t->core.hookedIndex, -1);
  EXPECT_EQ(t->core.alarmIndex, -1);
  findNear(*t, 10.0f, 10.0f, 8.0f);
  EXPECT_EQ(t->core.hookedIndex, -1);
  EXPECT_EQ(t.row(t->core.screenRows - 2).substr(0, 16), "Nothing found...");
}

}  // namespace
