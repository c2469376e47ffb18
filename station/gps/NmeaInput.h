// NMEA 0183 input: the own GPS (or LORAN) receiver on the aux port or the TNC port, and other
// stations that send raw NMEA sentences as their packets.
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

// GPS on the second port: one sentence for the own station; true when it gave a new own position
// (then tables.updateRecord holds it).
bool readGpsSentence(Station& st, const std::string& line);
bool gpsFixComplete(Station& st);
// The main loop's GPS step when the receiver is on the second port: at its refresh period, the
// sentences are read up to a complete fix and the transmit job runs at once; on the satellites page the
// page is updated instead.
void readGpsOnAux(Station& st);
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
