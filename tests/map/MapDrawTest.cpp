// Drawing the map page: line colours and styles, the feature switches, the scale cut-off, the
// map origin far off the screen, labels, the key that stops drawing, the range box, the legend,
// the borders display, the 3-D view and the MAPS menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Keyboard.h"
#include "tests/map/MapFixture.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace {

using maptest::MapStation;
using maptest::mapList;
using maptest::normalMap;

// One map at 1000 dots a degree whose origin is 0.1 degree north-west of the view centre
// (40 N, 80 W); at range 16 its dot row 140 is screen row 200 and dots 50..150 span x 287..353.
struct LineMap : MapStation {
  explicit LineMap(const std::string& colour, const std::vector<std::string>& labels = {}) {
    write("MAPS/L.MAP", normalMap(40.1f, 80.1f, 1000.0f, {"0,0", colour + ",Line", "50,140", "150,140"}, labels));
    write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"L,40,80,500,x"}));
    loadMapList(*st);
    view(40.0f, 80.0f, 16.0f);
    map().cursorLat = 39.0f;  // the cursor mark off the line
  }
  int onLine(int c) const {
    int n = 0;
    for (int x = 280; x <= 360; ++x)
      if (pf->screen.point(x, 200) == c) ++n;
    return n;
  }
};

TEST(MapDrawLines, ColoursStylesAndFeatureSwitches) {
  struct Case {
    const char* colour;
    void (*set)(FeatureFlags&, MapView&);
    int drawnIn;
    int minPixels, maxPixels;
  };
  auto none = [](FeatureFlags&, MapView&) {};
  const Case cases[] = {
      {" 12 ", none, 12, 60, 70},
      {" 12 ", [](FeatureFlags& f, MapView&) { f.roads = false; }, 12, 0, 1},  // only the first vertex
      {" 4 ", [](FeatureFlags& f, MapView&) { f.roads = false; }, 4, 0, 1},
      {" 7 ", [](FeatureFlags& f, MapView&) { f.roads = false; }, 7, 0, 1},
      {" 3 ", [](FeatureFlags& f, MapView&) { f.water = false; }, 3, 0, 1},
      {" 6 ", [](FeatureFlags& f, MapView&) { f.brdrs = false; }, 6, 0, 1},
      {" 6 ", none, 6, 60, 70},
      {" 9 ", [](FeatureFlags& f, MapView&) { f.dim = true; }, 1, 60, 70},
      {" 9 ", none, 9, 60, 70},
      {" 8 ", none, 8, 28, 40},                                                   // dashed 0x00FF
      {" 8 ", [](FeatureFlags& f, MapView&) { f.starRR = true; }, 7, 28, 40},    // dashed, grey
      {" 99 ", none, 15, 60, 70},                                                 // out of range: 15
      {" 12 ", [](FeatureFlags& f, MapView&) { f.all = false; }, 12, 0, 0},
      {" 12 ", [](FeatureFlags&, MapView& m) { m.redrawMode = 1; }, 12, 0, 0},
  };
  for (const auto& c : cases) {
    LineMap t(c.colour);
    c.set(t->cfg.features, t.map());
    drawMapView(*t);
    int n = t.onLine(c.drawnIn);
    EXPECT_GE(n, c.minPixels) << c.colour << " in " << c.drawnIn;
    EXPECT_LE(n, c.maxPixels) << c.colour << " in " << c.drawnIn;
  }
}

TEST(MapDrawLines, AMapIsDrawnOnlyWhereItsScaleHoldsUp) {
  // 500 / PPD: at 1000 dots a degree lines need a range of 0.5 or more.
  struct Case {
    float range;
    bool lines;
  };
  for (const Case c : {Case{0.25f, false}, Case{0.5f, true}, Case{8192.0f, true}}) {
    MapStation t;
    t.write("MAPS/F.MAP", normalMap(40.001f, 80.001f, 1000.0f, {"0,0", " 12 ,x", "1,1", "2,1"}));
    t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"F,40,80,99999,x"}));
    loadMapList(*t);
    t.view(40.0f, 80.0f, c.range);
    t.map().cursorLat = 30.0f;
    drawMapView(*t);
    EXPECT_EQ(t.count(12, 20, 290) > 0, c.lines) << c.range;
  }
}

