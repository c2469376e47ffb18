// Digipeater paths: the 12 saved paths, the alternate paths used a given share of the time, the
// path pause before an own packet, and the DIGipath menu and page.
//
// A saved path is one 64-character slot: a two-letter name, then the text that follows the
// destination in the TNC's UNPROTO command ("RW VIA RELAY,WIDE": name "RW", path " VIA
// RELAY,WIDE"); "*" marks a free slot. The alternate-path table has 4 entries: entry 0 names the
// normal path (its share is what entries 1-3 leave), entries 1-3 name alternates, each used at
// most 50 % of the time.
//
// Changing the path costs a drop to command mode, so it is done only when the wanted path differs
// from the one in force (activePath), and only once 5 s have passed since the last packet, so a
// change never cuts into a packet the TNC may still be sending.
#pragma once

#include <string>

struct Station;

// Path pause: chooses the wanted path (the normal one, or an alternate by chance when
// `allowAlternates`) and changes the TNC's path when it differs from the one in force.
void pathPauseCheck(Station& st, bool allowAlternates);
// Changes the TNC's path to `wanted` (after the pause) unless it is already in force.
void changePath(Station& st, const std::string& wanted);
// The saved path named by the first two characters of `name`: changes to it at once (no
// alternation); false when no slot carries the name.
bool selectNamedPath(Station& st, const std::string& name);
// The path text of the first slot named `name` ("" when none; `found` tells).
std::string savedPathText(const Station& st, const std::string& name, bool* found = nullptr);
// The path in a TNC's reply to "UN" ("UNPROTO APRS VIA RELAY,WIDE" -> " VIA RELAY,WIDE");
// false when the line is not in the reply's form (a monitored packet, an echo, a prompt) or says
// nothing about the path.
bool pathFromReply(const std::string& reply, std::string& path);
// OPERATIONS E: reads the path from the TNC, asks for a new one and sets it.
void enterPath(Station& st);
// OPERATIONS D and its answer (the answer is kept for the caller: "E" asks for a path next).
void digipathMenu(Station& st, std::string& answer);
void digipathMenu(Station& st);
// The DIGipath page.
void showSavedPaths(Station& st);
// Entry 0's share: 100 minus the shares of entries 1-3.
void recomputeNormalShare(Station& st);
