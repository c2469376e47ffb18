// The whole program on a fresh installation with the shipped map list and maps: the first view,
// the map picked for it, and the zoom, pan and home keys, read from the screen dump.
#include <gtest/gtest.h>

#include "tests/support/Scenario.h"

namespace {

// The text row (1-based) holding `what`, 0 when none does.
int rowOf(const std::vector<std::string>& rows, const std::string& what) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].find(what) != std::string::npos) return static_cast<int>(i) + 1;
  return 0;
}

std::string runWith(ScenarioRun& r, const StationConfig& cfg, const std::string& keys) {
  r.installShare();
  r.writeConfig(cfg);
  EXPECT_EQ(r.run("2026-05-01 10:00:00", 8, keys), 0) << r.file("run.log");
  return r.screen();
}

StationConfig chesapeake() {
  StationConfig cfg;
  cfg.homeLatitude = 38.95f;
  cfg.homeLongitude = 76.9f;
  cfg.homeRange = 64.0f;
  return cfg;
}

TEST(MapViewScenario, AFirstStartShowsTheUsaOverviewOfTheDefaultList) {
  ScenarioRun r;
  runWith(r, StationConfig(), "");
  auto rows = r.screenRows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 10), " Nmile1024");
  EXPECT_NE(rows[2].find("Move cursor to your QTH with"), std::string::npos);
  EXPECT_NE(rows[2].find("Using MAPLIST.USA"), std::string::npos);
  // Labels of the overview's large cities.
  EXPECT_GT(rowOf(rows, "Chicago"), 0);
  EXPECT_GT(rowOf(rows, "Denver"), 0);
  EXPECT_GT(rowOf(rows, "Houston"), rowOf(rows, "Chicago"));
}

TEST(MapViewScenario, ZoomOutPicksTheOverviewAndEndReturnsHome) {
  struct Case {
    const char* keys;
    const char* rangeBox;
    const char* city;     // a label shown at that range (Annapolis is only on the regional map,
    const char* notCity;  // Chicago only on the overview)
  };
  const Case cases[] = {
      {"{WAIT 1} ", " Nmile  64", "Annapolis", "Chicago"},  // space: show the map
      {"{WAIT 1}{PGUP}", " Nmile 128", "Baltimore", "Chicago"},
      {"{WAIT 1}{PGUP}{WAIT 0.5}{PGUP}{WAIT 0.5}{PGUP}", " Nmile 512", "Chicago", "Annapolis"},
      {"{WAIT 1}{F4}{WAIT 0.5}{F4}{WAIT 0.5}{F4}{WAIT 0.5}{END}", " Nmile  64", "Annapolis", "Chicago"},
      {"{WAIT 1}{CTRL-PGUP}{WAIT 0.5}{F3}{WAIT 0.5}{F3}", " Nmile 128", "Baltimore", "Chicago"},
      {"{WAIT 1}{CTRL-PGUP}{WAIT 0.5}{CTRL-PGDN}", " Nmile  64", "Annapolis", "Chicago"},
  };
  for (const auto& c : cases) {
    ScenarioRun r;
    runWith(r, chesapeake(), c.keys);
    auto rows = r.screenRows();
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[0].substr(0, 10), c.rangeBox) << c.keys;
    EXPECT_GT(rowOf(rows, c.city), 0) << c.keys << "\n" << r.screen();
    EXPECT_EQ(rowOf(rows, c.notCity), 0) << c.keys;
  }
}

TEST(MapViewScenario, CursorKeysAndPageDownPanTheView) {
  // At range 32 Baltimore (39.29 N) lies 0.34 degree north of the home centre: row 5 or so.
  ScenarioRun still;
  runWith(still, chesapeake(), "{WAIT 1}{F3}");
  int before = rowOf(still.screenRows(), "Baltimore");
  ASSERT_GT(before, 0) << still.screen();

  // Three cursor steps north (60 pixels at range 32), PgDn centres there at range 16, F4 back to
  // 32: the city has moved down by about 60 pixels (four rows).
  ScenarioRun moved;
  runWith(moved, chesapeake(), "{WAIT 1}{F3}{WAIT 0.5}{UP}{UP}{UP}{WAIT 0.5}{PGDN}{WAIT 0.5}{F4}");
  auto rows = moved.screenRows();
  EXPECT_EQ(rows[0].substr(0, 10), " Nmile  32");
  int after = rowOf(rows, "Baltimore");
  EXPECT_GE(after - before, 4) << moved.screen();
  EXPECT_LE(after - before, 5);

  // Home (the key) re-centres on the cursor at the same range.
  ScenarioRun home;
  runWith(home, chesapeake(), "{WAIT 1}{F3}{WAIT 0.5}{UP}{UP}{UP}{WAIT 0.5}{HOME}");
  EXPECT_EQ(rowOf(home.screenRows(), "Baltimore"), after);
  EXPECT_EQ(home.screenRows()[0].substr(0, 10), " Nmile  32");
}

}  // namespace
