// List-page hooks the station table and the monitor-line reader call.
#pragma once

#include <string>
#include <string_view>

struct Station;

// Refreshes one line of a list page; kind " Pos" for a changed station record, " Bcn" for a
// changed latest line.
void refreshListLine(Station& st, int line, const std::string& kind);
// A line heard while the VIEW page is shown: the packet rows scroll up and it comes in on the
// row above the notice.
void showViewLine(Station& st, std::string_view line);
// Marks the newest line of the VIEW page in a colour (12 gateway packet dropped, 6 ID beacon,
// 4 query).
void markViewLine(Station& st, int colour);
// The hooked station: HookedIndex := index and the hooked display.
void hookStation(Station& st, int index);
