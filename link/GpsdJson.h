// The reports of a GPS daemon (gpsd) in its JSON protocol, turned into the NMEA sentences the
// station's GPS input reads.
//
// After "?WATCH={"enable":true,"json":true};" the daemon sends one JSON object a line, each with
// a "class": VERSION, DEVICES, WATCH, SKY, TPV (time, position, velocity) and others. Only TPV is
// used: "mode" 2 (2D) or 3 (3D) fix, "time" (ISO 8601, UTC), "lat"/"lon" in degrees, "altMSL" (or
// the older "alt") in metres, "speed" in m/s, "track" in degrees true. A fix becomes a GGA (when it
// has an altitude) and an RMC, with their checksums:
//
//   {"class":"TPV","mode":3,"time":"2026-12-26T10:00:05.000Z","lat":39.5,"lon":-77.25,"altMSL":120.0,
//    "speed":5.0,"track":90.0}
//   $GPGGA,100005.00,3930.0000,N,07715.0000,W,1,,,120.0,M,,M,,*..
//   $GPRMC,100005.00,A,3930.0000,N,07715.0000,W,9.7,90.0,261226,,*..
//
// The reader takes a line from the network as untrusted: it is length-bounded by the caller,
// nesting is bounded here, and values out of range (a latitude of 95, a NaN) make the report bad.
#pragma once

#include <string>
#include <string_view>

struct GpsdFix {
  int mode = 0;  // 0 unknown, 1 no fix, 2 2D, 3 3D
  std::string time;  // "2026-12-26T10:00:05.000Z"; "" when the report had none
  double lat = 0.0, lon = 0.0;
  bool hasPosition = false;
  double altitude = 0.0;  // metres above mean sea level
  bool hasAltitude = false;
  double speed = 0.0;  // m/s
  bool hasSpeed = false;
  double track = 0.0;  // degrees true
  bool hasTrack = false;
};

enum class GpsdReport {
  Fix,    // a TPV with a 2D or 3D position: `fix` holds it
  NoFix,  // a TPV without a position (mode 0 or 1, or no lat/lon)
  Other,  // a well-formed report of another class
  Bad,    // not a JSON object, or a TPV with values out of range
};

GpsdReport parseGpsdReport(std::string_view line, GpsdFix& fix);

// The NMEA sentences (each ended by CR LF) for a fix: a GGA when it has an altitude, then an RMC.
std::string gpsdFixToNmea(const GpsdFix& fix);

// The line that asks the daemon for its JSON reports.
constexpr std::string_view kGpsdWatch = "?WATCH={\"enable\":true,\"json\":true};\n";
