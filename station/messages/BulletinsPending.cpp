// Stand-ins until the bulletin store, the mail ring and their pages are written: nothing is kept,
// a page shows its frame and title, an entry says it is not available. A real definition
// elsewhere replaces each at link time.
#include <string>
#include <vector>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/messages/Bulletins.h"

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

WEAK void storeBulletin(Station&, const std::string&, int, const std::string&, const std::string&) {}
WEAK void storeTraffic(Station&, const std::string&, int, const std::string&, const std::string&) {}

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
WEAK std::string mailRingLine(Station&, int) { return std::string(); }
// A backup gets 23 empty ring lines; a load keeps none.
WEAK std::vector<std::string> mailRingForBackup(Station&) { return std::vector<std::string>(23); }
WEAK void restoreMailRing(Station&, const std::vector<std::string>&) {}

WEAK void showAllPage(Station& st) {
  clearScreen(st);
  st.core.currentPage = "ALL";
  const float c = st.core.cellHeight;
  st.pf.screen.fillBox(0, 0, 639, 2.3f * c, 12);
  printAt(st, 2, 4, " ALL NEW STATUS, MSGS and BLTNS Chronologically");
  printAt(st, 4, 1, "CALL/NAME RECVED @" + st.core.utcStamp + " STATUS TEXT ");
  printAt(st, 5, 1, "--------- ------ ---------------------------------------------------------------");
}
