// Overlays over the map: the FEATURES menu, the search grids, the locator grid, the range rings
// and the overlay files. Pictures are read back from the framebuffer as one character a pixel
// ("." black, else the colour in hex), in views where the projection's arithmetic is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/map/Overlays.h"
#include "station/stations/StationTable.h"
#include "station/symbols/Plot.h"
#include "tests/map/MapFixture.h"

namespace {

using maptest::MapStation;

// A blank map page centred on (lat, lon) at `range`, the cursor put where asked.
struct OverlayView : MapStation {
  OverlayView(float lat, float lon, float range, float cursorLat, float cursorLon) {
    view(lat, lon, range);
    map().cursorLat = cursorLat;
    map().cursorLon = cursorLon;
    st->core.currentPage = "MAP";
    pf->screen.cls(0);
  }
  // Pixels x1..x2 of row y.
  std::string strip(int x1, int x2, int y) const {
    std::string s;
    for (int x = x1; x <= x2; ++x) s += glyph(pixel(x, y));
    return s;
  }
  // Pixels y1..y2 of column x.
  std::string column(int x, int y1, int y2) const {
    std::string s;
    for (int y = y1; y <= y2; ++y) s += glyph(pixel(x, y));
    return s;
  }
  static char glyph(int c) { return c == 0 ? '.' : "0123456789ABCDEF"[c & 15]; }
};

// ----- FEATURES ---------------------------------------------------------------------------------

TEST(FeaturesMenu, EachKeyTogglesItsFlagAndSaysWhatToRedraw) {
  struct Case {
    const char* key;
    bool FeatureFlags::*flag;
    bool after;
    int code;
  };
  // From the defaults (all on except dim and starRR).
  const Case cases[] = {
      {"D", &FeatureFlags::dim, true, 1},      {"W", &FeatureFlags::water, false, 1},
      {"R", &FeatureFlags::roads, false, 1},   {"*", &FeatureFlags::starRR, true, 1},
      {"B", &FeatureFlags::brdrs, false, 1},   {"C", &FeatureFlags::calls, false, 1},
      {"L", &FeatureFlags::labels, false, 1},  {"H", &FeatureFlags::headings, false, 1},
      {"d", &FeatureFlags::dim, true, 1},
  };
  for (const Case& c : cases) {
    MapStation t;
    t.keys(c.key);
    EXPECT_EQ(featuresMenu(*t), c.code) << c.key;
    EXPECT_EQ(t->cfg.features.*c.flag, c.after) << c.key;
  }
  // Coming back on, callsigns ask for the stations, labels for the labels.
  MapStation t;
  FeatureFlags& f = t->cfg.features;
  f.calls = f.labels = f.headings = false;
  for (auto [key, code] : {std::pair{"C", 2}, {"L", 3}, {"H", 2}, {"Q", 1}}) {
    t.keys(key);
    EXPECT_EQ(featuresMenu(*t), code) << key;
  }
  t.keys("{ENTER}");
  EXPECT_EQ(featuresMenu(*t), 0);
}

TEST(FeaturesMenu, AllOffClearsTheLinesAndAllOnRestoresTheDetail) {
  MapStation t;
  FeatureFlags& f = t->cfg.features;
  f.calls = f.headings = f.brdrs = false;
  f.dim = true;
  // All goes off: water, roads and labels with it; the rest stays as it was.
  t.keys("A");
  featuresMenu(*t);
  EXPECT_FALSE(f.all);
  EXPECT_FALSE(f.water || f.roads || f.labels || f.calls || f.headings || f.brdrs);
  EXPECT_TRUE(f.dim);
  // On again: the detail comes on and dim goes off.
  t.keys("A");
  featuresMenu(*t);
  EXPECT_TRUE(f.all && f.water && f.roads && f.labels && f.calls && f.headings && f.brdrs);
  EXPECT_FALSE(f.dim);
  // Off once more: calls, headings and borders stay on.
  t.keys("A");
  featuresMenu(*t);
  EXPECT_FALSE(f.water || f.roads || f.labels);
  EXPECT_TRUE(f.calls && f.headings && f.brdrs);
}

// ----- Grid lines ---------------------------------------------------------------------------------

TEST(GridLines, EveryViewHasAFiniteSetOfLinesAllOnTheScreen) {
  struct Case {
    float lat, lon, range;
    double step;
  };
  const Case cases[] = {
      {40.0f, 80.0f, 16.0f, 0.125},    {40.0f, 80.0f, 64.0f, 2.0},      {0.0f, 0.0f, 8192.0f, 20.0},
      {-33.9f, -151.2f, 1024.0f, 20.0},
      // Across the date line: the lines go on past 180 west, where 180 + k is 180 - k east.
      {52.0f, 179.9f, 256.0f, 2.0},    {-15.0f, -179.95f, 8.0f, 0.125},
      // At a pole a degree of longitude has no width: a walk from the centre until a line
      // leaves the screen never ends there, since every line falls on the centre.
      {90.0f, 0.0f, 64.0f, 0.125},     {-90.0f, 45.0f, 1024.0f, 20.0},  {89.9999f, 10.0f, 16.0f, 0.125},
      {0.0f, 0.0f, 8192.0f, 0.125},
  };
  for (const Case& c : cases) {
    OverlayView t(c.lat, c.lon, c.range, c.lat, c.lon);
    SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon << " " << c.range);
    const GridSpan lon = longitudeLines(*t, c.step), lat = latitudeLines(*t, c.step);
    EXPECT_GE(lon.count(), 1) << c.lat << " " << c.lon << " " << c.range;
    EXPECT_LE(lon.count(), static_cast<long>(360.0 / c.step) + 1) << c.lat;
    EXPECT_LE(lat.count(), static_cast<long>(180.0 / c.step) + 1) << c.lat;
    for (long n : {lon.first, lon.last}) {
      const float x = toScreenXRaw(*t, static_cast<float>(n * c.step));
      EXPECT_TRUE(x >= -0.01f && x <= 640.01f) << "x " << x << " at " << c.lat << " " << c.lon;
    }
    for (long n : {lat.first, lat.last}) {
      const double deg = n * c.step;
      EXPECT_TRUE(deg >= -90.0 && deg <= 90.0);
      const float y = toScreenYRaw(*t, static_cast<float>(deg));
      EXPECT_TRUE(y >= -0.01f && y <= 350.01f) << "y " << y << " at " << c.lat << " " << c.lon;
    }
    // The next line out on either side is off the screen (unless a whole turn is shown).
    if (lon.count() < static_cast<long>(360.0 / c.step)) {
      EXPECT_GT(toScreenXRaw(*t, static_cast<float>((lon.first - 1) * c.step)), 640.0f - 0.01f) << c.lat;
      EXPECT_LT(toScreenXRaw(*t, static_cast<float>((lon.last + 1) * c.step)), 0.01f) << c.lat;
    }
  }
  // A damaged view far off the globe draws nothing rather than counting lines without end.
  OverlayView off(1e30f, 1e30f, 64.0f, 0.0f, 0.0f);
  EXPECT_EQ(longitudeLines(*off, 0.125).count() + latitudeLines(*off, 0.125).count(), 0);
}

