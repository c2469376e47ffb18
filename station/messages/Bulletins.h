// Bulletins and messages between other stations, handed over by the message receiver and the
// message check, and their pages. `info` is an information field ":ADDRESSEE:text", `start` the
// position (1-based) just before the addressee, `sender` the source (padded or not),
// `addressee` without trailing blanks. Line layouts: BulletinState.h.
#pragma once

#include <string>
#include <vector>

struct Station;

// A bulletin heard, or one of the station's own as the message check sends it: stored in text
// order; a line with the same sender and bulletin name is replaced; the same line again changes
// nothing. Anything new sets the new-bulletin flag and goes to the traffic list.
void storeBulletin(Station& st, const std::string& info, int start, const std::string& sender,
                   const std::string& addressee);
// A message between two other stations into the mail ring (not acknowledgements, not repeats).
void storeTraffic(Station& st, const std::string& info, int start, const std::string& sender,
                  const std::string& addressee);
// The 12-character store header of a bulletin from `sender` to `addressee`.
std::string bulletinHeader(const std::string& sender, const std::string& addressee);
// Text heard on the air as the stores keep it: every control character a blank.
std::string heardText(std::string s);

// The BLTNS page (B); it clears the new-bulletin flag.
void showBulletinsPage(Station& st);
// Alt-E on the BLTNS page: asks for a station (or ALL) and erases its bulletins.
void eraseBulletins(Station& st);
// The MAIL page (T): the ring oldest first; `clear` clears the screen first.
void showMailPage(Station& st, bool clear);
bool newBulletinWaiting(Station& st);
// The store's count and line i (1..count, trailing blanks removed; "" outside).
int bulletinCount(const Station& st);
std::string bulletinLine(const Station& st, int i);
// Line k (1..23) of the mail ring in storage order, trailing blanks removed; "" while empty.
std::string mailRingLine(Station& st, int k);
// The mail ring for a backup: its 23 lines oldest first (the one after the newest first), and
// putting lines read from a backup back in that order (the last one given becomes the newest).
std::vector<std::string> mailRingForBackup(Station& st);
void restoreMailRing(Station& st, const std::vector<std::string>& oldestFirst);
// The ALL page's frame and headings (the lines are listed by listTraffic).
void showAllPage(Station& st);

// --dump-state: bulletins.txt (the store in order) and mail.txt (the ring oldest first) in `dir`.
void writeBulletinDump(const Station& st, const std::string& dir);
