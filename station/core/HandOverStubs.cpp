// Weak stand-ins for operations of subsystems that are not there yet. Each does the least the
// core needs to keep running; a real definition elsewhere replaces it at link time.
#include <filesystem>
#include <fstream>

#include "platform/Keyboard.h"
#include "station/core/Frame.h"
#include "station/core/HandOvers.h"
#include "station/core/MainLoop.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"

#define WEAK __attribute__((weak))

WEAK void loadConfig(Station&) {}
WEAK void loadMapList(Station&) {}

WEAK void drawMapView(Station& st) {
  clearScreen(st);
  st.core.currentPage = "MAP";
  showTopBox(st, " Trelvane " + st.core.versionText + "  (no maps loaded)", 14);
  drawStatusLine(st);
}

WEAK void showPositsPage(Station& st) {
  clearScreen(st);
  st.core.currentPage = "POSITS";
  drawStatusLine(st);
}
WEAK void refreshPositsLine(Station&, int) {}
WEAK void openPortsAndInitTnc(Station&) {}
WEAK void hspServiceStep(Station&) {}
WEAK bool confirmQuit(Station&) { return true; }

WEAK void transmitJob(Station& st) {
  refreshTimeStamps(st);
  st.core.transmitRefTime = st.clock() + st.pf.random.next();
}

WEAK void applyUpdate(Station& st) {
  int i = st.core.currentPositIndex;
  if (i >= 0 && i < StationTables::kStations) st.tables.records[static_cast<std::size_t>(i)] = st.tables.updateRecord;
}

WEAK void readTncLines(Station& st) {
  if (st.tncPort) st.tncPort->read(st.tncPort->available());
}

WEAK std::string mousePointer(Station&) { return {}; }

// The least a keyboard needs: Tab redraws the status lines, F7 toggles 25/43 rows, F10 dozes,
// Q asks to quit. The full dispatcher replaces it.
WEAK void dispatchKey(Station& st) {
  // A key from the mouse handler first, then the keyboard; a queued key replaces either.
  std::string key = std::exchange(st.core.pendingKey, {});
  if (key.empty()) key = st.pf.keyboard.inkey();
  if (!st.core.stuffedKey.empty()) key = std::exchange(st.core.stuffedKey, {});
  if (key.empty()) return;
  st.core.lastKeyTime = st.clock();
  st.core.lastKey = key;
  if (mapKey(st, key)) {
    // The map page's keys (zoom, pan, home, views, cursor, MAPS menu).
  } else if (key == "\t") {
    drawStatusLine(st);
  } else if (key == extendedKey(65)) {  // F7
    toggleScreenRows(st);
    drawMapView(st);
  } else if (key == extendedKey(68)) {  // F10
    st.core.screenOff = true;
    st.pf.screen.setMode(0);
  } else if (key == std::string(1, '\x10')) {  // Ctrl-P
    takeScreenshot(st);
  } else if (key == "Q" || key == "q") {
    if (confirmQuit(st)) st.core.quitRequested = true;
  } else if (key == extendedKey(31)) {  // Alt-S
    setupMenu(st);
  } else if (key == "I" || key == "i" || key == "O" || key == "o" || key == "X" || key == "x") {
    void inputsMenu(Station&);  // INPUTS, OPERATIONS, XMT (the transmit scheduler's menus)
    void operationsMenu(Station&);
    void xmtKey(Station&);
    if ((key == "I" || key == "i") && !st.cfg.statusLock) inputsMenu(st);
    if (key == "O" || key == "o") operationsMenu(st);
    if (key == "X" || key == "x") xmtKey(st);
  } else if (st.core.screenOff) {
    clearScreen(st);
    drawMapView(st);
  }
  if (st.core.screenOff) {
    printAt(st, 1, 60, " SCREEN is DOZing...");
    st.core.currentPage = "DOZ";
  }
}

WEAK bool readGpsSentence(Station&, const std::string&) { return false; }
WEAK bool gpsFixComplete(Station&) { return false; }
WEAK void updateSatellitesPage(Station&) {}
WEAK void writeStreetsOutput(Station&) {}
WEAK void readWeatherStation(Station&) {}
WEAK void showOwnWeather(Station&) {}
WEAK void readDfUnit(Station&) {}
WEAK void readDfSwitch(Station&) {}
WEAK void setupMenu(Station&) {}

WEAK void writeStateDump(const Station& st, const std::string& dir) {
  std::filesystem::create_directories(dir);
  std::ofstream out(std::filesystem::path(dir) / "stations.txt", std::ios::binary);
  for (int i = 0; i <= st.tables.stationCount && i < StationTables::kStations; ++i)
    out << st.tables.records[static_cast<std::size_t>(i)].str() << "\n";
}
