// The own-object editor: the questions that set an object's symbol, course and speed, area
// shape, comment and time, and the checks each typed answer passes before it reaches a record.
//
// An own object is a station record (80 columns) that this station reports on the air:
//   1-9 name, 10 "%" once edited here, 11 state ("+" active, "_" killed, "*" not sent by us),
//   12-18 DDHHMMz time, 19-36 position (latitude, symbol table, longitude), 37 symbol,
//   38-44 course/speed "ccc/sss" or an area code, 45 "/", 46 on the comment.
// An area ("l") carries its shape in columns 38-44: type digit, two digits of latitude size,
// the colour ("/" + one digit, or two digits), two digits of longitude size. The sizes are
// floor(sqrt(|degrees| x 1500 + 1)) of the distance from the object to the map centre, which
// becomes the area's far corner; receivers square them back to degrees.
#pragma once

#include <optional>
#include <string>

#include "station/state/StationTables.h"

struct Station;

// The object editor, after creation and by the Edit command and the Insert key. In game mode it
// only counts the move. `answer` is "Y" when the operator accepted the edit, and only then is
// `record` replaced; otherwise it is left as it was.
void editObject(Station& st, StationRecord& record, std::string& answer);

// Area shapes as the type digit of the code.
enum class AreaShape { Circle = 0, Line = 1, Triangle = 3, Box = 4 };

// One size of the area code: floor(sqrt(|delta| x 1500 + 1)), at most 99.
int areaSize(float deltaDegrees);
// The seven characters of the area code. `deltaLat`/`deltaLon` are map centre minus object
// (west positive); a line whose longitude difference is negative is type 6.
std::string areaCode(AreaShape shape, bool filled, int colour, float deltaLat, float deltaLon);

// Answer checks: each gives the value to store, or nothing when the answer is not acceptable.
std::optional<int> courseAnswer(const std::string& answer);     // whole degrees 0-360
std::optional<int> speedAnswer(const std::string& answer);      // whole knots 0-999
std::optional<int> colourAnswer(const std::string& answer);     // 0-15
std::optional<int> halfWidthAnswer(const std::string& answer);  // at most two digits
// A typed day-time: six digits (day 01-31, hour 00-23, minute 00-59), with or without a
// closing "Z" (the prompt upper-cases it). Gives the six digits, plus "z" when it was given.
std::optional<std::string> timeAnswer(const std::string& answer);
