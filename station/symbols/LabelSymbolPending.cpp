// Stand-in until the map labels' symbols are written: a placeholder square for a label's
// symbol. A real definition elsewhere replaces it at link time.
#include "platform/Framebuffer.h"
#include "station/core/Station.h"
#include "station/symbols/DfPhg.h"

#define WEAK __attribute__((weak))

// Placeholder for a label's symbol: a small 5 x 5 outlined square in the symbol's colour.
WEAK void drawLabelSymbol(Station& st, float x, float y, char, char, int colour) {
  st.pf.screen.box(x - 2, y - 2, x + 2, y + 2, colour);
}
