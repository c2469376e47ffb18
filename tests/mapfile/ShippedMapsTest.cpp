// The maps and map lists a new installation starts with: every map reads whole in both programs,
// and every list names shipped maps and opens on a view one of its maps holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mapfile/MapFile.h"
#include "mapfile/MapList.h"
#include "platform/Files.h"

namespace {

const Files& shipped() {
  static const Files files(std::filesystem::path(SOURCE_DIR) / "share");
  return files;
}

TEST(ShippedMaps, EveryMapReadsWholeInBothPrograms) {
  const auto names = shipped().list("MAPS", "*.MAP");
  ASSERT_GE(names.size(), 40u);
  for (const auto& name : names) {
    for (const auto& options : {stationReadOptions(), stationReadOptions(4.0f / 7.0f), editorReadOptions()}) {
      MapFile map;
      MapReadResult r = loadMapFile(shipped(), "MAPS\\" + name, options, map);
      ASSERT_TRUE(r.ok) << name << ": " << r.message;
      EXPECT_EQ(r.skippedLines, 0) << name;
      EXPECT_EQ(r.droppedPoints, 0) << name;
      EXPECT_EQ(r.droppedLabels, 0) << name;
      EXPECT_EQ(r.zeroLabels, 0) << name;
      EXPECT_FALSE(r.pointsCut || r.labelsCut) << name;
      EXPECT_TRUE(r.endMarkSeen) << name;
      EXPECT_GT(map.pointCount(), 10) << name;
    }
  }
}

// The station's pick rule: an entry holds a view whose whole area lies inside its own.
bool holds(const MapListEntry& e, float lat, float lon, float range) {
  const float c = std::cos(lat / 57.296f);
  return std::fabs(lon - e.centreLon) * 45 * c + range < e.range && std::fabs(lat - e.centreLat) * 60 + range < e.range;
}

TEST(ShippedMaps, EveryListNamesShippedMapsLargestFirst) {
  const auto lists = shipped().list("MAPLISTS", "MAPLIST.*");
  ASSERT_GE(lists.size(), 9u);
  for (const auto& listName : lists) {
    MapListFile list;
    MapListResult r = loadMapListFile(shipped(), "MAPLISTS\\" + listName, MapReader::Station, list);
    ASSERT_TRUE(r.ok) << listName << ": " << r.message;
    EXPECT_TRUE(r.beginFound && list.isDefaultList && !r.tooMany && !list.hasSsidTable) << listName;
    ASSERT_FALSE(list.entries.empty()) << listName;
    std::size_t firstMap = 0;  // the entry the station draws at the list's first view
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
      const MapListEntry& e = list.entries[i];
      const std::string file = stationMapFileName(e.name);
      MapFile map;
      MapReadResult m = loadMapFile(shipped(), file, stationReadOptions(), map, Files::NameFrom::OperatorFile);
      ASSERT_TRUE(m.ok) << listName << ": " << file << ": " << m.message;
      // The list repeats the map's own centre and range.
      EXPECT_EQ(e.centreLat, map.header.centreLat) << listName << ": " << file;
      EXPECT_EQ(e.centreLon, map.header.centreLon) << listName << ": " << file;
      EXPECT_EQ(e.range, map.header.range) << listName << ": " << file;
      if (i > 0) {
        EXPECT_LE(e.range, list.entries[i - 1].range) << listName << ": " << file;
      }
      if (holds(e, list.defaultLat, list.defaultLon, list.defaultRange)) firstMap = i;
    }
    // The first view shows a map made for about its range, not a fall-back to the world overview.
    EXPECT_LE(list.entries[firstMap].range, 2 * list.defaultRange) << listName;
  }
}

}  // namespace