TEST(MapDrawLines, ZoomedFarIntoALargeMapTheOriginIsNotClipped) {
  // Origin 1 degree north-west of the centre at range 0.25: 4 ranges away, where the clipped
  // projection would put it at -20000 and draw the lines off the screen.
  MapStation t;
  t.write("MAPS/D.MAP", normalMap(41.0f, 81.0f, 3000.0f, {"0,0", " 12 ,x", "2990,3005", "3010,3005"}));
  t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"D,40,80,99999,x"}));
  loadMapList(*t);
  t.view(40.0f, 80.0f, 0.25f);
  t.map().cursorLat = 30.0f;
  drawMapView(*t);
  // Dot (3000, 3005) lies 5/3000 degree south of the centre: row 175 + 66.7.
  int n = 0;
  for (int x = 200; x < 440; ++x)
    if (t.pixel(x, 242) == 12 || t.pixel(x, 241) == 12) ++n;
  EXPECT_GT(n, 200);
}

TEST(MapDrawLines, AKeyStopsTheDrawingAndWaitsForTheDispatcher) {
  MapStation t;
  std::vector<std::string> body;
  for (int f = 0; f < 50; ++f) {
    body.push_back("0,0");
    body.push_back(" 12 ,x");
    body.push_back("10," + std::to_string(10 + f * 10));
    body.push_back("200," + std::to_string(10 + f * 10));
  }
  t.write("MAPS/K.MAP", normalMap(40.1f, 80.1f, 1000.0f, body));
  t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"K,40,80,500,x"}));
  loadMapList(*t);
  t.view(40.0f, 80.0f, 16.0f);
  drawMapView(*t);
  EXPECT_FALSE(t.map().drawingAborted);
  long full = t.map().pointsDrawn;
  t.pf->keyboard.push("L");
  drawMapView(*t);
  EXPECT_TRUE(t.map().drawingAborted);
  EXPECT_EQ(t.map().pointsDrawn, full);  // nothing drawn this time
  EXPECT_EQ(t.pf->keyboard.inkey(), "L");
}

TEST(MapDrawLabels, ThresholdsPlacementAndSymbols) {
  // Labels at the centre (40 N, 80 W): with label range 16 a threshold of 8 hides, 16 shows.
  LineMap t(" 12 ", {"Hidden,40,80,8", "Shown,40.04,80,16", "$>9Car,39.96,80,32", "$9,39.92,80,32",
                     "Cntl\x01X,39.88,80,32",
                     "#/>,39.84,80,32", "$>zBus,40.08,80,32"});
  drawMapView(*t);
  std::string screen;
  for (int r = 1; r <= 25; ++r) screen += t.row(r) + "\n";
  EXPECT_EQ(screen.find("Hidden"), std::string::npos);
  // Row nearest(y / 14), column nearest(x / 8 - length): the text ends at the point.
  // 40.04 N is 25 pixels above the centre: y 150, row 11; x 320: column 40 - 5 = 35.
  EXPECT_EQ(t.row(11).substr(34, 5), "Shown");
  // A symbol label prints its text, and its symbol in the symbol's colour (9).
  EXPECT_EQ(t.row(14).substr(36, 3), "Car");
  EXPECT_EQ(t.pixel(318, 200), 9);
  // Too short to hold a symbol and a colour: plain text.
  EXPECT_EQ(t.row(16).substr(37, 2), "$9");
  EXPECT_EQ(t.row(20).substr(36, 3), "#/>");
  // A colour character out of range draws the symbol in 15.
  EXPECT_EQ(t.row(9).substr(36, 3), "Bus");
  EXPECT_EQ(t.pixel(318, 125), 15);
  // A control character from the file never reaches the screen as one.
  EXPECT_EQ(t.row(18).find('\x01'), std::string::npos);
}

