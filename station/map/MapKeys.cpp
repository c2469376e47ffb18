// The map page's commands: zoom and pan keys, the home view, saved views, the cursor from keys
// and the mouse, and the MAPS menu with its sub-menus.
//
// Zoom keys multiply the range (and the label range) by a power of two and re-centre the view on
// the cursor: PgUp 2, PgDn 1/2, Ctrl-PgUp 8, Ctrl-PgDn 1/8, Home 1. F3 and F4 halve and double
// the range about the same centre (in the borders display they halve and double the label range,
// which picks the sizes of map shown). The cursor moves 20 pixels a key press.
#include <cmath>

#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"

namespace {

// These are the second characters of two-character keys whose first character is zero; mapKey
// compares them and extendedKey builds such keys.
constexpr int kPgUp = 73, kPgDn = 81, kHome = 71, kEnd = 79, kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr int kCtrlPgUp = 132, kCtrlPgDn = 118, kF3 = 61, kF4 = 62;

// The pages on which mapKey declines the zoom keys and leaves them to its caller.
bool onListPage(const Station& st) {
  const std::string& p = st.core.currentPage;
  return left(p, 2) == "LS" || p == "DXmsgs" || p == "POSITS" || p == "ALL";
}

bool onMap(const Station& st) { return st.core.currentPage == "MAP"; }

// The cursor step: 20 pixels, in degrees.
float cursorStep(const Station& st) {
  const MapView& m = st.map;
  // The step is worked out on the vertical scale and serves both directions. With 100 pixels per
  // degree and a vertical scale of 1 it is 0.2 degrees.
  return 20.0f / (m.pixelsPerDegree * st.core.verticalScale);
}

// A positive step goes up or left, as longitude grows to the left. Away from the map page the
// position still changes, but no mark is drawn.
void moveCursor(Station& st, float dLat, float dLon) {
  MapView& m = st.map;
  m.cursorLat += dLat;
  m.cursorLon += dLon;
  if (onMap(st)) drawCursorMark(st);
}

// Home clears the special displays and centres on the cursor at the same range.
void homeKey(Station& st) {
  MapView& m = st.map;
  m.displayFilterOff = true;
  m.bordersMode = false;
  m.overlapFill = false;
  m.phgPlotOn = false;
  m.dfPlotOn = false;
  // The switches must be cleared first, since this call redraws at once. The factor 1 also sets
  // the label range back to the range.
  zoomMap(st, 1.0f);
  (void)m;
}

void recallView(Station& st, const ViewPoint& v) {
  MapView& m = st.map;
  m.centreLat = v.lat;
  m.centreLon = v.lon;
  m.range = normaliseRange(v.range);
  m.labelRange = m.range;
  // The cursor goes to the centre too, so that a following zoom, which centres on the cursor,
  // stays at the recalled place.
  m.cursorLat = m.centreLat;
  m.cursorLon = m.centreLon;
  drawMapView(st);
}

// Colour 15 shows the lock frame and colour 0 wipes it. The rectangle must match the one in
// drawMapLines.
void frameLock(Station& st, int colour) {
  st.pf.screen.box(1, 1, 639, 336.0f * st.core.verticalScale, colour);
}

int mapConfigMenu(Station& st) {
  std::string key;
  askKey(st, key, "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, OffsetDatum, Save");
  if (key == "B") {
    // Only the screen colours change, between 0 and 15 as background, so the menu returns 0 and
    // the map is not redrawn.
    if (st.core.screenMode != 2) {
      if (st.cfg.background == 0) {
        st.cfg.background = 15;
        st.pf.screen.color(8, 15);
      } else {
        st.cfg.background = 0;
        st.pf.screen.color(15, 0);
      }
    }
    return 0;
  }
  if (key == "C") {
    changeMapList(st);
    return 9;
  }
  if (key == "D") {
    listMapFiles(st, true);
    return 1;
  }
  if (key == "L") {
    listMapFiles(st, false);
    return 1;
  }
  if (key == "O") {
    float v = st.cfg.mapOffsetUp;
    std::string a;
    askLine(st, "Offset map UP or DOWN(-). Enter offset in yards(" + numberString(v) + ")", v, a);
    // An entry that is not a number or exceeds 2000 yards leaves the old offset in force. Each
    // direction is tested separately, so one can be accepted without the other.
    if (std::isfinite(v) && std::fabs(v) <= 2000.0f) st.cfg.mapOffsetUp = v;
    v = st.cfg.mapOffsetLeft;
    a.clear();
    askLine(st, "Offset map LEFT or RIGHT(-). Enter offset in yards(" + numberString(v) + ")", v, a);
    if (std::isfinite(v) && std::fabs(v) <= 2000.0f) st.cfg.mapOffsetLeft = v;
    return 1;
  }
  if (key == "S") return 8;
  return 0;
}

int showMenu(Station& st) {
  std::string key;
  askKey(st, key, "SHOW:  Alternate(Map under this one), Callsigns, MapOverlaps");
  MapView& m = st.map;
  if (key == "C") return callsignOverlay(st);
  if (key == "M") {
    m.bordersMode = true;
    m.overlapFill = true;
    return 6;
  }
  if (key == "A") {
    m.displayFilterOff = true;
    // Any mode but 0 stops drawMapLines from clearing the screen, and any but 1 lets it draw
    // lines. The alternate map therefore appears on top of the present one.
    m.redrawMode = 99;
    return 7;
  }
  return 0;
}

int plotsMenu(Station& st) {
  std::string key;
  askKey(st, key, "PLOTS:  Borders, CAPgrids, DF>, Grid-sq, PwrHtGn, RngRngs, Traffic");
  MapView& m = st.map;
  if (key == "B") {
    m.bordersMode = true;
    m.overlapFill = false;
    // At range 64 this shows the outlines of listed maps above 32, with those up to 64 in colour.
    m.labelRange = m.range / 2.0f;
    return 6;
  }
  if (key == "C") return capGridsPlot(st);
  if (key == "D") {
    std::string k2;
    askKey(st, k2, "DF PLOTS:  Fadeplot, Omni, Heard, Notheard");
    if (k2.empty()) return 0;
    if (k2 == "F") return dfFadePlot(st);
    st.plot.df.selection = k2[0];
    m.dfPlotOn = true;
    // Mode 1 keeps the picture and skips the map lines, so the plot is added to what is already on
    // the screen.
    m.redrawMode = 1;
    return 1;
  }
  if (key == "G") return gridSquaresPlot(st);
  if (key == "P") {
    m.phgPlotOn = true;
    m.dfPlotOn = false;
    m.redrawMode = 1;
    return 1;
  }
  if (key == "R") return rangeRingsPlot(st);
  if (key == "T") return trafficPlot(st);
  return 0;
}

}  // namespace

