// The WX menu: manual weather entry, the alarm limits and clearing, the switches, and the
// wind-flow picture.
#include <gtest/gtest.h>

#include <cmath>

#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/stations/StationTable.h"
#include "station/weather/Weather.h"
#include "tests/support/TestStation.h"

namespace {

struct WxStation {
  TestStation t;
  Station& st = *t;
  WxStation() {
    // An old comment reaches past column 49, so what manual entry leaves of it shows.
    setStationRecord(st.tables, 0, "N0CALL    !010000z3854.00N/07702.00W-Test station with a long old comment here");
    setLatestLine(st.tables, 0, "N0CALL    010000 >010000zTesting");
    st.core.utcStamp = "151700z";
    st.core.localStampSp = "151200 ";
  }
  // Runs `fn` with the key script; every question gets its answer and Enter.
  template <typename F>
  void withKeys(const std::string& keys, F fn) {
    t.keys(keys);
    fn();
  }
  std::string own() const { return st.tables.records[0].str(); }
};

std::string answers(std::initializer_list<const char*> list) {
  std::string s;
  for (const char* a : list) s += std::string(a) + "{ENTER}";
  return s;
}

}  // namespace

TEST(ManualWeather, FieldsFromTheNumbersTyped) {
  struct Case {
    const char* what;
    bool metric;
    std::initializer_list<const char*> in;  // direction, speed, temperature, dew point, rain, pressure
    const char* from37;                     // columns 37-48
    const char* from50;                     // columns 50 on, trimmed
  } cases[] = {
      {"example", false, {"270", "10", "75", "60", "5", "132"}, "_270/010t 75", "d 60b0132r005/Manual"},
      {"metric", true, {"270", "16", "20", "10", "", ""}, "_270/010t 68", "d 50/Manual"},
      {"direction above 360", false, {"400", "5", "72", "", "", ""}, "_000/005t 72", "/Manual"},
      {"dew point at the temperature", false, {"90", "5", "60", "60", "", ""}, "_090/005t 60", "/Manual"},
      {"snow", false, {"10", "3", "28", "20", "2S", ""}, "_010/003t 28", "d 20s002/Manual"},
      {"nothing typed", false, {"", "", "", "", "", ""}, "_000/000t  0", "/Manual"},
      {"below zero", false, {"0", "0", "-5", "-12", "", "9987"}, "_000/000t -5", "d-12b9987/Manual"},
      {"five-digit pressure", false, {"360", "12", "5", "", "", "10132"}, "_360/012t  5", "b0132/Manual"},
      // Text around the numbers never reaches the record.
      {"typed text", false, {"27O", "ABC", "72F", "6OF", "1'X", "13$2"}, "_027/000t 72", "d  6b0013r001/Manual"},
      {"negative and huge", false, {"-10", "-4", "1500", "", "5000", ""}, "_000/000t999", "r999/Manual"},
  };
  for (const auto& c : cases) {
    WxStation w;
    w.st.cfg.metric = c.metric;
    std::string keys;
    for (const char* a : c.in) keys += std::string(a) + "{ENTER}";
    keys += "clear skies{ENTER}";
    w.withKeys(keys, [&] { enterOwnWeather(w.st); });
    const std::string rec = w.own();
    EXPECT_EQ(rec.substr(10, 8), "@151700z") << c.what;
    EXPECT_EQ(rec.substr(18, 18), "3854.00N/07702.00W") << c.what;
    EXPECT_EQ(rec.substr(36, 12), c.from37) << c.what;
    EXPECT_EQ(rec[48], ' ') << c.what;
    EXPECT_EQ(trimRight(rec.substr(49)), c.from50) << c.what;
  }
}

