// The shipped default map list over the lower 48 states: wherever an operator centres a view of
// the ranges used on the air, the station picks a regional map, not the USA overview.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/map/MapFixture.h"

namespace {

using maptest::MapStation;

struct Place {
  float lat, lon;
};

// tests/fixtures/lower48.txt (made by tools/mapconv/lower48.sh): a row of latitude a line, then
// runs of longitude "WEST-EAST", in tenths of a degree, west positive.
std::vector<Place> lower48() {
  std::ifstream in(std::string(SOURCE_DIR) + "/tests/fixtures/lower48.txt");
  std::vector<Place> places;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream row(line);
    int lat = 0;
    row >> lat;
    std::string run;
    while (row >> run) {
      const auto dash = run.find('-');
      const int west = std::stoi(run.substr(0, dash));
      const int east = std::stoi(run.substr(dash + 1));
      for (int lon = west; lon >= east; --lon) places.push_back({lat / 10.0f, lon / 10.0f});
    }
  }
  return places;
}

TEST(MapListShipped, EveryPlaceOfTheLower48GetsARegionalMapUpToRange128) {
  const std::vector<Place> places = lower48();
  // The states span about 25 by 58 degrees: some 80000 grid points when the fixture reads whole.
  ASSERT_GT(places.size(), 75000u);

  MapStation t;
  t.installShippedMaps();
  loadMapList(*t);
  MapView& m = t.map();
  for (float range : {16.0f, 64.0f, 128.0f}) {
    int missed = 0;
    std::string first;
    for (const Place& p : places) {
      m.centreLat = p.lat;
      m.centreLon = p.lon;
      m.range = range;
      selectMap(*t);
      const MapListEntry21& e = m.list.entries[static_cast<std::size_t>(m.selectedMap)];
      // Regional maps have ranges below 400; the USA overview and Alaska's are larger.
      if (e.range >= 400.0f) {
        if (missed++ < 5) first += " " + std::to_string(p.lat) + "/" + std::to_string(p.lon) + " " + trimRight(e.name.view());
      }
    }
    EXPECT_EQ(missed, 0) << "range " << range << ":" << first;
  }
}

}  // namespace
