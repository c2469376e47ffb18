// The locator grid: the lines of the Maidenhead fields (20 by 10 degrees) on a wide view and of
// its squares (2 by 1 degrees) below that, with the locator of the map cursor in the corner.
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/Overlays.h"

void drawLocatorGrid(Station& st) {
  const bool fields = st.map.range >= 600.0f;
  drawGridLines(st, fields ? 20.0 : 2.0, fields ? 10.0 : 1.0, 1, 0xFFFF);
  const int c = static_cast<int>(st.core.cellHeight);
  printAt(st, 4, 2, "GS " + maidenheadLocator(st.map.cursorLat, st.map.cursorLon));
  st.pf.screen.box(0, 3 * c, 83, 4 * c, 10);
}

int gridSquaresPlot(Station& st) {
  drawLocatorGrid(st);
  return 5;
}

bool showFindResult(Station& st) {
  // A find by locator redraws the map around it; the locator grid shows where it lies.
  if (st.lists.findCode != 6) return false;
  drawLocatorGrid(st);
  return true;
}
