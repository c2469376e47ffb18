// Reading the map list at start-up and later, and picking the map for the view.
#include <gtest/gtest.h>

#include "tests/map/MapFixture.h"
#include "tests/mapfile/MapListCases.h"

namespace {

using maptest::MapStation;
using maptest::mapList;

// The entries of the shipped default list, MAPLIST.USA.
constexpr int kShippedUsaEntries = 77;

TEST(MapListShipped, TheDefaultListCentresAFirstStartAndPicksTheMapForTheView) {
  MapStation t;
  t.installShippedMaps();
  loadMapList(*t);  // no stored view: the list's default view is taken
  MapView& m = t.map();
  ASSERT_EQ(m.list.count, kShippedUsaEntries);
  EXPECT_TRUE(m.list.isDefaultList);
  EXPECT_EQ(m.centreLat, 38.0f);
  EXPECT_EQ(m.centreLon, 96.0f);
  EXPECT_EQ(m.range, 1024.0f);
  EXPECT_EQ(savedView(*t, 1).range, 1024.0f);
  EXPECT_EQ(m.list.entries[1].name.view(), "USA                  ");

  struct Case {
    float lat, lon, range;
    const char* map;
  };
  // The last entry whose area holds the whole view wins; entry 1 when none does.
  const Case cases[] = {
      {38.0f, 96.0f, 1024.0f, "USA"},      {38.95f, 76.9f, 64.0f, "MIDATL"}, {38.95f, 76.9f, 128.0f, "MIDATL"}, {38.95f, 76.9f, 256.0f, "USA"},
      {43.8f, 70.5f, 128.0f, "NENGLAND"}, {33.9f, 117.8f, 64.0f, "SOCAL"},  {29.5f, 95.5f, 8.0f, "TXGULF"},
      {46.5f, 122.0f, 200.0f, "PACNW"},  {46.5f, 122.0f, 256.0f, "USA"},      {10.0f, 10.0f, 16.0f, "USA"},    {39.0f, 76.0f, 8192.0f, "USA"},
      {39.74f, 104.99f, 64.0f, "COLORADO"}, {27.9f, 82.5f, 128.0f, "FLORIDA"}, {21.3f, 157.86f, 64.0f, "HAWAII"},
      {18.4f, 66.1f, 64.0f, "PR"},         {61.2f, 149.9f, 64.0f, "SCALASKA"}, {64.8f, 147.7f, 256.0f, "ALASKA"},
      // The state maps at 128: El Paso, Lubbock, east of San Diego, Billings, Boise, Salt Lake City,
      // Oklahoma City, central Kansas, Atlanta. Kansas's map (range 266) still holds 256 at its
      // centre; at 512 the overview is drawn.
      {31.76f, 106.49f, 64.0f, "TXWEST"},  {33.58f, 101.86f, 128.0f, "TXNW"},   {32.9f, 117.0f, 128.0f, "CASOUTH"},
      {45.78f, 108.5f, 128.0f, "MTEAST"},  {43.6f, 116.2f, 128.0f, "IDSOUTH"},  {40.76f, 111.89f, 128.0f, "UTAH"},
      {35.47f, 97.52f, 128.0f, "OKLAHOMA"}, {38.5f, 98.3f, 128.0f, "KANSAS"},   {33.75f, 84.39f, 128.0f, "GEORGIA"},
      {38.5f, 98.3f, 256.0f, "KANSAS"},    {38.5f, 98.3f, 512.0f, "USA"},
      // Alaska beyond Anchorage: Juneau, Fairbanks, Ketchikan and Kodiak each get their region's map.
      {58.3f, 134.42f, 64.0f, "AKNPAN"},   {64.84f, 147.72f, 128.0f, "AKINT"}, {55.34f, 131.65f, 128.0f, "AKSPAN"},
      {57.79f, 152.41f, 64.0f, "KODIAK"},
  };
  for (const auto& c : cases) {
    m.centreLat = c.lat;
    m.centreLon = c.lon;
    m.range = c.range;
    selectMap(*t);
    EXPECT_EQ(trimRight(m.list.entries[static_cast<std::size_t>(m.selectedMap)].name.view()), c.map)
        << c.lat << " " << c.lon << " " << c.range;
  }
}

TEST(MapListRead, HeaderWordsSsidTableAndCommentedEntries) {
  for (const MapListHeaderCase& c : kMapListHeaderCases) {
    MapStation t;
    std::string list = std::string(c.line1) + "\r\n 77 ,\r\n 100 ,Range\r\n" + c.line4 +
                       "\r\nnotes\r\n* BEGIN *\r\nBIG,39,77,500,Big\r\n*OFF,39,77,50,Commented out\r\n"
                       " BLANK,39,77,50,Blank name\r\nSMALL,39,77,50,Small\r\n";
    t.write("MAPLISTS/MAPLIST.USA", list);
    ASSERT_TRUE(readMapList(*t));
    MapView& m = t.map();
    EXPECT_EQ(m.list.isDefaultList, c.isDefault) << c.line1;
    EXPECT_EQ(t->core.ssidSymbolTable, c.ssid ? "abcdefghijklmno" : "aUfbYX's><OjRkv") << c.line4;
    EXPECT_EQ(m.list.defaultView.range, 64.0f);  // 100 normalised down to a power of two
    ASSERT_EQ(m.list.count, 2);
    EXPECT_EQ(trimRight(m.list.entries[2].name.view()), "SMALL");
  }
}

TEST(MapListRead, ALaterListKeepsTheViewAndOffersHome) {
  MapStation t;
  t.installShippedMaps();
  t->cfg.homeLatitude = 38.95f;
  t->cfg.homeLongitude = 76.9f;
  t->cfg.homeRange = 100.0f;
  loadMapList(*t);
  MapView& m = t.map();
  EXPECT_EQ(m.centreLat, 38.95f);
  EXPECT_EQ(m.range, 64.0f);
  EXPECT_EQ(m.cursorLat, 38.95f);
  ASSERT_TRUE(readMapList(*t));
  EXPECT_EQ(m.centreLat, 38.95f);
  EXPECT_EQ(m.cursorLat, 38.0f);  // the cursor goes to the list default; Home re-centres there
  EXPECT_EQ(t.messageRow(), " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here.");
}

TEST(MapListRead, UnusableListsKeepTheOldOne) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {" 39 ,x\r\n 77 ,\r\n 0 ,Range\r\n 0 ,x\r\n* BEGIN *\r\nNEW,39,77,50,x\r\n", "default range"},
      {" 39 ,x\r\n 77 ,\r\n -64 ,Range\r\n 0 ,x\r\n* BEGIN *\r\nNEW,39,77,50,x\r\n", "default range"},
      {" 39 ,x\r\n 77 ,\r\n abc ,Range\r\n 0 ,x\r\n* BEGIN *\r\nNEW,39,77,50,x\r\n", "default range"},
      {" 39 ,x\r\n", "ends inside"},
  };
  for (const auto& c : cases) {
    MapStation t;
    t.installShippedMaps();
    loadMapList(*t);
    t.write("MAPLISTS/MAPLIST.BAD", c.text);
    t.map().list.listName = "MAPLIST.BAD";
    EXPECT_FALSE(readMapList(*t));
    EXPECT_EQ(t.map().list.count, kShippedUsaEntries) << c.text;
    EXPECT_EQ(trimRight(t.map().list.entries[1].name.view()), "USA");
    EXPECT_NE(t.messageRow().find(c.message), std::string::npos) << t.messageRow();
    EXPECT_EQ(t.map().range, 1024.0f);
  }
}