// ----- Search grids ------------------------------------------------------------------------------

// One grid of 2 x 2 quarter-degree cells whose north-west corner is 40.25 N 80.25 W, and a second
// one far away; the view is centred on 40 N 80 W.
const char* const kGrids =
    "ALB01  40.25 80.25 02 02\r\n"
    "XYZ99  30.00 70.00 10 10\r\n";

TEST(CapGrids, RecordsAreReadAsFarAsTheFileGoes) {
  std::vector<CapGrid> g = readCapGrids(kGrids);
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].name, "ALB01");
  EXPECT_FLOAT_EQ(g[0].north, 40.25f);
  EXPECT_FLOAT_EQ(g[0].west, 80.25f);
  EXPECT_EQ(g[0].columns, 2);
  EXPECT_EQ(g[0].rows, 2);
  EXPECT_FLOAT_EQ(g[0].south(), 39.75f);
  EXPECT_FLOAT_EQ(g[0].east(), 79.75f);

  // Fixed records without line ends, the last one cut short.
  g = readCapGrids("ALB01  40.25 80.25 02 02XYZ99  30.00 70.00 10 10QQ     35.5");
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[1].name, "XYZ99");
  EXPECT_EQ(g[1].columns, 10);
  EXPECT_EQ(g[2].name, "QQ");
  EXPECT_FLOAT_EQ(g[2].north, 35.5f);
  EXPECT_EQ(g[2].columns, 0);

  // No more than the table holds; counts out of two digits' range held to 0..99; control
  // characters in a name shown as dots.
  std::string many;
  for (int i = 0; i < 50; ++i) many += "ALB    40.00 80.00 -5 99\r\n";
  g = readCapGrids(many);
  EXPECT_EQ(g.size(), 37u);
  EXPECT_EQ(g[0].columns, 0);
  EXPECT_EQ(g[0].rows, 99);
  EXPECT_EQ(readCapGrids("A\x1b[2J  40.00 80.00 01 01")[0].name, "A.[2J");
  EXPECT_TRUE(readCapGrids("").empty());
}

