// Great-circle distance and bearing (see GreatCircle.h).
#include "station/symbols/GreatCircle.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegree = 57.29577951308232;
}

GreatCircle greatCircle(double lat1, double lon1, double lat2, double lon2) {
  GreatCircle g;
  if (lon1 == lon2) {
    g.distance = std::fabs(lat1 - lat2) * 60.0;
    g.bearing = lat2 > lat1 ? 0.0 : (lat2 < lat1 ? 180.0 : 0.0);
    return g;
  }
  const double p1 = lat1 / kDegree, p2 = lat2 / kDegree, dl = (lon2 - lon1) / kDegree;
  const double c = std::clamp(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl), -1.0, 1.0);
  const double s = std::sqrt(1.0 - c * c);
  if (s == 0.0) return g;
  g.distance = 60.0 * std::acos(c) * kDegree;
  const double cosLat1 = std::cos(p1);
  if (std::fabs(cosLat1) < 1e-12) {
    // From a pole every way is south (or north).
    g.bearing = lat1 > 0.0 ? 180.0 : 0.0;
    return g;
  }
  const double x = std::clamp((std::sin(p2) - std::sin(p1) * c) / (cosLat1 * s), -1.0, 1.0);
  g.bearing = std::acos(x) * kDegree;
  // Longitudes are west positive: a point to the west has the larger longitude.
  if (std::sin(dl) > 0.0) g.bearing = 360.0 - g.bearing;
  return g;
}
