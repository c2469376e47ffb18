// Stand-in until the callsign-prefix overlay is written: nothing drawn.
// A real definition elsewhere replaces it at link time.
#include "station/map/Overlays.h"

#define WEAK __attribute__((weak))

WEAK int callsignOverlay(Station&) { return 0; }
