// Number texts of the map files and map lists.
//
// Every number in a map file or a map list is decimal text in one of three forms:
//
//   printed  ' 39.5 '  '-76.25 '  ' 3600 '  ' .5 '   a blank (or "-"), the digits, one blank
//   bare     '1234'    '-17'                        the digits alone (point lines of the Normal
//                                                   format)
//   text     '39.12346' '-76.5' '.5'                the printed form without its blanks (label
//                                                   coordinates and ranges, LineFormat colours)
//
// A real keeps at most 7 significant digits (a 32-bit float rounded to 7 digits), drops trailing
// zeros, has no decimal point when whole and no 0 before the point below 1 in magnitude. Whole
// numbers are written in full. Values too small or too large for that switch to exponent form,
// 'E', a sign and two digits ('1.5E-05'), which the readers accept as well.
//
// The readers accept any of the forms with blanks around the number, an optional sign and an
// optional exponent. readNumber() is strict: a field holding anything else is not a number, so
// a reader can tell "0" from rubbish.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class NumberForm { Printed, Bare, Text };

std::string numberText(double x, NumberForm form = NumberForm::Printed);

// The number in `field` (blanks and tabs around it allowed). False, and `out` = 0, when the field
// is empty or holds anything but one number. Values beyond the float range are clamped.
bool readNumber(std::string_view field, float& out);

// The lines of a file's bytes: split at LF, one CR before it removed, no line after the last LF.
// A DOS end-of-file mark (Ctrl-Z) ends the data. The views point into `bytes`.
std::vector<std::string_view> splitLines(std::string_view bytes);

// A text from a file made safe for the screen: control characters (0-31, 127) become ".".
std::string safeText(std::string_view s);
