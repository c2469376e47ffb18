// What the backup needs of the mail ring of traffic between other stations: its 23 lines oldest
// first (the one after the newest first), and putting lines read from a backup back in that
// order (the last one given becomes the newest). The mail ring defines both; until it exists
// the stand-ins in MailRingStub.cpp keep nothing.
#pragma once

#include <string>
#include <vector>

struct Station;

std::vector<std::string> mailRingForBackup(Station& st);
void restoreMailRing(Station& st, const std::vector<std::string>& oldestFirst);
