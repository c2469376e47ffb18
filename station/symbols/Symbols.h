// Symbols: the two-character APRS symbol of a station drawn as a small vector picture, the
// overlay characters laid over the shapes of the alternate table, the symbol classes of the
// display filter, the symbol picker and the chart of both tables.
//
// A symbol is the table character (column 27 of a station record) and the symbol character
// (column 37). The table character is "/" (primary table), "\" (alternate table), or a digit or
// capital letter: the alternate table with that character laid over the shape.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Station;
struct SymbolState;

// "/" -1, "\" 0, "1".."9" 1..9, "0" 10, "A".."Z" 11..36, anything else -1.
int overlayIndex(char ch);

// The turn string for a course: "TA" + floor(-course), or "TA0" when that is above 0 or below
// -360.
std::string turnString(float course);

// Draws one symbol centred at pixel (x, y). `course` turns the rotating symbols. For the area
// symbol "\l" only, (x2, course) is the pixel position of the area's far corner, `colour` the
// area code (type + 10 x colour) and `width` a corridor half-width in pixels (0 for none).
void drawSymbol(Station& st, std::string_view symbol, float course, float x2, float x, float y, float colour,
                float width);

// The symbol of a map label: table and symbol characters, drawn centred at (x, y) in `colour`.
void drawLabelSymbol(Station& st, float x, float y, char table, char code, int colour);

// Whether a station with this symbol and display colour passes the display filter text
// ("DoD", "DoW", "DoM", "DoN", "DoL", or a two-character symbol).
bool symbolFilterMatch(std::string_view symbol, std::string_view filterText, int colour);
// The symbol classes the filter uses.
bool isDigipeaterSymbol(std::string_view symbol);
bool isMobileSymbol(std::string_view symbol);
bool isWeatherSymbol(std::string_view symbol);

// Reads the 37 lines of "SYSTEM\CHARS.SYS" into the overlay characters; false (and every entry
// empty) when the file cannot be read. Lines after the 37th are ignored; missing ones stay empty.
bool loadOverlayGlyphs(Station& st);

// Reads "system\Symbols.sys" into the symbol names unless they are loaded already. Throws
// TrappedError(errFileNotFound) with the error site set when the file cannot be read; the names
// then stay unmarked, so the next call tries again.
void loadSymbolNames(Station& st);

// The picker's question for the names whose first letter is `letter`: " 1.Car  2.Canoe " (each
// choice a space, its number, a full stop, the name and a space), preceded by "Select:" when
// there are 6 choices or fewer. `choices` gets the name entries in order.
std::string symbolChoicePrompt(const SymbolState& names, char letter, std::vector<int>& choices);

// The interactive picker: the operator types the first letter of a name, then the number of a
// choice. On success `result` := the chosen two-character symbol (with an overlay character when
// one was given) and true; otherwise `result` is left as it was and false.
bool pickSymbol(Station& st, std::string& result);

// Both symbol tables on the cleared screen, nine pairs to a row: "/" + c on the left, "\" + c
// (or "3" + c for the shapes that carry an overlay) on the right.
void showSymbolChart(Station& st);
