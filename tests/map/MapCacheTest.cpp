// The three-slot map cache: loads only when the picked map is not held, the reuse of the least
// drawn slot, missing and unusable files, and the capacities.
#include <gtest/gtest.h>

#include "mapfile/PointCode.h"
#include "tests/map/MapFixture.h"

namespace {

using maptest::MapStation;
using maptest::mapList;
using maptest::normalMap;

// Four small maps, A..D, side by side along latitude 40; each covers its own square only.
struct FourMaps : MapStation {
  // Entry centres stand ten degrees of longitude apart, 80 for A up to 110 for D, each listed with
  // a range of 60, so a view centred on one entry picks that map and not a neighbour.
  FourMaps() {
    std::vector<std::string> entries;
    for (int i = 0; i < 4; ++i) {
      std::string n(1, static_cast<char>('A' + i));
      float lon = 80.0f + 10.0f * static_cast<float>(i);
      write("MAPS/" + n + ".MAP", normalMap(41.0f, lon + 1.0f, 1000.0f, {"0,0", " 12 ,Road", "100,100", "900,900"}));
      entries.push_back(n + ",40," + std::to_string(lon) + ",60," + n);
    }
    write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, entries));
    loadMapList(*st);
  }
  // Shows entry i's area and returns the "LOADING" line when a file was read ("" when not).
  std::string show(int i) {
    MapView& m = st->map;
    // The counter decides whether a file was read, since lastLoadingMessage may still hold the
    // text of an earlier load.
    long before = m.cache.loadsDone;
    view(40.0f, 80.0f + 10.0f * static_cast<float>(i), 16.0f);
    drawMapView(*st);
    return m.cache.loadsDone != before ? m.lastLoadingMessage : "";
  }
  // Names here are one letter, so comparing character 1, the first, is enough. An unfilled slot is
  // skipped whatever its name holds, and -1 means no slot has the map.
  int slotOf(char name) const {
    for (int s = 0; s < kMapSlots; ++s)
      if (st->map.cache.slots[static_cast<std::size_t>(s)].filled &&
          st->map.cache.slots[static_cast<std::size_t>(s)].fileName.at(1) == name)
        return s;
    return -1;
  }
};

TEST(MapCacheSlots, FilesAreReadOnlyWhenThePickedMapIsNotHeld) {
  FourMaps t;
  EXPECT_EQ(t.show(0), "***  LOADING (A)  INTO RAM.  FORMAT is Test map");
  EXPECT_EQ(t.show(1), "***  LOADING (B)  INTO RAM.  FORMAT is Test map");
  EXPECT_EQ(t.show(0), "");  // held
  EXPECT_EQ(t.show(2), "***  LOADING (C)  INTO RAM.  FORMAT is Test map");
  EXPECT_EQ(t.show(1), "");
  EXPECT_EQ(t.show(2), "");
  // Five draws have cost three loads, one for each different map.
  EXPECT_EQ(t.map().cache.loadsDone, 3);
  // Uses: A drawn 2 times, B 2, C 2 -> a tie; slot 0 (A) is reused and every count reset to 1.
  EXPECT_EQ(t.show(3), "***  LOADING (D)  INTO RAM.  FORMAT is Test map");
  EXPECT_EQ(t.slotOf('D'), 0);
  EXPECT_EQ(t.slotOf('A'), -1);
  // The next two loads go to slots 1 and 2 without comparing counts.
  EXPECT_EQ(t.map().cache.nextSlot, 1);
  // A lost its slot to D, so it must be read again. It displaces B in slot 1, while D stays held
  // in slot 0 and the draw after this one reads nothing.
  EXPECT_NE(t.show(0), "");
  EXPECT_EQ(t.slotOf('A'), 1);
  EXPECT_EQ(t.show(3), "");
}

TEST(MapCacheSlots, TheLeastDrawnSlotIsReused) {
  FourMaps t;
  t.show(0);
  t.show(1);
  t.show(2);
  for (int i = 0; i < 3; ++i) t.show(0);
  t.show(2);
  // Counts: A 4, B 1, C 2: B's slot goes.
  EXPECT_NE(t.show(3), "");
  EXPECT_EQ(t.slotOf('D'), 1);
  // The load resets the counts to 1, so no slot, the new one included, may be left at zero.
  for (const auto& s : t.map().cache.slots) EXPECT_GE(s.useCount, 1.0f);
}

TEST(MapCacheSlots, TheLoadingMessageIsOnTheMessageLineWhileLoading) {
  FourMaps t;
  t.view(40.0f, 90.0f, 16.0f);
  // Picking and loading are called directly, without drawMapView, so the row is checked as the
  // load leaves it.
  selectMap(*t);
  findOrLoadMap(*t);
  EXPECT_EQ(t.messageRow(), "***  LOADING (B)  INTO RAM.  FORMAT is Test map");
  // Slots fill in the order of loading, not of the map list: B is the second entry but the first
  // map read.
  EXPECT_EQ(t.map().cache.currentSlot, 0);
}

