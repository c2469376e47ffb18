// Stand-ins for the hand-overs of the list pages until their owners exist.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/stations/ListHandOvers.h"

// Supplies minimal answers through weak symbols, so a normal definition elsewhere can take over
// without a duplicate-symbol error. Colour and message count are constants, while the zoom and ALL
// page functions change the Station.
#define WEAK __attribute__((weak))

WEAK int stationDisplayColour(Station&, int) { return 15; }

WEAK void zoomLimitsForSymbol(Station& st, const std::string& symbol) {
  // The second character selects the limits; a shorter text becomes "?", which matches no case and
  // keeps 8 to 64.
  const char code = symbol.size() > 1 ? symbol[1] : '?';
  float lo = 8.0f, hi = 64.0f;
  if (code == 'c') lo = 1024.0f, hi = 1024.0f;
  if (code == 'i') lo = 512.0f, hi = 1024.0f;
  if (code == 'q') lo = 128.0f, hi = 512.0f;
  float& range = st.map.range;
  // For "i", a range of 300 rises to 512 and 2000 falls to 1024; for "c" both limits agree,
  // forcing 1024.
  if (range < lo) range = lo;
  if (range > hi) range = hi;
  st.map.labelRange = range;
}

WEAK void showAllPage(Station& st) {
  clearScreen(st);
  st.core.currentPage = "ALL";
  const float c = st.core.cellHeight;
  st.pf.screen.fillBox(0, 0, 639, 2.3f * c, 12);
  printAt(st, 2, 4, " ALL NEW STATUS, MSGS and BLTNS Chronologically");
  printAt(st, 4, 1, "CALL/NAME RECVED @" + st.core.utcStamp + " STATUS TEXT ");
  printAt(st, 5, 1, "--------- ------ ---------------------------------------------------------------");
}

WEAK int messageLinesShown(Station&) { return 0; }
