// Range rings around the map centre, with the great-circle distance and bearing from the centre
// to the cursor: four rings a quarter of the range apart, a dashed line to the cursor and a short
// line along the bearing.
//
// The geometry is done in double precision. Rounding can carry the cosines used just past 1 (a
// cursor a hair from the centre, or from its antipode), where an arc cosine has no value: both
// arguments are held to -1..1. Points on one meridian are told apart by their longitudes in
// degrees, before any conversion to radians could make two equal longitudes differ.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"
#include "station/symbols/Plot.h"

namespace {

constexpr double kDegree = 57.29577951308232;

double arcCosDegrees(double c) { return std::acos(std::clamp(c, -1.0, 1.0)) * kDegree; }

}  // namespace

DistanceBearing distanceBearing(double lat1, double lon1, double lat2, double lon2) {
  DistanceBearing r;
  if (!std::isfinite(lat1) || !std::isfinite(lon1) || !std::isfinite(lat2) || !std::isfinite(lon2)) return r;
  if (lon1 == lon2) {
    r.distance = std::fabs(lat1 - lat2) * 60.0;
    r.bearing = lat2 < lat1 ? 180.0 : 0.0;
    return r;
  }
  const double p1 = lat1 / kDegree, p2 = lat2 / kDegree, dl = (lon2 - lon1) / kDegree;
  const double c = std::clamp(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl), -1.0, 1.0);
  const double s = std::sqrt(1.0 - c * c);
  r.distance = 60.0 * arcCosDegrees(c);
  // The same point, or its antipode: no way is better than north.
  if (s == 0.0) return r;
  const double cosLat1 = std::cos(p1);
  // From a pole every way is south (or north): the formula below divides by nothing there.
  if (std::fabs(cosLat1) < 1e-12) {
    r.bearing = lat1 > 0.0 ? 180.0 : 0.0;
    return r;
  }
  r.bearing = arcCosDegrees((std::sin(p2) - std::sin(p1) * c) / (cosLat1 * s));
  // Longitudes are west positive: a sine above 0 puts the cursor west of the centre.
  if (std::sin(dl) > 0.0) r.bearing = 360.0 - r.bearing;
  if (r.bearing >= 360.0) r.bearing -= 360.0;
  return r;
}

void drawRangeRings(Station& st) {
  MapView& m = st.map;
  Framebuffer& s = st.pf.screen;
  const float yc = st.core.centreRow;
  for (int k = 1; k <= 4; ++k)
    s.circle(320.0, yc, static_cast<double>(k) * m.pixelsPerDegree * m.range / 204.0, k == 4 ? 7 : 8);

  const DistanceBearing db = distanceBearing(m.centreLat, m.centreLon, m.cursorLat, m.cursorLon);
  double shown = db.distance * 1.1508;
  if (st.cfg.metric) shown *= 1.609;
  const long bearing = std::clamp(static_cast<long>(std::floor(db.bearing)), 0L, 360L);
  const std::string b = std::to_string(bearing);
  const int c = static_cast<int>(st.core.cellHeight);
  printAt(st, 4, 2, std::string(3 - b.size(), '0') + b + '\xF8' + left(strNumber(shown), 5) + "  ");
  s.box(0, 3 * c, 83, 4 * c, 9);

  s.line(320.0, yc, toScreenX(st, m.cursorLon), toScreenY(st, m.cursorLat), 7, 0x00FF);
  const ScreenPoint e = projectAlong(st, static_cast<float>(db.bearing), m.range / 4.0f, m.centreLon, m.centreLat);
  s.line(320.0, yc, e.x, e.y, 14);
}

int rangeRingsPlot(Station& st) {
  drawRangeRings(st);
  return 5;
}
