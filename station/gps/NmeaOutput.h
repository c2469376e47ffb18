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
#include <vector>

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


// The street-atlas file "STREETS.GPS": one line per station of the last 50 entries with a
// position, "lat lon Type<kind> <callsign>" in decimal degrees (east positive). Written to a
// temporary file first and renamed over the old one, so the other program never reads half a file.
void writeStreetsOutput(Station& st);
// The text of that file, one line per station (for the writer and the tests).
std::vector<std::string> streetsLines(const Station& st);

// The satellites page ("SATS"): mode 0 draws the page (SETUP GPS Plot; in HSP mode the shared
// port goes to the GPS), mode 2 reads one line from the aux port and shows it. The page stays
// until any key (endSatellitesPage, from the key dispatcher).
void satellitesPage(Station& st, int mode);
// One sentence for the page (from the aux port, or from the TNC port when the GPS shares it).
void satellitesPageLine(Station& st, const std::string& line);
// Any key on the page: page name "none", the shared port back to the TNC, the map drawn again.
void endSatellitesPage(Station& st);

// The transmit job's GPS refresh: a fix taken on the shared port with no TNC line for 9 s is
// let go, so the next reading cycle may take a new one.
void refreshDeviceDisplay(Station& st);
