// What the list pages and the hooked-station commands ask of subsystems that own the thing
// asked for. Each has a weak stand-in in ListHandOverStubs.cpp that does the least the pages
// need, until its owner defines the real one (a normal definition wins at link time).
#pragma once

#include <string>

#include "station/stations/StationTable.h"

struct Station;

// The colour the map plotter draws station `index` in (8 = an old, faded report).
int stationDisplayColour(Station& st, int index);
// Limits the map range for a station's symbol before the map is centred on it.
void zoomLimitsForSymbol(Station& st, const std::string& symbol);
// The ALL page's frame and headings (the lines are listed by listTraffic).
void showAllPage(Station& st);
// How many message lines are listed at the foot of the screen (incoming plus outgoing).
int messageLinesShown(Station& st);
