// Stand-ins until the weather menu and the telemetry page are written: the menu reads its answer
// as the real one will (so key scripts stay valid), the page is not shown. A real definition
// elsewhere replaces each at link time.
#include "station/core/Frame.h"
#include "station/weather/Weather.h"

#define WEAK __attribute__((weak))

WEAK bool weatherMenu(Station& st) {
  std::string key;
  askKey(st, key, "WX:  Alarms, Displays>, Enter, GetMETAR, Log, Metric, Query, Windflow");
  return false;
}

WEAK void showTelemetryPage(Station&, bool) {}