struct GridView : OverlayView {
  explicit GridView(float range, float cursorLat = 40.1f, float cursorLon = 80.1f)
      : OverlayView(40.0f, 80.0f, range, cursorLat, cursorLon) {
    write("SYSTEM/CAPGRID.dat", kGrids);
  }
};

TEST(CapGrids, EighthDegreeLinesDottedWhenCloseAndLeftOutFurtherOut) {
  // Range 16: a degree of latitude is 625 pixels, so the lines of 40.125 and 39.875 N are rows
  // 97 and 253 (175 -+ 78.125), dotted with one pixel in four; the meridian of 80 W is column 320.
  {
    GridView t(16.0f);
    EXPECT_EQ(capGridsPlot(*t), 5);
    EXPECT_EQ(t.strip(312, 328, 97), "...D...DD..D...D.");
    EXPECT_EQ(t.strip(312, 328, 253), "...D...DD..D...D.");
    // Quarter-degree rows solid: 40 N at 175, 40.25 N at 18.75 (the grid's north edge, in 14).
    EXPECT_EQ(t.strip(312, 328, 175), "DDDDDDDDDDDDDDDDD");
    EXPECT_EQ(t.strip(312, 328, 19), "EEEEEEEEEEEEEEEEE");
    EXPECT_EQ(t.column(320, 16, 22), "DDDEDDD");
  }
  // Range 32: only the quarter degrees (40.125 N is row 136, 40.25 N row 97).
  {
    GridView t(32.0f);
    capGridsPlot(*t);
    EXPECT_EQ(t.strip(312, 328, 136), "........D........");
    EXPECT_EQ(t.strip(312, 328, 97), "EEEEEEEEEEEEEEEEE");
  }
  // Range 128: no lines at all, only the grid's outline.
  {
    GridView t(128.0f);
    capGridsPlot(*t);
    EXPECT_EQ(t.count(13, 0, 349), 0);
    EXPECT_GT(t.count(14, 0, 349), 0);
  }
}