// A label's symbol is the symbol itself, as a station with it is drawn: "$" names one of the
// primary table, "#" one of any table (here the star with an overlay "5"), each in its colour.
TEST(MapDrawLabels, ASymbolLabelDrawsItsSymbol) {
  MapStation t;
  std::filesystem::create_directories(t.dir / "SYSTEM");
  std::filesystem::copy_file(shippedSystemDir() / "CHARS.SYS", t.dir / "SYSTEM" / "CHARS.SYS");
  ASSERT_TRUE(loadOverlayGlyphs(*t));
  // One short line far south of the labels, so that only the labels draw near them.
  t.write("MAPS/L.MAP", normalMap(40.1f, 80.1f, 1000.0f, {"0,0", " 12 ,Line", "50,290", "150,290"},
                                  {"$>9Car,39.96,80,32", "#5#ADigi,40.08,79.9,32", "#\\lFArea,39.92,80.1,32"}));
  t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"L,40,80,500,x"}));
  loadMapList(*t);
  t.view(40.0f, 80.0f, 16.0f);
  t.map().cursorLat = 39.0f;
  drawMapView(*t);

  struct Case {
    std::string symbol;
    float lat, lon;
    int colour;
    std::string text;
  };
  for (const Case& c : {Case{"/>", 39.96f, 80.0f, 9, "Car"}, Case{"5#", 40.08f, 79.9f, 10, "Digi"}}) {
    const float x = toScreenX(*t, c.lon), y = toScreenY(*t, c.lat);
    SymbolStation ref;
    ref.draw(c.symbol, x, y, c.colour);
    // Right of the text's end, which is the label's point.
    const int x1 = static_cast<int>(x) - 7, x2 = static_cast<int>(x) + 10;
    const int y1 = static_cast<int>(y) - 9, y2 = static_cast<int>(y) + 9;
    const std::string want = picture(ref.pf->screen, x1, y1, x2, y2);
    EXPECT_EQ(picture(t.pf->screen, x1, y1, x2, y2), want) << c.symbol;
    // Wider than the 5 x 5 mark a symbol once stood in for.
    EXPECT_GT(std::count(want.begin(), want.end(), "0123456789ABCDEF"[c.colour]), 16) << c.symbol;
    const int row = static_cast<int>(std::lround(y / 14.0f));
    EXPECT_NE(t.row(row).find(c.text), std::string::npos) << c.symbol;
  }
  // The area symbol has no far corner in a label: it stays at its point instead of reaching to
  // the screen's corner (colour 15 is a filled disc of colour 1 whose radius is the distance).
  const int ax = static_cast<int>(toScreenX(*t, 80.1f)), ay = static_cast<int>(toScreenY(*t, 39.92f));
  for (int dx : {-60, -20, 20, 60}) EXPECT_NE(t.pixel(ax + dx, ay), 1) << dx;
}

TEST(MapDrawFrame, RangeBoxLegendMenuLineAndHint) {
  LineMap t(" 12 ");
  drawMapView(*t);
  EXPECT_EQ(t.row(1).substr(0, 10), " Nmile  16");
  EXPECT_EQ(t.row(1).substr(59), "L");
  EXPECT_EQ(t.messageRow(), " DISPLAYS: A,B,D,H,L,P,V,@T,F1-H  | MENUS: Cntrls File Input Map Ops WX @Setup");
  EXPECT_EQ(t->core.currentPage, "MAP");
  EXPECT_EQ(t.pixel(82, 5), 12);  // the range box outline

  drawScaleLegend(*t);
  EXPECT_EQ(t.row(24).substr(39, 25), " <--- 16 Statute Mi ---> ");
  EXPECT_EQ(t.row(24).substr(64), " Track Mem 0%");
  t->cfg.metric = true;
  t.map().range = 64.0f;
  drawRangeBox(*t);
  drawScaleLegend(*t);
  EXPECT_EQ(t.row(1).substr(0, 10), " KiloM 120");
  EXPECT_EQ(t.row(24).substr(39, 25), " <--- 102. Kilometers ---");
  t.map().range = 2.0f;
  drawRangeBox(*t);
  EXPECT_EQ(t.row(1).substr(0, 10), " KiloM   4");
  t->cfg.features.roads = false;
  t->cfg.features.labels = false;
  drawScaleLegend(*t);
  EXPECT_EQ(t.row(1).substr(11, 18), "Features OFF = L R");

  MapStation u;
  u.installShippedMaps();
  loadMapList(*u);
  drawMapView(*u);
  EXPECT_EQ(u.row(3).substr(50), " Move cursor to your QTH with");
  EXPECT_EQ(u.row(3).substr(0, 18), " Using MAPLIST.USA");
  EXPECT_EQ(u.row(6).substr(64), "Use F1 for HELP");
}

