// NMEA 0183 sentences and waypoints written to a navigation device on the aux port.
//
// A sentence is "$" + body + "*" + two upper-case hexadecimal digits (the exclusive-or of the
// body's characters) + CR LF. For a station the body is a GGA fix (quality 4, altitude in feet),
// two fixed GSA/GSV bodies that keep receivers content, and a VTG when the record carries a
// course and speed. Waypoints are "$GPWPL" lines without a checksum, named by the callsign's last
// six characters. Only digits, ".", the hemisphere letters and the NMEA punctuation taken from a
// record reach a sentence; a record whose columns hold anything else is not sent.
#pragma once

#include <string>

struct Station;

// The checksum of `body` as two upper-case hexadecimal digits.
std::string nmeaChecksumText(const std::string& body);
// Writes "$" + body + "*" + checksum + CR LF to the aux port.
void nmeaSentence(Station& st, const std::string& body);
// The GGA body for station record `index` at UTC time "hhmmss," (empty when the record's
// position columns are not a position).
std::string ggaBody(const Station& st, int index, const std::string& timeField);
// NMEA sentences for station table entry `index`, when nmeaOutput is on.
void sendNmeaFor(Station& st, int index);
// A waypoint name from a callsign: trailing blanks removed, "," "*" "$" "!" and control
// characters dropped, the last six characters.
std::string waypointName(const std::string& callsign);
// SETUP GPS Waypoints: every station entry not killed, as "$GPWPL" lines.
void uploadWaypoints(Station& st);

// Waiting for their code (stand-ins in NmeaOutputPending.cpp): the map following a tracked
// station, the satellites page and the streets-program output of the main loop's reading cycle,
// and the GPS/WX/DF refresh display run by the transmit job.
void autoTrack(Station& st, int index);
// The satellites page takes one line read from the shared GPS/TNC port.
void satellitesPageLine(Station& st, const std::string& line);
void updateSatellitesPage(Station& st);
void writeStreetsOutput(Station& st);
void refreshDeviceDisplay(Station& st);
