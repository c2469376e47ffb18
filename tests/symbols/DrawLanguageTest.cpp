// The turtle language: strokes, prefixes, moves, colours, turns and how numbers are read.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Framebuffer.h"
#include "station/symbols/DrawLanguage.h"
#include "tests/symbols/SymbolTestSupport.h"

namespace {

struct Case {
  const char* commands;
  std::string expected;  // columns 6..14, rows 6..14 (the pen starts at (10, 10) in colour 15)
};

std::string run(const char* commands, DrawPen* out = nullptr) {
  Framebuffer fb;
  DrawPen pen{10, 10, 15, 0};
  runDrawString(fb, pen, commands);
  if (out) *out = pen;
  return picture(fb, 6, 6, 14, 14);
}

}  // namespace

TEST(DrawLanguage, StrokesPrefixesMovesColoursAndTurns) {
  const Case cases[] = {
      // n pixels from the pen, both ends drawn; no number means 1.
      {"r3", grid({".........", ".........", ".........", ".........", "....FFFF.", ".........", ".........",
                   ".........", "........."})},
      {"ul", grid({".........", ".........", ".........", "...FF....", "....F....", ".........", ".........",
                   ".........", "........."})},
      // Diagonals take n steps in x and n in y.
      {"e2g4", grid({".........", ".........", "......F..", ".....F...", "....F....", "...F.....", "..F......",
                     ".........", "........."})},
      {"f3h1", grid({".........", ".........", ".........", ".........", "....F....", ".....F...", "......F..",
                     ".......F.", "........."})},
      // b moves without drawing; n draws and returns; a prefix waits for the next move.
      {"br2d2", grid({".........", ".........", ".........", ".........", "......F..", "......F..", "......F..",
                      ".........", "........."})},
      {"nr2d2", grid({".........", ".........", ".........", ".........", "....FFF..", "....F....", "....F....",
                      ".........", "........."})},
      {"bc4r2d1", grid({".........", ".........", ".........", ".........", "......4..", "......4..", ".........",
                        ".........", "........."})},
      // m: relative with a sign on x (either sign), absolute without one.
      {"m+2,-3", grid({".........", "......F..", ".....F...", ".....F...", "....F....", ".........", ".........",
                       ".........", "........."})},
      {"bm-3,+2m12,9", grid({".........", ".........", ".........", "......F..", "....FF...", "..FF.....",
                             ".F.......", ".........", "........."})},
      // Colours change the pen for what follows.
      {"c4r2c9d2", grid({".........", ".........", ".........", ".........", "....449..", "......9..", "......9..",
                         ".........", "........."})},
      // Turns are counter-clockwise as seen on the screen and apply to every later move.
      {"ta90r3", grid({".........", "....F....", "....F....", "....F....", "....F....", ".........", ".........",
                       ".........", "........."})},
      {"ta-90u3ta0d1", grid({".........", ".........", ".........", ".........", "....FFFF.", ".......F.",
                             ".........", ".........", "........."})},
      {"ta180m+2,+1", grid({".........", ".........", ".........", "..FF.....", "....F....", ".........",
                            ".........", ".........", "........."})},
      // Upper case and blanks mean the same.
      {"R 2 D 2", grid({".........", ".........", ".........", ".........", "....FFF..", "......F..", "......F..",
                        ".........", "........."})},
      // Numbers are digits only: no exponent, no fraction ("u1e2" is u1 then e2; ".5" is skipped).
      {"u1e2", grid({".........", "......F..", ".....F...", "....F....", "....F....", ".........", ".........",
                     ".........", "........."})},
      {"r2.5d1", grid({".........", ".........", ".........", ".........", "....FFF..", "......F..", ".........",
                       ".........", "........."})},
      // Unknown letters are skipped with their number; "c" alone keeps the colour, "ta" alone ends
      // the turn.
      {"x9p3r1", grid({".........", ".........", ".........", ".........", "....FF...", ".........", ".........",
                       ".........", "........."})},
      {"c4cr1ta90tad1", grid({".........", ".........", ".........", ".........", "....44...", ".....4...",
                              ".........", ".........", "........."})},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.commands), c.expected) << c.commands;
}

