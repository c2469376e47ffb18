// The street-atlas file "STREETS.GPS" (see NmeaOutput.h).
//
// The other program polls the file for the stations to show on its street map. Each line holds
// the latitude and the longitude in decimal degrees, east positive (the table keeps west
// positive), each in a 14-character print zone, then " Type" + the record's kind character and
// the 9-character callsign:
//   " 38.9         -76.9          Type* N0CALL-9 "
// The file is replaced whole through a temporary file, so a reader never sees it half written
// or missing.
#include <algorithm>
#include <cmath>

#include "mapfile/NumberText.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"

namespace {

constexpr int kStreetsStations = 50;
constexpr int kPrintZone = 14;

}  // namespace

std::vector<std::string> streetsLines(const Station& st) {
  std::vector<std::string> lines;
  const int last = std::clamp(st.tables.stationCount, 0, StationTables::kStations - 3);
  for (int i = std::max(0, last - kStreetsStations + 1); i <= last; ++i) {
    const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
    const float lat = recordLatitude(r), lon = recordLongitude(r);
    if (lat == 0.0f || lon == 0.0f || !std::isfinite(lat) || !std::isfinite(lon)) continue;
    char kind = r.at(11);
    if (static_cast<unsigned char>(kind) < 32 || static_cast<unsigned char>(kind) >= 127) kind = '.';
    lines.push_back(padTo(numberText(lat), kPrintZone) + padTo(numberText(-lon), kPrintZone) + " Type" +
                    std::string(1, kind) + " " + r.cols(1, 9));
  }
  return lines;
}

void writeStreetsOutput(Station& st) {
  showMessageLine(st, "*** outputing STREETS.GPS ***", 11);
  if (!st.pf.files.writeLines("STREETS.GPS", streetsLines(st)))
    showMessageLine(st, " STREETS.GPS could not be written: the old file is kept", 12);
}