TEST(CapGrids, CellsOfTheGridUnderTheCursorAreNumberedNamesOnlyFarOut) {
  {
    // Range 16: cell 1's south-east corner is the centre (320, 175): its number ends at column
    // 39 of row 12 (175 / 14 = 12.5, even); cell 2's corner is 79.75 W, x 484.2, column 60.
    GridView t(16.0f);
    capGridsPlot(*t);
    EXPECT_EQ(mid(t.row(12), 37, 3), "  1");
    EXPECT_EQ(mid(t.row(12), 58, 3), "  2");
    EXPECT_EQ(t.row(12).find("ALB01"), std::string::npos);
  }
  {
    // The cursor outside every grid: nothing is numbered.
    GridView t(16.0f, 41.0f, 80.1f);
    capGridsPlot(*t);
    EXPECT_EQ(trimRight(t.row(12)), "");
  }
  {
    // Range 128: the name one row above the south-east corner (340.5, 194.5), no numbers.
    GridView t(128.0f);
    capGridsPlot(*t);
    EXPECT_EQ(mid(t.row(13), 38, 5), "ALB01");
    for (int r = 2; r < 24; ++r) EXPECT_EQ(t.row(r).find("  1"), std::string::npos) << r;
  }
}

TEST(CapGrids, AMissingFileIsReportedAndNothingDrawn) {
  OverlayView t(40.0f, 80.0f, 16.0f, 40.1f, 80.1f);
  EXPECT_EQ(capGridsPlot(*t), 0);
  EXPECT_NE(t.row(1).find("SYSTEM\\CAPGRID.dat-NotFound"), std::string::npos);
  EXPECT_EQ(t.count(13, 30, 300), 0);
}

// ----- Locator grid --------------------------------------------------------------------------------

TEST(LocatorGrid, SquareLinesCrossAtTheEvenDegreeUnderTheCentre) {
  // Range 256 (below 600): squares, the meridian 80 W at column 320 and 40 N at row 175; the next
  // parallels 41 and 39 N at rows 136 and 214 (175 -+ 39.0625). All in colour 1.
  OverlayView t(40.0f, 80.0f, 256.0f, 45.5f, 70.0f);
  EXPECT_EQ(gridSquaresPlot(*t), 5);
  EXPECT_EQ(t.strip(316, 324, 175), "111111111");
  EXPECT_EQ(t.strip(316, 324, 174), "....1....");
  EXPECT_EQ(t.column(320, 133, 139), "1111111");
  EXPECT_EQ(t.column(318, 133, 139), "...1...");
  EXPECT_EQ(t.column(318, 211, 217), "...1...");
  // Nothing but the lines and the locator box.
  EXPECT_EQ(t.count(1, 60, 340) + t.count(0, 60, 340), 640 * 281);
  EXPECT_EQ(t.row(4).substr(1, 9), "GS FN55am");
}

TEST(LocatorGrid, WideViewsShowTheFields) {
  // Range 1024: fields of 20 x 10 degrees; 40 N 80 W is the corner of FN and EN.
  OverlayView t(40.0f, 80.0f, 1024.0f, 40.0f, 80.0f);
  gridSquaresPlot(*t);
  EXPECT_EQ(t.strip(318, 322, 175), "11111");
  const int oneDegreeRows = 10;  // 9.77 pixels: a square's parallel would be drawn there
  EXPECT_EQ(t.strip(318, 322, 175 - oneDegreeRows), "..1..");
  // 30 N, ten degrees south: row 175 + 97.66.
  EXPECT_EQ(t.strip(318, 322, 273), "11111");
}

TEST(LocatorGrid, TheCursorsLocatorAtThePolesAndTheDateLine) {
  struct Case {
    float lat, lon;  // the cursor, longitudes west positive
    const char* locator;
  };
  const Case cases[] = {
      {90.0f, 0.0f, "JR09ax"},    {-90.0f, 0.0f, "JA00aa"},    {89.99f, 179.99f, "AR09ax"},
      {0.0f, 179.99f, "AJ00aa"},  {0.0f, -179.99f, "RJ90xa"},  {0.0f, 180.0f, "AJ00aa"},
      {0.0f, -180.0f, "RJ90xa"},  {-89.99f, -179.99f, "RA90xa"}, {41.714775f, 72.72726f, "FN31pr"},
  };
  for (const Case& c : cases) {
    // The view on the cursor: at the poles the grid's lines also have to come to an end.
    OverlayView t(c.lat, c.lon, 64.0f, c.lat, c.lon);
    gridSquaresPlot(*t);
    EXPECT_EQ(t.row(4).substr(1, 9), std::string("GS ") + c.locator) << c.lat << " " << c.lon;
  }
}

