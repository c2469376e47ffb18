// The JUST menu: which stations the map (and the POSITS-J page) shows.
//
// The filter is the plotter's text (PlotState::displayFilter): empty (all), a two-character
// symbol chosen with the symbol picker, or "Do" + a class letter (D digipeaters, L latest,
// M mobiles, W weather, N no fixed position). The map's show-all flag (MapView::displayFilterOff)
// is set while every station is to be shown; the classes clear it. "C" (callsigns only) leaves the last command "*", which the plotter and the
// POSITS-J page read as "every station, by callsign".
//
// P asks for a printer or a file first and then shows the menu again; with a print target named,
// or from the POSITS page, the filtered list follows (written to the target as well); otherwise
// the map is redrawn with the filter. A key the menu does not know closes it and leaves the
// filter as it was.
#include <string>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/program/Dispatch.h"
#include "station/state/PlotState.h"
#include "station/stations/ListPages.h"
#include "station/symbols/Plot.h"
#include "station/symbols/Symbols.h"

namespace {
constexpr const char* kJustLine = "JUST:  All, Calls, Digis, Latest, Mobls, NonQTH, Onesym, Print, Spcl or WX";
}

void justMenu(Station& st) {
  DispatchState& d = dispatchState(st);
  MapView& m = st.map;
  std::string& filter = plotState(st).displayFilter;
  const DispatchState before = d;
  const std::string filterBefore = filter;
  const bool showAllBefore = m.displayFilterOff;
  const std::string lastBefore = st.core.lastKey;

  m.displayFilterOff = true;
  filter.clear();
  d.latestOnly = false;

  std::string key;
  bool printing = false;
  askKey(st, key, kJustLine);
  if (key == "P") {
    float v = 0.0f;
    std::string target;
    askLine(st, "Print to <filename> or [LPT1]", v, target);
    target = trim(target);
    st.lists.printFile = target.empty() ? "LPT1" : target;
    printing = true;
    askKey(st, key, kJustLine);
  }

  bool known = true;
  if (key == "A") {
    // every station: the filter stays empty, show-all stays on
  } else if (key == "C") {
    m.displayFilterOff = false;
    st.core.lastKey = "*";
  } else if (key == "S") {
    m.displayFilterOff = false;
  } else if (key == "O") {
    std::string symbol;
    if (pickSymbol(st, symbol)) {
      m.displayFilterOff = false;
      filter = symbol;
    }
  } else if (key == "D" || key == "L" || key == "M" || key == "W" || key == "N") {
    m.displayFilterOff = false;
    filter = "Do" + key;
    if (key == "L") d.latestOnly = true;
  } else {
    known = false;
  }

  if (!known) {
    d = before;
    filter = filterBefore;
    m.displayFilterOff = showAllBefore;
    st.core.lastKey = lastBefore;
    if (printing) st.lists.printFile = "O";
    return;
  }

  const std::string& page = st.core.currentPage;
  if (printing || page == "POSITS" || page == "POSITS-J") {
    showPositsJust(st, filter);
    st.lists.printFile = "O";  // printed once; the next POSITS-J only shows
  } else {
    drawMapView(st);
  }
}
