// Stand-ins until the map plotter exists: nothing is drawn.
#include "station/map/PlotHooks.h"

#define WEAK __attribute__((weak))

WEAK void eraseStationSymbol(Station&, int) {}
WEAK void plotStation(Station&, int, int, const std::string&, int, int, bool& visible) { visible = false; }