// ----- Range rings -------------------------------------------------------------------------------

TEST(RangeRings, DistanceAndBearingNeverFailOnRoundingOrAtThePoles) {
  struct Case {
    double lat1, lon1, lat2, lon2;
    double distance, bearing;
  };
  const Case cases[] = {
      {40, 80, 41, 80, 60, 0},       {40, 80, 39, 80, 60, 180},     {40, 80, 40, 80, 0, 0},
      {0, 0, 0, -1, 60, 90},         {0, 0, 0, 1, 60, 270},         {0, 0, 1, 0, 60, 0},
      {0, 0, 0, 180, 10800, 0},      {90, 0, 80, 10, 600, 180},     {-90, 0, -80, 10, 600, 0},
      {0, 0, 1, -1, 84.85, 45.0},    {0, 0, -1, 1, 84.85, 225.0},
      // A hair apart: the cosines round to 1 and past it.
      {40, 80, 40.0000001, 80.0000001, 0, -1}, {38.95, 76.9, 38.95, 76.9000001, 0, -1},
  };
  for (const Case& c : cases) {
    const DistanceBearing r = distanceBearing(c.lat1, c.lon1, c.lat2, c.lon2);
    ASSERT_TRUE(std::isfinite(r.distance) && std::isfinite(r.bearing)) << c.lat1 << " " << c.lat2;
    EXPECT_NEAR(r.distance, c.distance, 0.02) << c.lat1 << " " << c.lon1 << " " << c.lat2 << " " << c.lon2;
    if (c.bearing >= 0) {
      EXPECT_NEAR(r.bearing, c.bearing, 0.01) << c.lat1 << " " << c.lon2;
    }
    EXPECT_TRUE(r.bearing >= 0.0 && r.bearing < 360.0);
  }
}

TEST(RangeRings, FourRingsAndTheCursorsDistanceAndBearing) {
  // A ring every 10000 / 204 = 49.02 pixels across (the rings are drawn round on a 4:3 screen):
  // on the row of the centre, to its right, the rings fall on columns 369, 418, 467 and 516, the
  // last in colour 7. The cursor is due north, so nothing else crosses that row.
  OverlayView t(40.0f, 80.0f, 64.0f, 41.0f, 80.0f);
  EXPECT_EQ(rangeRingsPlot(*t), 5);
  std::string expected(639 - 321 + 1, '.');
  for (int x : {369, 418, 467}) expected[static_cast<std::size_t>(x - 321)] = '8';
  expected[516 - 321] = '7';
  EXPECT_EQ(t.strip(321, 639, 175), expected);
  // Bearing 000 and 60 nautical miles shown as statute miles (69.048).
  EXPECT_EQ(t.row(4).substr(1, 9), "000\xF8 69.0");
  // The dashed line runs up to the cursor (56 rows above, off the centre's cursor mark).
  EXPECT_GT(t.count(7, 130, 170), 10);

  // South on the same meridian: 180; the metric display in kilometres (111.1).
  OverlayView s(40.0f, 80.0f, 64.0f, 39.0f, 80.0f);
  s->cfg.metric = true;
  rangeRingsPlot(*s);
  EXPECT_EQ(s.row(4).substr(1, 9), "180\xF8 111.");
}

// ----- Overlay files -------------------------------------------------------------------------------

TEST(OverlayFiles, NamesBecomePathsInTheOverlayDirectory) {
  const std::pair<const char*, const char*> cases[] = {
      {"DIGIS", "POS\\DIGIS.POS"},       {"MINE.TXT", "POS\\MINE.TXT"},     {"C:\\DATA\\X", "C:\\DATA\\X.POS"},
      {"C:\\DATA\\X.LST", "C:\\DATA\\X.LST"}, {"\\DATA\\X", "\\DATA\\X.POS"}, {"..\\X", "..\\X.POS"},
      {"..\\X.TXT", "..\\X.TXT"},        {".X", "POS\\.X"},
  };
  for (auto [name, path] : cases) EXPECT_EQ(overlayPath(name), path) << name;
}

