// The symbol drawings as data: the shapes that carry an overlay character (Group 1), the weather
// and area symbols of the alternate table (Group 2), everything else (Group 3) with its tail rows,
// and the shared pieces (the blue plate, the car body).
//
// A row is a list of steps, each a drawing string or one graphics primitive, with offsets from
// the symbol's centre. A step may be limited to some symbol characters and to a table:
//   tab 0 any table, '/' or '\\' only that one, 'P' any but '/', 'B' any but '\\'.
// Drawing strings may hold the placeholders $R (white pen), $Q (yellow pen), $S (red pen),
// $P (the symbol's own colour), $U (the car body) and $T (the turn for the course); they are
// replaced when the symbol is drawn. A colour of kPenColour is the symbol's colour; a border of
// kSameAsFill is the fill colour.
#pragma once

#include <string_view>
#include <vector>

namespace symtab {

inline constexpr int kPenColour = -1;
inline constexpr int kSameAsFill = -2;

enum class Kind : unsigned char {
  Draw,          // text
  Circle,        // (a, b), radius r, colour, arc start..end when arc, aspect (0 = the screen's)
  FilledCircle,  // circle radius r at (a, b) in the pen colour, paint at (pa, pb)
  Paint,         // at (a, b): colour, border
  Point,         // at (a, b) in colour
  FillBox,       // (a, b)-(c, d) in colour
  Glyph,         // OverlayGlyphs[index] in the current colour
  RangeAbove8,   // the rest of the row only while the map range is above 8
  RangeBelow64,  // the rest of the row only while the map range is below 64
  Funnel,        // the funnel of circles of "\t" and "\f"
  FarCircle,     // the DX-spot circle of "\d", sized by the map range
  SignFrame,     // the frame of the sign "\m", snapped to the text cells
  GridBox,       // the outline box of the grid squares "G" and "q"
  Rings,         // the circles of the earthquake "Q"
  Area,          // the area symbol "\l"
};

struct Step {
  Kind kind = Kind::Draw;
  const char* syms = nullptr;  // only for these symbol characters (nullptr: all of the row's)
  char tab = 0;
  const char* text = "";
  float a = 0, b = 0, r = 0;
  int colour = kPenColour;
  int border = kSameAsFill;
  bool arc = false;
  float start = 0, end = 0, aspect = 0;
  float c = 0, d = 0;    // FillBox far corner
  float pa = 0, pb = -1; // FilledCircle paint point (offsets from the centre)
  int index = 0;         // Glyph
};

struct Row {
  const char* syms;  // the symbol characters the row draws
  char tab;          // the row matches only on this table (same codes as Step::tab)
  std::vector<Step> steps;
};

struct TailRow {
  // Two characters per symbol; a table character '*' means any table.
  const char* symbols;
  std::vector<Step> steps;
};

struct ShapeRow {
  char sym;
  const char* shape;  // "" for the circle of "0"
};

// The Group 1 shapes, in the order the symbol characters are listed.
const std::vector<ShapeRow>& group1();
const std::vector<Row>& group2();
const std::vector<Row>& group3();
const std::vector<TailRow>& group3Tail();

inline constexpr std::string_view kCarBody = "l7dr14dl14r14u2l7g4l2h2r9f2r2e2";
inline constexpr std::string_view kBluePlate = "c1bd5l7u10r14d10l7bu5";
// Symbol characters on the blue plate, per table.
inline constexpr std::string_view kPlatePrimary = "AHh?wt$";
inline constexpr std::string_view kPlateAlternate = "9PRr?X";
// Alternate-table symbols of Group 2.
inline constexpr std::string_view kGroup2 = "\"<gBCDbEFGHIJ:;[tfwlmd";

}  // namespace symtab
