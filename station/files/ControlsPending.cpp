// Stand-in until the CONTROLS menu is written: it reads its answer as the real menu will (so key
// scripts stay valid). A real definition elsewhere replaces it at link time.
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Config.h"

#define WEAK __attribute__((weak))

WEAK std::string controlsMenu(Station& st) {
  std::string key;
  askKey(st, key, "CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks");
  return key;
}
