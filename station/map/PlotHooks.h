// What the station table asks of the map plotter when a station moves.
#pragma once

#include <string>

struct Station;

// Removes the station's symbol and label as last drawn from the map.
void eraseStationSymbol(Station& st, int index);
// Plots record `index` (the scratch slot 95 for a position about to be stored). A non-zero
// eraseFlag draws in colour 11 after erasing the course vector drawn last. `visible` is set when
// the station lies in the visible area.
void plotStation(Station& st, int eraseFlag, int index, const std::string& filterText, int signal,
                 int mode, bool& visible);
