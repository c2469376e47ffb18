// NMEA 0183 input: the own GPS (or LORAN) receiver on the aux port or the TNC port, and other
// stations that send raw NMEA sentences as their packets. decodeNmea and parseArnav are declared
// in OutputHooks.h (the decoders call them); the reading cycle's hand-overs in core/HandOvers.h.
#pragma once

#include <string>

struct Station;

// SETUP GPS NMEAlog: opens or closes the NMEA log.
void nmeaLogToggle(Station& st);
// SETUP GPS Timesync: the clock's minutes and seconds follow the next own GPS time.
void requestGpsTimeSync(Station& st);

// The symbol table and code ("/" + code) of another station: from its SSID through the SSID
// symbol table, "//" without one; a symbol in braces in its status text ("{/>}") wins.
std::string stationSymbol(Station& st, const std::string& callsign);

// The checksum of a sentence "$...*hh": 1 correct, 0 wrong or damaged, -1 none present.
int nmeaChecksum(const std::string& sentence);