TEST(MapDrawMenu, BordersLockAndQueuedKeys) {
  MapStation t;
  t.installShippedMaps();
  loadMapList(*t);
  t->cfg.homeLatitude = 0;
  drawMapView(*t);
  MapView& m = t.map();
  // MAPS Plots Borders: label range half the range, the borders message, F4 doubles the label range.
  t.keys("PB");
  EXPECT_TRUE(mapKey(*t, "M"));
  EXPECT_TRUE(m.bordersMode);
  EXPECT_EQ(m.labelRange, 512.0f);
  EXPECT_EQ(t.messageRow(),
            " Showing BORDERS of all MAPS in  MAPLIST.USA  file with ranges of about 512 mi.");
  EXPECT_EQ(t.row(25), " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
  mapKey(*t, extendedKey(61));
  EXPECT_EQ(m.labelRange, 256.0f);
  EXPECT_EQ(m.range, 1024.0f);
  mapKey(*t, extendedKey(61));
  // Maps larger than the label range are outlined, those above twice it in black: the regional
  // maps (160-220) in colour floor(log2 range) + 9 = 16 - 7 = 9; the map lines are dimmed.
  EXPECT_GT(t.count(9, 30, 300), 100);
  EXPECT_EQ(t.count(11, 30, 300), 0);
  mapKey(*t, " ");
  EXPECT_FALSE(m.bordersMode);
  EXPECT_EQ(m.labelRange, 1024.0f);

  // Lock: a white frame; the locked slot is drawn whatever the view.
  t.keys("L");
  mapKey(*t, "M");
  EXPECT_EQ(m.lockedSlot, 0);
  EXPECT_EQ(t.pixel(1, 100), 15);
  m.centreLat = 38.95f;
  m.centreLon = 76.9f;
  m.range = 64.0f;
  drawMapView(*t);
  EXPECT_EQ(trimRight(m.cache.slots[static_cast<std::size_t>(m.cache.currentSlot)].fileName.view()), "USA");
  t.keys("L");
  mapKey(*t, "M");
  EXPECT_EQ(m.lockedSlot, -1);
  drawMapView(*t);
  EXPECT_EQ(trimRight(m.cache.slots[static_cast<std::size_t>(m.cache.currentSlot)].fileName.view()), "MIDATL");

  // D, U, H and G queue the zoom keys for the dispatcher.
  struct Case {
    const char* keys;
    int scan;
  };
  for (const Case c : {Case{"D", 81}, Case{"U", 73}, Case{"H", 71}, Case{"G", 71}}) {
    t.keys(c.keys);
    mapKey(*t, "M");
    EXPECT_EQ(t->core.stuffedKey, extendedKey(c.scan)) << c.keys;
    t->core.stuffedKey.clear();
  }
  // SHOW Alternate: the map under this one (the next larger that holds the view, Maryland's) is
  // drawn over the picture.
  t.keys("SA");
  mapKey(*t, "M");
  EXPECT_EQ(trimRight(m.cache.slots[static_cast<std::size_t>(m.cache.currentSlot)].fileName.view()), "MDDE");
  EXPECT_TRUE(m.displayFilterOff);
  // MAP-CONFIG Save into view 9, then recall it after moving away.
  t.keys("CS9");
  mapKey(*t, "M");
  EXPECT_EQ(t->cfg.savedViews[6].latitude, 38.95f);
  mapKey(*t, extendedKey(79));
  mapKey(*t, "9");
  EXPECT_EQ(m.centreLat, 38.95f);
}

TEST(MapDrawPerspective, YTogglesTheTiltedView) {
  LineMap t(" 12 ");
  drawMapView(*t);
  EXPECT_TRUE(mapKey(*t, "y"));
  EXPECT_TRUE(t.map().perspectiveView);
  EXPECT_EQ(t.row(3).substr(73), "ALT(ft)");
  EXPECT_EQ(t.pixel(600, 100), 8);
  mapKey(*t, "Y");
  EXPECT_FALSE(t.map().perspectiveView);
  EXPECT_EQ(t.row(3).find("ALT(ft)"), std::string::npos);
}

}  // namespace
