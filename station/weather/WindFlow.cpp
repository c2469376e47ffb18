// The wind-flow picture: over the map, on a grid every 30 pixels across and 24 down, a line per
// grid point that averages the winds of all weather stations, each weighted by the inverse
// square of its distance on the screen. A line points toward where the wind comes from and is
// longer where the nearby winds are stronger; stations reporting calm pull the average toward
// zero. Nothing is remembered: the next redraw of the map removes it.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/weather/Weather.h"
#include "station/weather/WeatherText.h"

namespace {

// Symbols whose records carry a wind (weather stations, storms, weather objects).
constexpr std::string_view kWindSymbols = "$(*:<@QT_egptw{W";
constexpr int kMaxEntries = 95;
// Squared screen distance below which a station counts as one pixel away: a station on a grid
// point then dominates that point instead of dividing by zero.
constexpr float kNearest = 1.0f;

struct WindEntry {
  float x = 0.0f, y = 0.0f, weight = 0.0f, angle = 0.0f;
};

}  // namespace

void drawWindFlow(Station& st) {
  WindEntry entries[kMaxEntries];
  int n = 0;
  const int last = std::clamp(st.tables.stationCount, 0, 94);
  for (int i = 0; i <= last && n < kMaxEntries; ++i) {
    const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
    if (kWindSymbols.find(r.at(37)) == std::string_view::npos) continue;
    // Only a record with a direction/speed field has a wind; a comment or an unknown wind
    // ("..." ) in those columns says nothing about it.
    const std::string_view v = r.view();
    if (r.at(41) != '/' || !hasDigit(midView(v, 42, 3))) continue;
    const float speed = value(midView(v, 42, 3));
    const float direction = value(midView(v, 38, 3));
    WindEntry& e = entries[n++];
    e.x = toScreenX(st, recordLongitude(r));
    e.y = toScreenY(st, recordLatitude(r));
    e.weight = speed > 0.0f ? 9.0f * std::log(speed + 2.0f) : 0.0f;
    e.angle = (90.0f - direction) / 57.3f;
  }
  const float cosLat = std::max(std::fabs(st.map.cosLat), 0.001f);
  Framebuffer& s = st.pf.screen;
  for (int x = 20; x <= 640; x += 30) {
    for (int y = 16; y <= 316; y += 24) {
      float W = 0.0f, U = 0.0f, V = 0.0f;
      for (int k = 0; k < n; ++k) {
        const WindEntry& e = entries[k];
        const float dx = static_cast<float>(x) - e.x, dy = static_cast<float>(y) - e.y;
        const float d2 = std::max(dx * dx + dy * dy, kNearest);
        W += 1.0f / d2;
        U += std::cos(e.angle) * e.weight / cosLat / d2;
        V += -std::sin(e.angle) * e.weight / d2;
      }
      if (W != 0.0f) s.line(x, y, x + U / W, y + V / W, 7);
      s.circle(x, y, 1, 9);
    }
  }
}