TEST(MapListRead, MissingListsOnAFreshInstallAndLater) {
  MapStation t;
  loadMapList(*t);  // nothing installed, no stored view
  EXPECT_EQ(t.row(12).substr(19), "Can't run without MAPLIST.USA file!");
  EXPECT_EQ(t.map().list.count, 0);
  // The program goes on: the map page draws without map lines and says why.
  drawMapView(*t);
  EXPECT_EQ(t->core.currentPage, "MAP");
  EXPECT_NE(t.messageRow().find("Can't run without MAPLIST.USA file!"), std::string::npos);
  // ... and keeps saying so on the map itself at every redraw, where later notices leave it.
  drawMapView(*t);
  EXPECT_EQ(t.row(9).substr(19, 35), "Can't run without MAPLIST.USA file!");

  MapStation u;
  u.installShippedMaps();
  u->cfg.homeLatitude = 40.0f;
  u->cfg.homeLongitude = 80.0f;
  loadMapList(*u);
  u.map().list.listName = "MAPLIST.XYZ";
  EXPECT_FALSE(readMapList(*u));
  EXPECT_EQ(u.row(12).substr(29), "FILE NOT FOUND");
  EXPECT_EQ(u.map().list.listName, "MAPLIST.USA");
  EXPECT_EQ(u.map().list.count, kShippedUsaEntries);
}

TEST(MapListRead, ChangeMapListAndSaveView) {
  MapStation t;
  t.installShippedMaps();
  t.write("MAPLISTS/MAPLIST.SE", mapList(" 30 ,South east", 84.0f, 256.0f, {"SE1,30,84,400,x"}));
  loadMapList(*t);
  t.keys("se{ENTER}");
  changeMapList(*t);
  EXPECT_EQ(t.map().list.listName, "MAPLIST.SE ");
  EXPECT_EQ(t->cfg.mapListFile, "MAPLIST.SE");
  EXPECT_EQ(t.map().list.count, 1);
  EXPECT_EQ(t.map().cursorLat, 30.0f);

  t.keys("7");
  saveView(*t);
  EXPECT_EQ(t->cfg.savedViews[4].latitude, 38.0f);
  EXPECT_EQ(t->cfg.savedViews[4].range, 1024.0f);
  t.keys("4");
  saveView(*t);
  EXPECT_EQ(t->cfg.savedViews[1].latitude, 0.0f);  // only 3, 5, 7, 9
}

}  // namespace