TEST(ManualWeather, StatusAndScheduleFollow) {
  WxStation w;
  w.st.tx.statusInterval = w.st.tx.positionInterval = 600.0f;
  w.st.tx.nextStatusTime = w.st.tx.nextPositionTime = w.st.clock() + 500.0f;
  w.withKeys(answers({"270", "10", "75", "", "", "", "gusty"}), [&] { enterOwnWeather(w.st); });
  EXPECT_EQ(w.st.tables.latest[0].trimmed(), "N0CALL    151200 >151700zGUSTY");
  EXPECT_EQ(w.st.tx.statusInterval, 15.0f);
  EXPECT_EQ(w.st.tx.positionInterval, 15.0f);
  EXPECT_LE(w.st.tx.nextStatusTime, w.st.clock());
  EXPECT_LE(w.st.tx.nextPositionTime, w.st.clock());
  EXPECT_GE(w.st.tx.weatherEntryTime, 0.0f);

  // With the status locked the menu's E changes nothing.
  WxStation locked;
  locked.st.cfg.statusLock = true;
  const std::string before = locked.own();
  locked.withKeys("E", [&] { EXPECT_FALSE(weatherMenu(locked.st)); });
  EXPECT_EQ(locked.own(), before);
}

TEST(WeatherMenu, SwitchesAndDisplayKinds) {
  struct Case {
    const char* keys;
    bool redraw;
    int kind;
    bool justWx, metric, log;
  } cases[] = {
      {"L", false, 0, false, false, true},  {"M", true, 0, false, true, false}, {"DT", true, 9, false, false, false},
      {"DB", true, 8, false, false, false}, {"DW", true, 1, false, false, false}, {"DJ", true, 0, true, false, false},
      {"DX", true, 0, false, false, false}, {"X", false, 0, false, false, false}, {"{ENTER}", false, 0, false, false, false},
  };
  for (const auto& c : cases) {
    WxStation w;
    w.st.cfg.wxDisplayKind = 0;
    bool redraw = false;
    w.withKeys(c.keys, [&] { redraw = weatherMenu(w.st); });
    EXPECT_EQ(redraw, c.redraw) << c.keys;
    EXPECT_EQ(w.st.cfg.wxDisplayKind, c.kind) << c.keys;
    EXPECT_EQ(w.st.cfg.wxJustWx, c.justWx) << c.keys;
    EXPECT_EQ(w.st.cfg.metric, c.metric) << c.keys;
    EXPECT_EQ(w.st.cfg.weatherLog, c.log) << c.keys;
  }
}

TEST(WeatherAlarms, LimitsZeroRainAndClear) {
  struct Case {
    const char* keys;
    float StationConfig::*setting;
    float value;
  } cases[] = {
      {"H95{ENTER}", &StationConfig::wxHighTemp, 95},     {"L-10{ENTER}", &StationConfig::wxLowTemp, -10},
      {"R5{ENTER}", &StationConfig::wxRainLimit, 5},      {"W40{ENTER}", &StationConfig::wxWindLimit, 40},
      {"A100{ENTER}", &StationConfig::wxAlarmRange, 100}, {"H{ENTER}", &StationConfig::wxHighTemp, 999},
      {"Hhot{ENTER}", &StationConfig::wxHighTemp, 0},
  };
  for (const auto& c : cases) {
    WxStation w;
    w.st.core.alarmIndex = 3;
    w.withKeys(c.keys, [&] { weatherAlarmsMenu(w.st); });
    EXPECT_EQ(w.st.cfg.*c.setting, c.value) << c.keys;
    EXPECT_EQ(w.st.core.alarmIndex, 3) << "a limit changed keeps the alarm station: " << c.keys;
  }
  WxStation w;
  w.st.core.alarmIndex = 3;
  w.st.weather.rainTenMinute[7] = 2;
  w.withKeys("Z", [&] { weatherAlarmsMenu(w.st); });
  EXPECT_EQ(w.st.weather.rainTenMinute[7], 9);
  EXPECT_EQ(w.st.core.alarmIndex, 3);
  // The limits stand on the message row afterwards.
  EXPECT_EQ(w.t.row(w.st.core.screenRows - 1), " WEATHER ALARMS:  999      -99       99    99    1024");
  // Any other key, or none, clears the alarm station.
  for (const char* key : {"C", "{ENTER}"}) {
    w.st.core.alarmIndex = 3;
    w.withKeys(key, [&] { weatherAlarmsMenu(w.st); });
    EXPECT_EQ(w.st.core.alarmIndex, -1) << key;
  }
}

