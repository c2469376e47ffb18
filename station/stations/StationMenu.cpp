// The one-key command menus of the list pages (the station menu of POSITS, the L-list menu of
// LATEST, HEARD and DIGIS), the removal of a LatestList line, and the find command.
#include <algorithm>
#include <cmath>

#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/map/MapOps.h"
#include "station/stations/ListInternal.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"

using namespace lists;

namespace {

const std::string kHomeKey = extendedKey(71);

int ringRow(int line, int first) { return line - first + 6; }

}  // namespace

void stationCommands(Station& st) {
  CoreState& c = st.core;
  ListState& L = st.lists;
  StationTables& t = st.tables;
  if (c.currentPage != "POSITS") return;
  const int index = lineUnderRing(st, L.firstPositShown);
  if (index < 0 || index > std::min(t.stationCount, 94)) return;
  const int row = ringRow(index, L.firstPositShown);
  c.currentPositIndex = index;
  showHooked(st, index);
  std::string key;
  askKey(st, key, "CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink");
  L.ringStep = 1;
  StationRecord& rec = t.records[static_cast<std::size_t>(index)];
  char marker = rec.at(10);
  bool killed = false;

  if (key == "M") {
    drawMapView(st);
    hookStation(st, index);
    return;
  }
  if (key == "H" || key == kHomeKey) {
    zoomLimitsForSymbol(st, std::string{rec.at(27), rec.at(37)});
    gotoStation(st);
    return;
  }
  if (key == "E") {
    editPosition(st, "");
  } else if (key == "U") {
    // The own station is never made an object.
    if (index > 0) {
      if (rec.at(11) != '+') {
        rec.set(11, '+');
        if (c.objectTransmission) {
          t.sendInterval[static_cast<std::size_t>(index)] = 8;
          t.nextSendTime[static_cast<std::size_t>(index)] = st.clock();
        }
      } else {
        rec.set(11, '*');
      }
    }
  } else if (key == "S" || key == "T") {
    marker = marker == key[0] ? ' ' : key[0];
  } else if (key == "A") {
    if (marker == 'A') {
      marker = ' ';
      c.alarmIndex = -1;
      L.alarmCentred = false;
    } else {
      marker = 'A';
    }
  } else if (key == "D") {
    if (index > 0) {
      const int before = t.stationCount;
      killStation(st, index);
      killed = t.stationCount < before;
      L.lastShown = std::min(L.lastShown, t.stationCount);
      printPositsRows(st, index, L.lastShown, row);
      L.ringY -= c.cellHeight;  // moved down again below: it stays on this row
    }
  }

  // After every command: the marker goes back, the row is printed again and the ring moves to
  // the next station.
  c.pendingKey.clear();
  showBottomMessage(st, "", 0);
  // After a kill the record at this index is the station that took the killed one's place: the
  // killed station's marker must not land on it.
  if (!killed && index <= t.stationCount) rec.set(10, marker);
  if (row >= kFirstListRow && row <= kLastListRow) {
    const std::string text = index <= t.stationCount ? rec.cols(1, 78) : std::string(78, ' ');
    printAt(st, row, 1, text);
    L.ringStep = 1;
    moveRing(st);
  } else {
    showPositsPage(st);
  }
}

void removeLatestLine(Station& st, int index) {
  StationTables& t = st.tables;
  const int old = std::min(t.latestCount, 94);
  if (index < 1 || index > old) return;
  t.latestCount = old - 1;
  st.lists.lastShown = std::min(st.lists.lastShown, t.latestCount);
  for (int k = index; k <= t.latestCount; ++k) {
    setLatestLine(t, k, t.latest[static_cast<std::size_t>(k + 1)].view());
    t.hourly[static_cast<std::size_t>(k)] = t.hourly[static_cast<std::size_t>(k + 1)];
    if (!st.cfg.dxMode) t.latestHeader[static_cast<std::size_t>(k)] = t.latestHeader[static_cast<std::size_t>(k + 1)];
  }
  setLatestLine(t, old, "");
  t.hourly[static_cast<std::size_t>(old)].clear();
  if (!st.cfg.dxMode) t.latestHeader[static_cast<std::size_t>(old)].clear();
}

