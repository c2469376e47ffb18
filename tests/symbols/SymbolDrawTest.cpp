// Drawing symbols: the shape groups against small expected pictures, the pen strings, the
// plates, the turn for the course and the area symbol.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "tests/symbols/SymbolTestSupport.h"

namespace {

int nonBlack(const Framebuffer& fb) { return fb.width() * fb.height() - countColour(fb, 0); }

}  // namespace

TEST(SymbolDraw, NumberedPrimaryCircleCarriesItsDigitInBlack) {
  SymbolStation t;
  t.draw("/3", 100, 100, 14);
  EXPECT_EQ(picture(t.pf->screen, 94, 95, 106, 105), grid({
                                                         ".............",
                                                         ".....EEE.....",
                                                         "...EEEEEEE...",
                                                         "..EEE...EEE..",
                                                         ".EEEEEE.EEEE.",
                                                         ".EEEEE..EEEE.",
                                                         ".EEEEEE.EEEE.",
                                                         "..EEE...EEE..",
                                                         "...EEEEEEE...",
                                                         ".....EEE.....",
                                                         ".............",
                                                     }));
}

TEST(SymbolDraw, HfGatewayIsTheDiamondWithABlackG) {
  SymbolStation t;
  t.draw("/&", 100, 100, 14);
  EXPECT_EQ(picture(t.pf->screen, 93, 92, 109, 108), grid({
                                                         ".................",
                                                         "........E........",
                                                         ".......EEE.......",
                                                         "......EEEEE......",
                                                         ".....EEEEEEE.....",
                                                         "....EEEEEEEEE....",
                                                         "...EEEE..EEEEE...",
                                                         "..EEEE.EEEEEEEE..",
                                                         ".EEEEE.E.EEEEEEE.",
                                                         "..EEEE.E.EEEEEE..",
                                                         "...EEEE..EEEEE...",
                                                         "....EEEEEEEEE....",
                                                         ".....EEEEEEE.....",
                                                         "......EEEEE......",
                                                         ".......EEE.......",
                                                         "........E........",
                                                         ".................",
                                                     }));
}

TEST(SymbolDraw, OverlaidCarTurnsToItsCourseButItsCharacterStaysUpright) {
  SymbolStation t;
  t.draw("5>", 100, 100, 14, 90);
  // Pointing east: the narrow front is on the right; the "5" reads normally.
  EXPECT_EQ(picture(t.pf->screen, 93, 94, 107, 106), grid({
                                                         "...............",
                                                         "...EEE...EEE...",
                                                         ".EEEEEEEEEEEE..",
                                                         ".EEEEEEEEEEEEE.",
                                                         ".EEEEE...EEEEE.",
                                                         ".EEEEE.EEEEEEE.",
                                                         ".EEEEE...EEEEE.",
                                                         ".EEEEEEE.EEEEE.",
                                                         ".EEEEE...EEEEE.",
                                                         ".EEEEEEEEEEEEE.",
                                                         ".EEEEEEEEEEEE..",
                                                         "...EEE...EEE...",
                                                         "...............",
                                                     }));
}

TEST(SymbolDraw, RotatingSymbolsPointNorthForCourseZeroOrOutOfRange) {
  auto draw = [](const char* symbol, float course) {
    SymbolStation t;
    t.draw(symbol, 100, 100, 14, course);
    return picture(t.pf->screen, 80, 80, 120, 120);
  };
  for (const char* symbol : {"\\>", "5>", "/^", "\\s", "\\n", "/'", "/g", "/S"}) {
    const std::string north = draw(symbol, 0);
    EXPECT_EQ(draw(symbol, 360.5f), north) << symbol;
    EXPECT_EQ(draw(symbol, -10), north) << symbol;
    EXPECT_NE(draw(symbol, 90), north) << symbol;
  }
  // The car seen from the side never turns.
  EXPECT_EQ(draw("/>", 90), draw("/>", 0));
}

