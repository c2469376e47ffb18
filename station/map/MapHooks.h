// What the map page asks of the parts drawn over it (stations, symbols, overlays, grids, DF and
// PHG plots, the display-filter notice) and of the FEATURES and OVERLAY menus. Each has a weak
// stand-in in MapStationsStub.cpp until its own code is written.
#pragma once

#include <string>

struct Station;

// Every station of the table on the map (with the display filter in force).
void plotAllStations(Station& st);
// The symbol of a map label: table and code characters, drawn at (x, y) in `colour`.
void drawLabelSymbol(Station& st, float x, float y, char table, char code, int colour);
// The DF signal plot (drawn when MapView::dfPlotOn).
void drawDfPlot(Station& st);
// The display-filter notice of a full redraw.
void showDisplayFilterNotice(Station& st);
// A pending find result shown after a redraw; false when none is pending.
bool showFindResult(Station& st);
// Menus and plots of the map page owned elsewhere; each returns the redraw code of the MAPS
// menu (1 full redraw, 2 stations, 3 labels, 4 queued key, 5 nothing, 6 borders/labels/menu).
int featuresMenu(Station& st);
int overlayFilesMenu(Station& st);
int capGridsPlot(Station& st);
int gridSquaresPlot(Station& st);
int rangeRingsPlot(Station& st);
int trafficPlot(Station& st);
int dfFadePlot(Station& st);
// SHOW Callsigns: the callsign-prefix overlay.
int callsignOverlay(Station& st);
