// One station record on the map (plotStation): the ambiguity and nearness tests, the colour
// rules, the display filter, the dead-reckoned position, the 3-D altitude post, storm circles,
// the symbol, the course vector, the label and the DF/PHG hand-overs; and the erasing of a
// station's drawing before it moves (eraseStationSymbol).
//
// Nothing drawn is remembered except PlotMarks (the last symbol point and the end of its
// vector): erasing a station recomputes where its stored record was drawn and wipes that
// place - the symbol's cell, its vector, dead-reckoning mark and label - in black.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/stations/ListHandOvers.h"
#include "station/symbols/Plot.h"
#include "station/symbols/Symbols.h"
#include "station/weather/WeatherHooks.h"

namespace {

enum class Pass { Draw, Erase, ColourOnly };

bool isArea(const StationRecord& r) { return r.at(27) == '\\' && r.at(37) == 'l'; }

// phgMode of the PHG/DF plots: 2 the DF signal plot, another non-zero value PHG circles.
int phgMode(const Station& st) { return st.map.dfPlotOn ? 2 : (st.map.phgPlotOn ? 1 : 0); }

// Step 6: the colour by kind, weather, digipeater, Mic-E message code and age. `label` may
// become the weather label; `age` is set when the age was computed.
int colourRules(Station& st, const StationRecord& r, int mode, std::string& label, float& age) {
  const char kind = r.at(11);
  const char tab = r.at(27);
  char s = r.at(37);
  if (s == 'W') s = '_';
  int colour;
  if (mode == 2) {
    colour = 1;
  } else {
    switch (kind) {
      case '@': case '=': colour = 15; break;
      case '*': colour = 13; break;
      case '[': case '/': case '>': case '!': colour = 7; break;
      case '_': colour = 8; break;
      case '+': colour = 14; break;
      case '-': colour = 8; break;
      default: colour = 12; break;
    }
    if (mode == 1 && st.cfg.dxMode) colour = 12;
  }
  if (s == '_') {
    colour = tab == '\\' ? 10 : 9;
    if (tab == 'A') colour = 15;
    // The check reads the record in its own layout (temperature, rain and wind where a station
    // record holds them).
    weatherAlarmCheck(st, r.str(), colour);
    if (st.cfg.wxDisplayKind != 0) {
      std::string wind, temperature, rain, pressure, gust;
      formatWeatherDisplay(st, r.midText(37), wind, temperature, rain, pressure, gust);
      if (!wind.empty()) {
        const std::string t = r.cols(14, 18) + "/";
        const std::string w = mid(wind, 5, 3);
        const std::string rn = mid(rain, 2, 6);
        switch (st.cfg.wxDisplayKind) {
          case 1: label = t + w + gust + "/" + rn; break;
          case 8: label = t + pressure + "/" + rn; break;
          case 9: {
            std::string tt = left(temperature, 5);
            if (tt.empty() || tt.back() != '/') tt += "/";
            label = tt + rn;
            break;
          }
          default: break;
        }
      }
    }
  }
  if ((s == '#' && tab != '/') || instr(r.view(), "WIDE-R") > 0 || instr(r.view(), "W-R", 38) > 0) colour = 10;
  const std::string code = r.cols(51, 54);
  if (code == "/M7/") colour = 12;
  if (code == "/M6/") colour = 4;
  if (code == "/M5/") colour = 14;
  if (code == "/M4/") colour = 6;
  if (st.core.fadeGray && !st.cfg.spaceFormat && !st.cfg.mscatterFormat && kind != '*' && kind != '+') {
    age = hoursSince(st, r.cols(11, 18));
    if (age > 2.0f) colour = 8;
  }
  return colour;
}

void eraseCell(Station& st, float x, float y) {
  if (std::fabs(x) < 8000.0f && std::fabs(y) < 8000.0f) st.pf.screen.fillBox(x - 12, y - 9, x + 12, y + 9, 0);
}

// Returns the colour; `visible` as plotStation's.
int plotRecord(Station& st, const StationRecord& r, int index, int eraseFlag, std::string_view filterText,
               int signal, int mode, bool& visible, Pass pass) {
  MapView& m = st.map;
  Framebuffer& fb = st.pf.screen;
  PlotState& ps = plotState(st);
  const bool erase = pass == Pass::Erase;
  const float v = st.core.verticalScale;

  // 2. Ambiguity: blanked longitude digits hide the station when zoomed in past them.
  bool drawable = true;
  if ((m.range < 8.0f && r.at(35) == ' ') || (m.range < 128.0f && r.at(34) == ' ') ||
      (m.range < 512.0f && r.at(31) == ' ' && r.at(32) == ' '))
    drawable = false;

  // 3, 4. Position and the near test (an area object is processed wherever its anchor is).
  const std::string symbol{r.at(27), r.at(37)};
  const float lat = recordLatitude(r);
  const float lon = recordLongitude(r);
  const bool near = std::fabs(m.centreLon - lon) < m.range / (m.cosLat * 40.0f) &&
                    std::fabs(m.centreLat - lat) < m.range / 50.0f;
  if (symbol != "\\l" && !near) {
    visible = false;
    return 0;
  }
  visible = true;

  // 5, 6. Colour and label.
  char s = r.at(37);
  if (s == 'W') s = '_';
  if (pass != Pass::ColourOnly) st.core.errorSite = "DrwUnit. Sym=" + symbol;
  std::string label = r.cols(1, 9);
  float age = 0.0f;
  int colour = colourRules(st, r, mode, label, age);
  if (pass == Pass::ColourOnly) return colour;

  // 7. Unknown positions, ambiguity and the display filter.
  if ((lat == 0.0f && lon == 0.0f) || !drawable) return colour;
  const bool show = !filterText.empty() && symbolFilterMatch(std::string_view(symbol), filterText, colour);
  if (!(m.displayFilterOff || r.at(10) != ' ' || show || st.core.pendingKey == "*")) return colour;

  // 8. The replay's erase flag wipes the vector drawn last.
  if (eraseFlag != 0 && !erase) {
    colour = 11;
    fb.line(ps.marks.symbolX, ps.marks.symbolY, ps.marks.vectorX, ps.marks.vectorY, 0);
  }

  // 9. The plotted point.
  float x = toScreenX(st, lon), y = toScreenY(st, lat);
  const float x0 = x, y0 = y;
  if (!erase) {
    ps.marks.symbolX = x;
    ps.marks.symbolY = y;
  }
  float height = 0.0f;
  const ExtensionFields ext = decodeExtension(r, r.at(37));
  float course = ext.course, speed = ext.speed;
  float argCourse = course, argX2 = speed;  // what drawSymbol gets as course and x2
  float symbolColour = static_cast<float>(colour);
  float width = 0.0f;

  if (isArea(r)) {
    // 10. Area objects: course TYY (type, height), speed UXX (colour, width) - the far corner
    // lies yy^2/1500 degrees north and xx^2/1500 west (east for type 6) of the anchor.
    const float T = std::floor(course / 100.0f), yy = course - 100.0f * T;
    const float U = std::floor(speed / 100.0f), xx = speed - 100.0f * U;
    symbolColour = erase ? T : T + 10.0f * U;
    const float y2 = toScreenY(st, lat + yy * yy / 1500.0f);
    const float x2 = T == 6.0f ? toScreenX(st, lon - xx * xx / 1500.0f) : toScreenX(st, lon + xx * xx / 1500.0f);
    const int p = instr(r.view(), "{", 46);
    if (p > 45) width = value(r.cols(p + 1, p + 3)) / m.range * 182.0f;
    argX2 = x2;
    argCourse = y2;
  } else if (course != 0.0f && speed != 0.0f && st.cfg.deadReckoning && s != '_' && colour != 8) {
    // 11. Dead reckoning: drawn where it should be by now, the reported point ringed.
    // The scratch slot draws the record about to be stored for the station being processed.
    const int owner = index == 95 ? st.core.currentPositIndex : index;
    const bool known = owner >= 0 && owner < 97 && ps.drawnAgeValid[static_cast<std::size_t>(owner)];
    age = (erase && known) ? ps.drawnAge[static_cast<std::size_t>(owner)] : hoursSince(st, r.cols(11, 18));
    if (!erase && owner >= 0 && owner < 97) {
      ps.drawnAge[static_cast<std::size_t>(owner)] = age;
      ps.drawnAgeValid[static_cast<std::size_t>(owner)] = true;
    }
    if (speed * age < 2.0f * m.range) {
      const ScreenPoint n = projectAlong(st, course, speed * age, lon, lat);
      if (!m.perspectiveView) {
        fb.circle(x, y, 3, erase ? 0 : 15);
        fb.line(x, y, n.x, n.y, erase ? 0 : 7);
      }
      x = n.x;
      y = n.y;
      if ((colour == 15 || colour == 7) && s != '@') colour = 11;
      symbolColour = static_cast<float>(colour);
    }
  }

  // 12. 3-D view: warped, and raised on a post to its altitude.
  if (m.perspectiveView) {
    perspectiveWarp(st, x, y);
    const int p = instr(r.view(), "/A=");
    if (p > 37 && p < StationRecord::width() - 7) {
      const float alt = std::fmax(value(r.cols(p + 3, p + 8)) - st.cfg.groundLevel, 0.0f);
      height = alt / (10000.0f * m.labelRange) * 292.0f * v * 8.0f;
      const float top = 292.0f * v - height;
      fb.line(x, y, x, top, erase ? 0 : 7);
      fb.circle(x, y, 3, erase ? 0 : 15);
      y = top;
    }
    if (height == 0.0f && y < 238.0f * v) return colour;
  }

  // 13. Storms: wind circles around the point the storm moves on to.
  if (s == '@' && colour != 8) {
    const std::string kindText = r.cols(46, 47);
    colour = kindText == "TD" ? 9 : (kindText == "HC" ? 12 : 14);
    if (!isArea(r)) symbolColour = static_cast<float>(colour);
    const ScreenPoint pc = projectAlong(st, course + 90.0f, speed, lon, lat);
    const float cx = pc.x - x0 + x, cy = pc.y - y0 + y;
    const int hurricane = instr(r.view(), ">", 48);
    if (hurricane > 0) drawStormRadius(st, r, hurricane, speed, cx, cy, erase ? 0 : 12);
    const int gale = instr(r.view(), "&", 48);
    if (gale > 0) drawStormRadius(st, r, gale, speed, cx, cy, erase ? 0 : 14);
  }

  // 14. The symbol.
  if (phgMode(st) != 2 && std::fabs(argCourse) < 8000.0f && std::fabs(argX2) < 8000.0f && std::fabs(x) < 8000.0f &&
      std::fabs(y) < 8000.0f) {
    if (erase && !isArea(r)) {
      eraseCell(st, x, y);
    } else {
      const std::string drawn = ps.replayDots ? std::string("//") : symbol;
      drawSymbol(st, drawn, argCourse, argX2, x, y, erase ? 0.0f : symbolColour, width);
    }
  }

  // 15. The own station points along its own heading.
  if (index == 0 && s != '_') course = st.gps.ownHeading;

  // 16. Course vector (for weather: the wind), 9 ln(speed + 2) pixels long.
  float ex = x, ey = y;
  if (course != 0.0f && speed >= 0.0f && m.features.headings && colour != 8) {
    const float len = 9.0f * std::log(speed + 2.0f);
    const float a = (90.0f - course) / 57.3f;
    ex = x + std::cos(a) * len / m.cosLat;
    ey = y - std::sin(a) * len * v;
    if (s == '_' && speed == 0.0f) {
      ex = x;
      ey = y;
    }
    const int vectorColour = erase ? 0 : (colour == 1 ? 8 : 15);
    if (s != 'l' && s != ' ') fb.line(x, y, ex, ey, vectorColour);
  }
  if (!erase) {
    ps.marks.vectorX = ex;
    ps.marks.vectorY = ey;
  }

  // 17. DF reports: the bearing line.
  if (s == '\\' && !erase) dfBearingLine(st, r, ext, x, y, lon, lat);

  // 18. The label: the callsign (weather text, sign text), never for a faded station.
  if ((m.features.calls || st.cfg.wxDisplayKind != 0) && colour != 8) {
    bool labelled = true;
    if (symbol == "\\m") {
      const int open = instr(r.view(), "{", 38);
      const int close = open > 0 ? instr(r.view(), "}", open + 1) : 0;
      if (open > 0 && close > 0) {
        label = r.cols(open + 1, close - 1);
        x -= 16.0f;
      }
      if (m.range > 32.0f) labelled = false;
    }
    if (labelled) drawCallLabel(st, x, y, symbol, age, r.at(10), label, erase ? -1 : colour);
  }

  // 19. PHG circle or DF signal disc.
  if (phgMode(st) != 0 && !erase) phgCircle(st, r, ext, x, y, colour, signal);
  return colour;
}

}  // namespace

