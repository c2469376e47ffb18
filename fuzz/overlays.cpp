// Fuzz target for the overlay, search-grid and callsign-prefix files: any bytes, read as a grid
// table, a prefix table and an overlay file, then drawn on a view picked by the first byte. The
// tables stay within their capacities (37 grids, 450 prefixes), the overlay's records within 80
// printable columns, the station table within its capacity, and nothing the drawing does may
// fault.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"
#include "station/stations/StationTable.h"

namespace {

void fail(const char* what) {
  fprintf(stderr, "%s\n", what);
  std::abort();
}

bool printable(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return true;
}

// Views near the edges of the projection: a pole, the date line, the widest and closest ranges.
struct View {
  float lat, lon, range;
};
constexpr View kViews[] = {{40.0f, 80.0f, 16.0f}, {90.0f, 0.0f, 64.0f},  {-89.9f, 179.9f, 8192.0f},
                           {0.0f, 180.0f, 0.03125f}, {52.0f, -179.5f, 512.0f}, {40.0f, 80.0f, 1024.0f},
                           {-33.9f, -151.2f, 64.0f}, {60.0f, 150.0f, 2.0f}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const View v = kViews[data[0] % (sizeof kViews / sizeof kViews[0])];
  const bool keep = data[0] & 0x80;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<CapGrid> grids = readCapGrids(text);
  if (grids.size() > static_cast<std::size_t>(kCapGrids)) fail("too many grids");
  for (const CapGrid& g : grids) {
    if (g.name.size() > 6 || !printable(g.name)) fail("grid name");
    if (g.columns < 0 || g.columns > 99 || g.rows < 0 || g.rows > 99) fail("grid size");
    if (!std::isfinite(g.north) || !std::isfinite(g.west)) fail("grid corner");
  }

  const std::vector<PrefixEntry> prefixes = readPrefixTable(text);
  if (prefixes.size() > static_cast<std::size_t>(kPrefixEntries)) fail("too many prefixes");
  for (const PrefixEntry& e : prefixes)
    if (e.prefix.empty() || e.prefix.size() > 3 || !printable(e.prefix) || std::abs(e.lat) > 90 ||
        std::abs(e.lon) > 180)
      fail("prefix entry");

  Platform& pf = fuzzPlatform();
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  st.core.currentPage = "MAP";
  st.core.utcStamp = "251200z";
  setStationRecord(st.tables, 0, "N0CALL    @251200z3854.00N/07702.00W-Own station");
  MapView& m = st.map;
  m.centreLat = v.lat;
  m.centreLon = v.lon;
  m.range = m.labelRange = v.range;
  updateProjection(st);
  // The cursor inside the first grid (when there is one), so that its cells are numbered.
  if (!grids.empty()) {
    m.cursorLat = grids[0].north - 0.1f;
    m.cursorLon = grids[0].west - 0.1f;
  }
  m.overlays.capGrids = grids;
  if (!grids.empty()) m.overlays.capGrids[0].name = "ALB";  // counts as read: not looked for on disk
  drawCapGrids(st);
  drawLocatorGrid(st);
  drawRangeRings(st);
  m.overlays.prefixes = prefixes;
  m.overlays.prefixesRead = true;
  drawPrefixes(st);

  const std::vector<std::string> lines = fuzzLines(text);
  for (const std::string& l : lines) {
    const OverlayLine o = parseOverlayLine(l, st.core.utcStamp);
    if (o.kind == OverlayLine::Point && o.text.size() != 80) fail("record width");
    if (!printable(o.text)) fail("control character in an overlay line");
  }
  plotOverlay(st, lines, keep);
  const StationTables& t = st.tables;
  if (t.stationCount < 0 || t.stationCount > 94) fail("station count");
  for (int i = 0; i <= 95; ++i)
    if (!printable(std::string(t.records[static_cast<std::size_t>(i)].view()))) fail("control character in a record");
  FUZZ_CHECK("overlays", tableIndexConsistent(st.tables));
  return 0;
}