void zoomMap(Station& st, float factor) {
  MapView& m = st.map;
  // Both ranges scale together and keep their ratio: 64 and 32 become 32 and 16 at one half. Only
  // the factor 1 makes them equal again.
  m.range *= factor;
  m.labelRange *= factor;
  if (factor == 1.0f) m.labelRange = m.range;
  m.centreLat = m.cursorLat;
  m.centreLon = m.cursorLon;
  drawMapView(st);
}

void goHome(Station& st) {
  ViewPoint home{st.cfg.homeLatitude, st.cfg.homeLongitude, st.cfg.homeRange};
  // A configuration without a home (first run) returns to the map list's default view.
  if (home.lat == 0.0f && home.lon == 0.0f) home = st.map.list.defaultView;
  recallView(st, home);
}

// The second character of the symbol picks the limits, and a shorter string gets 8 to 64. A 'q' at
// range 64 is raised to 128; a 'c' always gives 1024. The caller has to redraw.
void zoomLimitsForSymbol(Station& st, const std::string& symbol) {
  const char code = symbol.size() > 1 ? symbol[1] : '?';
  float lo = 8.0f, hi = 64.0f;
  if (code == 'c') lo = 1024.0f, hi = 1024.0f;
  if (code == 'i') lo = 512.0f, hi = 1024.0f;
  if (code == 'q') lo = 128.0f, hi = 512.0f;
  float& range = st.map.range;
  if (range < lo) range = lo;
  if (range > hi) range = hi;
  st.map.labelRange = range;
}

