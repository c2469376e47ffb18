#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/dx/Dx.h"
#include "station/map/MapOps.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

// Cluster lines through the packet reader, as a station in DX mode hears them.
namespace {

struct DxStation {
  TestStation t;
  Station& st;
  explicit DxStation(const std::string& prefixTable = "") : st(*t) {
    st.cfg.dxMode = true;
    st.cfg.otherBeacons = false;
    st.core.screenOff = true;  // nothing to see here; the alerts stay out of the sound log
    setStationRecord(st.tables, 0, "N0CALL    @151200z4200.00N/07100.00W-");
    if (!prefixTable.empty()) {
      st.pf.files.makeDirectory("system");
      st.pf.files.writeAll("system/DXCALLS.DAT", prefixTable);
    }
  }
  void hear(const std::string& info) { handleTncLine(st, "K3NODE>K1ABC:" + info); }
  std::string record(const std::string& name) {
    const int i = findStation(st, padTo(name, 9));
    return i < 0 ? std::string() : st.tables.records[static_cast<std::size_t>(i)].str();
  }
  std::vector<std::string> traffic() {
    std::vector<std::string> out;
    for (int i = 1; i <= st.tables.trafficCount; ++i)
      out.push_back(st.tables.traffic[static_cast<std::size_t>(i)].trimmed());
    return out;
  }
};

// A spot in the cluster's columns: frequency right-aligned to 24, DX call from 27, comment from 40.
std::string spot(const std::string& freq, const std::string& call, const std::string& comment) {
  std::string r = padTo("DX de W3LPL:", 16) + std::string(8 - freq.size(), ' ') + freq + "  " + padTo(call, 13) +
                  padTo(comment, 31) + "1234Z";
  return r;
}

const std::string kTable =
    "\"#4,\",33,84\r\n\"#5,\",32,97\r\n\"*3,\",45,79\r\nG,52,1\r\nGM,57,4\r\nJA,36,-138\r\nJT,47,-105\r\n"
    "KH6,21,157\r\nKL,0,0\r\nEND,0,0\r\nZZ,10,10\r\n";

TEST(DxCluster, ASpotWithALocatorIsMappedThereAndLoggedOnce) {
  DxStation d;
  const std::string line = spot("14025.0", "JA1XYZ", "PM95 big signal");
  d.hear(line);
  d.hear(line + "   ");  // heard again, with trailing blanks
  const std::string rec = d.record("JA1XYZ");
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(rec.substr(10, 8), "*ByCall/");
  EXPECT_EQ(rec.substr(18, 2), "35");  // PM95 is 35-36 N, 138-140 E
  EXPECT_EQ(rec[25], 'N');
  EXPECT_EQ(rec.substr(27, 2), "13");
  EXPECT_EQ(rec[35], 'E');
  EXPECT_EQ(rec[36], 'q');  // a 4-character locator's symbol
  EXPECT_EQ(rec.substr(37, 15), "PM95 big signal");
  EXPECT_EQ(d.traffic(), std::vector<std::string>{line});
}

TEST(DxCluster, TheSpotFilterKeepsTheLogButNotTheMap) {
  struct Case {
    int filter;
    std::string freq;
    bool mapped;
  } cases[] = {
      {0, "144300.0", true}, {1, "144300.0", false}, {1, "14025.0", true}, {1, "28025.0", true},
      {2, "28025.0", true},  {2, "14025.0", false},  {2, "50125.0", true}, {2, "1825.0", false},
  };
  for (const Case& c : cases) {
    DxStation d;
    d.st.cfg.dxSpotFilter = c.filter;
    d.hear(spot(c.freq, "JA1XYZ", "FN42"));
    EXPECT_EQ(!d.record("JA1XYZ").empty(), c.mapped) << c.filter << " " << c.freq;
    EXPECT_EQ(d.traffic().size(), 1u) << c.filter << " " << c.freq;
  }
}

TEST(DxCluster, PrefixKeys) {
  const std::pair<const char*, const char*> cases[] = {
      {"W1AW", "#1,"},   {"KB4XYZ", "#4,"}, {"AA5B", "#5,"},   {"N0ABC", "#0,"},  {"K9A", "#9,"},
      {"VE3ABC", "*3,"}, {"VA7XX", "*7,"},  {"JA1XYZ", "JA1"}, {"KH6AB", "KH6"}, {"A61AB", "A61"},
      {"VK2AB", "VK2"},  {"G4ABC", "G4A"},  {"KG4AB", "KG4"},
  };
  for (const auto& [call, key] : cases) EXPECT_EQ(prefixKey(call), key) << call;
}

TEST(DxCluster, PrefixTableFoundWithoutRegardToCaseAndScattered) {
  DxStation d(kTable);
  for (int k = 0; k < 40; ++k) {
    // A US call in area 4 without a locator: near 33 N 84 W, degrees only.
    const std::string p = prefixPosition(d.st, prefixKey("KB4XYZ"));
    ASSERT_EQ(p.size(), 18u) << p;
    const int lat = std::stoi(p.substr(0, 2)), lon = std::stoi(p.substr(9, 3));
    EXPECT_GE(lat, 31);
    EXPECT_LE(lat, 35);
    EXPECT_GE(lon, 81);
    EXPECT_LE(lon, 87);
    EXPECT_EQ(p.substr(2, 5), "  .  ");
    EXPECT_EQ(p.substr(7, 2), "N/");
    EXPECT_EQ(p.substr(12, 6), "  .  W");
  }
  // A prefix between two entries takes the one before; east longitudes are negative.
  EXPECT_EQ(prefixPosition(d.st, "JR7").substr(17, 1), "E");
  // An entry with 0 gives no position; so do keys before the first entry; END ends the table.
  EXPECT_EQ(prefixPosition(d.st, "KL7"), "");
  EXPECT_EQ(prefixPosition(d.st, "ZZ1"), "");
  EXPECT_EQ(prefixPosition(d.st, "!!!"), "");
}

TEST(DxCluster, SpotsWithoutALocatorUseThePrefixTable) {
  DxStation d(kTable);
  d.hear(spot("7025.0", "KB4XYZ", "up 2"));
  d.hear(spot("14030.0", "GM3ABC", "IOTA EU-010"));
  d.hear(spot("14031.0", "XX9XX", "no country in the table"));
  const std::string us = d.record("KB4XYZ"), island = d.record("GM3ABC");
  ASSERT_FALSE(us.empty());
  EXPECT_EQ(us[36], 'd');
  EXPECT_NEAR(std::stoi(us.substr(18, 2)), 33, 2);
  ASSERT_FALSE(island.empty());
  EXPECT_EQ(island[36], 'i');
  EXPECT_NEAR(std::stoi(island.substr(18, 2)), 57, 2);
  // Known now, but with no position: the table's default record stays.
  EXPECT_EQ(d.record("XX9XX").substr(18, 18), "0000.00N/00000.00W");
  EXPECT_EQ(d.traffic().size(), 3u);
}

TEST(DxCluster, LinesFromTheAirNeverMoveTheOwnStationOrReachTheScreenRaw) {
  DxStation d;
  const std::string own = d.st.tables.records[0].str();
  d.hear(spot("14025.0", "N0CALL", "FN42 that is me"));
  EXPECT_EQ(d.st.tables.records[0].str(), own);
  d.hear("To ALL de W3LPL: \x1b[2J\x07\x07 big\x9b opening\x07");
  const std::vector<std::string> logged = d.traffic();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1].substr(0, 16), "To ALL de W3LPL:");
  for (unsigned char c : logged[1]) EXPECT_TRUE(c >= 32 && c < 127) << static_cast<int>(c);
  // Not a cluster line at all: nothing logged.
  d.hear("Hello there, nothing to see");
  EXPECT_EQ(d.traffic().size(), 2u);
}

