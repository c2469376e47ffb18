// DF and PHG: how far a station reaches (the PHG extension) and direction finding (bearings,
// signal strengths), from the operator's entries and a DF unit on the second port, drawn on the
// map as range circles, bearing lines, signal discs and fade-point bisectors.
//
// Record fields (columns counted from 1):
//   PHG  "PHGphgd" at column 38 or later in the comment: power p² W, height 10 x 2^h ft, gain g dB,
//        best direction d x 45 degrees (0 omni).
//   DFS  "DFSshgd" in a record whose symbol is "\": s is the signal heard, 0 (not heard) to 9.
//   DF report (symbol "\"): from column 45 "/bbb/NRQ" + tag: bearing in degrees true, hits N,
//        the line 2^R nautical miles long, quality Q (0 none .. 8 best, "?" unknown).
// Every digit is one character: a value that would need two is held at 9 (or at 8 for the
// direction), so the columns after it never move.
#pragma once

#include <string>

#include "station/state/StationTables.h"

struct ExtensionFields;
struct Station;

// ----- PHG ------------------------------------------------------------------------------------
// What a PHG or DFS text stands for. `valid` is false when one of its four digits is not a digit.
struct PhgValues {
  bool valid = false;
  bool signalReport = false;  // a "DFS" text
  float power = 0.0f;         // watts (for DFS: the value that sizes the disc)
  float height = 0.0f;        // feet
  float gain = 0.0f;          // as a factor
  float direction = 0.0f;     // degrees, 0 omni
  float rangeMiles = 0.0f;
};
// The PHG mode of the plotter: 0 no circles, 1 PHG circles of every station, 2 the DF signal plot
// (discs), 3 after the discs (PHG circles of the stations reporting no signal).
int phgMode(const Station& st);
// `phgMode` 2 is the DF signal plot (a stronger signal a smaller disc).
PhgValues phgValues(const std::string& text, int phgMode);
// The signal plot's disc colour for a signal digit 0..9.
int signalColour(int signal);

// Called from the plotter: the PHG circle or DF signal disc at (x, y), and the DF bearing line
// from (x, y).
void phgCircle(Station& st, const StationRecord& record, const ExtensionFields& ext, float x, float y, int colour,
               int signal);
void dfBearingLine(Station& st, const StationRecord& record, const ExtensionFields& ext, float x, float y,
                   float lon, float lat);

// The PHG (kind 'P': INPUTS PwrHtGain) or DFS (kind 'S': an omni DF bearing) questions; the text
// goes into columns 38-45 of `record`.
void phgEntry(Station& st, char kind, StationRecord& record);
// INPUTS DF (the own record) and DF objects (the record being edited).
void dfBearingEntry(Station& st, StationRecord& record);

// ----- DF reports and the DF unit ---------------------------------------------------------------
// Columns 37 and 45 on of `record` from a relative bearing (the own heading is added), hits N and
// quality Q; a moving station leaves the fix behind as an own object of its own.
void makeDfReport(Station& st, float bearing, int hits, int quality, const std::string& tag, StationRecord& record);
// The range digit of a DF report: log2 of the map range, held within 0..9.
int dfRangeDigit(float range);
// The DF unit on the second port: its readings become a DF report in tables.updateRecord.
void readDfUnit(Station& st);
// A DFSP switch box: a press is a fix straight ahead.
void readDfSwitch(Station& st);
// A dfJr bearing ("%bbb q") heard through the TNC port, for tables.updateRecord.
void dfJrReading(Station& st, float bearing, float quality, const std::string& tag);
// The mean of relative readings (degrees) and how well they agree (Q 0..8).
struct DfMean {
  int bearing = 0;
  int quality = 0;
};
DfMean dfMeanBearing(const float* readings, int count);
// F5: a fade point at the own position (`positionText` = columns 19-37 of the own record).
void makeFadePoint(Station& st, const std::string& positionText);

// ----- Plots ------------------------------------------------------------------------------------
// The DF signal plot of a full redraw (MapView::dfPlotOn): discs by signal class.
void drawDfPlot(Station& st);
// MAPS Plots DF Fadeplot: the bisectors between fade points of one series. Returns 0.
int dfFadePlot(Station& st);
