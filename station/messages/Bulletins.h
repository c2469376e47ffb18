// Bulletins and messages between other stations, handed over by the message receiver and the
// message check. `info` is an information field ":ADDRESSEE:text", `start` the position (1-based)
// just before the addressee, `sender` 9 characters, `addressee` without trailing blanks.
// Until the bulletin store and the mail ring exist, weak stand-ins keep nothing.
#pragma once

#include <string>

struct Station;

void storeBulletin(Station& st, const std::string& info, int start, const std::string& sender,
                   const std::string& addressee);
void storeTraffic(Station& st, const std::string& info, int start, const std::string& sender,
                  const std::string& addressee);
