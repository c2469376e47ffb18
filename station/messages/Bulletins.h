// Bulletins and messages between other stations, handed over by the message receiver and the
// message check. `info` is an information field ":ADDRESSEE:text", `start` the position (1-based)
// just before the addressee, `sender` 9 characters, `addressee` without trailing blanks.
// Waiting for their code: each has a weak stand-in in BulletinsPending.cpp.
#pragma once

#include <string>
#include <vector>

struct Station;

void storeBulletin(Station& st, const std::string& info, int start, const std::string& sender,
                   const std::string& addressee);
void storeTraffic(Station& st, const std::string& info, int start, const std::string& sender,
                  const std::string& addressee);
// Bulletins and traffic between other stations: the BLTNS page (B), Alt-E on it, the MAIL page (T).
void showBulletinsPage(Station& st);
void eraseBulletins(Station& st);
void showMailPage(Station& st, bool clear);
bool newBulletinWaiting(Station& st);
// Line k (1..23) of the mail ring; "" while there is none.
std::string mailRingLine(Station& st, int k);
// The mail ring for a backup: its 23 lines oldest first (the one after the newest first), and
// putting lines read from a backup back in that order (the last one given becomes the newest).
std::vector<std::string> mailRingForBackup(Station& st);
void restoreMailRing(Station& st, const std::vector<std::string>& oldestFirst);
// The ALL page's frame and headings (the lines are listed by listTraffic).
void showAllPage(Station& st);
