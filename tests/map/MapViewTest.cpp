// Projection, 3-D view, cursor, zoom limits and the mouse on the map page.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Keyboard.h"
#include "station/core/Coordinates.h"
#include "tests/map/MapFixture.h"

namespace {

using maptest::MapStation;
using maptest::normalMap;

TEST(MapViewProjection, PointsLandWhereTheFloatArithmeticPutsThem) {
  struct Case {
    float centreLat, centreLon, range, lat, lon, x, y;
  };
  // S = 10000 / range; x = (cLon - lon) S 1.3714286 cos(cLat / 57.296) + 320;
  // y = (cLat - lat) S + 175. West longitudes are positive: a larger one lies to the left.
  const Case cases[] = {
      {0.0f, 0.0f, 64.0f, 0.0f, 0.0f, 320.0f, 175.0f},
      {0.0f, 0.0f, 64.0f, 0.1f, 0.1f, 298.57143f, 159.375f},
      {0.0f, 0.0f, 64.0f, -0.1f, -0.1f, 341.42857f, 190.625f},
      {38.95f, 76.9f, 64.0f, 39.2904f, 76.6122f, 367.96228f, 121.81239f},
      {38.0f, 96.0f, 1024.0f, 41.88f, 87.63f, 408.33481f, 137.10936f},
      {60.0f, 150.0f, 8192.0f, 61.2f, 149.9f, 320.08371f, 173.53516f},
      {10.0f, 10.0f, 0.03125f, 10.0001f, 9.9999f, 363.27768f, 142.95654f},
  };
  for (const auto& c : cases) {
    MapStation t;
    t.view(c.centreLat, c.centreLon, c.range);
    EXPECT_NEAR(toScreenX(*t, c.lon), c.x, 0.02f) << c.lat << " " << c.lon;
    EXPECT_NEAR(toScreenY(*t, c.lat), c.y, 0.02f) << c.lat << " " << c.lon;
  }
}

TEST(MapViewProjection, FarPointsClipToTwentyThousandButTheRawFormDoesNot) {
  MapStation t;
  t.view(39.0f, 77.0f, 16.0f);
  // More than two ranges (in degrees) from the centre.
  EXPECT_EQ(toScreenX(*t, 77.0f - 33.0f), 20000.0f);   // east: d > 2 range
  EXPECT_EQ(toScreenX(*t, 77.0f + 33.0f), -20000.0f);  // west
  EXPECT_EQ(toScreenY(*t, 39.0f - 33.0f), 20000.0f);
  EXPECT_EQ(toScreenY(*t, 39.0f + 33.0f), -20000.0f);
  EXPECT_NE(toScreenX(*t, 77.0f - 31.0f), 20000.0f);
  EXPECT_GT(toScreenXRaw(*t, 77.0f - 33.0f), 20000.0f);
  EXPECT_LT(toScreenYRaw(*t, 39.0f + 33.0f), -20000.0f);
}

TEST(MapViewProjection, AtLatitude43OneDegreeIsSquare) {
  MapStation t;
  t.view(43.2f, 80.0f, 64.0f);
  float dx = toScreenX(*t, 79.0f) - toScreenX(*t, 80.0f);
  float dy = toScreenY(*t, 42.0f) - toScreenY(*t, 43.0f);
  EXPECT_NEAR(dx / dy, 1.0f, 0.002f);
}

TEST(MapViewProjection, MouseAndProjectionAreInverse) {
  MapStation t;
  t->core.currentPage = "MAP";
  t.view(38.95f, 76.9f, 32.0f);
  cursorFromMouse(*t, 500, 60);
  EXPECT_NEAR(toScreenX(*t, t.map().cursorLon), 500.0f, 0.01f);
  EXPECT_NEAR(toScreenY(*t, t.map().cursorLat), 60.0f, 0.01f);
  // The cursor mark (a yellow dot put by exclusive-or) sits on the pixel; a second call with the
  // same position changes nothing.
  EXPECT_EQ(t.pixel(500, 60), 14);
  cursorFromMouse(*t, 500, 60);
  EXPECT_EQ(t.pixel(500, 60), 14);
  cursorFromMouse(*t, 200, 200);
  EXPECT_EQ(t.pixel(500, 60), 0);  // the old mark removed
  EXPECT_EQ(t.pixel(200, 200), 14);
}

TEST(MapViewProjection, PerspectiveWarpKeepsTheVanishingPointAndTheNearEdge) {
  MapStation t;
  struct Case {
    float x, y, wx, wy;
  };
  // e = 61250 / (700 - min(y, 360)) + 175; x' = 640 - 320 e / 175 + (e - 175) x / 175: the
  // centre column stays, the near edge (y 360 and below) spreads symmetrically past the sides.
  const float eMid = 61250.0f / 525.0f + 175.0f, eNear = 61250.0f / 340.0f + 175.0f;
  const float side = 640.0f - 320.0f * eNear / 175.0f;
  const Case cases[] = {
      {320.0f, 175.0f, 320.0f, eMid},
      {320.0f, 20.0f, 320.0f, 61250.0f / 680.0f + 175.0f},
      {0.0f, 360.0f, side, eNear},
      {640.0f, 1000.0f, 640.0f - side, eNear},
  };
  for (const auto& c : cases) {
    float x = c.x, y = c.y;
    perspectiveWarp(*t, x, y);
    EXPECT_NEAR(x, c.wx, 0.01f);
    EXPECT_NEAR(y, c.wy, 0.01f);
  }
  // Far above the screen everything runs to the horizon just below the centre row.
  float x = 100.0f, y = -20000.0f;
  perspectiveWarp(*t, x, y);
  EXPECT_NEAR(y, 175.0f + 61250.0f / 20700.0f, 0.01f);
}

// Zoom keys on a map at 1000 dots a degree (the 0.125 floor applies) and one at 3000 (it does
// not); the range stays a power of two between 0.03125 and 8192.
TEST(MapViewZoom, RangeLimits) {
  struct Case {
    float ppd, start;
    const char* key;
    int presses;
    float expected;
  };
  const Case cases[] = {
      {1000, 64, "PGUP", 1, 128},      {1000, 4096, "PGUP", 3, 8192},   {1000, 1, "PGDN", 2, 0.25f},
      {1000, 0.25f, "PGDN", 3, 0.125f}, {3000, 0.25f, "PGDN", 2, 0.0625f}, {3000, 0.25f, "PGDN", 6, 0.03125f},
      {1000, 8, "F3", 1, 4},           {1000, 8, "F4", 1, 16},          {1000, 8192, "F4", 1, 8192},
      {1000, 1, "CTRL-PGUP", 1, 8},    {1000, 64, "CTRL-PGDN", 1, 8},   {1000, 0.5f, "CTRL-PGDN", 1, 0.125f},
      {1000, 2048, "CTRL-PGUP", 2, 8192},
  };
  for (const auto& c : cases) {
    MapStation t;
    t.write("MAPS/FINE.MAP", normalMap(40.0f, 80.0f, c.ppd, {"0,0", " 12 ,Road", "100,100", "200,100"}));
    t.write("MAPLISTS/MAPLIST.USA", maptest::mapList(" 39.9 ,Centre", 79.9f, 16, {"FINE,39.9,79.9,50000,Fine"}));
    t->cfg.homeLatitude = 39.9f;
    t->cfg.homeLongitude = 79.9f;
    t->cfg.homeRange = c.start;
    loadMapList(*t);
    drawMapView(*t);
    Key k = std::string(c.key) == "PGUP"        ? extendedKey(73)
            : std::string(c.key) == "PGDN"      ? extendedKey(81)
            : std::string(c.key) == "F3"        ? extendedKey(61)
            : std::string(c.key) == "F4"        ? extendedKey(62)
            : std::string(c.key) == "CTRL-PGUP" ? extendedKey(132)
                                                : extendedKey(118);
    for (int i = 0; i < c.presses; ++i) EXPECT_TRUE(mapKey(*t, k));
    EXPECT_EQ(t.map().range, c.expected) << c.ppd << " " << c.start << " " << c.key << " x" << c.presses;
    EXPECT_EQ(t.map().pixelsPerDegree, 10000.0f / c.expected);
  }
}

TEST(MapViewZoom, PageKeysRecentreOnTheCursorAndF3KeepsTheCentre) {
  MapStation t;
  t.installShippedMaps();
  t->cfg.homeLatitude = 38.95f;
  t->cfg.homeLongitude = 76.9f;
  t->cfg.homeRange = 64;
  loadMapList(*t);
  drawMapView(*t);
  MapView& m = t.map();
  EXPECT_EQ(m.cursorLat, 38.95f);  // a saved view keeps the cursor on its centre
  // Two cursor steps north (20 pixels each at range 64: 0.128 degrees), one east.
  mapKey(*t, extendedKey(72));
  mapKey(*t, "8");
  mapKey(*t, extendedKey(77));
  EXPECT_NEAR(m.cursorLat, 38.95f + 2 * 20.0f / 156.25f, 1e-4);
  EXPECT_NEAR(m.cursorLon, 76.9f - 20.0f / 156.25f, 1e-4);
  mapKey(*t, extendedKey(61));  // F3: half the range, same centre
  EXPECT_EQ(m.range, 32.0f);
  EXPECT_EQ(m.centreLat, 38.95f);
  mapKey(*t, extendedKey(81));  // PgDn: half again, centred on the cursor
  EXPECT_EQ(m.range, 16.0f);
  EXPECT_NEAR(m.centreLat, 38.95f + 2 * 20.0f / 156.25f, 1e-4);
  EXPECT_EQ(m.labelRange, 16.0f);
  // Esc brings the cursor back to the centre; End returns to the home view.
  m.cursorLat = 10.0f;
  mapKey(*t, "\x1b");
  EXPECT_EQ(m.cursorLat, m.centreLat);
  mapKey(*t, extendedKey(79));
  EXPECT_EQ(m.centreLat, 38.95f);
  EXPECT_EQ(m.centreLon, 76.9f);
  EXPECT_EQ(m.range, 64.0f);
}

TEST(MapViewZoom, PageKeysOnListPagesAreNotTheMapsAndCursorKeysOnlyOnTheMap) {
  MapStation t;
  t->core.currentPage = "LSLATEST";
  EXPECT_FALSE(mapKey(*t, extendedKey(73)));
  t->core.currentPage = "POSITS";
  EXPECT_FALSE(mapKey(*t, extendedKey(81)));
  EXPECT_FALSE(mapKey(*t, extendedKey(72)));
  EXPECT_FALSE(mapKey(*t, "Q"));
  EXPECT_FALSE(mapKey(*t, extendedKey(65)));  // F7 is the core's
}

TEST(MapViewZoom, SavedViewsAreRecalledByTheirDigit) {
  MapStation t;
  t.installShippedMaps();
  loadMapList(*t);  // no stored view: the list's default (view 1) becomes the view
  MapView& m = t.map();
  EXPECT_EQ(m.centreLat, 38.0f);
  EXPECT_EQ(m.range, 1024.0f);
  setSavedView(*t, 5, {43.8f, 70.5f, 100.0f});
  EXPECT_EQ(t->cfg.savedViews[2].latitude, 43.8f);  // views 3..9 are the configuration's
  EXPECT_TRUE(mapKey(*t, "5"));
  EXPECT_EQ(m.centreLat, 43.8f);
  EXPECT_EQ(m.range, 64.0f);  // normalised
  EXPECT_TRUE(mapKey(*t, "1"));
  EXPECT_EQ(m.centreLat, 38.0f);
  EXPECT_FALSE(mapKey(*t, "7"));  // empty view
}

TEST(MapViewMouse, ZoomBarClicksAndTheQuarterSecondGuard) {
  struct Case {
    int x;
    float factor;
  };
  const Case cases[] = {{340, 2.0f}, {300, 0.5f}, {312, 1.0f}, {360, 4.0f}, {250, 0.125f}};
  for (const auto& c : cases) {
    MapStation t;
    t.view(39.0f, 77.0f, 16.0f);
    t->core.currentPage = "MAP";
    EXPECT_EQ(mouseOnMap(*t, 2, 320, 175), "c");  // right click: the zoom bar
    EXPECT_EQ(t.row(13).substr(25), "ZOOM .1 .2 .5  1  2  4  8  16");
    t->pf.clock->advance(0.5);
    std::string k = mouseOnMap(*t, 1, c.x, 175);
    EXPECT_EQ(k, extendedKey(71));  // Home follows
    EXPECT_EQ(t.map().range, 16.0f * c.factor) << c.x;
    EXPECT_EQ(t->core.pendingKey, extendedKey(71));
  }
  MapStation t;
  t.view(39.0f, 77.0f, 16.0f);
  t->core.currentPage = "MAP";
  EXPECT_EQ(mouseOnMap(*t, 1, 320, 175), "\r");
  t->pf.clock->advance(0.1);
  EXPECT_EQ(mouseOnMap(*t, 1, 320, 175), "");  // too soon
  t->pf.clock->advance(0.15);
  EXPECT_EQ(mouseOnMap(*t, 1, 50, 20), "P");  // in the range box
  t->pf.clock->advance(0.3);
  t->core.currentPage = "HEARD";
  EXPECT_EQ(mouseOnMap(*t, 2, 320, 175), extendedKey(71));
}

}  // namespace
