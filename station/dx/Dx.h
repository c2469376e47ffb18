// The DX cluster, the CW announcements and the help files. Waiting for their code: each has a
// weak stand-in in ClusterCwHelpPending.cpp.
#pragma once

#include <string>

struct Station;

// DX-cluster spot reader: in DX mode every report is offered to it (from the position step).
// info: the information field; q: the report kind; line: the whole packet line; sender: the
// source (9 characters); comment and row as the spot list keeps them. Fills positionLine when a
// position was derived (the caller then applies it) and returns true in that case.
bool processClusterLine(Station& st, const std::string& info, const std::string& q,
                        const std::string& line, const std::string& sender, const std::string& comment,
                        int row, std::string& positionLine);
// Morse announcements (DX announce mode): new status texts and grid squares are sounded.
void sendCw(Station& st, const std::string& text);
// The DX mail list page ("DXmsgs") scrolls by `step` lines (0: Home).
void dxListScroll(Station& st, int step);
// Limits the map range for a station's symbol before the map is centred on it.
void zoomLimitsForSymbol(Station& st, const std::string& symbol);
// The DX list's housekeeping, run by the transmit job.
void dxHousekeeping(Station& st);
// Help (?, F1) and the text viewer (place 0: SYSTEM\, non-zero: README\, 99: the name as given).
void helpsMenu(Station& st);
void helpPage(Station& st);
void viewTextFile(Station& st, const std::string& name, int place);
