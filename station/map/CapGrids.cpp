// The search grids: a table of named grids of quarter-degree cells, drawn as outlined boxes over
// the map. Zoomed in (range 64 or less) the map also gets lines every eighth of a degree, and the
// cells of the grid under the cursor are numbered row by row from its north-west corner.
#include <algorithm>
#include <cmath>

#include "mapfile/NumberText.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/ErrorTrap.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"

namespace {

constexpr int kRecordWidth = 24;
const char* const kGridFile = "SYSTEM\\CAPGRID.dat";

float degrees(std::string_view s) {
  const float v = value(s);
  return std::isfinite(v) ? v : 0.0f;
}

int count(std::string_view s) { return std::clamp(static_cast<int>(degrees(s)), 0, 99); }

CapGrid parseRecord(std::string_view r) {
  CapGrid g;
  g.name = safeText(trimRight(mid(r, 1, 6)));
  g.north = degrees(mid(r, 8, 5));
  g.west = degrees(mid(r, 14, 5));
  g.columns = count(mid(r, 20, 2));
  g.rows = count(mid(r, 23, 2));
  return g;
}

bool tableLoaded(const std::vector<CapGrid>& t) { return !t.empty() && left(t[0].name, 3) == "ALB"; }

}  // namespace

std::vector<CapGrid> readCapGrids(std::string_view text) {
  std::vector<CapGrid> grids;
  for (std::string_view line : splitLines(text)) {
    // A line of two records or more is a file of fixed records without line ends.
    const std::size_t pieces = line.size() >= 2 * kRecordWidth ? (line.size() + kRecordWidth - 1) / kRecordWidth : 1;
    for (std::size_t p = 0; p < pieces && grids.size() < static_cast<std::size_t>(kCapGrids); ++p)
      grids.push_back(parseRecord(line.substr(std::min(line.size(), p * kRecordWidth), kRecordWidth)));
    if (grids.size() >= static_cast<std::size_t>(kCapGrids)) break;
  }
  return grids;
}

bool drawCapGrids(Station& st) {
  MapView& m = st.map;
  std::vector<CapGrid>& grids = m.overlays.capGrids;
  if (!tableLoaded(grids)) {
    auto text = st.pf.files.readAll(kGridFile);
    if (!text) {
      st.core.openName = kGridFile;
      trapError(st, errFileNotFound, 0);
      return false;
    }
    grids = readCapGrids(*text);
  }
  Framebuffer& s = st.pf.screen;
  const bool zoomedIn = m.range <= 64.0f;
  if (zoomedIn) drawGridLines(st, 0.125, 0.125, 13, m.range <= 16.0f ? 0x1111 : 0);
  if (st.core.currentPage != "MAP") return true;

  const CapGrid* underCursor = nullptr;
  for (const CapGrid& g : grids) {
    const float x1 = toScreenX(st, g.west), y1 = toScreenY(st, g.north);
    const float x2 = toScreenX(st, g.east()), y2 = toScreenY(st, g.south());
    s.box(x1, y1, x2, y2, 14);
    if (!zoomedIn) drawLabelText(st, x2, y2, g.name, 1);
    if (m.cursorLat < g.north && m.cursorLat > g.south() && m.cursorLon < g.west && m.cursorLon > g.east())
      underCursor = &g;
  }
  if (!zoomedIn || !underCursor) return true;
  const CapGrid& g = *underCursor;
  for (int r = 1; r <= g.rows; ++r)
    for (int c = 1; c <= g.columns; ++c) {
      const std::string n = std::to_string((r - 1) * g.columns + c);
      const float lat = g.north - static_cast<float>(r) * 0.25f, lon = g.west - static_cast<float>(c) * 0.25f;
      drawLabelText(st, toScreenX(st, lon), toScreenY(st, lat), repeatChar(' ', std::max(0, 3 - static_cast<int>(n.size()))) + n, 0);
    }
  return true;
}

int capGridsPlot(Station& st) { return drawCapGrids(st) ? 5 : 0; }
