// The keyboard command dispatcher.
//
// Once per main-loop pass: take the key (the mouse handler's, else the keyboard's; a queued key
// comes first), run its command, then the steps every command ends with. The order of the checks:
//   1. one-character keys: the key as a digit recalls the saved map view of that number (when its
//      latitude is not 0; only digits do, a letter never recalls view 0), and 2/4/6/8 also move the
//      map cursor; then the command table;
//   2. extended keys: the page keys first (PgUp, PgDn, their Ctrl forms, Home: they scroll a list
//      page or zoom the map), then the other extended keys.
// Keys without a binding do nothing.
//
//   Enter  POSITS: station menu; LS pages: L-list menu; map: hook the station under the cursor;
//          then the waypoint output for the hooked station
//   A ALL page      B bulletins     C CONTROLS      D kill hooked / DIGIS   E message entry
//   F FILE menu     G tracked stn   H HEARD         ? HELPs menu    I INPUTS (not when locked)
//   J JUST menu     K kill oldest msg / MSGS         L LATEST        M MAPS menu
//   N next WX stn   O OPERATIONS    P POSITS        Q quit          R all messages
//   S message entry T traffic (MAIL) U digipeat path V VIEW         W WX menu
//   X XMT           Y projection    Z nothing       space  the map
//   + > .  next station    - < ,  previous station  6 4 8 2  cursor E W N S
//   Ctrl-N NETCON   Tab status line  Esc cursor to the centre   Ctrl-P screenshot
//   Ins move the current station to the cursor   arrows ring / cursor   End home view
//   Alt-E erase bulletins (BLTNS)   Alt-T telemetry   Alt-S SETUP   Alt-F DX spot filter (DX mode)
//   F1 help   F2 message entry
//   F3/F4 range /2 x2   F5 DF/PHG antenna   F6 QRT   F7 25/43 rows   F8 read the GPS now
//   F9 fit the map to the stations   F10 doze / wake (LATEST)
#include "station/core/Coordinates.h"
#include "station/messages/Messages.h"
#include "station/program/Dispatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/dx/Dx.h"
#include "station/files/Backup.h"
#include "station/files/Config.h"
#include "station/gps/NmeaOutput.h"
#include "station/map/MapOps.h"
#include "station/messages/Bulletins.h"
#include "station/program/MainLoop.h"
#include "station/state/PlotState.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"
#include "station/tnc/Paths.h"
#include "station/tnc/TncLink.h"
#include "station/tnc/Transmit.h"
#include "station/weather/Weather.h"

// ----- The dispatcher's state -------------------------------------------------------------------
//
// Kept in the station context.
DispatchState& dispatchState(Station& st) { return st.keys; }
const DispatchState& dispatchState(const Station& st) { return st.keys; }
void resetDispatchState(Station& st) { st.keys = DispatchState(); }