TEST(OverlayFiles, LinesAreCommentsPointsOrNothing) {
  const std::string stamp = "151200z";
  OverlayLine o = parseOverlayLine("* Hospitals near the bay", stamp);
  EXPECT_EQ(o.kind, OverlayLine::Comment);
  EXPECT_EQ(o.text, "* Hospitals near the bay");
  EXPECT_EQ(parseOverlayLine("no point here", stamp).kind, OverlayLine::Ignored);
  EXPECT_EQ(parseOverlayLine("", stamp).kind, OverlayLine::Ignored);

  o = parseOverlayLine("HOSP1!3917.78N/07635.57Wh Hospital", stamp);
  ASSERT_EQ(o.kind, OverlayLine::Point);
  EXPECT_EQ(o.text, padTo("HOSP1     *151200z3917.78N/07635.57Wh Hospital", 80));
  EXPECT_NEAR(recordLatitude(StationRecord(o.text)), 39.2963f, 1e-3);
  EXPECT_NEAR(recordLongitude(StationRecord(o.text)), 76.5928f, 1e-3);

  // A long name is cut to 9 characters, the record to 80 columns, control characters to dots.
  o = parseOverlayLine("AVERYLONGNAME!3917.78N/07635.57Wh \x1b[2J" + std::string(90, 'x'), stamp);
  EXPECT_EQ(o.text.size(), 80u);
  EXPECT_EQ(o.text.substr(0, 10), "AVERYLONG ");
  EXPECT_EQ(o.text.substr(36, 6), "h .[2J");
  EXPECT_EQ(parseOverlayLine("*\a\b", stamp).text, "*..");
}

// Points at the centre and a quarter of a degree north of it (39.0625 pixels at range 64).
const char* const kDigis =
    "* Two digipeaters\r\n"
    "N0DIG-1  !4000.00N/08000.00W#PHG5130 Centre\r\n"
    "N0DIG-2  !4015.00N/08000.00W#PHG5130 North\r\n"
    "unrelated line\r\n";

struct OverlayRun : OverlayView {
  explicit OverlayRun(float range) : OverlayView(40.0f, 80.0f, range, 30.0f, 70.0f) {
    write("POS/DIGIS.POS", kDigis);
    st->core.utcStamp = "151200z";
    setStationRecord(st->tables, 0, "N0CALL    @151200z3000.00N/07000.00W-Own");
  }
};

TEST(OverlayFiles, PointsAreDrawnWhereTheirPositionsFall) {
  // Each colour-11 pixel near one of the points (symbols, and PHG circles of 24 pixels or less)
  // or in the text of a callsign label.
  OverlayRun t(64.0f);
  t.keys("DO");
  EXPECT_EQ(overlayFilesMenu(*t), 5);
  int near = 0, far = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      if (t.pixel(x, y) != 11) continue;
      const bool close = std::hypot(x - 320, y - 175) < 34 || std::hypot(x - 320, y - 136) < 34;
      const std::string text = t.row(y / 14 + 1);
      const bool label = text.find("N0DIG") != std::string::npos && mid(text, x / 8 + 1, 1) != " ";
      (close ? near : far) += label ? 0 : 1;
    }
  EXPECT_GT(near, 40);
  EXPECT_EQ(far, 0);
  // The table is as it was (a one-time overlay); the comment was shown.
  EXPECT_EQ(t->tables.stationCount, 0);
  EXPECT_NE(t.row(23).find("* Two digipeaters"), std::string::npos);

  // A point draws the picture the station plotter gives its record.
  OverlayRun one(64.0f);
  one.write("POS/WRECKS.POS", "ANDREA!4000.00N/08000.00Ws Wreck\r\n");
  one.keys("WO");
  overlayFilesMenu(*one);
  OverlayRun u(64.0f);
  setStationRecord(u->tables, 1, padTo("ANDREA    *151200z4000.00N/08000.00Ws Wreck", 80));
  bool visible = false;
  plotStation(*u, 1, 1, "", 0, 0, visible);
  EXPECT_TRUE(visible);
  int drawn = 0;
  for (int y = 150; y <= 200; ++y) {
    const std::string row = u.strip(280, 400, y);
    EXPECT_EQ(one.strip(280, 400, y), row) << y;
    drawn += static_cast<int>(std::count(row.begin(), row.end(), 'B'));
  }
  EXPECT_GT(drawn, 8);
}