void plotStation(Station& st, int eraseFlag, int index, const std::string& filterText, int signal, int mode,
                 bool& visible) {
  visible = false;
  if (index < 0 || index >= StationTables::kStations) return;
  const StationRecord r = st.tables.records[static_cast<std::size_t>(index)];
  // The scratch slot holds a position about to be stored (the position-update step passes no
  // filter text): it is drawn under the display filter in force, as its erased predecessor was,
  // so that a station passing the filter does not vanish at its next report.
  const std::string& filter =
      (index == 95 && filterText.empty()) ? plotState(st).displayFilter : filterText;
  plotRecord(st, r, index, eraseFlag, filter, signal, mode, visible, Pass::Draw);
}

void eraseStationSymbol(Station& st, int index) {
  if (index < 0 || index >= StationTables::kStations) return;
  const StationRecord r = st.tables.records[static_cast<std::size_t>(index)];
  bool visible = false;
  const std::string filter = plotState(st).displayFilter;
  plotRecord(st, r, index, 0, filter, 0, 0, visible, Pass::Erase);
}

int stationDisplayColour(Station& st, int index) {
  if (index < 0 || index >= StationTables::kStations) return 15;
  const StationRecord& r = st.tables.records[static_cast<std::size_t>(index)];
  std::string label;
  float age = 0.0f;
  return colourRules(st, r, 0, label, age);
}

