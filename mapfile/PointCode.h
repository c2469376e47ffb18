// The three-character point code of the Compressed format and the LineFormat.
//
// A point (X, Y) with 0 <= X <= 3598, 0 <= Y <= 1798 and X != 0 is written as three bytes in the
// range 27..251, so that no code byte is a line end or a DOS end-of-file mark:
//
//   a = X div 16, r = X mod 16, b = Y div 8, s = Y mod 8
//   bytes a + 27, b + 27, 8r + s + 27          (100, 50) -> 33 33 61  "!!="
//
// A code may therefore be blanks, hold a comma, or start with ESC (27); code lines are raw bytes
// and are never trimmed or read as numbers.
//
// Decoding is the reverse: t = c3 - 27, X = 16 (c1 - 27) + t div 8, Y = 8 (c2 - 27) + t mod 8.
// A byte outside 27..251 cannot come from the writer and is refused, and so is a result with
// X = 0, which would read as a feature start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr int maxCodeX = 3598;
constexpr int maxCodeY = 1798;
constexpr int minCodeByte = 27;
constexpr int maxCodeByte = 251;

// True when (x, y) has a code: 0 <= x <= 3598, 0 <= y <= 1798 and x != 0. A feature start
// (x = 0) is never encoded; the save check only looks at the ranges (pointInCodeRange).
bool pointInCodeRange(int x, int y);
bool pointHasCode(int x, int y);

// The three code bytes of a point; the caller makes sure pointHasCode holds (values outside are
// clamped into range, so the result is always three bytes in 27..251).
std::string encodePoint3(int x, int y);

// Decodes three bytes into x, y. False (x, y untouched) when a byte lies outside 27..251 or the
// decoded X is 0.
bool decodePoint3(unsigned char c1, unsigned char c2, unsigned char c3, std::int16_t& x, std::int16_t& y);

// The editor's rule: decodes a text of exactly three characters; false for any other length.
bool decodePoint3Exact(std::string_view code, std::int16_t& x, std::int16_t& y);

// The station's rule for a Compressed point line: the first, second and last character of the
// line, whatever its length; a line shorter than three characters is refused.
bool decodePoint3Line(std::string_view line, std::int16_t& x, std::int16_t& y);
