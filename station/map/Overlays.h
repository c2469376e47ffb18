// Overlays, grids and map features: the FEATURES and OVERLAY menus and the plots over the map.
// Waiting for their code: each has a weak stand-in in OverlaysPending.cpp.
#pragma once

#include <string>

struct Station;

// Each returns the redraw code of the MAPS
// menu (1 full redraw, 2 stations, 3 labels, 4 queued key, 5 nothing, 6 borders/labels/menu).
int featuresMenu(Station& st);
int overlayFilesMenu(Station& st);
int capGridsPlot(Station& st);
int gridSquaresPlot(Station& st);
int rangeRingsPlot(Station& st);
// SHOW Callsigns: the callsign-prefix overlay.
int callsignOverlay(Station& st);