void drawCallLabel(Station& st, float x, float y, std::string_view symbol, float age, char marker,
                   const std::string& text, int colour) {
  const std::string site = st.core.errorSite;
  st.core.errorSite = "indocalls";
  const float c = st.core.cellHeight;
  const bool inside = 8.0f < x && x < 616.0f && c < y && y < c * static_cast<float>(st.core.screenRows - 1);
  bool shown = inside && symbol != "/ " && symbol != "\\ ";
  if (st.core.pendingKey == "J" && age > 2.0f) shown = false;
  if (st.core.pendingKey == "*" && marker != 'S') shown = false;
  if (shown) {
    const std::string t = left(trimRight(text), static_cast<int>(roundEven((616.0 - x) / 8.0)));
    const int row = static_cast<int>(roundEven((y + 1.0f) / c));
    const int col = static_cast<int>(roundEven(x / 8.0f + 3.0f));
    Framebuffer& fb = st.pf.screen;
    const int fg = fb.foreground(), bg = fb.background();
    if (colour < 0) {
      fb.color(0, 0);  // erasing: blank the cells the label took
      printAt(st, row, col, std::string(t.size(), ' '));
    } else {
      fb.color(colour, 0);
      printAt(st, row, col, t);
    }
    fb.color(fg, bg);
  }
  st.core.errorSite = site;
}

void drawStormRadius(Station& st, const StationRecord& r, int fieldPos, float speed, float x, float y,
                     int colour) {
  if (fieldPos <= 0) return;
  const float v = value(r.cols(fieldPos + 1, fieldPos + 3));
  if (v == 0.0f) return;
  const float radius = std::fabs(v - speed) * st.map.pixelsPerDegree / 51.0f;
  if (radius < 1200.0f) st.pf.screen.circle(x, y, radius, colour);
}
