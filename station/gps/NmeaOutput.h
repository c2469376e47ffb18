// NMEA and waypoint output, the satellites page, heading and position entry, auto-track. Waiting
// for their code: each has a weak stand-in in NmeaOutputPending.cpp.
#pragma once

#include <string>

struct Station;

// After a committed position: NMEA sentences for the station (when nmeaOutNew is on) and the
// map following a tracked station.
void sendNmeaFor(Station& st, int index);
void autoTrack(Station& st, int index);
// The satellites page takes one line read from the shared GPS/TNC port.
void satellitesPageLine(Station& st, const std::string& line);
// The satellites page and the streets-program output of the main loop's reading cycle.
void updateSatellitesPage(Station& st);
void writeStreetsOutput(Station& st);
// The GPS/WX/DF refresh display, run by the transmit job.
void refreshDeviceDisplay(Station& st);
// INPUTS menu entries: vehicle heading, own position, saved positions.
void headingEntry(Station& st);
void ownPositionEntry(Station& st);
void savePositionEntry(Station& st);
// The position question on an 18-character position text (latitude, table, longitude).
void positionEntry(Station& st, std::string& position);
