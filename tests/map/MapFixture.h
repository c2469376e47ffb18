// A station with an installation directory holding map lists and maps, for the map-page tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "tests/support/TestStation.h"

namespace maptest {

// A map file in the Normal format: header lines, description, the body lines given, end mark,
// then the label lines.
inline std::string normalMap(float originLat, float originLon, float ppd, const std::vector<std::string>& body,
                             const std::vector<std::string>& labels = {}, float range = 30.0f) {
  auto num = [](float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return " " + s + " ";
  };
  std::string t;
  t += num(originLat) + ",\r\n" + num(originLon) + ",\r\n" + num(ppd) + ",Pixels per degree\r\n";
  t += " 0 ,LAT of CENTER\r\n 0 ,LON of CENTER\r\n" + num(range) + ",Map range from center\r\n 1 ,Reserved\r\n";
  t += "Test map\r\n";
  for (const auto& l : body) t += l + "\r\n";
  t += " 0,-1\r\n0,Labels follow\r\n";
  for (const auto& l : labels) t += l + "\r\n";
  return t;
}

// A map list with the given entry lines.
inline std::string mapList(const std::string& line1, float lon, float range, const std::vector<std::string>& entries) {
  std::string t = line1 + "\r\n " + std::to_string(lon) + " ,\r\n " + std::to_string(range) + " ,Range\r\n 0 ,x\r\n";
  t += "* BEGIN *\r\n";
  for (const auto& e : entries) t += e + "\r\n";
  return t;
}

struct MapStation : TestStation {
  MapStation() {
    // The cursor mark as start-up captures it.
    Framebuffer& s = pf->screen;
    s.circle(4, 3, 4, 14, 0.0, 6.283185307179586, 1.0);
    s.paint(4, 3, 14, 14);
    st->cursorImage = s.getBlock(0, 0, 8, 6);
    s.cls(0);
  }
  // Copies the shipped map list and maps into the installation directory.
  void installShippedMaps() {
    namespace fs = std::filesystem;
    fs::path share = fs::path(SOURCE_DIR) / "share";
    fs::create_directories(dir / "MAPS");
    fs::create_directories(dir / "MAPLISTS");
    for (auto& e : fs::directory_iterator(share / "MAPS"))
      if (e.path().extension() == ".MAP") fs::copy_file(e.path(), dir / "MAPS" / e.path().filename());
    fs::copy_file(share / "MAPLISTS" / "MAPLIST.USA", dir / "MAPLISTS" / "MAPLIST.USA");
  }
  void write(const std::string& name, const std::string& text) { dir.write(name, text); }
  // The message line of a 25-row screen.
  std::string messageRow() const { return row(24); }
  // Sets the view and redraws.
  void view(float lat, float lon, float range) {
    MapView& m = st->map;
    m.centreLat = m.cursorLat = lat;
    m.centreLon = m.cursorLon = lon;
    m.range = m.labelRange = range;
    updateProjection(*st);
  }
  MapView& map() { return st->map; }
  int pixel(int x, int y) const { return pf->screen.point(x, y); }
  // Pixels of colour c in the map area (below the top rows, above the status lines).
  int count(int c, int y1 = 30, int y2 = 300) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = 0; x < 640; ++x)
        if (pf->screen.point(x, y) == c) ++n;
    return n;
  }
};

}  // namespace maptest
