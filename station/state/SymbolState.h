// The symbol subsystem's state: the overlay characters read at start and the symbol names the
// picker reads on first use, plus the chart's alternating one-pixel shift.
//
// "SYSTEM\CHARS.SYS" holds 37 lines, one drawing string each (see DrawLanguage.h): line 1 is
// entry 0, drawn over a shape of the plain alternate table, lines 2-11 the digits "1".."9" and
// "0" (entries 1-10), lines 12-37 the letters "A".."Z" (entries 11-36) - the entry is the table
// character's overlayIndex. Each glyph is drawn from the symbol's centre (Group 1 shapes move the
// pen one pixel right first and prefix a blank move), so a glyph starts with a blank move to its
// first stroke. An empty line leaves a shape without its character.
//
// "system\Symbols.sys" holds up to 130 lines: the table character, the symbol character and the
// symbol's name from the third character on ("/>Car"). The picker lists the names by their first
// letter. Entry 0 becomes "//None" once the file has been read; that marker tells a later call
// that the names are loaded.
#pragma once

#include <array>
#include <string>

inline constexpr int kOverlayGlyphCount = 37;
inline constexpr int kSymbolNameCount = 130;
inline constexpr std::size_t kMaxGlyphLength = 255;  // a longer line from the file is cut here

struct SymbolState {
  std::array<std::string, kOverlayGlyphCount> overlayGlyphs;     // OverlayGlyphs
  std::array<std::string, kSymbolNameCount + 1> symbolNames;     // SymbolNames; 0 is the marker
  int symbolNamesRead = 0;                                       // entries 1..n filled
  int chartShift = 1;  // the chart's shift; flips before each showing, so the first one uses 0
};