TEST(SymbolDraw, TurnString) {
  const std::pair<float, const char*> cases[] = {
      {0, "TA0"},       {90, "TA-90"},   {45.7f, "TA-46"}, {359.5f, "TA-360"},
      {360, "TA-360"},  {360.5f, "TA0"}, {-10, "TA0"},     {-0.5f, "TA0"},
  };
  for (auto [course, text] : cases) EXPECT_EQ(turnString(course), text) << course;
}

TEST(SymbolDraw, BluePlateSymbolsWithTheWhiteDetailFollowingTheColour) {
  SymbolStation t;
  t.draw("/A", 100, 100, 15);
  EXPECT_EQ(picture(t.pf->screen, 92, 94, 108, 106), grid({
                                                         ".................",
                                                         ".111111FFFF11111.",
                                                         ".111111F11F11111.",
                                                         ".111111F11F11111.",
                                                         ".11FFFFF11FFFFF1.",
                                                         ".11F1111111111F1.",
                                                         ".11F1111111111F1.",
                                                         ".11FFFFFF1FFFFF1.",
                                                         ".111111F11F11111.",
                                                         ".111111F11F11111.",
                                                         ".111111FFFF11111.",
                                                         ".111111111111111.",
                                                         ".................",
                                                     }));
  // White details are yellow on a yellow symbol and grey on an old one; the plate stays blue.
  for (auto [colour, detail] : {std::pair{12, 15}, {14, 14}, {8, 8}}) {
    SymbolStation u;
    u.draw("/A", 100, 100, colour);
    const Framebuffer& fb = u.pf->screen;
    EXPECT_EQ(fb.point(99, 95), detail) << colour;
    EXPECT_EQ(fb.point(94, 96), 1) << colour;
    EXPECT_EQ(countColour(fb, 15), detail == 15 ? 41 : 0) << colour;
  }
}

TEST(SymbolDraw, PlatesByTable) {
  // The plate's top-left corner at (x - 7, y - 5).
  const std::pair<const char*, int> cases[] = {
      {"/A", 1}, {"\\X", 1}, {"/h", 1}, {"\\r", 1}, {"\\P", 1}, {"/$", 1},
      {"\\$", 2}, {"/r", 0}, {"\\h", 0}, {"/X", 0}, {"3A", 0},
  };
  for (auto [symbol, corner] : cases) {
    SymbolStation t;
    t.draw(symbol, 100, 100, 15);
    EXPECT_EQ(t.pf->screen.point(93, 95), corner) << symbol;
  }
}

TEST(SymbolDraw, OldSymbolsLoseTheirRedYellowAndWhiteButWrittenColoursStay) {
  auto colours = [](const char* symbol, int colour) {
    SymbolStation t;
    t.draw(symbol, 100, 100, colour);
    const Framebuffer& fb = t.pf->screen;
    return std::tuple{countColour(fb, 12), countColour(fb, 14), countColour(fb, 15), countColour(fb, 10)};
  };
  // The MARS symbol has red and yellow pen strings and a green detail written as "c10".
  auto [red, yellow, white, green] = colours("/M", 9);
  EXPECT_GT(red, 0);
  EXPECT_GT(yellow, 0);
  EXPECT_GT(green, 0);
  auto [red8, yellow8, white8, green8] = colours("/M", 8);
  EXPECT_EQ(red8, 0);
  EXPECT_EQ(yellow8, 0);
  EXPECT_EQ(white8, 0);
  EXPECT_GT(green8, 0);
  // The emergency diamond is written in red ("c12"): it stays red even when old.
  EXPECT_GT(std::get<0>(colours("/!", 8)), 0);
}

TEST(SymbolDraw, RedCrossOutlineIsTheOwnColourAndNumberedBoxIsNotACircle) {
  SymbolStation t;
  t.draw("/+", 100, 100, 9);
  const Framebuffer& fb = t.pf->screen;
  EXPECT_EQ(fb.point(100, 101), 4);  // the red inside
  EXPECT_GT(countColour(fb, 9), 20);  // the outline in the symbol's own colour

  for (auto [symbol, boxCorner] : {std::pair{"/9", 14}, {"/8", 0}, {"/B", 14}, {"/0", 0}}) {
    SymbolStation u;
    u.draw(symbol, 100, 100, 14);
    EXPECT_EQ(u.pf->screen.point(96, 96), boxCorner) << symbol;
  }
}

