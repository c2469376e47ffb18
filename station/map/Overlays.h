// Overlays, grids and map features: the FEATURES and OVERLAY FILES menus, the search grids, the
// locator grid, the range rings and the callsign-prefix overlay. Each command draws over the map
// that is on the screen and returns the redraw code of the MAPS menu (0 nothing, 1 full redraw,
// 2 stations, 3 labels, 4 queued key, 5 nothing, 6 borders/labels/menu).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "station/state/MapView.h"

struct Station;

int featuresMenu(Station& st);
int overlayFilesMenu(Station& st);
int capGridsPlot(Station& st);
int gridSquaresPlot(Station& st);
// After a redraw: the locator grid when a find by locator (code 6) moved the map; false when no
// find result is pending.
bool showFindResult(Station& st);
int rangeRingsPlot(Station& st);
// SHOW Callsigns: the callsign-prefix overlay.
int callsignOverlay(Station& st);

// ----- Grid lines ------------------------------------------------------------------------------

// The grid lines of one axis that fall on the screen: index n stands for the line at n * step
// degrees, first..last (empty when last < first). Worked out from the view, so that every view
// has a finite number of lines: at most one turn of longitude and the poles' span of latitude.
struct GridSpan {
  long first = 0, last = -1;
  long count() const { return last >= first ? last - first + 1 : 0; }
};
GridSpan longitudeLines(const Station& st, double step);
GridSpan latitudeLines(const Station& st, double step);
// Draws the vertical lines every `lonStep` and the horizontal lines every `latStep` degrees that
// are on the screen: lines of an even index solid, the others in `oddStyle` (0 leaves them out).
void drawGridLines(Station& st, double lonStep, double latStep, int colour, std::uint16_t oddStyle);

// ----- Search grids ----------------------------------------------------------------------------

// The records of a grid file's text: one record a line, or 24-character records one after the
// other on a line. A file shorter than the table gives the records it holds; at most kCapGrids.
std::vector<CapGrid> readCapGrids(std::string_view text);
// Draws the search grids over the map; false when the grid file could not be read.
bool drawCapGrids(Station& st);

// ----- Locator grid and range rings --------------------------------------------------------------

void drawLocatorGrid(Station& st);

// Great-circle distance (nautical miles) and bearing (degrees true, 0-360) from (lat1, lon1) to
// (lat2, lon2), longitudes west positive.
struct DistanceBearing {
  double distance = 0.0, bearing = 0.0;
};
DistanceBearing distanceBearing(double lat1, double lon1, double lat2, double lon2);
void drawRangeRings(Station& st);

// ----- Callsign prefixes ----------------------------------------------------------------------

// The entries of a prefix table's text: lines of a prefix (quoted when it holds a comma), a
// latitude and a longitude, up to the entry "END"; at most kPrefixEntries.
std::vector<PrefixEntry> readPrefixTable(std::string_view text);
// Prints every prefix whose place is on the map; false when the table could not be read.
bool drawPrefixes(Station& st);

// ----- Overlay files -----------------------------------------------------------------------------

// The file an overlay name stands for: "POS\" before a bare name, ".POS" after a name without
// an extension.
std::string overlayPath(const std::string& name);
// What one line of an overlay file is.
struct OverlayLine {
  enum Kind { Ignored, Comment, Point } kind = Ignored;
  std::string text;  // Comment: the line to show; Point: the station record (80 columns)
};
// `stamp` is the current DDHHMMz time the record carries.
OverlayLine parseOverlayLine(std::string_view line, const std::string& stamp);
// Reads an overlay file's lines onto the map: comments shown, points plotted; with `keep` the
// points visible on the map join the station table while it has room.
void plotOverlay(Station& st, const std::vector<std::string>& lines, bool keep);