namespace {

struct FlowStation {
  TestStation t;
  Station& st = *t;
  FlowStation() {
    setStationRecord(st.tables, 0, "N0CALL    !010000z3854.00N/07702.00W-");
    st.map.centreLat = 38.9f;
    st.map.centreLon = 77.0f;
    st.map.range = 64.0f;
    updateProjection(st);
  }
  // A station at the screen point (x, y) with the given symbol and columns 38 on.
  void add(float x, float y, char symbol, const std::string& from38) {
    // Screen to latitude and longitude by the inverse of the projection.
    const float lon = st.map.centreLon - (x - 320.0f) / (st.map.pixelsPerDegree * st.map.lonFactor);
    const float lat = st.map.centreLat - (y - st.core.centreRow) / (st.map.pixelsPerDegree * st.core.verticalScale);
    StationRecord r(padTo("WX" + std::to_string(st.tables.stationCount + 1), 9) + " _151200z" + latText(lat) + "/" + lonText(lon) +
                    std::string(1, symbol) + from38);
    setStationRecord(st.tables, static_cast<std::size_t>(++st.tables.stationCount), r);
  }
  static std::string latText(float lat) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d%05.2fN", static_cast<int>(lat), (lat - std::floor(lat)) * 60.0f);
    return b;
  }
  static std::string lonText(float lon) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d%05.2fW", static_cast<int>(lon), (lon - std::floor(lon)) * 60.0f);
    return b;
  }
  int colourAt(int x, int y) const { return st.pf.screen.point(x, y); }
  // Pixels of colour `c` in the box around (x, y).
  int count(int c, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += colourAt(x, y) == c;
    return n;
  }
};

}  // namespace

TEST(WindFlow, GridOfDotsWithoutWeatherStations) {
  FlowStation f;
  f.st.pf.screen.cls(0);
  drawWindFlow(f.st);
  EXPECT_EQ(f.count(7, 0, 0, 639, 349), 0);
  for (int x = 20; x <= 620; x += 30)
    for (int y = 16; y <= 304; y += 24) EXPECT_EQ(f.colourAt(x + 1, y), 9) << x << "," << y;
  EXPECT_EQ(f.count(9, 0, 320, 639, 349), 0) << "no row below 316";
}

TEST(WindFlow, LinesPointIntoTheWind) {
  // One station with wind exactly on a grid point: every line is then its wind, 9 ln(12) = 22
  // pixels for 10 mph (across, divided by the cosine of the latitude), toward where the wind
  // comes from. On the outer grid columns nothing else is drawn beyond the station's point.
  struct Case {
    const char* wind;
    int x, y, dx, dy;  // the grid point and the way the line goes from it
  } cases[] = {{"270/010", 620, 160, -1, 0}, {"090/010", 20, 160, 1, 0}, {"360/010", 320, 160, 0, -1},
               {"180/010", 320, 160, 0, 1}};
  for (const auto& c : cases) {
    FlowStation f;
    f.add(static_cast<float>(c.x), static_cast<float>(c.y), '_', std::string(c.wind) + "t050");
    f.st.pf.screen.cls(0);
    drawWindFlow(f.st);
    for (int k = 3; k <= 18; ++k) EXPECT_EQ(f.colourAt(c.x + c.dx * k, c.y + c.dy * k), 7) << c.wind << " " << k;
    if (c.dy == 0) {
      for (int k = 3; k <= 15; ++k) EXPECT_NE(f.colourAt(c.x - c.dx * k, c.y), 7) << c.wind << " " << k;
    }
  }
}

TEST(WindFlow, CalmPullsDownAndUnknownWindsDoNot) {
  FlowStation f;
  f.add(320, 160, '_', "270/010t050");
  f.add(20, 304, '_', "000/000t050");                 // calm, on a grid point
  f.add(620, 16, '_', "PHG5130 a comment, no wind");  // no direction/speed field
  f.add(590, 304, '_', ".../...t050");               // wind unknown, on a grid point
  f.st.pf.screen.cls(0);
  drawWindFlow(f.st);
  // At the calm station the line is no more than its starting point.
  EXPECT_LE(f.count(7, 5, 295, 35, 313), 1);
  // Where the others stand the west wind still draws its lines westward (shortened by distance).
  EXPECT_GT(f.count(7, 575, 304, 588, 304), 8);
  EXPECT_GT(f.count(7, 605, 16, 618, 16), 8);
  EXPECT_EQ(f.count(7, 619, 0, 621, 14), 0) << "the PHG digits are not a wind";
}
