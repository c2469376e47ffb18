// Auto-track (see MapOps.h): the map keeps a tracked station in view.
//
// The station may wander inside a box round the map centre, h degrees of longitude and v degrees
// of latitude either side (about 130 and 90 pixels). Once it leaves the box the centre jumps to
// h (or v) beyond the station in the direction it went, so the station reappears on the trailing
// side with the road ahead on the screen, and the map is drawn again. A station heard again at
// the same place moves nothing and sends nothing.
#include <cmath>

#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"
#include "station/map/MapOps.h"

namespace {

float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

}  // namespace

void autoTrack(Station& st, int index) {
  if (index < 0 || index >= StationTables::kStations) return;
  const StationRecord& r = st.tables.records[static_cast<std::size_t>(index)];
  const std::string position = r.cols(19, 36);
  GpsState& g = st.gps;
  if (index == g.trackedIndex && position == g.trackedPosition) return;
  g.trackedIndex = index;
  g.trackedPosition = position;

  const float lat = recordLatitude(r), lon = recordLongitude(r);
  if (!std::isfinite(lat) || !std::isfinite(lon) || (lat == 0.0f && lon == 0.0f)) return;
  MapView& m = st.map;
  const float lonFactor = m.lonFactor > 0.0f ? m.lonFactor : 1.3714286f;
  const float h = m.range / (lonFactor * 75.0f);
  const float v = m.range * 0.7f / 75.0f;
  bool moved = false;
  if (std::fabs(m.centreLon - lon) > h) {
    m.centreLon = lon - h * signOf(m.centreLon - lon);
    moved = true;
  }
  if (std::fabs(m.centreLat - lat) > v) {
    m.centreLat = lat - v * signOf(m.centreLat - lat);
    moved = true;
  }
  if (moved) {
    updateProjection(st);
    drawMapView(st);
    showMessageLine(st, "   AUTO-TRACK MODE IS ON", 14);
  }
  sendNmeaFor(st, index);
}
