// The station plotter: the extension field, the age of a stamp, the dead-reckoning projection,
// the colour rules, the display filter, one station drawn, all stations of a recorded afternoon,
// the traffic plot, and the whole program's map page after an afternoon of traffic.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/map/MapOps.h"
#include "station/stations/StationTable.h"
#include "station/symbols/Plot.h"
#include "tests/support/IntakeLog.h"
#include "tests/support/Scenario.h"
#include "tests/support/TestStation.h"

namespace {

// A record: name, kind, stamp, the fixed position 38 58.87 N 76 57.18 W, the symbol and the
// text from column 38.
StationRecord rec(const std::string& kind, const std::string& symbol, const std::string& from38,
                  const std::string& stamp = "011916z", const std::string& name = "K3ABC-9") {
  return StationRecord(padTo(name, 10) + kind + stamp + "3858.87N" + symbol[0] + "07657.18W" + symbol[1] + from38);
}

// ----- The extension field ------------------------------------------------------------------

TEST(ExtensionDecode, CourseSpeedPhgAndDfFields) {
  struct Case {
    const char* symbol;
    const char* from38;
    float course, speed;
    const char* courseText;
    const char* speedText;
    int commentStart;
    const char* phg;
  };
  const Case cases[] = {
      {"/>", "225/055/A=000381", 225, 55, "225", "055", 46, "PHG3020"},
      {"/-", "PHG5130/Baltimore", 0, 0, "000", "000", 46, "PHG5130"},
      {"/-", "Home station", 0, 0, "000", "000", 38, "PHG3130"},
      {"/_", "046/013g013t039r000", 46, 13, "046", "013", 46, "PHG3130"},  // weather: wind
      {"/W", "046/013g013", 46, 13, "046", "013", 46, "PHG3130"},
      {"/>", "090@010", 90, 10, "090", "010", 46, "PHG3020"},
      {"/O", "0901234 balloon", 90, 1234, "090", "234", 46, "PHG3020"},  // "1": a thousand and more
      {"/>", "%%%/%%%", 0, 0, "000", "000", 46, "PHG3020"},              // damaged digits count as 0
      {"/>", "000/010", 0, 10, "000", "010", 46, "PHG3020"},
      {"/>", "180/000", 180, 0, "180", "000", 46, "PHG3020"},
      {"/#", "PHG7560/W3 digi on the hill", 0, 0, "000", "000", 46, "PHG7560"},
      {"/#", "360/020 digi PHG2360 on a car", 360, 20, "360", "020", 59, "PHG2360"},
  };
  for (const Case& c : cases) {
    const StationRecord r = rec("!", c.symbol, c.from38);
    const ExtensionFields e = decodeExtension(r, r.at(37));
    SCOPED_TRACE(c.from38);
    EXPECT_FLOAT_EQ(e.course, c.course);
    EXPECT_FLOAT_EQ(e.speed, c.speed);
    EXPECT_EQ(e.courseText, c.courseText);
    EXPECT_EQ(e.speedText, c.speedText);
    EXPECT_EQ(e.commentStart, c.commentStart);
    EXPECT_EQ(e.phgText, c.phg);
  }
}

TEST(ExtensionDecode, DfReportCarriesBearingAndQuality) {
  // Course/speed, then "/" bearing "/" number-range-quality, and the DFS text later on.
  const StationRecord r = rec("!", "/\\", "088/036/270/729 DFS2360 fox");
  const ExtensionFields e = decodeExtension(r, '\\');
  EXPECT_FLOAT_EQ(e.course, 88);
  EXPECT_FLOAT_EQ(e.speed, 36);
  EXPECT_EQ(e.bearingText, "270");
  EXPECT_EQ(e.nrqText, "729");
  EXPECT_EQ(e.phgText, "DFS2360");
  EXPECT_EQ(e.commentStart, 62);
  // Without a DFS text the DF default stands, and the comment starts after the course field.
  const ExtensionFields d = decodeExtension(rec("!", "/\\", "088/036/270/729"), '\\');
  EXPECT_EQ(d.phgText, "PHG5230");
  EXPECT_EQ(d.commentStart, 46);
}

TEST(ExtensionDecode, PhgCutShortByTheRecordEndKeepsTheDefault) {
  // The key stands at column 76: only "PHG51" fits before column 80.
  StationRecord r = rec("!", "/-", "");
  r.put(76, "PHG51");
  const ExtensionFields e = decodeExtension(r, '-');
  EXPECT_EQ(e.phgText, "PHG3130");
  EXPECT_EQ(e.commentStart, 84);
  // One that fits exactly (columns 74-80) is taken.
  StationRecord full = rec("!", "/-", "");
  full.put(74, "PHG5132");
  EXPECT_EQ(decodeExtension(full, '-').phgText, "PHG5132");
}

// ----- Age of a time stamp --------------------------------------------------------------------

TEST(HoursSince, StampsOfTodayYesterdayLastMonthAndLocalTime) {
  TestStation t;
  Station& st = *t;
  st.core.utcStamp = "011200z";  // the 1st, 12:00 UTC
  st.cfg.timeZone = -5.0f;
  struct Case {
    const char* stamp;
    float hours;
  };
  const Case cases[] = {
      {"@011130z", 0.5f},
      {"@010900z", 3.0f},
      {"@010000z", 12.0f},
      {"@011300z", 0.0f},   // ahead of the clock: no age
      {"@031200z", 0.0f},   // 48 hours ahead is still not last month
      {"@312300z", 13.0f},  // the 31st of last month, 23:00
      {"@302300z", 37.0f},  // the 30th: counted as if the month had 31 days
      {"@281200z", 48.0f},  // beyond 48 hours counts as 48
      {"/103000h", 1.5f},   // hours, minutes, seconds of today
      {"@010600/", 1.0f},   // local 06:00 at UTC-5 is 11:00 UTC
      {"@010700/", 0.0f},
      {"@......z", 36.0f},  // no digits: day 0
  };
  for (const Case& c : cases) EXPECT_NEAR(hoursSince(st, c.stamp), c.hours, 1e-4f) << c.stamp;
}

TEST(HoursSince, MidnightAndMonthWrapOfTheClock) {
  TestStation t;
  Station& st = *t;
  st.core.utcStamp = "010015z";  // just after midnight on the 1st
  EXPECT_NEAR(hoursSince(st, "@312345z"), 0.5f, 1e-4f);
  st.core.utcStamp = "312345z";
  EXPECT_NEAR(hoursSince(st, "@312300z"), 0.75f, 1e-4f);
}

// ----- Dead-reckoning projection --------------------------------------------------------------

struct MapStation : TestStation {
  Station& st;
  MapStation(float lat = 38.98117f, float lon = 76.953f, float range = 64.0f) : st(**this) {
    st.map.centreLat = lat;
    st.map.centreLon = lon;
    st.map.range = range;
    st.map.labelRange = range;
    updateProjection(st);
    plotState(st) = PlotState{};
  }
  // The plotter's state outlives the context for now (PlotState.cpp): leave none behind.
  ~MapStation() { plotState(st) = PlotState{}; }
  int count(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += pf->screen.point(x, y) == colour;
    return n;
  }
  int nonBlack() const {
    int n = 0;
    for (int y = 0; y < pf->screen.height(); ++y)
      for (int x = 0; x < 640; ++x) n += pf->screen.point(x, y) > 0;
    return n;
  }
  bool plot(int index, const std::string& filter = "") {
    bool visible = false;
    plotStation(st, 0, index, filter, 0, 0, visible);
    return visible;
  }
  void put(int index, const StationRecord& r) {
    setStationRecord(st.tables, static_cast<std::size_t>(index), r);
    st.tables.stationCount = std::max(st.tables.stationCount, index);
  }
};

TEST(ProjectAlong, NauticalMilesAlongABearingOnTheScreen) {
  MapStation m(38.95f, 76.9f, 64.0f);
  const float lat = 38.95f, lon = 76.9f;
  // 30 nm east is half a degree of longitude scaled by 1/cos(lat): 0.5 x 156.25 x 1.3714286 pixels.
  ScreenPoint p = projectAlong(m.st, 90.0f, 30.0f, lon, lat);
  EXPECT_NEAR(p.x, 320.0f + 107.142857f, 0.01f);
  EXPECT_FLOAT_EQ(p.y, 175.0f);
  // A bearing of 0 does not move, whatever the distance.
  p = projectAlong(m.st, 0.0f, 100.0f, lon, lat);
  EXPECT_FLOAT_EQ(p.x, 320.0f);
  EXPECT_FLOAT_EQ(p.y, 175.0f);
  // 60 nm south is one degree down; the angle is turned into radians by 57.3, so due south
  // still leans a hair east of the centre line.
  p = projectAlong(m.st, 180.0f, 60.0f, lon, lat);
  EXPECT_NEAR(p.y, 175.0f + 156.25f, 0.01f);
  EXPECT_GT(p.x, 320.0f);
  EXPECT_NEAR(p.x, 320.0f + 0.0248f, 0.003f);
  // The distance is capped at 8 ranges (512 nm at range 64).
  const ScreenPoint capped = projectAlong(m.st, 90.0f, 2000.0f, lon, lat);
  const ScreenPoint at512 = projectAlong(m.st, 90.0f, 512.0f, lon, lat);
  EXPECT_FLOAT_EQ(capped.x, at512.x);
  EXPECT_NEAR(at512.x, 320.0f + 512.0f / 60.0f * 156.25f * 1.3714286f, 0.05f);
  EXPECT_NE(projectAlong(m.st, 90.0f, 511.0f, lon, lat).x, at512.x);
}

// ----- Colour rules ----------------------------------------------------------------------------

TEST(PlotColour, ByKindWeatherDigipeaterAndMessageCode) {
  MapStation m;
  struct Case {
    const char* kind;
    const char* symbol;
    const char* from38;
    int colour;
  };
  const Case cases[] = {
      {"@", "/-", "", 15},
      {"=", "/-", "", 15},
      {"*", "/-", "", 13},
      {"[", "/-", "", 7},
      {"/", "/-", "", 7},
      {">", "/-", "", 7},
      {"!", "/-", "", 7},
      {"_", "/-", "", 8},
      {"+", "/-", "", 14},
      {"-", "/-", "", 8},
      {"$", "/-", "", 12},
      {"!", "/_", "046/013g013t039", 9},   // weather
      {"!", "/W", "046/013g013t039", 9},
      {"!", "\\_", "046/013g013t039", 10},
      {"!", "A_", "046/013g013t039", 15},
      {"!", "\\#", "PHG5130", 10},         // a digipeater on the alternate table
      {"!", "/#", "PHG5130", 7},           // the primary-table star is not one
      {"!", "/-", "Digi WIDE-R here", 10},
      {"!", "/-", "W-R", 10},
      {">", "/>", "090/030 Mobil/M7/", 12},  // Mic-E codes in columns 51-54
      {">", "/>", "090/030 Mobil/M6/", 4},
      {">", "/>", "090/030 Mobil/M5/", 14},
      {">", "/>", "090/030 Mobil/M4/", 6},
      {">", "/>", "090/030 Mobil/M3/", 7},
  };
  for (const Case& c : cases) {
    m.put(1, rec(c.kind, c.symbol, c.from38));
    EXPECT_EQ(stationDisplayColour(m.st, 1), c.colour) << c.kind << c.symbol << c.from38;
  }
}

TEST(PlotColour, AnOldStationFadesToGreyAfterTwoSimulatedHours) {
  MapStation m;
  Station& st = m.st;
  st.core.fadeGray = true;
  refreshTimeStamps(st);
  const std::string stamp = st.core.utcStamp;
  m.put(1, rec("@", "/-", "Fixed", stamp, "W3FIX"));
  m.put(2, rec("+", "/-", "Own object", stamp, "OBJ"));
  m.put(3, rec("*", "/-", "Object", stamp, "THEIRS"));
  EXPECT_EQ(stationDisplayColour(st, 1), 15);
  m.pf->clock->advance(2 * 3600.0);
  refreshTimeStamps(st);
  EXPECT_EQ(stationDisplayColour(st, 1), 15);  // two hours exactly: not older than the limit
  m.pf->clock->advance(60.0);
  refreshTimeStamps(st);
  EXPECT_EQ(stationDisplayColour(st, 1), 8);
  EXPECT_EQ(stationDisplayColour(st, 2), 14);  // objects never fade
  EXPECT_EQ(stationDisplayColour(st, 3), 13);
  // Without the switch, or in the space and meteor-scatter formats, nothing fades.
  st.cfg.spaceFormat = true;
  EXPECT_EQ(stationDisplayColour(st, 1), 15);
  st.cfg.spaceFormat = false;
  st.core.fadeGray = false;
  EXPECT_EQ(stationDisplayColour(st, 1), 15);
}

// ----- One station on the map -------------------------------------------------------------------

TEST(PlotStation, DisplayFilterDecidesWhoIsDrawn) {
  MapStation m;
  Station& st = m.st;
  m.put(1, rec("!", "/>", "000/000 Mobile"));
  m.put(2, rec("!", "/_", "046/013g013t039"));
  auto drawn = [&](int i, const std::string& filter) {
    m.pf->screen.cls();
    EXPECT_TRUE(m.plot(i, filter));
    return m.nonBlack() > 0;
  };
  st.map.displayFilterOff = false;
  EXPECT_FALSE(drawn(1, "DoW"));  // a mobile under the weather filter
  EXPECT_TRUE(drawn(2, "DoW"));
  EXPECT_TRUE(drawn(1, "DoM"));
  EXPECT_TRUE(drawn(1, "/>"));    // one symbol
  EXPECT_FALSE(drawn(1, "/-"));
  EXPECT_FALSE(drawn(1, ""));     // show-all off and no filter: only marked stations
  st.core.pendingKey = "*";       // ... or all, after the callsigns-only choice
  EXPECT_TRUE(drawn(1, ""));
  st.core.pendingKey.clear();
  st.tables.records[1].set(10, 'A');  // a letter in the marker column always shows
  EXPECT_TRUE(drawn(1, "DoW"));
  st.tables.records[1].set(10, ' ');
  st.map.displayFilterOff = true;
  EXPECT_TRUE(drawn(1, "DoW"));
}

TEST(PlotStation, VisibleOnlyNearTheViewButAreasAlways) {
  MapStation m(38.98117f, 76.953f, 8.0f);
  Station& st = m.st;
  st.map.displayFilterOff = true;
  m.put(1, rec("!", "/-", "Here"));
  EXPECT_TRUE(m.plot(1));
  // 0.2 degrees north is outside range 8 / 50 = 0.16 degrees.
  StationRecord far = rec("!", "/-", "Far");
  far.put(19, "3910.87N");
  m.put(2, far);
  m.pf->screen.cls();
  EXPECT_FALSE(m.plot(2));
  EXPECT_EQ(m.nonBlack(), 0);
  // An area whose anchor lies 0.2 degrees south, off the screen: its box (type 4, colour 1)
  // reaches 0.15 degrees north and 0.067 west of it, into the view.
  StationRecord area = rec("*", "\\l", "415/110");
  area.put(19, "3846.87N");
  m.put(3, area);
  EXPECT_TRUE(m.plot(3));
  EXPECT_GT(m.nonBlack(), 0);
  // Records without a position are never drawn.
  m.put(4, StationRecord("NOPOS     @011916z0000.00N/00000.00W/000/000"));
  m.pf->screen.cls();
  m.plot(4);
  EXPECT_EQ(m.nonBlack(), 0);
}

TEST(PlotStation, AmbiguousPositionsVanishWhenZoomedPastTheirDigits) {
  struct Case {
    const char* lon;
    float range;
    bool drawn;
  };
  const Case cases[] = {
      {"07657.1 W", 4, false}, {"07657.1 W", 8, true},     {"07657.  W", 64, false},
      {"07657.  W", 128, true}, {"076  .  W", 256, false}, {"076  .  W", 512, true},
  };
  for (const Case& c : cases) {
    MapStation m(38.98117f, 76.95f, c.range);
    m.st.map.displayFilterOff = true;
    StationRecord r = rec("!", "/-", "Ambiguous");
    r.put(28, c.lon);
    m.put(1, r);
    m.plot(1);
    EXPECT_EQ(m.nonBlack() > 0, c.drawn) << c.lon << " at " << c.range;
  }
}

TEST(PlotStation, DeadReckonedMobileWithVectorAndLabel) {
  MapStation m;
  Station& st = m.st;
  st.map.displayFilterOff = true;
  st.core.utcStamp = "011946z";
  // 60 knots due north, reported 30 minutes ago, at the centre of a range-64 map: drawn 30 nm
  // (half a degree, 78 pixels) further up.
  m.put(1, rec("!", "/>", "360/060", "011916z", "KB3TRK-9"));
  m.plot(1);
  const StationRecord& r = st.tables.records[1];
  const float x = toScreenX(st, recordLongitude(r)), y = toScreenY(st, recordLatitude(r));
  const ScreenPoint n = projectAlong(st, 360.0f, 30.0f, recordLongitude(r), recordLatitude(r));
  EXPECT_NEAR(y - n.y, 78.125f, 0.05f);
  const int xi = static_cast<int>(roundEven(x)), yi = static_cast<int>(roundEven(y));
  const int nx = static_cast<int>(roundEven(n.x)), ny = static_cast<int>(roundEven(n.y));
  // The white ring at the reported place, the grey line up to the reckoned place, the car in
  // light cyan there, and its white course vector above it.
  EXPECT_GT(m.count(xi - 4, yi - 4, xi + 4, yi + 4, 15), 4);
  EXPECT_EQ(m.count(xi - 1, yi - 45, xi + 1, yi - 35, 7), 11);
  EXPECT_GT(m.count(nx - 12, ny - 8, nx + 12, ny + 8, 11), 10);
  const float len = 9.0f * std::log(62.0f);
  EXPECT_EQ(m.count(nx - 1, ny - 30, nx + 1, ny - 20, 15), 11);
  const PlotMarks& pm = plotState(st).marks;
  EXPECT_NEAR(pm.vectorY, n.y - len, 0.05f);
  EXPECT_NEAR(pm.symbolY, y, 0.01f);
  // The label starts three cells right of the reckoned symbol, in the symbol's colour.
  const int row = static_cast<int>(roundEven((n.y + 1.0f) / 14.0f));
  const int col = static_cast<int>(roundEven(n.x / 8.0f + 3.0f));
  EXPECT_EQ(m.row(row).substr(static_cast<std::size_t>(col - 1), 8), "KB3TRK-9");
  EXPECT_EQ(m.pf->screen.cell(0, row, col).fg, 11);

  // 2.5 hours old: speed x age reaches 2 ranges, so it stays where it was reported.
  m.pf->screen.cls();
  st.core.utcStamp = "012146z";
  m.plot(1);
  EXPECT_EQ(m.count(xi - 1, yi - 45, xi + 1, yi - 35, 7), 0);
  EXPECT_GT(m.count(xi - 12, yi - 8, xi + 12, yi + 8, 7), 10);  // the car in its own colour
}

TEST(PlotStation, FadedMobileHasNoLabelAndNoVector) {
  MapStation m;
  Station& st = m.st;
  st.map.displayFilterOff = true;
  st.core.fadeGray = true;
  st.core.utcStamp = "011916z";
  m.put(1, rec("!", "/>", "090/060", "011616z", "KB3OLD-9"));
  m.plot(1);
  EXPECT_GT(m.count(0, 0, 639, 349, 8), 10);
  EXPECT_EQ(m.count(0, 0, 639, 349, 15), 0);  // no vector, no ring
  EXPECT_EQ(m.count(0, 0, 639, 349, 7), 0);   // no reckoning line
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(m.row(r).find("KB3OLD"), std::string::npos);
}

TEST(PlotStation, EraseWipesTheDrawingOfTheStoredRecord) {
  MapStation m;
  Station& st = m.st;
  st.map.displayFilterOff = true;
  st.core.utcStamp = "011916z";
  m.put(1, rec("!", "/>", "090/030", "011916z", "KB3TRK-9"));
  m.plot(1);
  ASSERT_GT(m.nonBlack(), 0);
  eraseStationSymbol(st, 1);
  EXPECT_EQ(m.nonBlack(), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(m.row(r).find("KB3TRK"), std::string::npos);
}

TEST(PlotStation, DeclutteredLabelsLeaveOtherLabelsAndTheStatusRowsAlone) {
  const auto at = [](const std::string& name, const std::string& lat, const std::string& lon) {
    return StationRecord(padTo(name, 10) + "!011916z" + lat + "/" + lon + "-Home");
  };
  for (bool declutter : {false, true}) {
    SCOPED_TRACE(declutter ? "decluttered" : "as drawn by default");
    MapStation m;
    Station& st = m.st;
    st.map.displayFilterOff = true;
    st.core.utcStamp = "011916z";
    st.cfg.declutterLabels = declutter;
    m.put(1, at("K3AAA-1", "3858.87N", "07657.18W"));
    m.put(2, at("K3BB-2", "3858.87N", "07656.50W"));  // two pixels east: the same cells
    m.put(3, at("K3LOW", "3802.50N", "07657.18W"));   // its label would fall on the status line
    for (int i = 1; i <= 3; ++i) m.plot(i);
    const int row = 13, status = st.core.screenRows - 2;
    if (!declutter) {
      EXPECT_NE(m.row(row).find("K3BB-21"), std::string::npos) << m.row(row);  // overwritten
      EXPECT_NE(m.row(status).find("K3LOW"), std::string::npos);
      continue;
    }
    EXPECT_NE(m.row(row).find("K3AAA-1"), std::string::npos) << m.row(row);
    EXPECT_EQ(m.row(row).find("K3BB"), std::string::npos) << m.row(row);
    EXPECT_EQ(m.row(status).find("K3LOW"), std::string::npos);
    // A station drawn again in place keeps its label; erasing the one left out blanks nothing.
    m.plot(1);
    eraseStationSymbol(st, 2);
    EXPECT_NE(m.row(row).find("K3AAA-1"), std::string::npos) << m.row(row);
    // Once the first is erased the place is free for the second.
    eraseStationSymbol(st, 1);
    EXPECT_EQ(m.row(row).find("K3AAA"), std::string::npos) << m.row(row);
    m.plot(2);
    EXPECT_NE(m.row(row).find("K3BB-2"), std::string::npos) << m.row(row);
  }
}

TEST(PlotStation, SignShowsItsTextOnlyZoomedIn) {
  MapStation m(38.98117f, 76.953f, 16.0f);
  Station& st = m.st;
  st.map.displayFilterOff = true;
  m.put(1, rec("*", "\\m", "Sign {55}", "011916z", "SPEED"));
  m.plot(1);
  std::string screen;
  for (int r = 1; r <= 25; ++r) screen += m.row(r) + "\n";
  EXPECT_NE(screen.find("55"), std::string::npos);
  EXPECT_EQ(screen.find("SPEED"), std::string::npos);
  MapStation wide(38.98117f, 76.953f, 64.0f);
  wide.st.map.displayFilterOff = true;
  wide.put(1, rec("*", "\\m", "Sign {55}", "011916z", "SPEED"));
  wide.plot(1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(wide.row(r).find("55"), std::string::npos);
}

TEST(PlotStation, ModeColoursBlueForTheDfPlotAndRedForDx) {
  MapStation m;
  Station& st = m.st;
  st.map.displayFilterOff = true;
  m.put(1, rec("@", "/-", "000/000 Fixed"));
  bool visible = false;
  plotStation(st, 0, 1, "", 0, 2, visible);
  EXPECT_GT(m.count(0, 0, 639, 349, 1), 10);
  EXPECT_EQ(m.count(0, 0, 639, 349, 15), 0);
  m.pf->screen.cls();
  plotStation(st, 0, 1, "", 0, 1, visible);  // mode 1 only matters in DX mode
  EXPECT_GT(m.count(0, 0, 639, 349, 15), 10);
  m.pf->screen.cls();
  st.cfg.dxMode = true;
  plotStation(st, 0, 1, "", 0, 1, visible);
  EXPECT_GT(m.count(0, 0, 639, 349, 12), 10);
}

TEST(PlotStation, PerspectiveViewRaisesStationsToTheirAltitude) {
  MapStation m;
  Station& st = m.st;
  st.map.displayFilterOff = true;
  st.map.perspectiveView = true;
  // At the centre the plane point warps to (320, 291.67); 5000 ft at label range 64 is a post
  // of 5000 / 640000 x 292 x 8 = 18.25 pixels: the symbol sits at y 273.75.
  m.put(1, rec("@", "/-", "Tower/A=005000"));
  m.plot(1);
  EXPECT_EQ(m.count(320, 283, 320, 287, 7), 5);  // the post between symbol and ring
  EXPECT_GT(m.count(314, 289, 326, 295, 15), 4);  // the ring at the foot of the post
  EXPECT_GT(m.count(312, 266, 328, 281, 15), 10); // the house on top
}

TEST(PlotStation, StormCirclesAroundTheStormsNextPosition) {
  MapStation m(38.98117f, 76.953f, 256.0f);
  Station& st = m.st;
  st.map.displayFilterOff = true;
  // A hurricane moving north at 10 knots: hurricane winds 050 nm, gales 150 nm.
  m.put(1, rec("*", "/@", "000/010/HC>050&150", "011916z", "STORM"));
  m.plot(1);
  EXPECT_GT(m.count(0, 0, 639, 349, 12), 50);  // the hurricane circle and the symbol
  EXPECT_GT(m.count(0, 0, 639, 349, 14), 50);  // the gale circle
}

// ----- All stations of a recorded afternoon -----------------------------------------------------

struct AfternoonStation : MapStation {
  AfternoonStation() : MapStation(38.95f, 76.9f, 64.0f) {
    refreshTimeStamps(st);
    setStationRecord(st.tables, 0, "N0DEMO    @" + st.core.utcStamp + "3857.00N/07654.00W-Demo station");
    for (const auto& line : intakeLines()) handleTncLine(st, line);
    st.map.displayFilterOff = true;
    pf->screen.cls();
  }
  int index(const std::string& name) { return findStation(st, padTo(name, 9)); }
  std::string screenText() {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += row(r) + "\n";
    return s;
  }
  // Pixels of `colour` within 6 pixels of the station's reported point.
  int around(const std::string& name, int colour) {
    const StationRecord& r = st.tables.records[static_cast<std::size_t>(index(name))];
    const int x = static_cast<int>(roundEven(toScreenX(st, recordLongitude(r))));
    const int y = static_cast<int>(roundEven(toScreenY(st, recordLatitude(r))));
    return count(x - 6, y - 6, x + 6, y + 6, colour);
  }
};

TEST(PlotAll, ARecordedAfternoonOnTheMap) {
  AfternoonStation a;
  ASSERT_GT(a.st.tables.stationCount, 15);
  plotAllStations(a.st);
  const std::string screen = a.screenText();
  for (const char* call : {"W3EAS", "N3FRD", "W3BAY", "KC3VAN-9", "N4FFX"})
    EXPECT_NE(screen.find(call), std::string::npos) << call << "\n" << screen;
  // The symbols in the station colours: a fixed "!" station grey, a "=" one white, a weather
  // station light blue, the objects magenta, the reckoned mobiles light cyan.
  EXPECT_GT(a.around("W3EAS", 7), 10);
  EXPECT_GT(a.around("N3FRD", 15), 10);
  EXPECT_GT(a.around("W3BAY", 9), 10);
  EXPECT_GT(a.count(0, 0, 639, 349, 13), 30);
  EXPECT_GT(a.count(0, 0, 639, 349, 11), 50);
}

TEST(PlotAll, TwoHoursLaterOnlyObjectsKeepTheirColour) {
  AfternoonStation a;
  a.st.core.fadeGray = true;
  a.pf->clock->advance(2 * 3600.0 + 600.0);
  refreshTimeStamps(a.st);
  plotAllStations(a.st);
  const std::string screen = a.screenText();
  for (const char* call : {"W3EAS", "N3FRD", "W3BAY", "KC3VAN-9", "N4FFX"})
    EXPECT_EQ(screen.find(call), std::string::npos) << call;  // faded: no label
  EXPECT_NE(screen.find("EOC"), std::string::npos) << screen;
  EXPECT_GT(a.around("W3EAS", 8), 10);
  EXPECT_EQ(a.around("W3EAS", 7), 0);
  EXPECT_GT(a.count(0, 0, 639, 349, 13), 30);
  EXPECT_EQ(a.count(0, 0, 639, 349, 11), 0);  // nothing reckoned any more
}

TEST(PlotAll, HookAdjacentSkipsStationsOffScreen) {
  AfternoonStation a;
  Station& st = a.st;
  StationRecord far = rec("!", "/-", "Far away", st.core.utcStamp, "FAR1");
  far.put(19, "4500.00N");
  a.put(st.tables.stationCount + 1, far);
  const int farIndex = st.tables.stationCount;
  st.core.pendingKey = ">";
  hookAdjacent(st, farIndex);  // wraps to record 0, the own station on screen
  EXPECT_EQ(st.core.hookedIndex, 0);
  // A lone off-screen station: the notice.
  MapStation m;
  m.put(1, far);
  m.st.tables.stationCount = 1;
  setStationRecord(m.st.tables, 0, far);
  m.st.core.pendingKey = ">";
  hookAdjacent(m.st, 1);
  EXPECT_NE(m.row(25).find("STATION IS OFF SCREEN"), std::string::npos);
}

TEST(PlotAll, FilterNoticeNamesTheFilter) {
  const std::pair<const char*, const char*> cases[] = {
      {"DoL", "ONLY LATEST  (within 2 hrs)"}, {"DoM", "ONLY Mobiles"}, {"DoW", "ONLY WEATHER Symbols"},
      {"DoN", "Only Mobiles and WX"},         {"/>", "Displaying Just     Symbols"},
  };
  for (const auto& [filter, text] : cases) {
    MapStation m;
    plotState(m.st).displayFilter = filter;
    showDisplayFilterNotice(m.st);
    EXPECT_NE(m.row(1).find(text), std::string::npos) << filter << ": " << m.row(1);
  }
}

// ----- Traffic between stations ---------------------------------------------------------------

TEST(PlotTraffic, LinesBetweenStationsThatExchangedMessages) {
  AfternoonStation a;
  Station& st = a.st;
  auto at = [&](const std::string& name) {
    const StationRecord& r = st.tables.records[static_cast<std::size_t>(a.index(name))];
    return ScreenPoint{toScreenX(st, recordLongitude(r)), toScreenY(st, recordLatitude(r))};
  };
  const ScreenPoint eas = at("W3EAS"), bay = at("W3BAY"), frd = at("N3FRD");
  trafficPlotLines(st, {
                           "W3EAS>W3BAY:Meet at the hamfest?",  // both on the table: a line
                           "N3FRD>NOBODY:anyone there",         // addressee unknown: a circle
                           "Z9ZZZ>W3EAS:unknown sender",        // nothing
                           "garbage without a header",          // skipped
                           "",
                       });
  const ScreenPoint mid{(eas.x + bay.x) / 2, (eas.y + bay.y) / 2};
  EXPECT_GT(a.count(static_cast<int>(mid.x) - 1, static_cast<int>(mid.y) - 1, static_cast<int>(mid.x) + 1,
                    static_cast<int>(mid.y) + 1, 13),
            0);
  // The circle of radius 15 around N3FRD (aspect: 15 across, about 11 down).
  EXPECT_EQ(a.pf->screen.point(static_cast<int>(roundEven(frd.x + 15)), static_cast<int>(roundEven(frd.y))), 13);
  // W3EAS found its addressee (a line, no circle), and the unknown sender drew nothing there.
  EXPECT_NE(a.pf->screen.point(static_cast<int>(roundEven(eas.x + 15)), static_cast<int>(roundEven(eas.y))), 13);
}

TEST(PlotTraffic, AddresseeTailIsTrimmed) {
  AfternoonStation a;
  Station& st = a.st;
  // The ring header is 11 characters: "W3EAS>" leaves 5 for the addressee, "W3HQ " with its blank.
  trafficPlotLines(st, {"W3EAS>W3HQ :Meet at the hamfest"});
  const StationRecord& e = st.tables.records[static_cast<std::size_t>(a.index("W3EAS"))];
  const StationRecord& h = st.tables.records[static_cast<std::size_t>(a.index("W3HQ"))];
  const float ex = toScreenX(st, recordLongitude(e)), ey = toScreenY(st, recordLatitude(e));
  const float hx = toScreenX(st, recordLongitude(h)), hy = toScreenY(st, recordLatitude(h));
  const int mx = static_cast<int>(roundEven((ex + hx) / 2)), my = static_cast<int>(roundEven((ey + hy) / 2));
  EXPECT_GT(a.count(mx - 1, my - 1, mx + 1, my + 1, 13), 0);  // the line to W3HQ
  EXPECT_NE(a.pf->screen.point(static_cast<int>(roundEven(ex + 15)), static_cast<int>(roundEven(ey))), 13);
}

// ----- The whole program ------------------------------------------------------------------------

TEST(PlotScenario, AnAfternoonOfTrafficOnTheDemoMap) {
  ScenarioRun r;
  r.installShare(true);
  r.dropDemoDeclutter();  // every label drawn
  r.dir.write("in.txt", intakeLogText());
  r.dir.write("PORTS.CFG", "COM1=script:in.txt,out.txt\n");
  // Home after the traffic: the map redrawn with every station.
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 1000, "{WAIT 980}{HOME}"), 0) << r.file("run.log");
  const std::string screen = r.screen();
  for (const char* call : {"W3EAS", "N3FRD", "W3BAY", "KC3VAN-9", "N4FFX", "EOC"})
    EXPECT_NE(screen.find(call), std::string::npos) << call << "\n" << screen;
  EXPECT_TRUE(r.exists("screen.png"));
}

}  // namespace

