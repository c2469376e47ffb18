// The OPERATIONS menu: the terminals to the TNC and the aux device, the digipeater paths, find,
// ping, query, track replay and the proximity radar range.
#include <cmath>
#include <string>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/program/Dispatch.h"
#include "station/program/QueryEntry.h"
#include "station/stations/ListPages.h"
#include "station/tnc/Paths.h"
#include "station/tnc/TncLink.h"
#include "station/tnc/Transmit.h"

void operationsMenu(Station& st) {
  std::string key;
  askKey(st, key, "OPERATIONS:  COMM, Digipath, (E), Find, Ping, Query, ReplayTrks, SetRadar");
  bool keepMessage = false;
  if (key == "C") {
    if (!st.cfg.statusLock) {
      std::string dev;
      askKey(st, dev, "COMMunicate with GPS, WX, DF or TNC port");
      if (dev == "T" || dev.empty())
        tncTerminal(st, "T", "Entering CMD: mode...");
      else if ((dev == "G" && st.cfg.gpsOnTncPort) || (dev == "D" && st.cfg.dfMode != 0))
        tncTerminal(st, dev, "Entering HSP: mode...");
      else
        auxTerminal(st);
      keepMessage = true;  // the terminal's return notice stays readable on the redrawn page
    }
  } else if (key == "D") {
    std::string answer;
    digipathMenu(st, answer);
    if (answer == "E") key = "E";
    keepMessage = true;  // "NO Digipath saved ..." stays readable
  } else if (key == "F") {
    findStationEntry(st);
  } else if (key == "P") {
    pathPauseCheck(st, false);
    sendToTnc(st, kPlainPacket, "Ping!" + st.link.activePath);
  } else if (key == "Q") {
    queryEntry(st);
  } else if (key == "R") {
    replayTracksEntry(st);
  } else if (key == "S") {
    float miles = 0.0f;
    std::string a;
    askLine(st, "Set Proximity radar range in miles", miles, a);
    if (!a.empty() && std::isfinite(miles) && miles >= 0.0f) st.tables.proximityDistance = miles / 70.0f;
    st.core.transmitRefTime = 0.0f;  // the job runs on the next pass
  } else if (key == "U") {
    soundAlert(st, 1);
    showMessageLine(st, "UNPROTO changed to OPS-DIGI-ENTER", 14);
    keepMessage = true;
  }
  if (key == "F") return;
  if (key == "E")
    enterPath(st);
  else if (st.core.currentPage != "DIGipath" && !keepMessage)
    drawStatusLine(st);
  if (!keepMessage) showMessageLine(st, "", 0);
}
