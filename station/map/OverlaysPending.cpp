// Stand-ins until the overlays, grids and map features are written: no menu, nothing drawn.
// A real definition elsewhere replaces each at link time.
#include "station/map/Overlays.h"

#define WEAK __attribute__((weak))

WEAK int featuresMenu(Station&) { return 0; }
WEAK int overlayFilesMenu(Station&) { return 0; }
WEAK int capGridsPlot(Station&) { return 0; }
WEAK int gridSquaresPlot(Station&) { return 0; }
WEAK int rangeRingsPlot(Station&) { return 0; }
WEAK int callsignOverlay(Station&) { return 0; }