TEST(SymbolDraw, UnknownSymbolIsOnePixel) {
  for (std::string symbol : {"/|", "\\~", "?z", "/", "", "\\c", "/z", "/\x01"}) {
    SymbolStation t;
    t.draw(symbol, 100, 100, 13);
    EXPECT_EQ(nonBlack(t.pf->screen), 1) << symbol;
    EXPECT_EQ(t.pf->screen.point(100, 100), 13) << symbol;
  }
}

TEST(SymbolDraw, RangeDependentSymbols) {
  auto pixels = [](const char* symbol, float range) {
    SymbolStation t;
    t.st->map.range = range;
    t.draw(symbol, 300, 150, 14);
    return nonBlack(t.pf->screen);
  };
  EXPECT_EQ(pixels("\\m", 64), 1);  // the sign frame only below range 64
  EXPECT_GT(pixels("\\m", 32), 50);
  EXPECT_EQ(pixels("/i", 8), 1);  // the island only above range 8
  EXPECT_GT(pixels("/i", 16), 50);
  EXPECT_EQ(pixels("\\d", 64), 1);  // the DX circle is kept off the screen at small ranges
  EXPECT_GT(pixels("\\d", 256), 50);
  EXPECT_GT(pixels("/G", 64), pixels("/G", 128));  // the grid square scales with the range
}

TEST(SymbolDraw, AreaSymbolTypes) {
  // Anchor (20, 20), far corner (26, 16); code = type + 10 x colour.
  auto area = [](int code, int x1 = 12, int y1 = 12, int x2 = 34, int y2 = 22) {
    SymbolStation t;
    t.draw("\\l", 20, 20, code, 16, 26);
    return picture(t.pf->screen, x1, y1, x2, y2);
  };
  const std::string box = grid({
      ".......................",
      ".......................",
      ".......................",
      ".......................",
      "........1111111........",
      "........1.....1........",
      "........1.....1........",
      "........1.....1........",
      "........1111111........",
      ".......................",
      ".......................",
  });
  EXPECT_EQ(area(14), box);
  EXPECT_EQ(area(19), grid({
                          ".......................",
                          ".......................",
                          ".......................",
                          ".......................",
                          "........1111111........",
                          "........1111111........",
                          "........1111111........",
                          "........1111111........",
                          "........1111111........",
                          ".......................",
                          ".......................",
                      }));
  EXPECT_EQ(area(13), grid({
                          ".......................",
                          ".......................",
                          ".......................",
                          ".......................",
                          "..............1........",
                          "............11.11......",
                          "...........1.....1.....",
                          ".........11.......11...",
                          "........1111111111111..",
                          ".......................",
                          ".......................",
                      }));
  EXPECT_EQ(area(18), grid({
                          ".......................",
                          ".......................",
                          ".......................",
                          ".......................",
                          "..............1........",
                          "............11111......",
                          "...........1111111.....",
                          ".........11111111111...",
                          "........1111111111111..",
                          ".......................",
                          ".......................",
                      }));
  // Type 0: a circle round the anchor with the corner's horizontal distance as radius; colour 4.
  for (auto [px, py, c] : {std::tuple{14, 20, 4}, {26, 20, 4}, {20, 16, 4}, {20, 24, 4}, {20, 20, 0}, {27, 20, 0}}) {
    EXPECT_EQ(area(40, px, py, px, py), c ? "4\n" : ".\n") << px << "," << py;
  }
  EXPECT_EQ(area(45, 20, 20, 20, 20), "4\n");  // type 5 is painted inside
  std::string box4 = box;
  for (char& ch : box4)
    if (ch == '1') ch = '4';
  EXPECT_EQ(area(44), box4);
  // Types 1 and 6 are a line; 2 and 7 draw nothing at all.
  EXPECT_NE(area(11), grid({}));
  for (int code : {12, 17, 112}) {
    SymbolStation t;
    t.draw("\\l", 20, 20, code, 16, 26);
    EXPECT_EQ(nonBlack(t.pf->screen), 0) << code;
  }
  // The colour comes from the tens: 104 is a box in colour 10.
  SymbolStation t;
  t.draw("\\l", 20, 20, 104, 16, 26);
  EXPECT_EQ(countColour(t.pf->screen, 10), 20);
}