TEST(DrawLanguage, PenStaysInRealsSoTurnedOutlinesCloseAndPaintStaysInside) {
  // A square turned 30 degrees: the pen comes back exactly to where it started.
  DrawPen pen;
  run("ta30r1r1", &pen);
  DrawPen once;
  run("ta30r2", &once);
  EXPECT_DOUBLE_EQ(pen.x, once.x);
  EXPECT_DOUBLE_EQ(pen.y, once.y);
  EXPECT_NEAR(once.x, 10 + 2 * std::cos(30 * M_PI / 180), 1e-9);
  EXPECT_NEAR(once.y, 10 - 2 * std::sin(30 * M_PI / 180), 1e-9);

  for (int angle : {0, 17, 30, 45, 61, 90, 133, -20, -147}) {
    Framebuffer fb;
    DrawPen p{100, 100, 15, 0};
    std::string square = "ta" + std::to_string(angle) + "bm-5,-5r10d10l10u10";
    runDrawString(fb, p, square);
    // The outline ends where it started: the corner the blank move reached.
    double c = std::cos(angle * M_PI / 180), sn = std::sin(angle * M_PI / 180);
    EXPECT_NEAR(p.x, 100 + (-5 * c + -5 * sn), 1e-9) << square;
    EXPECT_NEAR(p.y, 100 + (5 * sn + -5 * c), 1e-9) << square;
    fb.paint(100, 100, 4, 15);
    // The fill stays inside the outline: nothing outside the turned square's reach is painted.
    int outside = 0, inside = 0;
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x)
        if (fb.point(x, y) == 4) (std::hypot(x - 100, y - 100) > 9 ? outside : inside)++;
    EXPECT_EQ(outside, 0) << square;
    EXPECT_GT(inside, 40) << square;
  }
}

TEST(DrawLanguage, DiagonalStrokeHoldsA4ConnectedPaint) {
  Framebuffer fb;
  DrawPen pen{50, 50, 15, 0};
  runDrawString(fb, pen, "bm-20,-20r40d40l40u40f40bm-40,+0e40");  // a box crossed by two diagonals
  fb.paint(50, 40, 2, 15);                            // the upper quarter
  EXPECT_EQ(fb.point(50, 60), 0);                     // the lower one stays unpainted
  EXPECT_EQ(fb.point(40, 50), 0);
  EXPECT_EQ(fb.point(50, 35), 2);
}

TEST(DrawLanguage, OutsideTextIsSafe) {
  Framebuffer fb;
  DrawPen pen{10, 10, 15, 0};
  runDrawString(fb, pen, "r99999999999999999999");
  EXPECT_DOUBLE_EQ(pen.x, 10 + 32767.0);
  // Numbers are capped, so no string moves the pen beyond a few capped steps or leaves it NaN;
  // every pixel drawn holds a colour of the palette.
  for (std::string_view junk : {std::string_view("m"), std::string_view("m-"), std::string_view("m+3,"),
                                std::string_view("ta999999999999u5c99999999999"),
                                std::string_view("\0\xff\x01ta", 5), std::string_view("bnbnbn")}) {
    runDrawString(fb, pen, junk);
    EXPECT_TRUE(std::isfinite(pen.x) && std::isfinite(pen.y)) << junk;
    EXPECT_LE(std::fabs(pen.x), 3 * 32767.0) << junk;
    EXPECT_LE(std::fabs(pen.y), 3 * 32767.0) << junk;
  }
  int outsidePalette = 0;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) outsidePalette += fb.point(x, y) > 15;
  EXPECT_EQ(outsidePalette, 0);
}
