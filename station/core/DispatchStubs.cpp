// Weak stand-ins for the commands whose subsystems are not there yet (messages, bulletins, the
// WX, CONTROLS, FILE and HELPs menus, the text viewer, the DX list).
// A menu shows its line and reads the answer as the real menu will (so key scripts stay valid),
// a page shows its frame title, an entry says it is not available; then each returns. The
// subsystem's own definition replaces the stand-in at link time.
#include <string>

#include "station/core/Dispatch.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"

#define WEAK __attribute__((weak))

namespace {

void notYet(Station& st, const std::string& what) { showMessageLine(st, " " + what + " is not available yet", 14); }

void standInPage(Station& st, const std::string& name, const std::string& title, int colour) {
  clearScreen(st);
  st.core.currentPage = name;
  const float c = st.core.cellHeight;
  st.pf.screen.box(0, 0, 639, c * static_cast<float>(st.core.screenRows) - 1.0f, colour);
  if (!title.empty()) printAt(st, 2, 3, title);
}

}  // namespace

WEAK void messageEntry(Station& st) { notYet(st, "Message entry"); }
WEAK void showMessagesPage(Station& st) {
  if (st.core.currentPage != "MSGS") standInPage(st, "MSGS", " ALL MESSAGES TO/FROM YOU ", 13);
}
WEAK void killOldestIncoming(Station&) {}

WEAK void showBulletinsPage(Station& st) {
  standInPage(st, "BLTNS", " BULLETINS OF GENERAL INTEREST  ", 5);
  printAt(st, 2, 52, " alt-E to ERASE Bltns ");
}
WEAK void eraseBulletins(Station& st) { notYet(st, "Erasing bulletins"); }
WEAK void showMailPage(Station& st, bool) {
  standInPage(st, "MAIL", "", 5);
  notYet(st, "The traffic page");
}
WEAK bool newBulletinWaiting(Station&) { return false; }

WEAK bool weatherMenu(Station& st) {
  std::string key;
  askKey(st, key, "WX:  Alarms, Displays>, Enter, GetMETAR, Log, Metric, Query, Windflow");
  return false;
}

WEAK std::string controlsMenu(Station& st) {
  std::string key;
  askKey(st, key, "CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks");
  return key;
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

WEAK void dxListScroll(Station&, int) {}

WEAK bool sessionMayBeConnected(Station&) { return false; }
WEAK void showGameMoves(Station&) {}
