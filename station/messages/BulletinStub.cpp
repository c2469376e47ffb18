// Stand-ins until the bulletin store and the mail ring exist: nothing is kept.
#include "station/messages/Bulletins.h"

#define WEAK __attribute__((weak))

WEAK void storeBulletin(Station&, const std::string&, int, const std::string&, const std::string&) {}
WEAK void storeTraffic(Station&, const std::string&, int, const std::string&, const std::string&) {}
