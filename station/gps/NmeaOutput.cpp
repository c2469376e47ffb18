// NMEA and waypoint output (see NmeaOutput.h).
#include "station/gps/NmeaOutput.h"

#include <cmath>
#include <cstdio>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"

namespace {

// Tests characters only, not the layout of a position; an empty string fails.
bool digitsAndPoint(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  return true;
}

bool digitsOnly(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

// Latitude digits, hemisphere, longitude digits, hemisphere as NMEA fields ("" when malformed).
std::string positionFields(const StationRecord& r) {
  // Columns 19-36 hold latitude, hemisphere, symbol table character, longitude, hemisphere; column
  // 27 is skipped. "3854.00N/07654.00W" becomes "3854.00,N,07654.00,W".
  const std::string lat = r.cols(19, 25), lon = r.cols(28, 35);
  const char ns = r.at(26), ew = r.at(36);
  if (!digitsAndPoint(lat) || !digitsAndPoint(lon)) return {};
  if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return {};
  return lat + "," + ns + "," + lon + "," + ew;
}

void writeAux(Station& st, const std::string& text) {
  // Without an aux port the text is dropped silently, so callers need no check of their own.
  if (st.auxPort) st.auxPort->write(text);
}

}  // namespace

std::string nmeaChecksumText(const std::string& body) {
  unsigned char x = 0;
  // The "$" and "*" stay out of the sum, as nmeaSentence adds them round the body. For "AB", 0x41
  // xor 0x42 gives "03".
  for (char c : body) x ^= static_cast<unsigned char>(c);
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", x);
  return buf;
}

void nmeaSentence(Station& st, const std::string& body) { writeAux(st, "$" + body + "*" + nmeaChecksumText(body) + "\r\n"); }

std::string ggaBody(const Station& st, int index, const std::string& timeField) {
  // The index is not checked here; the caller must keep it inside the table, as sendNmeaFor does.
  const StationRecord& r = st.tables.records[static_cast<std::size_t>(index)];
  const std::string pos = positionFields(r);
  if (pos.empty()) return {};
  // The altitude: the six characters after "/A=" past column 44, digits only.
  std::string altitude;
  // With "/A=001234" at column 45, the search returns 45 and the six characters from column 48 are
  // the altitude. Anything but digits leaves the field blank, and the fix still goes out.
  const int a = instr(r.view(), "/A=", 45);
  if (a > 0) {
    altitude = mid(r.view(), a + 3, 6);
    if (!digitsOnly(altitude)) altitude.clear();
  }
  // timeField brings its own trailing comma, so the position follows it directly.
  return "GPGGA," + timeField + pos + ",4,,," + altitude + ",F,,,,";
}

void sendNmeaFor(Station& st, int index) {
  if (!st.cfg.nmeaOutput || index < 0 || index > std::min(st.tables.stationCount, 95)) return;
  // The fix time is the PC clock as UTC: hour and minute of the UTC stamp, the clock's seconds.
  refreshTimeStamps(st);
  // A clock of 3725.8 gives 3725, then 5, sent as "05".
  const int seconds = static_cast<int>(std::fmod(std::floor(st.clock()), 60.0f));
  char sec[12];  // room for any int, so the compiler sees no truncation
  std::snprintf(sec, sizeof sec, "%02d", seconds < 0 ? 0 : seconds);
  // Skips the first two characters of the stamp, so the stamps must be refreshed first; "121530"
  // gives "1530".
  const std::string stamp = st.core.utcStamp.substr(2, 4);
  if (!digitsOnly(stamp)) return;
  const std::string body = ggaBody(st, index, stamp + sec + ",");
  if (body.empty()) return;
  nmeaSentence(st, body);
  nmeaSentence(st, "GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9");
  nmeaSentence(st, "GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43");
  // A course and speed: columns 41 and 45 both "/".
  const StationRecord& r = st.tables.records[static_cast<std::size_t>(index)];
  // The slash at column 45 may also open "/A=": "088/036/A=001234" from column 38 yields course
  // 088, speed 036 and the altitude.
  if (r.at(41) == '/' && r.at(45) == '/') {
    const std::string course = r.cols(38, 40), speed = r.cols(42, 44);
    if (!digitsOnly(course) || !digitsOnly(speed)) return;
    pauseSeconds(st, 0.4f);
    nmeaSentence(st, "GPVTG," + course + ",T,,M," + speed + ",N,,K");
  }
}

std::string waypointName(const std::string& callsign) {
  std::string name;
  for (char c : trimRight(callsign)) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value matters where char is signed: bytes above 126 would otherwise compare as
    // negative.
    if (u < 32 || u >= 127 || c == ',' || c == '*' || c == '$' || c == '!') continue;
    name += c;
  }
  // Cut after the filter, so dropped characters don't use up the six places: "N0CALL-9" gives
  // "CALL-9".
  return right(name, 6);
}

void uploadWaypoints(Station& st) {
  if (!st.cfg.gpsOnAux) return;
  const int count = std::min(st.tables.stationCount, 95);
  // Starts at 1 because record 0 is the own station.
  for (int i = 1; i <= count; ++i) {
    const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
    if (r.at(11) == '-' || r.at(11) == '_') continue;
    const std::string pos = positionFields(r), name = waypointName(r.cols(1, 9));
    if (pos.empty() || name.empty()) continue;
    writeAux(st, "$GPWPL," + pos + "," + name + "\r\n");
  }
  showMessageLine(st, "On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?", 14);
}