int mapsMenu(Station& st) {
  MapView& m = st.map;
  int cs = m.cache.currentSlot;
  if (cs >= 0 && cs < kMapSlots && m.cache.slots[static_cast<std::size_t>(cs)].filled)
    showTopRight(st, trimRight(m.cache.slots[static_cast<std::size_t>(cs)].fileName.view()), 15);
  std::string key;
  askKey(st, key, "MAPS:  Configuration>, Features>, Lock, Overlays>, Plots>, Show>, Up/Dn/Home");
  if (key == "D") {
    // The zoom is not done here. The key is queued and code 4 tells actOnMapsCode to draw nothing,
    // so the normal key handling does the work.
    st.core.stuffedKey = extendedKey(kPgDn);
    return 4;
  }
  if (key == "U") {
    st.core.stuffedKey = extendedKey(kPgUp);
    return 4;
  }
  if (key == "G") {
    st.core.stuffedKey = extendedKey(kHome);
    showMessageLine(st, "MAPS-GO changed to MAPS-HOME", 14);
    soundAlert(st, 1);
    return 4;
  }
  if (key == "H") {
    st.core.stuffedKey = extendedKey(kHome);
    return 4;
  }
  if (key == "F") return featuresMenu(st);
  if (key == "L") {
    // The key toggles: -1 means no lock, and only a filled slot can be locked. The frame is drawn
    // or wiped directly, so no redraw is asked for.
    if (m.lockedSlot != -1) {
      m.lockedSlot = -1;
      frameLock(st, 0);
    } else if (cs >= 0 && cs < kMapSlots && m.cache.slots[static_cast<std::size_t>(cs)].filled) {
      m.lockedSlot = cs;
      frameLock(st, 15);
    }
    return 0;
  }
  if (key == "C") return mapConfigMenu(st);
  if (key == "O") return overlayFilesMenu(st);
  if (key == "S") return showMenu(st);
  if (key == "P") return plotsMenu(st);
  return 0;
}

void actOnMapsCode(Station& st, int code) {
  MapView& m = st.map;
  switch (code) {
    case 1: drawMapView(st); break;
    case 2: plotAllStations(st); break;
    case 3: plotLabels(st); break;
    case 6: drawBordersLabelsMenu(st); break;
    case 7:
      std::swap(m.selectedMap, m.alternateMap);
      // With pick = false the map swapped in just above is the one used.
      drawMapViewFrom(st, false);
      break;
    case 8: saveView(st); break;
    case 9:
      drawMapView(st);
      drawStatusLine(st);
      break;
    default: break;  // 4: the queued key comes next; 0 and 5: nothing
  }
}

