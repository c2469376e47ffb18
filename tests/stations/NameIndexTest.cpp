// The name index beside the station table: after any mix of the table's steps every lookup
// answers what a scan of the records answers, and a name written past the table's functions is
// caught.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

namespace {

// The first of entries 0..count whose columns 1-9 hold `name` cut or padded to nine, -1 none.
template <typename Column>
int scanFor(const Column& column, int count, const std::string& name) {
  const std::string key = padTo(name, 9);
  for (int i = 0; i <= std::clamp(count, 0, 94); ++i)
    if (column[static_cast<std::size_t>(i)].cols(1, 9) == key) return i;
  return -1;
}

// Names that meet in the index: nine-character names alike in their first eight, short names,
// names cut at nine, the own call, and a pool large enough for misses and evictions.
std::vector<std::string> namePool() {
  std::vector<std::string> names = {"OWN-1", "W1AW-1", "W1AW-10", "W1AW-11", "W1AW", "VE3LONGCL", "VE3LONGCLX",
                                    "K", "K1", "N0CALL-15"};
  for (int i = 0; i < 140; ++i) names.push_back("N" + std::to_string(i) + "XY");
  return names;
}

TEST(NameIndex, LookupsAnswerAsAScanThroughEveryTableStep) {
  TestStation t;
  Station& st = *t;
  StationTables& tb = st.tables;
  setStationRecord(tb, 0, "OWN-1     @151200z4200.00N/07100.00W-");
  setLatestLine(tb, 0, "OWN-1     151200 >own status");
  const std::vector<std::string> names = namePool();
  std::mt19937 rng(22);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto name = [&] { return names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))]; };
  for (int step = 0; step < 6000; ++step) {
    const int op = pick(100);
    if (op < 40) {
      const std::string n = name();
      if (findStation(st, n) < 0) addStation(st, n);
      if (findLatest(st, n) < 0) addLatest(st, n);
    } else if (op < 44 && tb.stationCount > 0) {
      killStation(st, 1 + pick(tb.stationCount));
    } else if (op < 58) {
      // A record or line written whole anywhere, beyond the counts too: duplicates and blanks.
      const int slot = pick(96);
      const std::string text = pick(4) == 0 ? std::string() : padTo(name(), 9) + " @151200z4200.00N/07100.00W-";
      if (pick(2) == 0)
        setStationRecord(tb, slot, text);
      else
        setLatestLine(tb, slot, text);
    } else if (op < 62 && tb.stationCount >= 2) {
      tb.records[2].set(10, 'T');  // the tracked record is moved to the end on the next eviction
    } else if (op < 64) {
      orderLists(st);
    } else if (op == 64) {
      zeroLists(st);
    } else if (op < 70) {
      tb.stationCount = pick(96);  // counts as a damaged backup may leave them
      tb.latestCount = pick(96);
    }
    ASSERT_TRUE(tableIndexConsistent(tb)) << "step " << step << " op " << op;
    for (int k = 0; k < 3; ++k) {
      const std::string n = k == 0 ? std::string() : name();
      ASSERT_EQ(findStation(st, n), scanFor(tb.records, tb.stationCount, n)) << "step " << step << " " << n;
      ASSERT_EQ(findLatest(st, n), scanFor(tb.latest, tb.latestCount, n)) << "step " << step << " " << n;
    }
  }
}

TEST(NameIndex, ABackupReadAndTheOwnRecordKeepTheIndex) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 0, "OWN-1     @151200z4200.00N/07100.00W-");
  for (int i = 1; i <= 94; ++i) setStationRecord(st.tables, i, padTo("N" + std::to_string(i) + "XY", 9) + " @151200z");
  st.tables.stationCount = 94;
  reindexTables(st.tables);
  EXPECT_TRUE(tableIndexConsistent(st.tables));
  EXPECT_EQ(findStation(st, "N94XY"), 94);
  EXPECT_EQ(findStation(st, "OWN-1"), 0);
  addStation(st, "NEWONE");  // full: the oldest goes, every later record moves up one
  EXPECT_EQ(findStation(st, "N1XY"), -1);
  EXPECT_EQ(findStation(st, "N2XY"), 1);
  EXPECT_EQ(findStation(st, "NEWONE"), 94);
}

TEST(NameIndexDeathTest, ANameWrittenPastTheTableFailsTheNextLookup) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 1, "W1AW      @151200z4200.00N/07100.00W-");
  st.tables.stationCount = 1;
  EXPECT_TRUE(tableIndexConsistent(st.tables));
  st.tables.records[1].put(1, "K1ABC");  // not through the table's functions
  EXPECT_FALSE(tableIndexConsistent(st.tables));
  EXPECT_DEATH(findStation(st, "K1ABC"), "name column");
  reindexTables(st.tables);
  ASSERT_TRUE(tableIndexConsistent(st.tables));
  st.tables.latest[3].assign("W1AW      151200 >text");
  EXPECT_DEATH(findLatest(st, "W1AW"), "name column");
}

}  // namespace
