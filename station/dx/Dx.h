// The DX cluster, the Morse announcements and the help files with their viewer.
#pragma once

#include <string>
#include <string_view>

struct Station;
struct HeardPacket;

// ----- DX cluster (DX mode) ---------------------------------------------------------------------

// A report heard in DX mode, offered as a cluster line: talk goes to the mail between other
// stations, "User"/"Location" answers and spots place their station, spots and announcements
// are logged once in the traffic list. When a position was found the station is current
// (CurrentPositIndex), positionLine holds its new record and the result is true; the caller
// applies it.
bool processClusterLine(Station& st, HeardPacket& p, std::string& positionLine);
// The prefix-table key of a callsign: its first three characters, or "#" + area digit + "," for
// the US and "*" + area digit + "," for Canada.
std::string prefixKey(const std::string& call);
// Position text (18 characters, degrees only, a few degrees of scatter) for a key, or "".
// The table SYSTEM\dxcalls.dat is read on the first call.
std::string prefixPosition(Station& st, const std::string& key);
// The DX mail list (the latest-header table in DX mode) in descending order.
void sortDxTable(Station& st);
// The transmit job's housekeeping once the TNC has been quiet: sorts the DX mail list in DX mode.
void dxHousekeeping(Station& st);
// The DX mail list page ("DXmsgs", the D command in DX mode); scrolled by `step` lines.
void showDxMailPage(Station& st);
void dxListScroll(Station& st, int step);
// Alt-F: which spots are shown and mapped (all, HF only, VHF only).
void dxSpotFilterMenu(Station& st);

// ----- Morse ------------------------------------------------------------------------------------

// Queues one text in Morse on the background sound queue (never waits for it to play).
void sendCw(Station& st, const std::string& text);
// The elements of one character ("." and "-"), empty for a character without a code.
std::string_view morseCode(char c);
// One Morse unit in clock ticks at the configured speed (raised to 5 wpm when below).
double cwUnitTicks(Station& st);

// ----- Help -------------------------------------------------------------------------------------

// Help (?, F1) and the text viewer. place 0: SYSTEM\, non-zero: README\, 99: the name as given;
// a name without "." in its last four characters gets ".TXT". False when the file is not there
// (or Esc left it outside a command).
void helpsMenu(Station& st);
void helpPage(Station& st);
bool viewTextFile(Station& st, const std::string& name, int place);
std::string helpFilePath(const std::string& name, int place);