namespace {

constexpr int kPgUp = 73, kPgDn = 81, kCtrlPgUp = 132, kCtrlPgDn = 118, kCtrlPgDnUpper = 86, kHome = 71;
constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kEnd = 79, kInsert = 82;
constexpr int kAltE = 18, kAltT = 20, kAltS = 31, kAltF = 33;
constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67,
              kF10 = 68;

constexpr const char* kNetconNotice =
    " ***  CAUTION!  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";

bool isPageKey(int code) {
  return code == kPgUp || code == kPgDn || code == kCtrlPgUp || code == kCtrlPgDn || code == kCtrlPgDnUpper ||
         code == kHome;
}

int pageStep(int code) { return code == kPgUp ? -16 : code == kPgDn ? 16 : 0; }

// G: the tracked station (the last record marked "T"; the own station when none).
void gotoTracked(Station& st) {
  CoreState& c = st.core;
  int tracked = 0;
  for (int i = std::min(st.tables.stationCount, 94); i >= 1; --i) {
    if (st.tables.records[static_cast<std::size_t>(i)].at(10) == 'T') {
      tracked = i;
      break;
    }
  }
  if (c.currentPage != "MAP") {
    // From a list page the map is drawn around the station, no wider than 32 miles.
    c.lastKey.clear();
    st.map.range = std::min(st.map.range, 32.0f);
    st.map.labelRange = std::min(st.map.labelRange, st.map.range);
  }
  c.currentPositIndex = tracked;
  gotoStation(st);  // cursor to the station; re-centres unless the map is shown (last key "G")
  hookStation(st, tracked);
}

// D: kill the hooked station, or the DIGIS page. The own station (index 0) is never killed here.
void killOrDigis(Station& st) {
  CoreState& c = st.core;
  const int h = c.hookedIndex;
  if (h > 0 && h <= std::min(st.tables.stationCount, 94)) {
    killStation(st, h);
    c.hookedIndex = -1;
    drawMapView(st);
  } else {
    showDigisPage(st);
  }
}

// Space: the map with every station, out of the special displays.
void showMap(Station& st) {
  plotState(st).displayFilter.clear();
  dispatchState(st).latestOnly = false;
  st.map.displayFilterOff = true;  // the filter is off: every station is shown
  st.core.mapOverlap = false;
  // mapKey then leaves the borders and overlap displays, takes the label range from the range
  // and redraws (drawMapView clears the screen, which also ends dozing).
  mapKey(st, " ");
}

void enterKey(Station& st) {
  CoreState& c = st.core;
  if (!listKey(st, "\r") && c.currentPage == "MAP") findNear(st, st.map.cursorLat, st.map.cursorLon, st.map.range);
  const int h = c.hookedIndex;
  if (h >= 0 && h <= std::min(st.tables.stationCount, 94)) sendNmeaFor(st, h);
}

void oneCharacterKey(Station& st, const std::string& key) {
  CoreState& c = st.core;
  const char k = key[0];
  if (k >= '0' && k <= '9') {
    // The saved view of that number, and for 2, 4, 6 and 8 the cursor as well.
    mapKey(st, key);
    return;
  }
  switch (k) {
    case '\r': enterKey(st); break;
    case 'A': listTraffic(st, 1, true); break;
    case 'B': showBulletinsPage(st); break;
    case 'C': {
      const std::string answer = controlsMenu(st);
      if ((answer == "D" || answer == "F") && c.currentPage == "MAP") drawMapView(st);
      if (answer == "P") showPositsPage(st);
      break;
    }
    case 'D': killOrDigis(st); break;
    case 'E':
      // On the MSGS page E erases lines; elsewhere it opens message entry.
      if (!messagesKey(st, key)) messageEntry(st);
      break;
    case 'F': fileMenu(st); break;
    case 'G': gotoTracked(st); break;
    case 'H': showHeardPage(st); break;
    case '?': helpsMenu(st); break;
    case 'I':
      if (!st.cfg.statusLock) inputsMenu(st);
      break;
    case 'J': justMenu(st); break;
    case 'K':
      if ((c.currentPage == "MSGS" || c.screenMode == 2) && !st.cfg.statusLock) killOldestIncoming(st);
      showMessagesPage(st);
      break;
    case 'L': showLatestPage(st); break;
    case 'M': mapKey(st, key); break;  // the MAPS menu
    case 'N': nextWeatherStation(st); break;
    case 'O': operationsMenu(st); break;
    case 'P': showPositsPage(st); break;
    case 'Q':
      if (confirmQuit(st) && quitBackup(st)) c.quitRequested = true;
      break;
    case 'T': showMailPage(st, true); break;
    case ' ': showMap(st); break;
    case 'S': messageEntry(st); break;
    case 'R':
      showMessagesPage(st);
      c.lastKey.clear();
      break;
    case 'U':
      c.currentPage = "VIA";
      viewTextFile(st, "UNPROTO.sys", 0);
      enterPath(st);
      break;
    case 'V': showViewPage(st, true); break;
    case 'W':
      if (weatherMenu(st)) drawMapView(st);
      break;
    case 'X': xmtKey(st); break;
    case 'Y': mapKey(st, key); break;  // projection mode
    case 'Z': break;
    case '+':
    case '>':
    case '.': hookAdjacent(st, c.hookedIndex + 1); break;
    case '-':
    case '<':
    case ',': hookAdjacent(st, c.hookedIndex < 0 ? std::min(st.tables.stationCount, 94) : c.hookedIndex - 1); break;
    case '\x0e': netconSwitch(st); break;  // Ctrl-N
    case '\t':
      if (!c.screenOff) drawStatusLine(st);
      break;
    case '\x1b':
      // The cursor goes to the map centre; on any page but the map, Esc also leaves the page.
      mapKey(st, key);
      if (c.currentPage != "MAP") drawMapView(st);
      break;
    case '\x10': takeScreenshot(st); break;  // Ctrl-P
    case '\x14': showTelemetryPage(st, true); break;  // Ctrl-T
    default: break;
  }
}

void pageKeyCommand(Station& st, const std::string& key, int code) {
  // A list page scrolls (and Home makes the line under the ring current); the DX mail list
  // scrolls; anywhere else the map zooms by the key's factor.
  if (listKey(st, key)) return;
  if (st.core.currentPage == "DXmsgs") {
    dxListScroll(st, pageStep(code));
    return;
  }
  mapKey(st, key);
}

void extendedKeyCommand(Station& st, const std::string& key) {
  CoreState& c = st.core;
  const int code = static_cast<unsigned char>(key[1]);
  if (isPageKey(code)) {
    pageKeyCommand(st, key, code);
    return;
  }
  switch (code) {
    case kInsert: editPosition(st, cursorPositionText(st)); break;
    case kUp:
    case kDown:
    case kLeft:
    case kRight:
      if (!listKey(st, key)) mapKey(st, key);
      break;
    case kEnd:
    case kF3:
    case kF4: mapKey(st, key); break;
    case kAltE:
      if (c.currentPage == "BLTNS") eraseBulletins(st);
      break;
    case kAltT: showTelemetryPage(st, true); break;
    case kAltS: setupMenu(st); break;
    case kAltF:
      if (st.cfg.dxMode) dxSpotFilterMenu(st);
      break;
    case kF1: helpPage(st); break;
    case kF2: messageEntry(st); break;
    case kF5:
      // A fade point at the own position (a new antenna or receiver starts a new series).
      makeFadePoint(st, st.tables.records[0].cols(19, 37));
      break;
    case kF6:
      c.qrt = !c.qrt;
      drawControlLine(st);
      break;
    case kF7:
      // With 43 rows available the row-mode notice stays until the next command, which lays the
      // page out again in the new rows (the toggle asks for that redraw).
      toggleScreenRows(st);
      break;
    case kF8: c.gpsRefTime = 0.0f; break;
    case kF9:
      fitMapToStations(st);
      drawMapView(st);
      break;
    case kF10:
      if (c.screenOff) {
        showLatestPage(st);  // clearing the screen wakes it
      } else {
        c.screenOff = true;
        st.pf.screen.setMode(0);
      }
      break;
    default: break;
  }
}

bool netSilenceInForce(const Station& st) { return !st.core.transmitEnabled && st.queries.netSilenceTime >= 0.0f; }

}  // namespace

