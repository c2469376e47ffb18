// Stations on the map: one record drawn by its symbol, colour, dead-reckoned position, course
// vector, label, storm circles, altitude (3-D view) and the DF/PHG hand-overs; all stations; the
// hooked station stepped to the next one on screen; the display-filter notice; the message
// traffic between stations; and the replay of stored tracks.
//
// A record is read in its columns (StationTables.h): kind 11, stamp 11-18 (kind + DDHHMMz),
// latitude 19-26, table 27, longitude 28-36, symbol 37, course/speed or data extension 38-44,
// comment 45-80. Longitudes are west positive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "station/state/PlotState.h"
#include "station/state/StationTables.h"

struct Station;

// The plotter's state of this station context.
PlotState& plotState(Station& st);

// The course/speed field and the data extensions of a record.
struct ExtensionFields {
  float course = 0.0f;
  float speed = 0.0f;
  std::string courseText = "000";
  std::string speedText = "000";
  std::string bearingText;  // DF reports: columns 46-48
  std::string nrqText;      // DF reports: number, range, quality (columns 50-52)
  int commentStart = 38;    // column where the comment begins
  std::string phgText = "PHG3130";
};

// Column 41 "/", "@" or "1" marks a course/speed field (speed 1000 + the field after "1");
// otherwise the field belongs to the comment. The PHG text (or "DFS" text of a DF report,
// symbol "\") is the 7 characters at its key at or after column 38; a text cut short by the end
// of the record keeps the default.
ExtensionFields decodeExtension(const StationRecord& record, char symbol);

// Age in hours (0 to 48) of a stamp: the kind character and the 7 characters DDHHMMz (or HHMMSSh,
// of today; or DDHHMM/ in local time), against the current UTC stamp. A stamp of the previous
// month (more than 59 hours ahead) gets 744 hours (31 days) added.
float hoursSince(const Station& st, std::string_view stamp);

struct ScreenPoint {
  float x = 0.0f, y = 0.0f;
};

// ----- What the station table and the map page call -----------------------------------------
// Removes the station's symbol and label as last drawn from the map.
void eraseStationSymbol(Station& st, int index);
// Plots record `index` (the scratch slot 95 for a position about to be stored). A non-zero
// eraseFlag draws in colour 11 after erasing the course vector drawn last. `visible` is set when
// the station lies in the visible area.
void plotStation(Station& st, int eraseFlag, int index, const std::string& filterText, int signal,
                 int mode, bool& visible);
// Every station of the table on the map (with the display filter in force).
void plotAllStations(Station& st);
// The display-filter notice of a full redraw.
void showDisplayFilterNotice(Station& st);
int trafficPlot(Station& st);
// The screen point reached from (lat, lon) after `distance` nautical miles on `bearing` degrees;
// the distance is capped at 8 map ranges, and a bearing of 0 stays put.
ScreenPoint projectAlong(const Station& st, float bearing, float distance, float lon, float lat);

// The colour record `index` is plotted in (mode 0, before the erase flag and the storm colours):
// by kind, weather, digipeater, Mic-E message code and age (8 = an old, faded report).
int stationDisplayColour(Station& st, int index);

// A callsign (or weather, or sign) label just right of the symbol at (x, y), in `colour` (-1
// erases it). With the declutterLabels setting a label that would overwrite another text on the
// map, touch it, or reach the top line or the status rows is left out. True when it was printed.
bool drawCallLabel(Station& st, float x, float y, std::string_view symbol, float age, char marker,
                   const std::string& text, int colour);
// A storm's wind circle: the field at 1-based `fieldPos` of the record holds the radius in its
// next 3 characters (0 or no field: no circle).
void drawStormRadius(Station& st, const StationRecord& record, int fieldPos, float speed, float x, float y,
                     int colour);

// Steps from `index` to the next station on screen in the direction of the pending key (">"/"."
// up, "<"/"," down; any other key tries `index` only) and hooks it.
void hookAdjacent(Station& st, int index);
// The top-box notice of the display filter in force.
void showFilterNotice(Station& st, const std::string& filterText);

// The traffic plot over lines of the mail ring (header "SENDER>ADDRESSEE-TAIL" in columns 1-11):
// a colour-13 line from sender to addressee, or a circle at the sender when the addressee is not
// on the table. trafficPlot(st) runs it over the 23 lines of the mail ring.
void trafficPlotLines(Station& st, const std::vector<std::string>& lines);