TEST(OverlayFiles, DigipeatersFarOutShowCirclesWithoutCallsignsThenCallsignsComeBack) {
  OverlayRun t(512.0f);
  t.keys("DO");
  overlayFilesMenu(*t);
  // 512 is above the digipeaters' label limit of 256: no callsign at the points.
  for (int r = 2; r < 24; ++r) EXPECT_EQ(t.row(r).find("N0DIG"), std::string::npos) << r;
  // Afterwards the callsigns are on again and the PHG circles off.
  EXPECT_TRUE(t->cfg.features.calls);
  EXPECT_FALSE(t.map().phgPlotOn);

  // Close in, the callsigns are shown.
  OverlayRun u(64.0f);
  u.keys("DO");
  overlayFilesMenu(*u);
  bool named = false;
  for (int r = 2; r < 24; ++r) named = named || u.row(r).find("N0DIG-1") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST(OverlayFiles, AddedPointsStayWhileTheTableHasRoom) {
  {
    OverlayRun t(64.0f);
    t.keys("DA");
    overlayFilesMenu(*t);
    ASSERT_EQ(t->tables.stationCount, 2);
    EXPECT_EQ(trimRight(t->tables.records[2].cols(1, 9)), "N0DIG-2");
    EXPECT_EQ(t->tables.records[2].at(11), '*');
  }
  {
    // A point off the map is not kept.
    OverlayRun t(64.0f);
    t.write("POS/DIGIS.POS", "FAR!3000.00N/07000.00W#\r\nNEAR!4000.00N/08000.00W#\r\n");
    t.keys("DA");
    overlayFilesMenu(*t);
    EXPECT_EQ(t->tables.stationCount, 1);
    EXPECT_EQ(trimRight(t->tables.records[1].cols(1, 9)), "NEAR");
  }
  {
    // A full table: the points are drawn through the scratch record and never added.
    OverlayRun t(64.0f);
    t->tables.stationCount = 94;
    for (int i = 1; i <= 94; ++i) setStationRecord(t->tables, static_cast<std::size_t>(i), "KEEP" + std::to_string(i));
    t.keys("DA");
    overlayFilesMenu(*t);
    EXPECT_EQ(t->tables.stationCount, 94);
    EXPECT_EQ(trimRight(t->tables.records[94].view()), "KEEP94");
    EXPECT_EQ(trimRight(t->tables.records[95].cols(1, 9)), "N0DIG-2");
    EXPECT_GT(t.count(11, 0, 349), 0);
  }
}

TEST(OverlayFiles, OtherFilesAreAskedForAndTheNameRemembered) {
  OverlayRun t(64.0f);
  t.write("POS/MINE.POS", "MINE!4000.00N/08000.00W#\r\n");
  t.keys("OMINE{ENTER}A");
  overlayFilesMenu(*t);
  EXPECT_EQ(t.map().overlays.lastOtherName, "MINE");
  EXPECT_EQ(t->tables.stationCount, 1);
  // Enter alone takes the last name again.
  t.keys("O{ENTER}O");
  overlayFilesMenu(*t);
  EXPECT_EQ(t.map().overlays.lastOtherName, "MINE");
  // A name that leaves the installation directory is not opened.
  t.keys("O..\\..\\ETC\\PASSWD{ENTER}");
  EXPECT_EQ(overlayFilesMenu(*t), 0);
  EXPECT_NE(t.row(1).find("-NotFound"), std::string::npos);
  // A key that names no file does nothing.
  t.keys("Q");
  EXPECT_EQ(overlayFilesMenu(*t), 0);
}

TEST(OverlayFiles, TheShippedOverlayReadsAsPointsOnly) {
  const auto text = Files(std::filesystem::path(SOURCE_DIR) / "share").readLines("POS\\HOSPITAL.POS");
  ASSERT_TRUE(text.has_value());
  int points = 0;
  for (const std::string& l : *text) {
    const OverlayLine o = parseOverlayLine(l, "151200z");
    if (o.kind != OverlayLine::Point) continue;
    ++points;
    const StationRecord r(o.text);
    EXPECT_NEAR(recordLatitude(r), 39.0f, 1.0f) << l;
    EXPECT_NEAR(recordLongitude(r), 77.0f, 1.0f) << l;
    EXPECT_EQ(r.at(37), 'h') << l;
  }
  EXPECT_GE(points, 5);
}

// ----- Callsign prefixes ----------------------------------------------------------------------

TEST(PrefixOverlay, TheTableIsReadUpToItsEnd) {
  std::vector<PrefixEntry> t = readPrefixTable("\"#4,\",34,84\r\n\"*3,\", 45, 79\r\nJA,36,-140\r\nVKX9,x,y\r\nEND\r\nZL,-41,-174\r\n");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].prefix, "#4,");
  EXPECT_EQ(t[0].lat, 34);
  EXPECT_EQ(t[0].lon, 84);
  EXPECT_EQ(t[1].prefix, "*3,");
  EXPECT_EQ(t[1].lon, 79);
  EXPECT_EQ(t[2].lon, -140);
  // Cut to three characters; numbers that are not numbers give no place.
  EXPECT_EQ(t[3].prefix, "VKX");
  EXPECT_EQ(t[3].lat, 0);
  std::string many;
  for (int i = 0; i < 500; ++i) many += "K,1,1\r\n";
  EXPECT_EQ(readPrefixTable(many).size(), 450u);
  EXPECT_EQ(readPrefixTable("\x1b[,10,10")[0].prefix, ".[");
}

