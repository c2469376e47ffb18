// The prompt and message helpers every editor command uses. Rows are text rows of the 43-row
// screen (8 pixels each); colours are palette numbers.
#pragma once

#include <string>

struct Editor;

// Text at a row and column in the given colours (white on black by default).
void printAt(Editor& ed, int row, int col, const std::string& text, int fg = 15, int bg = 0);
// The text at column 1 of `row`, padded to 80 columns, the text cursor two columns after it, and
// a one-row box in `colour` around row 43 or row 41.
void showMessage(Editor& ed, int row, const std::string& text, int colour);
// One key from the keyboard (waiting for it); one-character keys are upper-cased.
std::string waitKey(Editor& ed);
// A one-key question in a yellow box on row 43 ("HIT" asks for any key).
std::string askKey(Editor& ed, const std::string& prompt);
// A line typed after `col` on `row` (Backspace, Esc clears, Enter ends); case kept.
std::string lineInput(Editor& ed, int row, int col);
// A one-line question in a yellow box on row 41; the answer upper-cased.
std::string askLine(Editor& ed, const std::string& prompt);
// An angle: decimal degrees, or "degrees,minutes"; empty keeps `value`.
double askAngle(Editor& ed, const std::string& prompt, double value);
// The decoding of askAngle's answer (empty keeps `value`).
double angleAnswer(const std::string& answer, double value);
// The editor's three beeps, only while beeps are on.
void beep(Editor& ed, int n);
// Clears the visible page for a text screen (white on black, or the colours given).
void clearTextScreen(Editor& ed, int fg = 15, int bg = 0);
// The colour question of a new feature: the palette strip on row 43 and "Select color (...)";
// the colour 1-15, or 0 when the answer is outside.
int askFeatureColour(Editor& ed);
