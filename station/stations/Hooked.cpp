// The hooked station: the three-row display at the foot of the screen (name and path, the
// record, the latest text, the packets of the last six hours), the circle around it on the map,
// going to a station, stepping through the weather stations, and creating, editing and moving
// a station or object through the object editor and the position-update step.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/PositionEntry.h"
#include "station/map/MapOps.h"
#include "station/stations/ListInternal.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "station/tnc/ObjectEditor.h"
#include "station/weather/Weather.h"

namespace {

bool validStation(const Station& st, int i) { return i >= 0 && i <= st.tables.stationCount && i <= 94; }

bool weatherSymbol(const StationRecord& r) { return r.at(37) == '_' || r.at(37) == 'W'; }

// Prints `text` at (row, col) in foreground `colour`, keeping the current colours.
void printColoured(Station& st, int row, int col, const std::string& text, int colour) {
  Framebuffer& s = st.pf.screen;
  const int fg = s.foreground(), bg = s.background();
  s.color(colour, bg);
  printAt(st, row, col, text);
  s.color(fg, bg);
}

}  // namespace

// The lower rows of the hooked display: the latest text, the path and the packets per hour of
// the LatestList line named `name`, outlined in `colour`. Also used by the find command for a
// station that is only in the LatestList.
void showLatestRows(Station& st, const std::string& name, int colour) {
  const int r = st.core.screenRows;
  const float c = st.core.cellHeight;
  Framebuffer& s = st.pf.screen;
  const int li = findLatest(st, name);
  if (li >= 0) {
    printAt(st, r - 1, 1, " Bcn:" + padTo(st.tables.latest[static_cast<std::size_t>(li)].cols(18, 80), 74));
    if (li > 0 && !st.cfg.dxMode) {
      const Record80& h = st.tables.latestHeader[static_cast<std::size_t>(li)];
      const int gt = instr(h.view(), ">");
      printAt(st, r - 3, 18, gt > 0 ? padTo(mid(h.view(), gt, 36), 36) : std::string(36, ' '));
      printAt(st, r - 3, 8, std::string(1, h.at(1)));
    }
  } else {
    printAt(st, r - 1, 1, std::string(80, ' '));
  }
  s.box(0, c * (r - 3), 639, c * (r - 1) - 1, colour);
  printAt(st, r - 3, 54, li > 0 ? " Heard: " + hourlyLine(st, li, 6) : std::string(26, ' '));
  s.box(0, c * (r - 4), 639, c * (r - 3), colour);
  s.line(428, c * (r - 4), 428, c * (r - 3), colour);
}

void showHooked(Station& st, int index) {
  if (!validStation(st, index)) return;
  CoreState& core = st.core;
  MapView& m = st.map;
  const StationRecord rec = st.tables.records[static_cast<std::size_t>(index)];
  const int r = core.screenRows;
  const bool onMap = core.currentPage == "MAP";

  // The map cursor goes to the station (to the map centre when it has no position yet).
  const float lat = recordLatitude(rec), lon = recordLongitude(rec);
  if (lat != 0.0f || lon != 0.0f) {
    m.cursorLat = lat;
    m.cursorLon = lon;
  } else {
    m.cursorLat = m.centreLat;
    m.cursorLon = m.centreLon;
  }
  if (onMap) drawCursorMark(st);

  // The name row: yellow for the hooked station, green otherwise.
  const bool hooked = index == core.hookedIndex;
  int colour = hooked ? 14 : 10;
  if (weatherSymbol(rec)) colour = 9;
  printColoured(st, r - 3, 1, hooked ? " Hooked " : " Cursr@ ", colour);
  printAt(st, r - 3, 9, rec.cols(1, 9) + std::string(24, ' '));

  // The circle around the station on the map.
  ListState& L = st.lists;
  if (onMap) {
    if (L.hookCircleX >= 0) st.pf.screen.circle(L.hookCircleX, L.hookCircleY, 20, 0);
    const float x = toScreenX(st, m.cursorLon), y = toScreenY(st, m.cursorLat);
    st.pf.screen.circle(x, y, 20, colour);
    L.hookCircleX = static_cast<int>(roundEven(x));
    L.hookCircleY = static_cast<int>(roundEven(y));
  }

  // The station's record.
  printAt(st, r - 2, 1, " Pos:" + padTo(rec.cols(11, 80), 75));

  // Its latest text, path and packets per hour.
  showLatestRows(st, rec.cols(1, 9), colour);

  // The commands of a hooked station on the bottom row.
  if (hooked)
    showBottomMessage(st, " HOOKED:  All-bcns, Del, Move (Move cursr, hit INS), ENTER to unhook, Send ", 14);
  else
    showBottomMessage(st, "", 0);
}