TEST(DxCluster, TheStationDatabaseAnswerPlacesTheUser) {
  DxStation d;
  // The answer's fields start in column 16.
  d.hear("Location       41 43 N 72 43 W");  // no "User" line before it: nothing
  EXPECT_EQ(d.st.tables.stationCount, 0);
  d.hear("User           W1AW  Hiram");
  d.hear("Location       41 43 N 72 43 W");
  const std::string rec = d.record("W1AW");
  ASSERT_FALSE(rec.empty());
  EXPECT_EQ(rec.substr(10, 8 + 18 + 1), "*DXbase/4143.  N/07243.  W?");
  EXPECT_EQ(trimRight(rec.substr(36)), "? From Cluster Database");
  // Used once: a second location line has no user any more.
  d.hear("User           \x1b[K");
  d.hear("Location       10 00 N 10 00 W");
  EXPECT_EQ(d.st.tables.stationCount, 1);
  EXPECT_EQ(d.traffic().size(), 0u);
}

TEST(DxCluster, TheMailListSortsDescending) {
  DxStation d;
  const char* lines[] = {"1001  120  ALL   W1AW  26-Dec 0100Z  B", "1003  80   ALL   K1ABC 26-Dec 0105Z  C",
                         "1002  99   ALL   N1XX  26-Dec 0102Z  A"};
  for (int i = 0; i < 3; ++i) d.st.tables.latestHeader[static_cast<std::size_t>(i + 1)].assign(lines[i]);
  d.st.queries.dxLineCount = 3;
  dxHousekeeping(d.st);
  EXPECT_EQ(left(d.st.tables.latestHeader[1].str(), 4), "1003");
  EXPECT_EQ(left(d.st.tables.latestHeader[2].str(), 4), "1002");
  EXPECT_EQ(left(d.st.tables.latestHeader[3].str(), 4), "1001");
}

TEST(DxCluster, ZoomLimitsBySymbol) {
  struct Case {
    const char* symbol;
    float before, after;
  } cases[] = {{"/>", 200, 64}, {"/>", 2, 8}, {"/c", 8, 1024}, {"/i", 100, 512}, {"/q", 1000, 512}, {"/q", 256, 256}};
  for (const Case& c : cases) {
    DxStation d;
    d.st.map.range = c.before;
    zoomLimitsForSymbol(d.st, c.symbol);
    EXPECT_EQ(d.st.map.range, c.after) << c.symbol << " " << c.before;
  }
}

}  // namespace
