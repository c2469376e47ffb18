// The list pages (LATEST, HEARD, DIGIS, POSITS, POSITS-J, ALL, VIEW), their selection ring, and
// the hooked station with its command menus. State lives in Station::lists (ListState.h).
//
// Every list page has the same frame: a band in the page's colour across the top with the title
// on row 2, headings on rows 4 and 5, then 17 lines of the list (first .. first + 16) on rows
// 6..22 and a footer. The selection ring sits in a column of the page and moves a text row at a
// time; the line under it is what Enter (the command menus) and Home (make it current) act on.
#pragma once

#include <string>
#include <string_view>

struct Station;

// ----- Frame and windowing ---------------------------------------------------------------------

// Clamps the window: first := 0 when it is negative or beyond `last`; end := min(first + 16,
// last). Prints the "Pg n of m" counter at row 5, column 71 when `last` is above 16. Leaves the
// cursor at row 6, column 1.
void pageWindow(Station& st, int& first, int last, int& end);
// The footer: the 25-row outline in 43-row mode, the cursor-down notice when `notice` is not 0,
// then the DISPLAYS/MENUS line.
void listFooter(Station& st, int colour, int notice);
// The per-hour columns of hourly entry `entry` (0 the hour labels, 97 the queries): `count`
// columns of three characters, the current hour first.
std::string hourlyLine(const Station& st, int entry, int count);

// ----- Pages -----------------------------------------------------------------------------------

// Shows a page by its CurrentPage name: "LSL", "LSH", "LSD", "POSITS", "ALL", "VIEW" (and the
// letters "L", "H", "D", "P", "A", "V"). False for a name that is not a list page.
bool showPage(Station& st, const std::string& pageName);
// The page on the screen drawn again from the tables: a list page by its name, anything else
// the map.
void redrawCurrentPage(Station& st);
void showLatestPage(Station& st);
void showHeardPage(Station& st);
void showDigisPage(Station& st);
// POSITS-J: the records the map shows under the same display filter: everything while the map's
// show-all flag (MapView::displayFilterOff) is set; otherwise marked stations, stations whose
// symbol passes `filter` (a symbol or "Do" + class letter), and every station after the
// callsigns-only choice (last command "*"). Also written to ListState::printFile unless "O".
void showPositsJust(Station& st, const std::string& filter);
// The ALL page: its headings (showAllPage, when `newHeader`) and the traffic lines; with a
// hooked station only that station's lines.
void listTraffic(Station& st, int notice, bool newHeader);
// Rows 4 and 5 of the LATEST and ALL pages: the callsign column heading.
void callsignHeading(Station& st);
// The ALL page with only the traffic of one name (the first 9 characters of a LatestList line).
void listTrafficOf(Station& st, const std::string& name9);
// The VIEW page; `full` lists the last 13 raw lines (the V command), otherwise only the notice.
void showViewPage(Station& st, bool full);

// ----- Selection ring and keys -----------------------------------------------------------------

void placeRing(Station& st);
void moveRing(Station& st);
// The list line under the ring on the page shown (from `first`), or -1 when the ring is on a
// row outside 6..22 (a heading row, the footer).
int lineUnderRing(const Station& st, int first);
// The keys of a list page: PgUp, PgDn, their Ctrl forms and Home (scroll / select), the cursor
// keys (the ring) and Enter (the command menus). True when the key was taken.
bool listKey(Station& st, const std::string& key);
// Shows the page the last command names after a page key: "L", "H", "D", "P", "A"; "C" goes
// to the current station and hooks it. False for anything else (the map is the caller's).
bool showPageForLastCommand(Station& st);

// ----- Hooked station and its commands ----------------------------------------------------------

void showHooked(Station& st, int index);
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
void gotoStation(Station& st);
void stationCommands(Station& st);   // Enter on POSITS
void latestCommands(Station& st);    // Enter on LATEST, HEARD, DIGIS
// Removes LatestList line `index` (> 0) with its hourly counts and header.
void removeLatestLine(Station& st, int index);

struct FindResult {
  int code = 0;  // 0 nothing, 1 LATEST, 2 HEARD, 3 DIGIS, 4 POSITS, 5 go to, 6 locator, 7 only latest
  int row = 4;
};
FindResult findCommand(Station& st);
// Opens what a find result names (the page with the ring on the found row and its command
// menu, the station on the map, or the map around the locator).
void openFindResult(Station& st, const FindResult& r);
void nextWeatherStation(Station& st);
void addObject(Station& st);
// Edit (empty text) or move (the cursor's 18-character position text) the current station.
void editPosition(Station& st, const std::string& cursorPosition);
// Applies tables.updateRecord to CurrentPositIndex and sends it at once.
void commitEdit(Station& st);
// The 18-character position text of the map cursor (latitude, "/", longitude).
std::string cursorPositionText(const Station& st);
// The POSITS page and one station's line on it.
void showPositsPage(Station& st);
void refreshPositsLine(Station& st, int index);
// INPUTS: adds a station or object by name ("Enter callsign or object name to add"); true on success.
bool addObjectEntry(Station& st);
// OPERATIONS F: the find command.
void findStationEntry(Station& st);
