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
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"
#include "station/symbols/Symbols.h"
#include "station/weather/Weather.h"

namespace {

enum class Pass { Draw, Erase, ColourOnly };

bool isArea(const StationRecord& r) { return r.at(27) == '\\' && r.at(37) == 'l'; }


// The colour by kind, weather, digipeater, Mic-E message code and age. `label` may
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

// Decluttered labels: the label's cells and the cell on either side must hold no other text
// (map labels and station labels are printed into the text grid, so the grid tells what stands
// there), and the label stays off the top line and the status rows at the foot. Its own text
// already standing in those cells (a station drawn again in place) is no obstacle.
bool labelCellsFree(const Station& st, int row, int col, std::string_view t) {
  const Framebuffer& fb = st.pf.screen;
  if (row < 2 || row > st.core.screenRows - 3) return false;
  const int page = fb.activePage();
  const int len = static_cast<int>(t.size());
  bool same = true;
  for (int k = 0; k < len && same; ++k)
    same = fb.cell(page, row, col + k).ch == static_cast<unsigned char>(t[static_cast<std::size_t>(k)]);
  if (same) return true;
  for (int k = std::max(col - 1, 1); k <= std::min(col + len, Framebuffer::kColumns); ++k)
    if (fb.cell(page, row, k).ch != ' ') return false;
  return true;
}

// The record a drawing belongs to: the scratch slot draws the record about to be stored for the
// station being processed.
int drawingOwner(const Station& st, int index) { return index == 95 ? st.core.currentPositIndex : index; }

// One record on its way to the screen: what the steps below read and change.
struct Plotted {
  const StationRecord& r;
  int index;       // the record's slot (95: the scratch slot of the record about to be stored)
  bool erase;      // wiping the record's drawing in black instead of drawing it
  std::string symbol;  // table and code (columns 27 and 37)
  char s;          // the symbol code, "W" read as "_" (weather)
  float lat, lon;
  std::string label;
  float age = 0.0f;  // hours since the report, when computed
  int colour = 0;
  float x = 0.0f, y = 0.0f;    // where the symbol goes
  float x0 = 0.0f, y0 = 0.0f;  // the reported point on the screen
  ExtensionFields ext{};
  float course = 0.0f, speed = 0.0f;
  float argCourse = 0.0f, argX2 = 0.0f;  // what drawSymbol gets as course and x2
  float symbolColour = 0.0f;
  float width = 0.0f;  // an area's line width
};

// Blanked longitude digits hide the station when zoomed in past them.
bool ambiguityHides(const MapView& m, const StationRecord& r) {
  return (m.range < 8.0f && r.at(35) == ' ') || (m.range < 128.0f && r.at(34) == ' ') ||
         (m.range < 512.0f && r.at(31) == ' ' && r.at(32) == ' ');
}

bool nearView(const MapView& m, float lat, float lon) {
  return std::fabs(m.centreLon - lon) < m.range / (m.cosLat * 40.0f) && std::fabs(m.centreLat - lat) < m.range / 50.0f;
}

// The display filter lets a marked station, a symbol it names or (after "*") every station pass.
bool passesDisplayFilter(const Station& st, const Plotted& p, std::string_view filterText) {
  const bool show = !filterText.empty() && symbolFilterMatch(std::string_view(p.symbol), filterText, p.colour);
  return st.map.displayFilterOff || p.r.at(10) != ' ' || show || st.core.pendingKey == "*";
}

// Area objects: course TYY (type, height), speed UXX (colour, width) - the far corner lies
// yy^2/1500 degrees north and xx^2/1500 west (east for type 6) of the anchor.
void areaCorner(Station& st, Plotted& p) {
  const float T = std::floor(p.course / 100.0f), yy = p.course - 100.0f * T;
  const float U = std::floor(p.speed / 100.0f), xx = p.speed - 100.0f * U;
  p.symbolColour = p.erase ? T : T + 10.0f * U;
  const float y2 = toScreenY(st, p.lat + yy * yy / 1500.0f);
  const float x2 = T == 6.0f ? toScreenX(st, p.lon - xx * xx / 1500.0f) : toScreenX(st, p.lon + xx * xx / 1500.0f);
  const int at = instr(p.r.view(), "{", 46);
  if (at > 45) p.width = value(p.r.cols(at + 1, at + 3)) / st.map.range * 182.0f;
  p.argX2 = x2;
  p.argCourse = y2;
}

// Dead reckoning: the station is drawn where it should be by now, the reported point ringed.
// Erasing uses the age the record was drawn with.
void deadReckon(Station& st, Plotted& p) {
  MapView& m = st.map;
  PlotState& ps = plotState(st);
  const int owner = drawingOwner(st, p.index);
  const bool known = owner >= 0 && owner < 97 && ps.drawnAgeValid[static_cast<std::size_t>(owner)];
  p.age = (p.erase && known) ? ps.drawnAge[static_cast<std::size_t>(owner)] : hoursSince(st, p.r.cols(11, 18));
  if (!p.erase && owner >= 0 && owner < 97) {
    ps.drawnAge[static_cast<std::size_t>(owner)] = p.age;
    ps.drawnAgeValid[static_cast<std::size_t>(owner)] = true;
  }
  if (p.speed * p.age < 2.0f * m.range) {
    const ScreenPoint n = projectAlong(st, p.course, p.speed * p.age, p.lon, p.lat);
    if (!m.perspectiveView) {
      st.pf.screen.circle(p.x, p.y, 3, p.erase ? 0 : 15);
      st.pf.screen.line(p.x, p.y, n.x, n.y, p.erase ? 0 : 7);
    }
    p.x = n.x;
    p.y = n.y;
    if ((p.colour == 15 || p.colour == 7) && p.s != '@') p.colour = 11;
    p.symbolColour = static_cast<float>(p.colour);
  }
}

// 3-D view: warped, and raised on a post to its altitude. False when the station stays
// unseen (on the ground beyond the horizon line).
bool raiseInPerspective(Station& st, Plotted& p) {
  const float v = st.core.verticalScale;
  float height = 0.0f;
  perspectiveWarp(st, p.x, p.y);
  const int at = instr(p.r.view(), "/A=");
  if (at > 37 && at < StationRecord::width() - 7) {
    const float alt = std::fmax(value(p.r.cols(at + 3, at + 8)) - st.cfg.groundLevel, 0.0f);
    height = alt / (10000.0f * st.map.labelRange) * 292.0f * v * 8.0f;
    const float top = 292.0f * v - height;
    st.pf.screen.line(p.x, p.y, p.x, top, p.erase ? 0 : 7);
    st.pf.screen.circle(p.x, p.y, 3, p.erase ? 0 : 15);
    p.y = top;
  }
  return !(height == 0.0f && p.y < 238.0f * v);
}

// Storms: wind circles around the point the storm moves on to.
void drawStormCircles(Station& st, Plotted& p) {
  const std::string kindText = p.r.cols(46, 47);
  p.colour = kindText == "TD" ? 9 : (kindText == "HC" ? 12 : 14);
  if (!isArea(p.r)) p.symbolColour = static_cast<float>(p.colour);
  const ScreenPoint pc = projectAlong(st, p.course + 90.0f, p.speed, p.lon, p.lat);
  const float cx = pc.x - p.x0 + p.x, cy = pc.y - p.y0 + p.y;
  const int hurricane = instr(p.r.view(), ">", 48);
  if (hurricane > 0) drawStormRadius(st, p.r, hurricane, p.speed, cx, cy, p.erase ? 0 : 12);
  const int gale = instr(p.r.view(), "&", 48);
  if (gale > 0) drawStormRadius(st, p.r, gale, p.speed, cx, cy, p.erase ? 0 : 14);
}

void drawStationSymbol(Station& st, const Plotted& p) {
  const auto onScreen = [](float a) { return std::fabs(a) < 8000.0f; };
  if (phgMode(st) == 2 || !onScreen(p.argCourse) || !onScreen(p.argX2) || !onScreen(p.x) || !onScreen(p.y)) return;
  if (p.erase && !isArea(p.r)) {
    eraseCell(st, p.x, p.y);
  } else {
    const std::string drawn = plotState(st).replayDots ? std::string("//") : p.symbol;
    drawSymbol(st, drawn, p.argCourse, p.argX2, p.x, p.y, p.erase ? 0.0f : p.symbolColour, p.width);
  }
}

// The course vector (for weather: the wind), 9 ln(speed + 2) pixels long; its end is kept for
// the replay's next erase.
void drawCourseVector(Station& st, Plotted& p) {
  const MapView& m = st.map;
  // The own station points along its own heading.
  if (p.index == 0 && p.s != '_') p.course = st.gps.ownHeading;
  float ex = p.x, ey = p.y;
  if (p.course != 0.0f && p.speed >= 0.0f && st.cfg.features.headings && p.colour != 8) {
    const float len = 9.0f * std::log(p.speed + 2.0f);
    const float a = (90.0f - p.course) / 57.3f;
    ex = p.x + std::cos(a) * len / m.cosLat;
    ey = p.y - std::sin(a) * len * st.core.verticalScale;
    if (p.s == '_' && p.speed == 0.0f) {
      ex = p.x;
      ey = p.y;
    }
    const int vectorColour = p.erase ? 0 : (p.colour == 1 ? 8 : 15);
    if (p.s != 'l' && p.s != ' ') st.pf.screen.line(p.x, p.y, ex, ey, vectorColour);
  }
  if (!p.erase) {
    plotState(st).marks.vectorX = ex;
    plotState(st).marks.vectorY = ey;
  }
}

// The label: the callsign (weather text, sign text), never for a faded station.
void drawStationLabel(Station& st, Plotted& p) {
  const MapView& m = st.map;
  if (!(st.cfg.features.calls || st.cfg.wxDisplayKind != 0) || p.colour == 8) return;
  if (p.symbol == "\\m") {
    // A sign shows its text between braces, moved left over its symbol (the PHG plot that
    // follows takes that place too), and only when zoomed in.
    const int open = instr(p.r.view(), "{", 38);
    const int close = open > 0 ? instr(p.r.view(), "}", open + 1) : 0;
    if (open > 0 && close > 0) {
      p.label = p.r.cols(open + 1, close - 1);
      p.x -= 16.0f;
    }
    if (m.range > 32.0f) return;
  }
  const int owner = drawingOwner(st, p.index);
  const bool tracked = owner >= 0 && owner < 97;
  PlotState& ps = plotState(st);
  // With labels decluttered, a label left out is not erased: its cells may be another's.
  if (p.erase && st.cfg.declutterLabels && tracked && !ps.labelShown[static_cast<std::size_t>(owner)]) return;
  const bool printed = drawCallLabel(st, p.x, p.y, p.symbol, p.age, p.r.at(10), p.label, p.erase ? -1 : p.colour);
  if (!p.erase && tracked) ps.labelShown[static_cast<std::size_t>(owner)] = printed;
}

// Returns the colour; `visible` as plotStation's.
int plotRecord(Station& st, const StationRecord& r, int index, int eraseFlag, std::string_view filterText,
               int signal, int mode, bool& visible, Pass pass) {
  MapView& m = st.map;
  PlotState& ps = plotState(st);
  const bool drawable = !ambiguityHides(m, r);
  Plotted p{r, index, pass == Pass::Erase, std::string{r.at(27), r.at(37)}, r.at(37), recordLatitude(r),
            recordLongitude(r), r.cols(1, 9)};
  if (p.s == 'W') p.s = '_';

  // An area object is processed wherever its anchor is.
  if (p.symbol != "\\l" && !nearView(m, p.lat, p.lon)) {
    visible = false;
    return 0;
  }
  visible = true;

  if (pass != Pass::ColourOnly) st.core.errorSite = "DrwUnit. Sym=" + p.symbol;
  p.colour = colourRules(st, r, mode, p.label, p.age);
  if (pass == Pass::ColourOnly) return p.colour;

  // Unknown positions, ambiguity and the display filter.
  if ((p.lat == 0.0f && p.lon == 0.0f) || !drawable) return p.colour;
  if (!passesDisplayFilter(st, p, filterText)) return p.colour;

  // The replay's erase flag wipes the vector drawn last.
  if (eraseFlag != 0 && !p.erase) {
    p.colour = 11;
    st.pf.screen.line(ps.marks.symbolX, ps.marks.symbolY, ps.marks.vectorX, ps.marks.vectorY, 0);
  }

  p.x = p.x0 = toScreenX(st, p.lon);
  p.y = p.y0 = toScreenY(st, p.lat);
  if (!p.erase) {
    ps.marks.symbolX = p.x;
    ps.marks.symbolY = p.y;
  }
  p.ext = decodeExtension(r, r.at(37));
  p.course = p.ext.course;
  p.speed = p.ext.speed;
  p.argCourse = p.course;
  p.argX2 = p.speed;
  p.symbolColour = static_cast<float>(p.colour);

  if (isArea(r))
    areaCorner(st, p);
  else if (p.course != 0.0f && p.speed != 0.0f && st.cfg.deadReckoning && p.s != '_' && p.colour != 8)
    deadReckon(st, p);
  if (m.perspectiveView && !raiseInPerspective(st, p)) return p.colour;
  if (p.s == '@' && p.colour != 8) drawStormCircles(st, p);
  drawStationSymbol(st, p);
  drawCourseVector(st, p);
  // DF reports: the bearing line.
  if (p.s == '\\' && !p.erase) dfBearingLine(st, r, p.ext, p.x, p.y, p.lon, p.lat);
  drawStationLabel(st, p);
  // PHG circle or DF signal disc.
  if (phgMode(st) != 0 && !p.erase) phgCircle(st, r, p.ext, p.x, p.y, p.colour, signal);
  return p.colour;
}

}  // namespace

int phgMode(const Station& st) {
  if (st.map.dfPlotOn) return st.plot.df.phgMode;
  return st.map.phgPlotOn ? 1 : 0;
}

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

bool drawCallLabel(Station& st, float x, float y, std::string_view symbol, float age, char marker,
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
    } else if (st.cfg.declutterLabels && !labelCellsFree(st, row, col, t)) {
      shown = false;
    } else {
      fb.color(colour, 0);
      printAt(st, row, col, t);
    }
    fb.color(fg, bg);
  }
  st.core.errorSite = site;
  return shown;
}

void drawStormRadius(Station& st, const StationRecord& r, int fieldPos, float speed, float x, float y,
                     int colour) {
  if (fieldPos <= 0) return;
  const float v = value(r.cols(fieldPos + 1, fieldPos + 3));
  if (v == 0.0f) return;
  const float radius = std::fabs(v - speed) * st.map.pixelsPerDegree / 51.0f;
  if (radius < 1200.0f) st.pf.screen.circle(x, y, radius, colour);
}
