// The drawings of every symbol. See SymbolTables.h for the row format and DrawLanguage.h for the
// turtle commands. Offsets are pixels from the symbol's centre; y grows downwards.
#include "station/symbols/SymbolTables.h"

namespace symtab {

namespace {

// Holds the symbol drawings as tables of steps, with small builders that make one step each. A
// builder starts from a default Step and fills in the fields its kind needs; on and onTab then
// restrict a finished step to certain symbol characters or tables. The group functions build their
// table on the first call and hand out a reference to it from then on. Steps are listed in drawing
// order, which matters wherever a fill needs its outline first or a later mark lies over a fill.
Step D(const char* text) {
  Step s;
  s.kind = Kind::Draw;
  // Just the pointer is kept, so the text has to outlive the table; the string literals used here
  // last for the whole run.
  s.text = text;
  return s;
}
Step circle(float a, float b, float r, int colour = kPenColour) {
  Step s;
  s.kind = Kind::Circle;
  s.a = a, s.b = b, s.r = r, s.colour = colour;
  return s;
}
Step arc(float a, float b, float r, float start, float end) {
  Step s = circle(a, b, r);
  // Angles are radians running anticlockwise: 0 to 3.1 is an upper half, 3.1 to 0 a lower one, as
  // in the waves of "\w".
  s.arc = true;
  s.start = start, s.end = end;
  return s;
}
Step ellipse(float a, float b, float r, float aspect, int colour = kPenColour) {
  Step s = circle(a, b, r, colour);
  s.aspect = aspect;
  return s;
}
// A filled circle, painted at (pa, pb); by default one pixel above the centre.
Step filled(float a, float b, float r) {
  Step s;
  s.kind = Kind::FilledCircle;
  // The paint point is measured from the symbol's centre, not the circle's: a disc at (0, -6)
  // would be painted at (0, -7). It has to lie inside the outline, or the fill would spread around
  // the disc.
  s.a = a, s.b = b, s.r = r, s.pa = a, s.pb = b - 1;
  return s;
}
Step filledAt(float a, float b, float r, float pa, float pb) {
  Step s = filled(a, b, r);
  s.pa = pa, s.pb = pb;
  return s;
}
Step paint(float a, float b, int colour = kPenColour, int border = kSameAsFill) {
  Step s;
  s.kind = Kind::Paint;
  // With kSameAsFill the fill stops at its own colour. An outline in another colour has to be
  // named as the border, as in "<g", where lines in colour 12 bound a fill in the symbol's colour.
  s.a = a, s.b = b, s.colour = colour, s.border = border;
  return s;
}
Step point(float a, float b, int colour = kPenColour) {
  Step s;
  s.kind = Kind::Point;
  s.a = a, s.b = b, s.colour = colour;
  return s;
}
Step fillBox(float a, float b, float c, float d, int colour = kPenColour) {
  Step s;
  s.kind = Kind::FillBox;
  s.a = a, s.b = b, s.c = c, s.d = d, s.colour = colour;
  return s;
}
Step glyph(int index) {
  Step s;
  s.kind = Kind::Glyph;
  s.index = index;
  return s;
}
Step special(Kind k) {
  Step s;
  s.kind = k;
  return s;
}
// Limits a step to some symbol characters and/or a table.
Step on(Step s, const char* syms, char tab = 0) {
  // Both limits are overwritten, so characters and table have to be given in one call; wrapping an
  // on step in onTab would drop its characters.
  s.syms = syms;
  s.tab = tab;
  return s;
}
Step onTab(Step s, char tab) { return on(s, nullptr, tab); }

}  // namespace

// The same ten characters stand in pickSymbol, which offers them an overlay, and in
// showSymbolChart, which shows them with a sample "3". A shape added here has to be added to both
// sets.
const std::vector<ShapeRow>& group1() {
  // The diamond shows how to read a shape: bl6 moves to (-6, 0) without drawing, E7 goes up right
  // to (1, -7), F7 to (8, 0), G7 to (1, 7), and H7 closes the outline at (-6, 0). A $T stands
  // ahead of the moves so that they turn with the course too.
  static const std::vector<ShapeRow> rows = {
      {'&', "bl6E7F7G7H7br8"},                             // diamond
      {'0', ""},                                           // circle
      {'A', "d3l4u7r9d7l4"},                               // box
      {'>', "$Tbd6l4u2lu2ru4lu2ruer6fdrd2ld4rd2ld2l4"},   // car from above
      {'s', "$Tbd7l3uhu2hu3eu2eue3f3dfd2fd3gd2gdl2"},     // boat from above
      {'^', "$Tbd7l5e2uh2l4e6u2e3f3d2f6l4g2df2l6"},       // aircraft from above
      {'#', "d2rg4lu4h4r4e4rf4r4g4d4lh5"},                 // star
      {'v', "d3l2g2lh2l1u7r12f4d3l1g2lh2l4"},              // van
      {'u', "d3rg2lh2lg2lh2lu7r16d5r2u4r2f3d3l1g2lh2l5"},  // truck
      {'n', "$Tbd3l9e9f9l9"},                              // triangle
  };
  return rows;
}

// The rows carry tab 0 although they belong to the alternate table; kGroup2 names their
// characters, and a character added here belongs in that list too. "\w" is drawn from this table
// and "/w" from group3.
const std::vector<Row>& group2() {
  // Symbols with a common part share a row: the quote mark gets the two discs alone, D adds bars
  // and F adds two arcs. In "m" the range step comes first because it governs the steps after it.
  static const std::vector<Row> rows = {
      {"\"DF", 0,
       {filledAt(-6, 0, 3, -4, 0), filledAt(6, 0, 3, 4, 0), on(D("r5d4g2l2bl12r2e2u4"), "D"),
        on(arc(-6, 0, 6, 0, 3.2f), "F"), on(arc(6, 0, 6, 3.2f, 0), "F")}},
      {"I", 0, {filledAt(0, -6, 3, 0, -6), D("bd14m-6,-10r12m-6,10")}},
      {"G", 0, {D("bu6nu3ne2nr4nf2nd3ng2nl4nh2bd14m-6,-10r12m-6,10")}},
      {"J", 0, {D("ne6f7u3g3r3")}},
      {"H", 0, {D("br6bu3m-12,+6l4h2u2e2r4m+12,+6r4e2u2h2l4")}},
      {"E", 0, {D("bd6bl6u10erf2re2rf2re2rf")}},
      {"b", 0, {D("d8u16f3l6e3d7br3h2l3g2df2r3f2dg2l3h2")}},
      {"d", 0, {special(Kind::FarCircle)}},
      {"B", 0, {D("d6u12f3l6e3d6l9r17h3d6e3")}},
      {"C", 0,
       {circle(0, 0, 3, 12), circle(0, 0, 6, 12), paint(0, 3, 12),
        D("bg2c15l4h2u2euhu2e2r3fr3er3f2d2gdfd2g2l2hl3")}},
      {":", 0, {D("r4l8m+4,7m+4,-7bu3l8e4f4")}},
      {";", 0, {D("e2l2r5l2f2bl8u11m-4,7r8m-4,-7")}},
      {"[", 0, {D("bl6u4d4e3f3u6d6br2r4l4u5m+4,-2be2d11l16u7m+16,-5")}},
      {"w", 0,
       {arc(-10, 0, 5, 3.1f, 0), arc(0, 0, 5, 3.1f, 0), arc(10, 0, 5, 3.1f, 0), arc(-15, 5, 5, 3.1f, 0),
        arc(-5, 5, 5, 3.1f, 0), arc(5, 5, 5, 3.1f, 0), arc(15, 5, 5, 3.1f, 0)}},
      {"m", 0, {special(Kind::RangeBelow64), special(Kind::SignFrame), D("l2u16r28d16l27")}},
      {"<g", 0,
       {D("c12bm+3,+7m-7,-16r8g5"), paint(0, -6, kPenColour, 12), on(D("c12d2r6g5"), "g"),
        on(paint(2, -1, kPenColour, 12), "g")}},
      {"tf", 0, {on(D("bl6u3r3l3u3r4br2r4l4d6r4"), "f"), special(Kind::Funnel)}},
      {"l", 0, {special(Kind::Area)}},
  };
  return rows;
}

// Tab 'P' and 'B' also admit overlay characters, not just the other table. The '/' row for "+" has
// to stay ahead of "-y+", which matches "/+" as well. Rows that use $T also hold a TA0 after it,
// so the turn doesn't carry over into later drawing.
const std::vector<Row>& group3() {
  // $U leaves the pen at (7, 2), the right end of the car body, and the roof strokes are relative
  // to that: in ">" the move m-12,-3 leads to (-5, -1). Changing where kCarBody ends would shift
  // the roofs of all these vehicles. In "O" the ellipse in colour 0 comes after the paint, which
  // would otherwise cover it.
  static const std::vector<Row> rows = {
      {"A", 0, {D("$Rbdl5u3r4u3r3d3r4d3l4d3l3u3")}},
      {"H", 0, {D("$Rdl5d2u6d4r10u2d4u2l8u1rbrr4")}},
      {"9", 0, {D("$Rld2ru2l2d2bg2u6r6l6e2r2f2d6l6r6e3h2e2")}},
      {"?", 0, {D("$Rbd4lr2bu2e3uh3l2g3re2r2f2dg3")}},
      {"w", 0, {D("$Rbl5bu4d4u2r2u2d4br2efdg3r3br2bu4u3erfd3glh")}},
      {"t", 0, {D("$Rbh4r4l2d6br4fr2euhl2huer2f")}},
      {"h", 0,
       {onTab(D("$Rbl2d3lu6rd3r4u3rd6lu3l4"), '/'), onTab(D("u5r10d3l6bl4l6u3r6d5l6u7r16d7l6u5"), 'P')}},
      {"r", 0,
       {onTab(D("lu12rd12u6f6h6lg6"), '/'),
        onTab(D("$Rbd4bl2u6l2d6u6ld3r4u3l3bu2r2lbd2d3br4bdrd2u2r2d2u2rm-2,-4m-2,4r2bu6lr2"), 'P')}},
      {"$", 0,
       {onTab(D("c2bd5l7u10r14d10l7bu5"), '\\'), onTab(paint(0, 0, 2), '\\'),
        onTab(D("$Rd5u10br3bd2hl4g2f2r4f2g2l4h"), '\\'), onTab(D("$Rg2hg2fr4e5u2h2g2fg2"), 'B')}},
      // The red cross of "/+"; every other "+" (and "-", "y") is the house of the next row.
      {"+", '/', {D("$Pbg2l4u3r4u3r4d3r4d3l4d3l4u3"), paint(0, 1, 4, kPenColour)}},
      {"-y+", 0,
       {D("be2d3l6u4g2e5f5h2"), on(D("u7d2ngf"), "-"), on(D("u7r4l7g1e2bd2bre2bd2bre2"), "y"), paint(0, -1),
        on(D("u8lu4d4ld7c0d3ru3rd3"), "+", '\\')}},
      {"*", 0, {D("bl2l8r4u3d6u3e2g4e2h2f4h2br4r8l4u3d6u3e2g4e2h2f4h2")}},
      {"C", 0, {D("c2ur7l14dr14dl14h2uerf2r10e2rfdg2")}},
      {"_", 0, {filled(0, 0, 5)}},
      {"W", 0, {filled(0, 0, 3), circle(0, 0, 6)}},
      {"#", 0, {point(0, 0, 10), D("dg3lu3h3r3e3rf3r3g3d3lh4"), paint(0, -1, kPenColour, 10)}},
      {"b<", 0,
       {D("bl2uh2l2g2d2f2r2e2ubr4ue2r2f2d2g2l2h2uru6l2r2d2l9h1r2fg3r5e3g2l2"), on(D("u6herfgd7u7f4"), "<")}},
      {">P", 0,
       {D("$Um-12,-3e2r3d3u3r3f3"), on(D("$Rbg4bl4u8r5fdg2l4"), "P", '\\'), on(D("c9l12dr12dl12"), "P", '/')}},
      {"k", 0, {D("$Um-8,-3u2r3f3")}},
      {"va", 0, {D("$Um-14,-2u3rd3u3r4d3u3r4d3u3r2f3"), on(D("c12bll11dr11"), "a")}},
      {"=", 0, {D("$Um-14,-3u3l2r6d3r6u3r2d3")}},
      {"j", 0, {D("$Um-14,-2u3r6f3"), onTab(D("$Qe9dg8e5f6e2g2f2e2hg2dh10m-10,+5"), '\\')}},
      {"uf", 0,
       {D("$Ur2u4r2f2d2l4u4bl2l14"), circle(11, 3, 1), on(D("c12bm-4,-6l3dr3dl3dr3l14dr14dl14"), "f")}},
      {"[", 0, {D("l2g2re2r2m-2,+4g2h2grf2e3f3g2fue2h3m+2,-3f2e2ug2h2euhlgdf")}},
      {"]", 0, {D("bd3l4u6r8d6l4bu3"), glyph(21)}},
      {"}x", 0, {D("bd5h5e5f5g5bu5"), on(paint(0, -1), "x")}},
      {";", 0, {D("l4u2e5f5d2l5"), paint(-1, -1), D("r2dc0u6d2f4")}},
      {".", 0, {glyph(34)}},
      {"/", 0, {filled(0, 0, 3)}},
      {"Gq", 0, {special(Kind::GridBox)}},
      {"'^", 0,
       {on(D("e5u2e2f3g6l4h5l2d2f4r12l18r8u4c15e2h3e4h3"), "'", '\\'),
        on(D("$Tbgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6"), "'", 'B'),
        on(D("$Tbg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4"), "^"), onTab(paint(0, -1), 'B'),
        onTab(D("TA0"), 'B')}},
      {"O", 0,
       {circle(0, -6, 6), fillBox(-2, 0, 2, 2), paint(0, -8), ellipse(0, -6, 5, 2, 0)}},
      {"X", 0,
       {onTab(D("g2e2m-9,-2g2e2h2f2m+9,-2u2l8r16l7d2r4f2g2l4u5d5r4f2"), '/'),
        onTab(D("$Rbg4u8r5fdg2l4r4f5h3g2e4"), 'P')}},
      {"Ys", 0, {D("l6d2r13e2l8"), on(D("r2u11g8r8u6f8"), "Y"), on(D("l4u4r8f3h6"), "s"), paint(0, 1)}},
      {"o", 0, {circle(0, 0, 4), onTab(D("bd2bl6l3u2r2l2u2r3br15l3d4r3bf2dl22u9r22d9"), 'B')}},
      {"m", 0, {D("bu7l2u3f2e2d3bd2l4r2d3l2r4bd3ul4d4r4udbr2r2bl10l2")}},
      {"ep", '/',
       {D("l5f3g1e1h3g5e5u2h2f2r10e5f3g2h2g9e5f3g1e1h3l4"), on(D("u6herfgd7u7f4"), "e"),
        on(D("l5r9ul9u2r11e3"), "p")}},
      {"i", 0,
       {special(Kind::RangeAbove8), ellipse(0, 0, 15, 0.3f),
        D("r4m+3,-4u10f5m-2,-4m+5,+3m-6,-2m+5,-2m-5,+2e3m-5,+3g7"),
        D("m+3,-6m-4,1m+5,-2h4m+6,+2d11g2lh6g7r7u7"), paint(-5, -2)}},
      {"!", 0, {D("c12bd8h10e10f10g10"), D("$Pbu4lher2fglbu4m-2,-6e2f2m-2,6u6fd2")}},
      {",", 0, {D("d1l5d2r8u6l3d6"), paint(0, 0)}},
      {":", 0,
       {D("c12l9u3r7u8r4d8r7d3l9"), paint(0, -1, kPenColour, 12), D("c4dl3u5r6d5l6"), paint(0, -2, 4),
        D("$Qg2l5h3u3e3uf3d4gh2u2e5u3e2f2d6f2d2g2lh2u3e6f2d2fd4g3u6")}},
      {"S", 0,
       {onTab(D("lg2e2l3g4e4u6r8d6l4r4f4h4e3f3h3u5g3e3l8g3e3r2du5"), '\\'), onTab(paint(0, -1), '\\'),
        onTab(D("$Tbd10d2l3u2l4hu3e5d8u11e2bd3ubu2r2bd3ubu2f2d11u8f5d3gl4d2l3u4"), 'B'), D("TA0")}},
      {"%", 0, {D("e5bd5h5bl7d5r3eu3hl3h2d8r16u8l16")}},
      {"Z", 0,
       {D("$Sl5ur4ul4ur6c10r4dl4dr4dl4d2c9r4dl4dr4dl6"), D("$Ql4ur4ul4ur4ec8l6u5r12d10l12u6")}},
      {"{", 0, {D("bu2l15r30bu6l30bd12r30")}},
      {"Q", 0, {special(Kind::Rings)}},
      {"UR", 0,
       {onTab(D("l2g2lh2r12f2re2"), '/'), onTab(fillBox(-9, -1, 9, 1), '/'),
        onTab(D("l18u5r3d3u3r3d3u3r3d3u3r3d3u3r3f3"), '/'), on(fillBox(-3, -3, 3, -1), "R", '/'),
        on(fillBox(0, -3, 1, 0, 0), "R", '/'), on(D("$Ru3d6bl3u3ludr2udld3br6u3hefg"), "R", 'P'),
        on(D("$Qbl11bu7h5br15u5d6br11bd3e5"), "U", 'P'), on(circle(0, 0, 11), "U", 'P')}},
      {"M", 0, {D("$Su5h2lbd3bl2c10r2f2re2r2fl11"), D("$Qdr11dl11$Sfr9gl7c11dr7gl5r2c0r")}},
      {"\\", 0, {D("bd3l8e9f9l11"), paint(0, -1), D("c0bll2gdfr3u6br5bd3l3d4u2r3")}},
      {"dK", 0, {D("lu4l4d4l2u5m+7,-3m+7,3d5l2u4l4d4l"), on(D("l11u5r22d5l11r7u13f3dh3"), "K")}},
      {"V", 0, {D("bd3l4d3r8u3l8h5e4f2ng4r6e2f4g2nh4g3")}},
      {"g", 0, {D("$Tbu5g9r4e5f5r4h9c10d9h3e3f3g3uh2e2f2g2TA0")}},
      {"@", 0,
       {arc(5, 3, 14, 0, 2.1f), arc(-4, 2, 14, 4.2f, 6.2f), arc(2, -4, 14, 2.1f, 4.2f), filled(0, 0, 3)}},
      {"L", 0, {D("bl3m+2,-7u2r2d2l2r2m+2,7c10l7r8lbu8"), D("$Qf2bu6g2bl6h2bd6e2")}},
      {"N", 0,
       {onTab(D("l3m+2,-7m+4,+1m-2,7br11"), '\\'), onTab(D("c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2"), '\\'),
        onTab(D("u3r2l4bu2u3rf3u3bd10l3gfr2fdgl2bd3bl2m-6,-11m+6,-10er4fm+6,10m-6,10gl4"), 'B')}},
  };
  return rows;
}

// Symbols are listed as pairs of table and symbol character, so "*(" means "(" on any table. A
// symbol may be in several rows and is the sum of them: "\T" takes the cloud, the rain strokes and
// the bolt, "\p" the cloud and the sun.
const std::vector<TailRow>& group3Tail() {
  // The bolt stands last so that it lies over the cloud and the rain. Its outline is drawn in
  // colour 15, which is therefore the border of its fill.
  static const std::vector<TailRow> rows = {
      {"/T", {D("bl6d6u12l2r14g5f5g4u3f3l3")}},
      // The cloud.
      {"\\`\\p\\T*(",
       {arc(2, -2, 5, 0, 3.1f), arc(10, 0, 6, 0, 2.5f), arc(-7, 0, 4, 0, 3.3f), D("br8l4r19bd2bl28r19")}},
      {"/`", {D("bf2l5e3r4f3l4bu4eh2u4d3f5r4l4u4l5f3g2"), paint(0, 1)}},
      // Sun rays and the lower arc.
      {"\\U\\p", {D("$Qbl23r8bd4bf4g5bd4br16u6br10bu3f5bu13r7"), arc(0, 0, 11, 3.1f, 0)}},
      // Rain strokes (with the sleet pellets of "\e").
      {"\\`\\e\\T", {on(D("bd2l3e4f4l4bl12l3e4f4l4br20e4f4l8"), "e"), D("bg7bl15e4br8g4br8e4br8g4")}},
      // The lightning bolt.
      {"\\T",
       {arc(3, -5, 6, 0, 2.7f), arc(-4, -4, 4, 0.4f, 3.4f), point(5, 0), D("c15bl3u2g6m+5,-11f2m+6,-11m+4,3m-11,13"),
        paint(1, -3, kPenColour, 15)}},
  };
  return rows;
}

}  // namespace symtab