TEST(MapCacheFiles, MissingFileDrawsSlotZeroAndRefusedHeadersKeepTheCurrentMap) {
  FourMaps t;
  t.show(0);
  t.show(1);
  // Slot 1 has to be current here, or the later check for slot 0 would pass without any change.
  ASSERT_EQ(t.map().cache.currentSlot, 1);
  // C is missing: after a pause, slot 0 (A) is drawn instead.
  std::filesystem::remove(t.dir / "MAPS" / "C.MAP");
  // The pause is measured on the station's own clock, which must move on by at least one second.
  double before = t.pf->clock->elapsed();
  EXPECT_EQ(t.show(2), "");
  EXPECT_GE(t.pf->clock->elapsed() - before, 1.0);
  EXPECT_EQ(t.map().cache.currentSlot, 0);
  EXPECT_EQ(t.row(1).substr(59), "A");

  struct Case {
    const char* ppd;
    const char* range;
  };
  // The first three cases spoil the points per degree (zero, negative, not a number) with a good
  // range; the last two spoil the range (zero, negative) with a good scale.
  const Case cases[] = {{" 0 ", " 30 "}, {" -1000 ", " 30 "}, {" x ", " 30 "}, {" 1000 ", " 0 "}, {" 1000 ", "-5"}};
  for (const auto& c : cases) {
    std::string bad = std::string(" 41 ,\r\n 111 ,\r\n") + c.ppd + ",PPD\r\n 0 ,\r\n 0 ,\r\n" + c.range +
                      ",Range\r\n 1 ,\r\nBad\r\n0,0\r\n 12 ,x\r\n10,10\r\n";
    t.write("MAPS/D.MAP", bad);
    // B is made current again before each case. In the first round this also leaves slot 0, where
    // the missing file put the cache.
    t.show(1);
    ASSERT_EQ(t.map().cache.currentSlot, 1);
    EXPECT_EQ(t.show(3), "");
    // B stays on the screen and the refusal is told.
    EXPECT_EQ(t.map().cache.currentSlot, 1) << c.ppd << c.range;
    // A refused header must not leave a slot marked as holding D, or the next pick would find it
    // there and draw it.
    EXPECT_EQ(t.slotOf('D'), -1);
    EXPECT_NE(t.messageRow().find("Bad map header"), std::string::npos) << t.messageRow();
    EXPECT_NE(t.messageRow().find("D.MAP"), std::string::npos);
  }
}

// Unlike the missing C above, nothing was loaded before, so there is no map in slot 0 to fall back
// on.
TEST(MapCacheFiles, NoMapFileAtAllIsToldAndTheProgramGoesOn) {
  MapStation t;
  t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"NONE,40,80,60,x"}));
  loadMapList(*t);
  drawMapView(*t);
  EXPECT_FALSE(t.map().cache.mapLoadedOnce);
  EXPECT_NE(t.messageRow().find("Can't find MAPS!  Did you use PKUNZIP -d when you installed APRS???"),
            std::string::npos);
  EXPECT_FALSE(t->core.quitRequested);
  // The top row still shows the range of 16, so the screen was drawn without a map.
  EXPECT_EQ(t.row(1).substr(0, 10), " Nmile  16");
}

TEST(MapCacheFiles, CapacitiesAreNeverExceeded) {
  MapStation t;
  std::vector<std::string> body{"0,0", " 12 ,Road"}, labels;
  // Both lists overrun their limits: 3500 points against 3000 kept, and 250 labels against 199.
  for (int i = 1; i <= 3500; ++i) body.push_back(std::to_string(i) + "," + std::to_string(i % 50));
  for (int i = 1; i <= 250; ++i) labels.push_back("L" + std::to_string(i) + ",40.5,80.5,64");
  t.write("MAPS/BIG.MAP", normalMap(41.0f, 81.0f, 1000.0f, body, labels));
  t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"BIG,40,80,60,x"}));
  loadMapList(*t);
  t.view(40.0f, 80.0f, 16.0f);
  drawMapView(*t);
  const MapSlot& s = t.map().cache.slots[0];
  EXPECT_EQ(s.pointCount, 3000);
  EXPECT_EQ(s.labelCount, 199);
  EXPECT_NE(t.messageRow().find("BIG"), std::string::npos) << t.messageRow();
}

