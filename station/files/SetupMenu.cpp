// The SETUP menu (Alt-S): one key picks an entry. SAVE writes the configuration file, TNC runs
// the full TNC initialisation, POSrate asks the GPS/WX/DF periods; the other entries are not
// built yet and do nothing.
#include <string>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Config.h"
#include "station/tnc/TncLink.h"
#include "station/tnc/Transmit.h"

void setupMenu(Station& st) {
  std::string key;
  askKey(st, key, "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC");
  if (key == "S") {
    saveConfig(st);
  } else if (key == "T") {
    initTnc(st, true);
    drawStatusLine(st);
  } else if (key == "P") {
    positionRateEntry(st);
  }
  showMessageLine(st, "", 0);
}