void netconSwitch(Station& st) {
  DispatchState& d = dispatchState(st);
  if (d.netconOn) {
    d.netconOn = false;
    showMessageLine(st, "", 0);
    return;
  }
  d.netconOn = true;
  float period = d.netconPeriod;
  std::string answer;
  askLine(st, "Enter cycle period", period, answer);
  if (std::isfinite(period) && period >= 0.0f) d.netconPeriod = period;
}

bool fitMapToStations(Station& st) {
  float maxLat = -90.0f, maxLon = -180.0f, minLat = 90.0f, minLon = 180.0f;
  bool any = false;
  const int last = std::min(st.tables.stationCount, 94);
  for (int i = 1; i <= last; ++i) {
    const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
    const float lat = recordLatitude(r), lon = recordLongitude(r);
    if (lat == 0.0f || lon == 0.0f || !std::isfinite(lat) || !std::isfinite(lon)) continue;
    maxLat = std::max(maxLat, lat);
    minLat = std::min(minLat, lat);
    maxLon = std::max(maxLon, lon);
    minLon = std::min(minLon, lon);
    any = true;
  }
  if (st.tables.stationCount < 2 || !any) return false;
  const float f = (maxLat - minLat) / 2.0f;
  const float g = (maxLon - minLon) / 2.0f;
  const float r = 1.3f * f >= g ? 1.0f + 60.0f * f : 1.0f + 36.0f * g;
  MapView& m = st.map;
  m.range = std::exp2(std::floor(std::log2(r)) + 1.0f);  // the power of two above r
  m.labelRange = m.range;
  m.centreLat = minLat + f;
  m.centreLon = minLon + g;
  m.cursorLat = m.centreLat;
  m.cursorLon = m.centreLon;
  return true;
}

