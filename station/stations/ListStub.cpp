// Stand-ins until the list pages and the hooked-station display exist.
#include "station/core/Station.h"
#include "station/stations/ListHooks.h"

#define WEAK __attribute__((weak))

WEAK void refreshListLine(Station&, int, const std::string&) {}
WEAK void markViewLine(Station&, int) {}
WEAK void hookStation(Station& st, int index) { st.core.hookedIndex = index; }
