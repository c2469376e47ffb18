// Stand-ins until NMEA and waypoint output, the satellites page, heading and position entry and
// auto-track are written: nothing is written or followed, the entries ask their question or say
// they are not available. A real definition elsewhere replaces each at link time.
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"

#define WEAK __attribute__((weak))

WEAK void sendNmeaFor(Station&, int) {}
WEAK void autoTrack(Station&, int) {}
WEAK void satellitesPageLine(Station&, const std::string&) {}
WEAK void updateSatellitesPage(Station&) {}
WEAK void writeStreetsOutput(Station&) {}
WEAK void refreshDeviceDisplay(Station&) {}

WEAK void headingEntry(Station& st) {
  float v = 0.0f;
  std::string a;
  askLine(st, "Your Vehicle heading (End with M for magnetic)", v, a);
}
WEAK void ownPositionEntry(Station& st) { showMessageLine(st, " Position entry is not available yet", 14); }
WEAK void savePositionEntry(Station& st) { showMessageLine(st, " Save-pos is not available yet", 14); }
WEAK void positionEntry(Station&, std::string&) {}
