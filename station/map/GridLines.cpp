// The lines of a degree grid over the map. Which lines are on the screen is worked out from the
// view (the degrees at the screen's edges), never by stepping outwards until a line leaves the
// screen: near a pole a degree of longitude spans almost no pixels, and such a walk would not end.
#include <cmath>

#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"

namespace {

// The lines n * step inside [lo, hi].
GridSpan spanOf(double lo, double hi, double step) {
  GridSpan g;
  if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi) || hi < lo) return g;
  // A centre far outside the globe (a damaged view) has no lines to draw.
  if (std::fabs(lo / step) > 1e9 || std::fabs(hi / step) > 1e9) return g;
  g.first = static_cast<long>(std::ceil(lo / step));
  g.last = static_cast<long>(std::floor(hi / step));
  return g;
}

double mapHeight(const Station& st) { return 350.0 * st.core.verticalScale; }

}  // namespace

GridSpan longitudeLines(const Station& st, double step) {
  const MapView& m = st.map;
  const double centre = m.centreLon;
  const double perDegree = static_cast<double>(m.pixelsPerDegree) * static_cast<double>(m.lonFactor);
  // Half the screen's width in degrees; never more than half a turn, which is also what a view
  // at a pole (no pixels per degree at all) shows.
  double half = perDegree > 0.0 ? 320.0 / perDegree : 180.0;
  if (!(half <= 180.0)) half = 180.0;
  return spanOf(centre - half, centre + half, step);
}

GridSpan latitudeLines(const Station& st, double step) {
  const MapView& m = st.map;
  const double perDegree = static_cast<double>(m.pixelsPerDegree) * st.core.verticalScale;
  if (!(perDegree > 0.0)) return spanOf(-90.0, 90.0, step);
  const double top = m.centreLat + st.core.centreRow / perDegree;
  const double bottom = m.centreLat - (mapHeight(st) - st.core.centreRow) / perDegree;
  return spanOf(std::fmax(bottom, -90.0), std::fmin(top, 90.0), step);
}

void drawGridLines(Station& st, double lonStep, double latStep, int colour, std::uint16_t oddStyle) {
  Framebuffer& s = st.pf.screen;
  const double bottom = mapHeight(st);
  auto styleOf = [oddStyle](long n) -> std::uint16_t { return n % 2 == 0 ? 0xFFFF : oddStyle; };
  const GridSpan lon = longitudeLines(st, lonStep);
  for (long n = lon.first; n <= lon.last; ++n) {
    const std::uint16_t style = styleOf(n);
    if (style == 0) continue;
    const float x = toScreenXRaw(st, static_cast<float>(static_cast<double>(n) * lonStep));
    s.line(x, 0.0, x, bottom, colour, style);
  }
  const GridSpan lat = latitudeLines(st, latStep);
  for (long n = lat.first; n <= lat.last; ++n) {
    const std::uint16_t style = styleOf(n);
    if (style == 0) continue;
    const float y = toScreenYRaw(st, static_cast<float>(static_cast<double>(n) * latStep));
    s.line(0.0, y, 640.0, y, colour, style);
  }
}