void afterCommand(Station& st) {
  CoreState& c = st.core;
  DispatchState& d = dispatchState(st);
  if (sessionMayBeConnected(st)) showTopBox(st, "YOU MAY BE STILL CONNECTED...", 14);
  if (d.netconOn) showMessageLine(st, kNetconNotice, 12);
  if (c.screenOff) {
    printAt(st, 1, 60, " SCREEN is DOZing...");
    c.currentPage = "DOZ";
  }
  if (c.currentPage != "MAP") {
    c.hookedIndex = -1;
    c.mapOverlap = false;
    st.map.overlapFill = false;
    st.map.bordersMode = false;
  }
  if (c.currentPage == "VIEW") showViewPage(st, false);
  if (st.cfg.gameMode) showGameMoves(st);
  bulletinReminder(st);
  c.pendingKey.clear();
}

void bulletinReminder(Station& st) {
  DispatchState& d = dispatchState(st);
  const bool bulletin = newBulletinWaiting(st);
  const bool silence = netSilenceInForce(st);
  const float now = st.clock();
  if ((bulletin || silence) && std::fabs(now - d.lastBulletinNotice) >= 10.0f) {
    d.lastBulletinNotice = now;
    if (bulletin) showTopBox(st, "NEW BULLETIN! CK B-PAGE", 13);
    if (silence) showTopBox(st, "NET MINIMIZED!  Overide with C-X)", 14);
    soundAlert(st, 8);
  }
}

void dispatchKey(Station& st) {
  CoreState& c = st.core;
  // A queued key comes first; the keyboard is not read then, so a key typed meanwhile waits for
  // the next pass instead of being lost.
  std::string key = c.pendingKey;
  if (!c.stuffedKey.empty()) {
    key = std::exchange(c.stuffedKey, {});
  } else if (key.empty()) {
    key = st.pf.keyboard.inkey();
  }
  if (key.empty()) return;
  // The satellites page takes any key as the end of the page.
  if (c.currentPage == "SATS") {
    c.pendingKey.clear();
    endSatellitesPage(st);
    return;
  }

  DispatchState& d = dispatchState(st);
  d.commandRandom = std::min(239, static_cast<int>(std::floor(st.pf.random.next() * 240.0f)));
  const bool extended = key.size() == 2 && key[0] == '\0';
  if (!extended) key = upper(key);
  c.pendingKey = key;
  c.lastKey = key;
  c.lastKeyTime = st.clock();

  // A redraw asked for before this key is made after it, unless the command drew a page itself
  // or asked for a new redraw (its own notice then stays until the next key).
  const bool redrawDue = std::exchange(c.redrawWanted, false);
  const long pagesBefore = c.pageClears;
  try {
    CancelScope scope(st);
    if (extended)
      extendedKeyCommand(st, key);
    else if (key.size() == 1)
      oneCharacterKey(st, key);
  } catch (const PromptCancelled&) {
    // Esc at one of the command's prompts: the command is abandoned as it stands; the prompt
    // rows are restored and the page the command had shown is drawn again.
    showBottomMessage(st, "", 0);
    if (!c.screenOff) {
      drawStatusLine(st);
      if (c.currentPage != "MAP") showPage(st, c.currentPage);
    }
  }
  if (redrawDue && !c.redrawWanted && c.pageClears == pagesBefore) {
    if (c.screenOff)
      c.redrawWanted = true;  // the page is drawn when the screen wakes
    else
      redrawCurrentPage(st);
  }
  afterCommand(st);
}