TEST(MapCacheFiles, LabelsPastTheCapacityAreCutAndPathsAreCompleted) {
  MapStation t;
  std::vector<std::string> labels;
  for (int i = 1; i <= 250; ++i) labels.push_back("L" + std::to_string(i) + ",40.5,80.5,64");
  t.write("MAPS/LAB.MAP", normalMap(41.0f, 81.0f, 1000.0f, {"0,0", " 12 ,Road", "10,10"}, labels));
  // A name with an extension of its own, and one starting "\" (opened without the MAPS prefix).
  t.write("OTHER/X.MP", normalMap(41.0f, 81.0f, 1000.0f, {"0,0", " 12 ,Road", "10,10"}));
  t.write("MAPLISTS/MAPLIST.USA",
          mapList(" 40 ,Test", 80.0f, 16.0f, {"LAB,40,80,60,x", "\\OTHER\\X.MP,40,80,30,x"}));
  loadMapList(*t);
  // Both entries share one centre, so the range decides. At 32 the entry listed with 30 is too
  // small and LAB with 60 is picked; at 16 the one with 30 is preferred.
  t.view(40.0f, 80.0f, 32.0f);
  drawMapView(*t);
  ASSERT_EQ(trimRight(t.map().cache.slots[0].fileName.view()), "LAB");
  EXPECT_EQ(t.map().cache.slots[0].labelCount, 199);
  EXPECT_EQ(t.map().cache.slots[0].pointCount, 3);  // feature start, point, end mark
  t.view(40.0f, 80.0f, 16.0f);
  drawMapView(*t);
  EXPECT_EQ(t.map().cache.currentSlot, 1);
  EXPECT_EQ(t.map().lastLoadingMessage, "***  LOADING (\\OTHER\\X.MP)  INTO RAM.  FORMAT is Test map");
}

TEST(MapCacheFiles, CompressedAndLineFormatLoadWithTheirCodes) {
  MapStation t;
  std::string head = " 41 ,\r\n 81 ,\r\n 1000 ,PPD\r\n 0 ,\r\n 0 ,\r\n 30 ,R\r\n 1 ,\r\n";
  // Codes may be blanks, hold a comma or start with ESC.
  std::string c1 = encodePoint3(16 * 5 + 0, 8 * 5), c2 = encodePoint3(100, 50), c3 = encodePoint3(3598, 1798);
  t.write("MAPS/C.MAP", head + "Compressed\r\n 0,0\r\n 9 ,x\r\n" + c1 + "\r\n" + c2 + "\r\n 0,-1\r\n0,L\r\nTown,40.5,80.5,8\r\n");
  // In LineFormat the colour 9 and the three codes run together on one line, with no separator
  // between codes.
  t.write("MAPS/L.MAP", head + "LineFormat\r\n9," + c1 + c2 + c3 + "\r\n-1,Labels\r\n");
  t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"C,40,80,60,x", "L,40,80,30,x"}));
  loadMapList(*t);
  t.view(40.0f, 80.0f, 32.0f);
  drawMapView(*t);
  const MapSlot& c = t.map().cache.slots[0];
  // The four are the feature start, c1, c2 and the end mark. Points count from 1, and a start is
  // stored as x 0 with the colour in y, hence 0 and 9 below.
  ASSERT_EQ(c.pointCount, 4);
  EXPECT_EQ(c.points[1].x, 0);
  EXPECT_EQ(c.points[1].y, 9);
  EXPECT_EQ(c.points[3].x, 100);
  EXPECT_EQ(c.points[3].y, 50);
  EXPECT_EQ(c.labelCount, 1);
  // Label text is padded with blanks to twelve characters.
  EXPECT_EQ(c.labels[1].text.view(), "Town        ");

  t.view(40.0f, 80.0f, 16.0f);
  drawMapView(*t);
  const MapSlot& l = t.map().cache.slots[1];
  ASSERT_GE(l.pointCount, 4);
  EXPECT_EQ(l.points[1].x, 0);
  EXPECT_EQ(l.points[1].y, 9);
  EXPECT_EQ(l.points[2].x, 80);
  EXPECT_EQ(l.points[2].y, 40);
  EXPECT_EQ(l.points[4].x, 3598);
  EXPECT_EQ(l.points[4].y, 1798);
}

TEST(MapCacheFiles, RangeFloorsFollowTheMapScale) {
  struct Case {
    float ppd, range, expected;
  };
  // A scale of 1000 raises 0.0625 to 0.125, while 3000 allows 0.0625 and stops at 0.03125. The
  // last case checks the upper end, where 16384 is cut to 8192.
  const Case cases[] = {{1000, 0.0625f, 0.125f}, {3000, 0.0625f, 0.0625f}, {2400, 0.03125f, 0.03125f},
                        {3000, 0.015625f, 0.03125f}, {100, 16384.0f, 8192.0f}};
  for (const auto& c : cases) {
    // Each case gets a new station, so M.MAP is read with its own scale and not found in the
    // cache.
    MapStation t;
    t.write("MAPS/M.MAP", normalMap(41.0f, 81.0f, c.ppd, {"0,0", " 12 ,Road", "10,10"}));
    // The huge listed range keeps the map eligible even for the 16384 view.
    t.write("MAPLISTS/MAPLIST.USA", mapList(" 40 ,Test", 80.0f, 16.0f, {"M,40,80,99999,x"}));
    loadMapList(*t);
    t.view(40.0f, 80.0f, c.range);
    drawMapView(*t);
    EXPECT_EQ(t.map().range, c.expected) << c.ppd << " " << c.range;
  }
}

}  // namespace