// Returns true when the key was used here; false leaves it to the caller.
bool mapKey(Station& st, const std::string& key) {
  MapView& m = st.map;
  if (key.size() == 2 && key[0] == '\0') {
    int code = static_cast<unsigned char>(key[1]);
    float factor = 0.0f;
    if (code == kPgUp) factor = 2.0f;
    if (code == kPgDn) factor = 0.5f;
    if (code == kCtrlPgUp) factor = 8.0f;
    if (code == kCtrlPgDn || code == 'V') factor = 0.125f;
    if (code == kHome) factor = 1.0f;
    if (factor != 0.0f) {
      if (onListPage(st)) return false;
      if (code == kHome)
        homeKey(st);
      else
        zoomMap(st, factor);
      return true;
    }
    switch (code) {
      case kEnd: goHome(st); return true;
      case kF3:
      case kF4: {
        float f = code == kF3 ? 0.5f : 2.0f;
        // Only the label range changes in this display; drawBorders then holds it within its
        // limits. The centre stays where it is, unlike with zoomMap.
        if (m.bordersMode) {
          m.labelRange *= f;
        } else {
          m.range *= f;
          m.labelRange *= f;
        }
        drawMapView(st);
        return true;
      }
      case kUp:
      case kDown:
      case kLeft:
      case kRight: {
        if (!onMap(st)) return false;
        float d = cursorStep(st);
        if (code == kUp) moveCursor(st, d, 0.0f);
        if (code == kDown) moveCursor(st, -d, 0.0f);
        if (code == kLeft) moveCursor(st, 0.0f, d);
        if (code == kRight) moveCursor(st, 0.0f, -d);
        return true;
      }
      default: return false;
    }
  }
  if (key.size() != 1) return false;
  char k = upper(key)[0];
  bool taken = false;
  if (k >= '0' && k <= '9') {
    ViewPoint v = savedView(st, k - '0');
    // A latitude of 0 marks a saved view as not set. The digits 2, 4, 6 and 8 move the cursor in
    // either case.
    if (v.lat != 0.0f) {
      recallView(st, v);
      taken = true;
    }
    // The step is taken after a recall, so it fits the scale of the view now shown.
    float d = cursorStep(st);
    if (k == '6') moveCursor(st, 0.0f, -d), taken = true;
    if (k == '4') moveCursor(st, 0.0f, d), taken = true;
    if (k == '8') moveCursor(st, d, 0.0f), taken = true;
    if (k == '2') moveCursor(st, -d, 0.0f), taken = true;
    return taken;
  }
  switch (k) {
    case '\x1b':
      m.cursorLat = m.centreLat;
      m.cursorLon = m.centreLon;
      if (onMap(st)) drawCursorMark(st);
      return true;
    case ' ':
      m.bordersMode = false;
      m.overlapFill = false;
      m.labelRange = m.range;
      drawMapView(st);
      return true;
    case 'M': actOnMapsCode(st, mapsMenu(st)); return true;
    case 'Y':
      m.perspectiveView = !m.perspectiveView;
      drawMapView(st);
      return true;
    default: return false;
  }
}

// ----- Mouse -----------------------------------------------------------------------------------

std::string mouseOnMap(Station& st, int buttons, int mx, int my) {
  MapView& m = st.map;
  // The cursor follows the mouse before the buttons are looked at, so a click acts at the place
  // where it was made.
  if (onMap(st)) cursorFromMouse(st, mx, my);
  if (buttons == 0) return {};
  float now = st.clock();
  // A button held down, or a second click too soon, gives no further key.
  if (std::fabs(now - m.lastClickTime) < 0.2f) return {};
  m.lastClickTime = now;
  const float v = st.core.verticalScale;
  std::string key;
  if (buttons & 2) {
    if (!onMap(st)) {
      key = extendedKey(kHome);
    } else {
      // The cursor is saved on the first right click only. Picking a factor moves the mouse, and
      // the cursor with it, away from the place to be zoomed.
      if (!m.mouseZoomMode) {
        m.savedCursorLat = m.cursorLat;
        m.savedCursorLon = m.cursorLon;
        m.mouseZoomMode = true;
      }
      printAt(st, st.core.screenRows / 2 + 1, 26, "ZOOM .1 .2 .5  1  2  4  8  16");
      st.pf.screen.box(186, 168.0f * v, 440, 182.0f * v, 14);
      key = "c";
    }
  } else if (buttons & 1) {
    if (m.mouseZoomMode) {
      m.mouseZoomMode = false;
      // Each 24 pixels along the scale is one power of two: 312 to 335 keeps the range, 336
      // doubles it and 311 halves it. The Home key returned below then centres on the restored
      // cursor and redraws.
      int steps = static_cast<int>(std::floor((static_cast<float>(mx) - 312.0f) / 24.0f));
      m.range *= std::exp2(static_cast<float>(steps));
      m.cursorLat = m.savedCursorLat;
      m.cursorLon = m.savedCursorLon;
      key = extendedKey(kHome);
    } else if (onMap(st) && mx < 104 && static_cast<float>(my) < 42.0f * v) {
      key = "P";
    } else {
      key = "\r";
    }
  }
  // The key is both stored and returned. A call without an accepted click returns earlier and
  // leaves the stored key as it was.
  st.core.pendingKey = key;
  return key;
}

std::string mousePointer(Station& st) {
  Mouse& ms = st.pf.mouse;
  return mouseOnMap(st, ms.takeButtons(), ms.x, ms.y);
}

void recentreMouse(Station& st) {
  st.pf.mouse.setPosition(320, static_cast<int>(st.core.centreRow));
}
