// Stand-ins until DF and PHG (entry, the DF unit, bearings and plots) and the map labels' symbols
// are written: nothing is read or drawn but a placeholder square for a label's symbol; the entries
// say they are not available. A real definition elsewhere replaces each at link time.
#include "platform/Framebuffer.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"

#define WEAK __attribute__((weak))

WEAK void phgCircle(Station&, const StationRecord&, const ExtensionFields&, float, float, int, int) {}
WEAK void dfBearingLine(Station&, const StationRecord&, const ExtensionFields&, float, float, float, float) {}
WEAK void readDfUnit(Station&) {}
WEAK void readDfSwitch(Station&) {}
WEAK void dfJrReading(Station&, float, float, const std::string&) {}
WEAK void dfBearingEntry(Station& st) { showMessageLine(st, " DF bearing entry is not available yet", 14); }
WEAK void phgEntry(Station& st) { showMessageLine(st, " PHG entry is not available yet", 14); }
WEAK void drawDfPlot(Station&) {}
WEAK int dfFadePlot(Station&) { return 0; }

// Placeholder for a label's symbol: a small 5 x 5 outlined square in the symbol's colour.
WEAK void drawLabelSymbol(Station& st, float x, float y, char, char, int colour) {
  st.pf.screen.box(x - 2, y - 2, x + 2, y + 2, colour);
}
