// The packet decoders the dispatch of the monitor-line reader hands a packet to.
//
// Contract: a decoder never writes the station table directly for a position: it builds the new
// 80-column record in tables.updateRecord, sets tables.positionChanged and core.currentPositIndex;
// the reader then runs applyUpdate. Every access to the line is range-safe.
#pragma once

#include <string>

struct Station;
struct HeardPacket;

// Positions, grid reports, Mscatter/Space formats, objects, items, kills, status and beacon
// texts, positionless weather and NMEA in packets: the report step of the dispatch.
void decodePosition(Station& st, HeardPacket& p);
// Mic-E: decodes the position from the destination address (six characters, then perhaps an
// SSID) and rewrites p.line into the plain time-stamped position form (any text the packet
// carried follows as the comment; decodePosition makes it the station's latest text). Returns the
// telemetry line ("T#MIC,..." with five fields) when the packet carried telemetry, else "".
// A line too short or damaged to carry a position is left as it is, labelled "Mic?" with kind 0
// (the dispatch drops it).
std::string decodeMicE(Station& st, HeardPacket& p, const std::string& destination);
// Queries and pings of the dispatch ("?APRS?", "?WX?", "!APR", "Ping! "); true when the packet was
// one of them (the dispatch then ends).
bool handleQuery(Station& st, HeardPacket& p);
// Raw weather-station packets recognised by their length and type; true when handled (the
// dispatch then ends).
bool handleRawWeather(Station& st, HeardPacket& p);
// Lines starting "APRS DE" (Baudot relay): the rewritten line.
std::string baudotLine(Station& st, const std::string& line);
// The fixed-column list lines ("Z " at columns 46-47 from `offset`); true when taken.
bool fixedColumnLine(Station& st, const std::string& line, int offset);
// Game mode: the opponent's move read from the packet.
void gameMove(Station& st, HeardPacket& p);

// A number rounded (half to even), without sign, left-padded with zeros and cut to its last
// `width` characters: zeroPad(7, 3) = "007", zeroPad(1234, 3) = "234".
std::string zeroPad(float number, int width);

// Grid locators "[FN42ab]" / "[FN42]": the 8 characters of `text` from `offset` (1-based) laid
// over "[JJ55LL]". `name` (9 characters) spreads stations of one square apart.
struct GridResult {
  std::string position;  // 18 characters as formatLatlong, "" when the locator is not valid
  std::string comment;   // "G..." or "q..." padded with dots to 36 characters; "c" when not valid
  int precision = 0;     // 8 subsquare, 128 square
};
GridResult decodeGrid(Station& st, const std::string& text, int offset, const std::string& name);

// Mic-E helpers: the character code at `position` (1-based) minus 28, without sign, as two
// digits (the last two); and `digits` hexadecimal digits ("0"-"9", "A"-"F"; others count 0).
std::string byteValue(const std::string& line, int position);
int hexValue(const std::string& text, int start, int digits);

// Parks a message-class text for the transmit job, sent about kParkDelay seconds later (query
// answers, the second acknowledgement of a duplicate message); control characters become
// blanks. The same text parked again takes the place of the one waiting (one packet, timed from
// the newest request).
constexpr float kParkDelay = 30.0f;
void parkAnswer(Station& st, const std::string& text);

// "?APRS?" queries: sets the answer times (own position, status, objects, messages) and parks
// the directed answers; `replyFactor` 1 spreads the answer over a random delay, 0 answers soon.
void answerQuery(Station& st, HeardPacket& p, int replyFactor);

// Compressed positions: table, 4 latitude and 4 longitude characters in base 91, symbol code,
// two course/speed (or range, or altitude) characters and the type character.
// True when the 13 characters of `text` from `at` (1-based) are such a position.
bool isCompressedPosition(const std::string& text, int at);
// The same text in the plain form from `at` on: DDMM.mmN + table + DDDMM.mmW + code, then
// "ccc/sss" or "RNGrrrr" when present, then "/A=nnnnnn" when the type says altitude, then the
// text after the 13 characters. "" when the position is out of range.
std::string expandCompressed(const std::string& text, int at);
// Game mode: the move display.
void showGameMoves(Station& st);
