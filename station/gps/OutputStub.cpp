// Stand-ins until the navigation inputs and outputs exist: no sentence is decoded or written.
#include "station/gps/OutputHooks.h"

#define WEAK __attribute__((weak))

WEAK void autoTrack(Station&, int) {}
WEAK bool decodeNmea(Station&, const std::string&, int, const std::string&, std::string&) { return false; }
WEAK std::string parseArnav(Station&, const std::string&, int, std::string&) { return {}; }
WEAK void satellitesPageLine(Station&, const std::string&) {}
WEAK void dfJrReading(Station&, float, float, const std::string&) {}
