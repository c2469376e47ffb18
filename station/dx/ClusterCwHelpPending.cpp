// Stand-ins until the DX-cluster reader, the CW sender and the help files are written: no spot is
// recognised, nothing is sounded, the help menu reads its answer and the text viewer shows its
// frame. A real definition elsewhere replaces each at link time.
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/dx/Dx.h"

#define WEAK __attribute__((weak))

WEAK bool processClusterLine(Station&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&, int, std::string&) {
  return false;
}

WEAK void sendCw(Station&, const std::string&) {}
WEAK void dxListScroll(Station&, int) {}
WEAK void dxHousekeeping(Station&) {}

WEAK void zoomLimitsForSymbol(Station& st, const std::string& symbol) {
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

WEAK void helpsMenu(Station& st) {
  std::string key;
  askKey(st, key, "HELPs:  Digipeating, Files, Help, New-users, Symbols");
}

WEAK void viewTextFile(Station& st, const std::string& name, int) {
  clearScreen(st);
  printAt(st, 1, 1, "Loading " + name + "...");
  showMessageLine(st, " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.          ", 11);
}

WEAK void helpPage(Station& st) {
  viewTextFile(st, "APRSHLP.sys", 0);
  st.core.currentPage = "HELP";
}
