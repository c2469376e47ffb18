// The DF signal plot and the fade-point plot (see DfPhg.h).
//
// Signal plot: every station reporting "DFS" gets a disc in place of its symbol, sized and
// coloured by the signal it heard. The classes are drawn from signal 1 up to 9, then the
// not-heard discs (0) last.
//
// Fade plot: two fade points of one series are places where the signal faded out; the hidden
// transmitter lies on the perpendicular bisector of the two, drawn dashed 200 pixels either way.
#include <algorithm>
#include <cmath>
#include <vector>

#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"

void drawDfPlot(Station& st) {
  DfState& df = st.plot.df;
  std::vector<int> classes;
  if (df.selection == 'H') {
    for (int c = 1; c <= 9; ++c) classes.push_back(c);
  } else if (df.selection == 'N') {
    classes.push_back(0);
  } else {
    for (int c = 1; c <= 9; ++c) classes.push_back(c);
    classes.push_back(0);
  }
  df.phgMode = 2;
  const int last = std::min(st.tables.stationCount, StationTables::kStations - 3);
  for (int signal : classes) {
    for (int i = 0; i <= last; ++i) {
      const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
      if (r.cols(38, 40) != "DFS" || r.at(41) - '0' != signal) continue;
      bool visible = false;
      plotStation(st, 0, i, std::string(), signal, 0, visible);
    }
  }
  df.phgMode = 3;
}

int dfFadePlot(Station& st) {
  const int count = std::min(st.tables.stationCount, StationTables::kStations - 3);
  const double cosLat = std::fabs(st.map.cosLat) > 1e-6 ? st.map.cosLat : 1e-6;
  Framebuffer& s = st.pf.screen;
  for (int i = 1; i < count; ++i) {
    const StationRecord& a = st.tables.records[static_cast<std::size_t>(i)];
    if (a.at(1) != '(' || a.at(5) != ')') continue;
    const std::string series = a.cols(1, 6);
    for (int j = i + 1; j <= count; ++j) {
      const StationRecord& b = st.tables.records[static_cast<std::size_t>(j)];
      if (b.cols(1, 6) != series) continue;
      const double x1 = toScreenX(st, recordLongitude(a)), y1 = toScreenY(st, recordLatitude(a));
      const double x2 = toScreenX(st, recordLongitude(b)), y2 = toScreenY(st, recordLatitude(b));
      s.line(x1, y1, x2, y2, 1);
      double dx = x2 - x1;
      if (dx == 0.0) dx = 0.001;
      const double dy = y2 - y1;
      const double mx = x1 + dx / 2.0, my = y1 + dy / 2.0;
      s.circle(mx, my, 4.0, 15);
      const double angle = std::atan(dy / (dx * cosLat)) - 1.5707;
      const double ex = std::cos(angle) * 200.0 / cosLat, ey = std::sin(angle) * 200.0;
      s.line(mx, my, mx + ex, my + ey, 15, 0x0FF0);
      s.line(mx, my, mx - ex, my - ey, 15, 0x0FF0);
    }
  }
  return 0;
}
