// Stand-ins until the satellites page, the streets-program output, the refresh display and
// auto-track are written: nothing is written or followed. A real definition elsewhere replaces
// each at link time.
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"

#define WEAK __attribute__((weak))

WEAK void autoTrack(Station&, int) {}
WEAK void satellitesPageLine(Station&, const std::string&) {}
WEAK void updateSatellitesPage(Station&) {}
WEAK void writeStreetsOutput(Station&) {}
WEAK void refreshDeviceDisplay(Station&) {}