void latestCommands(Station& st) {
  CoreState& c = st.core;
  ListState& L = st.lists;
  StationTables& t = st.tables;
  const std::string page = c.currentPage;
  if (left(page, 2) != "LS") return;
  const int index = lineUnderRing(st, L.firstLatestShown);
  if (index < 0 || index > std::min(t.latestCount, 94)) return;
  const int row = ringRow(index, L.firstLatestShown);
  c.currentLatestIndex = index;
  const std::string name = t.latest[static_cast<std::size_t>(index)].cols(1, 9);
  int found = findStation(st, name);
  if (found >= 0) showHooked(st, found);
  std::string key;
  askKey(st, key, "L-LIST HOOKED COMMANDS:   All packets,  Create posit,  Delete,  HOMEmap");

  if (key == "D" && index > 0) {
    removeLatestLine(st, index);
    const float ringY = L.ringY;
    if (page == "LSL") {
      printLatestRows(st, index, L.lastShown, row);
    } else {
      showPage(st, page);
      L.ringY = ringY;
    }
    // The ring moves up one row, but never above the rule row (that would turn the page back).
    if (L.ringY - c.cellHeight >= 4.5f * c.cellHeight) L.ringY -= c.cellHeight;
    L.ringStep = 0;
    moveRing(st);
  }
  found = findStation(st, name);
  if ((key == "H" || key == kHomeKey) && found >= 0) {
    gotoStation(st);
    return;
  }
  if (key == "A") {
    listTrafficOf(st, name);
  } else if (key == "C") {
    if (found >= 0) {
      gotoStation(st);
    } else {
      addStation(st, name);
      drawMapView(st);
      hookStation(st, c.currentPositIndex);
    }
  }
  c.pendingKey.clear();
  showBottomMessage(st, "", 0);
}

FindResult findCommand(Station& st) {
  CoreState& c = st.core;
  ListState& L = st.lists;
  StationTables& t = st.tables;
  MapView& m = st.map;
  FindResult res;
  float v = 0.0f;
  std::string answer;
  askLine(st, "Enter CALLSIGN or [GridSquare", v, answer);
  answer = upper(answer);
  // An empty answer asks for nothing (as a prefix it would match every line).
  if (answer.empty()) return res;

  if (answer[0] != '[') {
    const int n = static_cast<int>(answer.size());
    int li = -1, pi = -1;
    for (int i = 1; i <= std::min(t.latestCount, 94); ++i)
      if (upper(left(t.latest[static_cast<std::size_t>(i)].view(), n)) == answer) li = i;
    for (int i = 1; i <= std::min(t.stationCount, 94); ++i)
      if (upper(left(t.records[static_cast<std::size_t>(i)].view(), n)) == answer) pi = i;
    c.currentLatestIndex = li;
    c.currentPositIndex = pi;
    const std::string& page = c.currentPage;
    if (page != "MAP") {
      if (pi >= 0 && (page == "POSITS" || li < 0)) {
        L.firstPositShown = static_cast<int>(floorInt(pi / 16.0)) * 16;
        res.code = 4;
        res.row = pi - L.firstPositShown + 5;
      } else if (li >= 0) {
        L.firstLatestShown = static_cast<int>(floorInt(li / 16.0)) * 16;
        res.code = page == "LSH" ? 2 : page == "LSD" ? 3 : 1;
        res.row = li - L.firstLatestShown + 5;
      }
    } else if (pi >= 0) {
      res.code = 5;
      c.lastKey = " ";
    } else if (li >= 0) {
      res.code = 7;
      const int r = c.screenRows;
      const std::string name = t.latest[static_cast<std::size_t>(li)].cols(1, 9);
      printAt(st, r - 3, 1, " CALL:  " + name + std::string(24, ' '));
      showLatestRows(st, name, 10);
    }
  } else {
    const GridResult g = decodeGrid(st, answer, 1, std::string(9, ' '));
    if (!g.position.empty()) {
      StationRecord at(std::string(18, ' ') + g.position);
      m.centreLat = recordLatitude(at);
      m.centreLon = recordLongitude(at);
      m.cursorLat = m.centreLat;
      m.cursorLon = m.centreLon;
      if (m.range < 128.0f) m.range = 64.0f;
      if (m.range > 512.0f) m.range = 512.0f;
      m.labelRange = m.range;
      res.code = 6;
    }
  }
  if (res.row > 24 || res.row < 4) res.row = 4;
  if (res.code == 0) {
    // Shown without waiting for input; the bell becomes the notice sound.
    std::string x = "X";
    askLine(st, "STATION " + answer + " NOT FOUND!", v, x);
    soundAlert(st, 1);
    const float cell = c.cellHeight;
    const int r = c.screenRows;
    st.pf.screen.box(0, cell * (r - 3) - 1, 639, cell * (r - 2), 12);
  }
  return res;
}

void openFindResult(Station& st, const FindResult& r) {
  ListState& L = st.lists;
  if ((r.code >= 1 && r.code <= 4) || r.code == 6) {
    L.findCode = r.code;
    L.findRow = r.row;
  }
  switch (r.code) {
    case 1: showLatestPage(st); latestCommands(st); break;
    case 2: showHeardPage(st); latestCommands(st); break;
    case 3: showDigisPage(st); latestCommands(st); break;
    case 4: showPositsPage(st); stationCommands(st); break;
    case 5: gotoStation(st); break;
    case 6: drawMapView(st); break;
    default: break;
  }
  L.findCode = 0;
}

// OPERATIONS Find: ask, then open what was found (a page with its command menu, the station on
// the map, or the map around a locator).
void findStationEntry(Station& st) { openFindResult(st, findCommand(st)); }