TEST(PrefixOverlay, PrefixesOnTheMapArePrintedWhereTheirCountriesAre) {
  // Range 1024: 40 N 80 W is the centre (320, 175), the cell of row 13, column 41; 45 N 80 W is
  // 48.8 pixels up, row 10. Japan is off the map, a place of 0 is none.
  OverlayView t(40.0f, 80.0f, 1024.0f, 40.0f, 80.0f);
  t.write("SYSTEM/dxcalls.dat", "K,40,80\r\nVE,45,80\r\nJA,36,-140\r\nXX,0,80\r\nEND\r\n");
  EXPECT_EQ(callsignOverlay(*t), 5);
  EXPECT_EQ(mid(t.row(13), 41, 2), "K");
  EXPECT_EQ(mid(t.row(10), 41, 2), "VE");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(t.row(r).find("JA"), std::string::npos) << r;
    EXPECT_EQ(t.row(r).find("XX"), std::string::npos) << r;
  }
  // Read once: a later change to the file is not seen in the same run.
  t.write("SYSTEM/dxcalls.dat", "W,40,80\r\n");
  callsignOverlay(*t);
  EXPECT_EQ(mid(t.row(13), 41, 1), "K");

  OverlayView missing(40.0f, 80.0f, 1024.0f, 40.0f, 80.0f);
  EXPECT_EQ(callsignOverlay(*missing), 0);
  EXPECT_NE(missing.row(1).find("DXcalls.dat-NotFound"), std::string::npos);
}

}  // namespace
