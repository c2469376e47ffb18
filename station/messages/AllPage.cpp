// The ALL page's frame and headings: every new status text, message and bulletin in the order
// heard (or, in DX mode, the cluster's spots). The lines themselves are the traffic list's.
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/messages/Bulletins.h"
#include "station/stations/ListPages.h"

void showAllPage(Station& st) {
  clearScreen(st);
  st.core.currentPage = "ALL";
  st.pf.screen.fillBox(0, 0, 639, 2.3f * st.core.cellHeight, 12);
  const StationConfig& k = st.cfg;
  if (k.dxMode) {
    printAt(st, 2, 3, " ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ");
    printAt(st, 4, 1, "DX de SPOTTER    FREQ     DX STATION   COMMENTS                       TIME      ");
    printAt(st, 5, 1, "---------------  -------  ------------ ------------------------------ -----     ");
    if (k.dxSpotFilter == 1 || k.dxSpotFilter == 2)
      printAt(st, 2, 60, std::string(k.dxSpotFilter == 1 ? " HF " : " VHF") + " spots only! ");
    return;
  }
  printAt(st, 2, 4, " ALL NEW STATUS, MSGS and BLTNS Chronologically");
  callsignHeading(st);
  if (!k.logOn) {
    soundAlert(st, 1);
    printAt(st, 4, 33, "[ LOG is off.  This will NOT be saved to disk ]");
  }
}