namespace {

// ----- Track replay -------------------------------------------------------------------------------

TEST(PlotReplay, TrackMemoryPlayedBackInLightCyan) {
  MapStation m;
  Station& st = m.st;
  st.map.displayFilterOff = true;
  st.cfg.deadReckoning = true;
  // Three reports of a mobile heading north, 0.02 degrees (19 pixels) apart.
  const char* lons[] = {"07658.38W", "07657.18W", "07655.98W"};
  for (int k = 0; k < 3; ++k) {
    StationRecord r = rec("!", "/>", "360/030", "011916z", "KB3TRK-9");
    r.put(28, lons[k]);
    st.tables.track[static_cast<std::size_t>(k + 1)] = r;
  }
  st.tables.trackCount = 3;
  m.keys("{ENTER}");
  replayTracks(st);
  // Each position shows the car in colour 11; only the last one keeps its course vector (up).
  int k = 0;
  for (const char* lon : lons) {
    StationRecord r = rec("!", "/>", "", "011916z");
    r.put(28, lon);
    const int x = static_cast<int>(roundEven(toScreenX(st, recordLongitude(r))));
    const int y = static_cast<int>(roundEven(toScreenY(st, recordLatitude(r))));
    EXPECT_GT(m.count(x - 10, y - 6, x + 10, y + 6, 11), 10) << lon;
    EXPECT_EQ(m.count(x - 1, y - 30, x + 1, y - 20, 15), ++k == 3 ? 11 : 0) << lon;
  }
  EXPECT_NE(m.row(25).find("KB3TRK-9"), std::string::npos);  // the last line replayed
  // The replay leaves dead reckoning as it was and the dots off.
  EXPECT_TRUE(st.cfg.deadReckoning);
  EXPECT_FALSE(plotState(st).replayDots);
}

TEST(PlotReplay, OneCallsignOnlyAndBackupFileLines) {
  MapStation m;
  Station& st = m.st;
  st.map.displayFilterOff = true;
  const std::vector<std::string> file = {
      "Backup of the tables",
      "p," + rec("!", "/-", "Fixed", "011916z", "W3EAS").str(),
      "p," + rec("!", "/>", "090/030", "011916z", "KB3TRK-9").str(),
      "m,a message line ends the record part",
      "p," + rec("!", "/>", "090/030", "011916z", "KB3LATE").str(),
  };
  m.keys("KB3{ENTER}");
  replayTracks(st, &file);
  EXPECT_NE(m.row(25).find("KB3TRK-9"), std::string::npos);
  EXPECT_EQ(m.row(25).find("KB3LATE"), std::string::npos);
  EXPECT_EQ(st.tables.records[95].cols(1, 9), "KB3TRK-9 ");
}

}  // namespace