TEST(SymbolDraw, AreaCorridorIsDashedInTheAreaColour) {
  SymbolStation t;
  t.draw("\\l", 100, 100, 12, 60, 300, 10);  // type 2: only the corridor
  const Framebuffer& fb = t.pf->screen;
  int drawn = countColour(fb, 1);
  EXPECT_EQ(nonBlack(fb), drawn);
  EXPECT_GT(drawn, 150);
  EXPECT_LT(drawn, 300);  // dashed: about half of the two long sides and the ends
  // Ends in one pixel column: a vertical corridor, no failure.
  SymbolStation v;
  v.draw("\\l", 100, 100, 12, 20, 100, 10);
  EXPECT_GT(countColour(v.pf->screen, 1), 40);
  EXPECT_EQ(countColour(v.pf->screen, 1), nonBlack(v.pf->screen));
}

TEST(SymbolDraw, WeatherSymbolsWithTheirTailRows) {
  auto draw = [](const char* symbol) {
    SymbolStation t;
    t.draw(symbol, 300, 150, 14);
    return picture(t.pf->screen, 260, 120, 340, 180);
  };
  // The sun has its full circle and the lower arc of the rays; partly cloudy shares those rays.
  SymbolStation sun;
  sun.draw("\\U", 300, 150, 14);
  EXPECT_EQ(sun.pf->screen.point(311, 150), 14);
  EXPECT_EQ(sun.pf->screen.point(289, 150), 14);
  // The thunderstorm has the cloud, the rain and the white bolt; the rain alone has no bolt.
  SymbolStation storm, rain;
  storm.draw("\\T", 300, 150, 14);
  rain.draw("\\`", 300, 150, 14);
  EXPECT_GT(countColour(storm.pf->screen, 15), 10);
  EXPECT_EQ(countColour(rain.pf->screen, 15), 0);
  EXPECT_NE(draw("\\p"), draw("\\("));
  EXPECT_NE(draw("\\e"), draw("\\`"));
}

TEST(SymbolDraw, TurnedFilledShapesNeverLeakAtAnyCourse) {
  // Every outline turned to any course still closes, so its fill stays near the symbol.
  for (const char* symbol : {"\\>", "5s", "A^", "\\n", "/'", "/^"}) {
    for (int course = 0; course < 360; course += 7) {
      SymbolStation t;
      t.draw(symbol, 300, 150, 14, static_cast<float>(course));
      const Framebuffer& fb = t.pf->screen;
      int far = 0, near = 0;
      for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x)
          if (fb.point(x, y) != 0) (std::hypot(x - 300, y - 150) > 16 ? far : near)++;
      ASSERT_EQ(far, 0) << symbol << " at " << course;
      EXPECT_GT(near, 40) << symbol << " at " << course;
    }
  }
}

TEST(SymbolDraw, APaintThatWouldLeaveTheSymbolIsLeftOut) {
  // On a 200-line screen the coast guard's squashed ring has no inside at its paint point: the
  // paint would flood the whole screen red.
  SymbolStation t;
  t.pf->screen.setMode(8);
  t.st->core.verticalScale = 0.5714286f;
  t.draw("\\C", 300, 100, 14);
  EXPECT_LT(countColour(t.pf->screen, 12), 200);
  // At the screen's edge a plate still fills up to the edge.
  SymbolStation e;
  e.draw("/A", 2, 100, 15);
  EXPECT_EQ(e.pf->screen.point(0, 96), 1);
  EXPECT_EQ(e.pf->screen.point(0, 104), 1);
  EXPECT_LT(countColour(e.pf->screen, 1), 200);
}
