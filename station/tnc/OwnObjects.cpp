// Own objects (see OwnObjects.h).
#include "station/tnc/OwnObjects.h"

#include "station/core/Station.h"
#include "station/symbols/Plot.h"

void redrawObjectSymbol(Station& st, int index) {
  // Only the map page shows the symbol; a list page on the screen is left as it is.
  if (st.core.currentPage != "MAP" || index < 0 || index > st.tables.stationCount) return;
  eraseStationSymbol(st, index);
  bool visible = false;
  plotStation(st, 0, index, std::string(), 0, 0, visible);
}
