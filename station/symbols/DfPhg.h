// DF and PHG: the DF unit on the second port, bearings, signal reports, PHG circles and the DF
// plots over the map. Waiting for their code: each has a weak stand-in in DfPhgPending.cpp.
#pragma once

#include <string>

#include "station/stations/StationTable.h"

struct ExtensionFields;
struct Station;

// Called from the plotter: the PHG circle or DF signal disc at (x, y), and the DF bearing line
// from (x, y).
void phgCircle(Station& st, const StationRecord& record, const ExtensionFields& ext, float x, float y, int colour,
               int signal);
void dfBearingLine(Station& st, const StationRecord& record, const ExtensionFields& ext, float x, float y,
                   float lon, float lat);
// The DF unit and its switch on the second port (update tables.updateRecord for record 0).
void readDfUnit(Station& st);
void readDfSwitch(Station& st);
// A dfJr bearing ("%bbb q") for the own station: builds tables.updateRecord from record 0 with
// the tag text.
void dfJrReading(Station& st, float bearing, float quality, const std::string& tag);
// INPUTS menu entries.
void dfBearingEntry(Station& st);
void phgEntry(Station& st);
// The DF signal plot (drawn when MapView::dfPlotOn).
void drawDfPlot(Station& st);
int dfFadePlot(Station& st);
// The symbol of a map label: table and code characters, drawn at (x, y) in `colour`.
void drawLabelSymbol(Station& st, float x, float y, char table, char code, int colour);