void hookStation(Station& st, int index) {
  st.core.hookedIndex = index;
  showHooked(st, index);
}

void gotoStation(Station& st) {
  const int i = st.core.currentPositIndex;
  if (!validStation(st, i)) return;
  MapView& m = st.map;
  const StationRecord& rec = st.tables.records[static_cast<std::size_t>(i)];
  const float lat = recordLatitude(rec), lon = recordLongitude(rec);
  if (lat != 0.0f && lon != 0.0f) {
    m.cursorLat = lat;
    m.cursorLon = lon;
  }
  if (st.core.lastKey != "G") {
    m.centreLat = m.cursorLat;
    m.centreLon = m.cursorLon;
    drawMapView(st);
  }
  showHooked(st, i);
}

void nextWeatherStation(Station& st) {
  CoreState& c = st.core;
  const int last = std::min(st.tables.stationCount, 94);
  for (int i = std::max(c.weatherIndex + 1, 0); i <= last; ++i) {
    const StationRecord& rec = st.tables.records[static_cast<std::size_t>(i)];
    if (!weatherSymbol(rec)) continue;
    c.weatherIndex = i;
    showWeatherSummary(st, rec.str());
    c.hookedIndex = -1;
    showHooked(st, i);
    return;
  }
  c.weatherIndex = -1;
  showTopBox(st, "", 0);
}

std::string cursorPositionText(const Station& st) { return formatLatlong(st.map.cursorLat, st.map.cursorLon); }

void commitEdit(Station& st) {
  applyUpdate(st);
  const int i = st.core.currentPositIndex;
  const float now = st.clock();
  if (i >= 0 && i < 96) {
    st.tables.sendInterval[static_cast<std::size_t>(i)] = 5;
    st.tables.nextSendTime[static_cast<std::size_t>(i)] = now;
  }
  if (i == 0) {
    st.tx.positionInterval = 5.0f;
    st.tx.nextPositionTime = now;
  }
  st.core.hookedIndex = -1;
  showHooked(st, i);
}

void editPosition(Station& st, const std::string& cursorPosition) {
  const int i = st.core.currentPositIndex;
  if (!validStation(st, i)) return;
  StationRecord& up = st.tables.updateRecord;
  up = st.tables.records[static_cast<std::size_t>(i)];
  if (!cursorPosition.empty()) {
    // Moved to the cursor: the position changes, the station's own symbol table stays.
    const char table = up.at(27);
    up.putField(19, 36, cursorPosition);
    up.set(27, table);
  }
  std::string answer;
  editObject(st, up, answer);
  if (upper(answer) != "Y" || st.cfg.statusLock) return;
  if (i != 0) up.set(11, '+');
  commitEdit(st);
}

namespace {

bool addObjectImpl(Station& st) {
  if (st.core.currentPage != "MAP") return false;
  std::string position = cursorPositionText(st);
  positionEntry(st, position);
  position = padTo(position, 18);
  float v = 0.0f;
  std::string name;
  askLine(st, "Enter callsign or object name to add", v, name);
  // The name is one input item: a comma ends it.
  const std::size_t comma = name.find(',');
  if (comma != std::string::npos) name.erase(comma);
  name = trim(name);
  if (name.empty()) return false;
  const std::string name9 = padTo(name, 9);
  // Kind "+" (an own object), symbol code "/" until the editor sets one; always 80 columns.
  StationRecord rec(padTo(name9 + " +" + padTo(st.core.utcStamp, 7) + position + "/object" + std::string(30, ' '), 80));
  st.core.currentPositIndex = -1;
  std::string answer;
  editObject(st, rec, answer);
  if (upper(answer) != "Y") return false;
  addStation(st, name9);
  st.tables.updateRecord = rec;
  commitEdit(st);
  return true;
}

}  // namespace

void addObject(Station& st) { addObjectImpl(st); }

// The INPUTS menu's AddOBJ entry.
bool addObjectEntry(Station& st) { return addObjectImpl(st); }
