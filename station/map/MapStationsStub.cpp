// Stand-ins for the drawing over the map until the station plotter, the symbols and the
// overlays exist. Each is weak: the real definition replaces it at link time.
#include "platform/Framebuffer.h"
#include "station/core/Station.h"
#include "station/map/MapHooks.h"

#define WEAK __attribute__((weak))

WEAK void plotAllStations(Station&) {}

// Placeholder for a label's symbol: a small 5 x 5 outlined square in the symbol's colour.
WEAK void drawLabelSymbol(Station& st, float x, float y, char, char, int colour) {
  st.pf.screen.box(x - 2, y - 2, x + 2, y + 2, colour);
}

WEAK void drawDfPlot(Station&) {}
WEAK void showDisplayFilterNotice(Station&) {}
WEAK bool showFindResult(Station&) { return false; }
WEAK int featuresMenu(Station&) { return 0; }
WEAK int overlayFilesMenu(Station&) { return 0; }
WEAK int capGridsPlot(Station&) { return 0; }
WEAK int gridSquaresPlot(Station&) { return 0; }
WEAK int rangeRingsPlot(Station&) { return 0; }
WEAK int trafficPlot(Station&) { return 0; }
WEAK int dfFadePlot(Station&) { return 0; }
WEAK int callsignOverlay(Station&) { return 0; }
