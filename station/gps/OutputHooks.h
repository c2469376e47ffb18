// Navigation hand-overs: what happens after a position is committed, and the GPS/DF data that
// can arrive on the TNC port instead of packets.
#pragma once

#include <string>

#include "station/gps/NmeaOutput.h"

struct Station;

// After a committed position: NMEA sentences for the station (sendNmeaFor, when nmeaOutNew is
// on) and the map following a tracked station.
void autoTrack(Station& st, int index);
// NMEA sentence for the station named `callsign`, from `start` (0-based offset) in `line`;
// fills positionLine when a fix is to be stored now (the reader then applies it as the station's
// new record) and returns true; a fix the reader parks itself returns false.
bool decodeNmea(Station& st, const std::string& line, int start, const std::string& callsign,
                std::string& positionLine);
// ARNAV data: `info` is a packet line whose data start with an STX at 0-based offset `start`
// (for the TNC port the line is rewritten as own callsign + ">APRS:" + the text from the STX).
// Fills positionLine with the station's new record when one was decoded. Returns a follow-on line
// to be processed next as if received ("" none).
std::string parseArnav(Station& st, const std::string& info, int start, std::string& positionLine);
// The satellites page takes one line read from the shared GPS/TNC port.
void satellitesPageLine(Station& st, const std::string& line);
// A dfJr bearing ("%bbb q") for the own station: builds tables.updateRecord from record 0 with
// the tag text.
void dfJrReading(Station& st, float bearing, float quality, const std::string& tag);
