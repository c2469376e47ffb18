#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Font.h"
#include "platform/Framebuffer.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the active page that is not 0.
Pixels lit(const Framebuffer& fb) {
  Pixels s;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x)
      if (fb.point(x, y) != 0) s.insert({x, y});
  return s;
}

struct Extent {
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
Extent extent(const Pixels& p) {
  Extent e;
  for (auto [x, y] : p) {
    e.minX = std::min(e.minX, x);
    e.maxX = std::max(e.maxX, x);
    e.minY = std::min(e.minY, y);
    e.maxY = std::max(e.maxY, y);
  }
  return e;
}

constexpr double kPi = 3.14159265358979323846;

std::shared_ptr<const Font> font(int h) {
  std::string error;
  auto f = Font::loadConsole(h, &error);
  EXPECT_TRUE(f) << error;
  return f;
}

TEST(FramebufferLine, RoundsHalfToEvenAndIncludesBothEnds) {
  Framebuffer fb;
  // (0.5, 0.5) -> (0, 0); (5.5, 2.5) -> (6, 2): halves go to the even neighbour.
  fb.line(0.5, 0.5, 5.5, 2.5, 3);
  EXPECT_EQ(lit(fb), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}));
  EXPECT_EQ(fb.point(0, 0), 3);

  struct Case {
    double x, y;
    int ex, ey;
  } cases[] = {{2.5, 1.5, 2, 2}, {3.5, 0.5, 4, 0}, {-0.5, 7.49, 0, 7}, {10.51, 9.5, 11, 10}};
  for (const auto& c : cases) {
    Framebuffer p;
    p.pset(c.x, c.y, 1);
    EXPECT_EQ(lit(p), (Pixels{{c.ex, c.ey}})) << c.x << "," << c.y;
  }

  // Both directions, steep and flat, reach both end points.
  for (auto [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{{5, 40, 9, 3}, {9, 3, 5, 40}, {30, 7, 2, 9}}) {
    Framebuffer f;
    f.line(x1, y1, x2, y2, 1);
    const Pixels p = lit(f);
    EXPECT_TRUE(p.count({x1, y1}) && p.count({x2, y2}));
    EXPECT_EQ(p.size(), static_cast<size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1));
  }
}

TEST(FramebufferLine, StyleBit15FirstAndRotatesPerPixel) {
  Framebuffer fb;
  fb.line(0, 0, 19, 0, 2, 0xA000);  // 1010 0000 0000 0000, then again from pixel 16
  EXPECT_EQ(lit(fb), (Pixels{{0, 0}, {2, 0}, {16, 0}, {18, 0}}));

  Framebuffer back;
  back.line(19, 5, 0, 5, 2, 0xC000);  // the pattern starts at the first point given
  EXPECT_EQ(lit(back), (Pixels{{19, 5}, {18, 5}, {3, 5}, {2, 5}}));

  // A box runs the pattern on around its outline, from the first corner, each corner once.
  Framebuffer b;
  b.box(0, 0, 3, 3, 4, 0xAAAA);
  EXPECT_EQ(lit(b), (Pixels{{0, 0}, {2, 0}, {3, 1}, {3, 3}, {1, 3}, {0, 2}}));
  Framebuffer solid;
  solid.box(3, 3, 0, 0, 4);
  EXPECT_EQ(lit(solid).size(), 12u);
}

TEST(FramebufferLine, ClipsFromFarOutsideExactly) {
  Framebuffer fb;
  fb.line(-1e9, -1e9, 1e9, 1e9, 15);
  Pixels diag;
  for (int i = 0; i < 350; ++i) diag.insert({i, i});
  EXPECT_EQ(lit(fb), diag);

  // Far beyond 16 bits in both axes and every direction: one pixel per screen column, each within
  // half a pixel of the true line.
  struct Case {
    double x1, y1, x2, y2;
  } cases[] = {{-1e9, 17.0, 1e9, 300.0}, {1e12, 340.0, -1e12, 2.0}, {-70000.0, 10.0, 70000.0, 11.0},
               {-3e15, 100.0, 3e15, 101.0}, {-2e12, -1e12 + 20.0, 2e12, 1e12 + 20.0}};
  for (const auto& c : cases) {
    Framebuffer f;
    f.line(c.x1, c.y1, c.x2, c.y2, 1);
    const Pixels p = lit(f);
    EXPECT_EQ(p.size(), 640u) << c.x1;
    const double slope = (c.y2 - c.y1) / (c.x2 - c.x1);
    for (auto [x, y] : p) EXPECT_LE(std::fabs(c.y1 + (x - c.x1) * slope - y), 0.5 + 1e-6) << x;
  }

  // The whole column, and lines that pass the screen by.
  Framebuffer col;
  col.line(320, -1e12, 320, 1e12, 1);
  EXPECT_EQ(lit(col).size(), 350u);
  Framebuffer none;
  none.line(-1e9, -5.0, 1e9, -1.0, 1);
  none.line(700, -1e9, 700, 1e9, 1);
  none.line(-1e9, 1e9, 1e9, 1e9 + 1.0, 1);
  none.line(NAN, 0, 10, 10, 1);
  none.line(0, 0, INFINITY, 10, 1);
  none.pset(NAN, 3, 1);
  EXPECT_TRUE(lit(none).empty());
}

TEST(FramebufferCircle, AspectGivesTheRadii) {
  struct Case {
    double r, aspect;
    int rx, ry;
  } cases[] = {{20, 1.0, 20, 20}, {20, 0.5, 20, 10}, {20, 2.0, 10, 20}, {30, 0.25, 30, 8}, {0, 1.0, 0, 0}};
  for (const auto& c : cases) {
    Framebuffer fb;
    fb.circle(100, 100, c.r, 5, 0, 2 * kPi, c.aspect);
    const Extent e = extent(lit(fb));
    EXPECT_EQ(e.minX, 100 - c.rx) << c.aspect;
    EXPECT_EQ(e.maxX, 100 + c.rx) << c.aspect;
    EXPECT_EQ(e.minY, 100 - c.ry) << c.aspect;
    EXPECT_EQ(e.maxY, 100 + c.ry) << c.aspect;
  }
  // The default aspect makes a circle round on a 4:3 picture: 350 lines -> 0.729, 200 -> 0.417.
  Framebuffer fb;
  EXPECT_NEAR(fb.defaultAspect(), 0.7291667, 1e-6);
  fb.circle(320, 175, 100, 5);
  const Extent e = extent(lit(fb));
  EXPECT_EQ(e.maxX - e.minX, 200);
  EXPECT_EQ(e.maxY - e.minY, 146);  // 2 * round(72.9)
  ASSERT_TRUE(fb.setMode(8));
  EXPECT_NEAR(fb.defaultAspect(), 0.4166667, 1e-6);

  // The outline is closed: a fill inside stays inside.
  Framebuffer closed;
  closed.circle(200, 150, 37.3, 14, 0, 2 * kPi, 0.61);
  closed.paint(200, 150, 4, 14);
  EXPECT_EQ(closed.point(200, 150), 4);
  EXPECT_EQ(closed.point(0, 0), 0);
  EXPECT_EQ(closed.point(200, 150 - 30), 0);
}

TEST(FramebufferCircle, ArcsWrapAndNegativeAnglesDrawRadii) {
  const int cx = 100, cy = 100, r = 20;
  const Pixels east{{cx + r, cy}}, west{{cx - r, cy}}, north{{cx, cy - r}}, south{{cx, cy + r}};
  auto has = [](const Pixels& p, const Pixels& one) { return p.count(*one.begin()) == 1; };

  Framebuffer wrap;  // 5.5 rad (about 315 degrees) through 0 to 0.8 rad: the right-hand side
  wrap.circle(cx, cy, r, 3, 5.5, 0.8, 1.0);
  Pixels p = lit(wrap);
  EXPECT_TRUE(has(p, east));
  EXPECT_FALSE(has(p, west) || has(p, north) || has(p, south));
  for (auto [x, y] : p) EXPECT_GT(x, cx);

  Framebuffer rest;  // the other way round: everything but the right-hand side
  rest.circle(cx, cy, r, 3, 0.8, 5.5, 1.0);
  p = lit(rest);
  EXPECT_TRUE(has(p, west) && has(p, north) && has(p, south));
  EXPECT_FALSE(has(p, east));

  Framebuffer up;  // counter-clockwise as seen: 0.1 .. pi - 0.1 is the upper half
  up.circle(cx, cy, r, 3, 0.1, kPi - 0.1, 1.0);
  for (auto [x, y] : lit(up)) EXPECT_LT(y, cy);

  Framebuffer pie;  // -pi/2 .. -pi: north to west with both radii
  pie.circle(cx, cy, r, 3, -kPi / 2, -kPi, 1.0);
  p = lit(pie);
  EXPECT_TRUE(has(p, north) && has(p, west));
  EXPECT_TRUE(p.count({cx, cy}) && p.count({cx, cy - 10}) && p.count({cx - 10, cy}));
  EXPECT_FALSE(has(p, east) || has(p, south));
}

TEST(FramebufferCircle, HugeRadiusDrawsTheVisiblePart) {
  Framebuffer fb;
  fb.circle(320, 1e7 + 100, 1e7, 2, 0, 2 * kPi, 1.0);
  fb.circle(-1e9, -1e9, 5, 2);
  const Pixels p = lit(fb);
  EXPECT_TRUE(p.count({320, 100}));
  EXPECT_EQ(extent(p).minY, 100);
}

TEST(FramebufferPaint, FourConnectedThroughFillColourStopsAtBorder) {
  Framebuffer fb;
  // A border square with a wall of the fill colour across it and a few stray colours inside.
  fb.box(10, 10, 50, 50, 14);
  fb.line(30, 11, 30, 49, 4);
  fb.pset(20, 20, 9);
  fb.paint(15, 15, 4, 14);
  for (int y = 11; y <= 49; ++y)
    for (int x = 11; x <= 49; ++x) ASSERT_EQ(fb.point(x, y), 4) << x << "," << y;
  EXPECT_EQ(fb.point(10, 10), 14);
  EXPECT_EQ(fb.point(5, 5), 0);

  // A diagonal of border pixels has gaps only corner to corner: the fill does not cross it.
  Framebuffer diag;
  diag.line(20, 0, 0, 20, 14);
  diag.paint(0, 0, 2, 14);
  int filled = 0;
  for (int y = 0; y < diag.height(); ++y)
    for (int x = 0; x < diag.width(); ++x) filled += diag.point(x, y) == 2;
  EXPECT_EQ(filled, 20 * 21 / 2);  // the triangle above the diagonal
  EXPECT_EQ(diag.point(21, 21), 0);

  // Starting on the border, or off the screen, changes nothing; a whole-screen fill is fine.
  Framebuffer same;
  same.box(0, 0, 9, 9, 14);
  const auto before = lit(same);
  same.paint(0, 0, 3, 14);
  same.paint(-5, 2, 3, 14);
  EXPECT_EQ(lit(same), before);
  Framebuffer all;
  all.paint(300, 100, 6, 14);
  EXPECT_EQ(lit(all).size(), 640u * 350u);
}

TEST(FramebufferBlock, XorPutTwiceRestores) {
  Framebuffer fb;
  // The map cursor: a small filled circle captured as a 9 x 7 block.
  fb.circle(4, 3, 4, 14);
  fb.paint(4, 3, 14, 14);
  const PixelBlock cursor = fb.getBlock(0, 0, 8, 6);
  ASSERT_EQ(cursor.width, 9);
  ASSERT_EQ(cursor.height, 7);
  EXPECT_EQ(cursor.pixels[3 * 9 + 4], 14);
  EXPECT_EQ(cursor.pixels[0], 0);

  Framebuffer map;
  map.fillBox(100, 100, 200, 200, 3);
  map.line(0, 0, 639, 349, 12);
  const std::vector<uint8_t> before(map.pixels(0), map.pixels(0) + 640 * 350);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{150, 150}, {-4, -3}, {635, 346}, {98, 97}}) {
    map.putXor(x, y, cursor);
    EXPECT_EQ(map.point(x + 4, y + 3) == -1 || map.point(x + 4, y + 3) != before[(y + 3) * 640 + x + 4], true);
    map.putXor(x, y, cursor);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), map.pixels(0))) << x << "," << y;
  }
}

TEST(FramebufferBox, FillBoxClipsAndOrdersCorners) {
  Framebuffer fb;
  fb.fillBox(5, 4, 1, 2, 7);
  EXPECT_EQ(lit(fb).size(), 15u);
  EXPECT_EQ(extent(lit(fb)).minX, 1);
  Framebuffer big;
  big.fillBox(-1e9, -1e9, 1e9, 1e9, 1);
  EXPECT_EQ(lit(big).size(), 640u * 350u);
}

TEST(FramebufferModes, RefusalsPagesAndGeometry) {
  Framebuffer fb;
  EXPECT_TRUE(fb.setMode(9));
  EXPECT_EQ(fb.height(), 350);
  EXPECT_EQ(fb.cellHeight(), 14);
  EXPECT_EQ(fb.pageCount(), 2);
  EXPECT_TRUE(fb.setTextRows(43));
  EXPECT_EQ(fb.cellHeight(), 8);
  EXPECT_TRUE(fb.setTextRows(25));
  EXPECT_FALSE(fb.setMode(5));
  EXPECT_FALSE(fb.setTextRows(50));

  Framebuffer old;  // an adapter without mode 9, 43 rows or a second page
  old.refuseMode(9);
  old.refuseTextRows(43);
  old.refuseSecondPage();
  EXPECT_FALSE(old.setMode(9));
  EXPECT_TRUE(old.setMode(8));
  EXPECT_EQ(old.mode(), 8);
  EXPECT_EQ(old.height(), 200);
  EXPECT_EQ(old.cellHeight(), 8);
  EXPECT_FALSE(old.setTextRows(43));
  EXPECT_EQ(old.textRows(), 25);
  EXPECT_EQ(old.pageCount(), 1);
  EXPECT_FALSE(old.setPages(1, 1));
  EXPECT_TRUE(old.setPages(0, 0));

  Framebuffer cga;  // 200 lines never have 43 rows; mode 2 draws every colour as 15
  ASSERT_TRUE(cga.setMode(2));
  EXPECT_FALSE(cga.setTextRows(43));
  cga.pset(3, 3, 4);
  cga.line(0, 10, 5, 10, 9);
  EXPECT_EQ(cga.point(3, 3), 15);
  EXPECT_EQ(cga.point(5, 10), 15);
  cga.pset(3, 3, 0);
  EXPECT_EQ(cga.point(3, 3), 0);

  // Pages: drawing and text go to the active page only; the visual page is what is shown.
  Framebuffer two;
  ASSERT_TRUE(two.setPages(1, 0));
  two.pset(1, 1, 5);
  two.locate(2, 3);
  two.print("P1");
  EXPECT_EQ(two.pixels(1)[640 + 1], 5);
  EXPECT_EQ(two.pixels(0)[640 + 1], 0);
  EXPECT_EQ(two.rowText(1, 2).substr(2, 2), "P1");
  EXPECT_EQ(two.rowText(0, 2), std::string(80, ' '));
  EXPECT_EQ(two.visualPage(), 0);
  EXPECT_FALSE(two.setPages(2, 0));

  // The text screen shows only text; drawing calls leave it alone.
  Framebuffer text;
  ASSERT_TRUE(text.setMode(0));
  text.line(0, 0, 100, 100, 15);
  text.fillBox(0, 0, 10, 10, 15);
  EXPECT_TRUE(lit(text).empty());
  text.print("DOZING");
  EXPECT_EQ(text.rowText(0, 1).substr(0, 6), "DOZING");
}

TEST(FramebufferText, GridFollowsPrintWrapAndScroll) {
  Framebuffer fb;
  fb.color(14, 1);
  fb.locate(3, 78);
  fb.print("ABCDE");
  EXPECT_EQ(fb.rowText(0, 3).substr(77), "ABC");
  EXPECT_EQ(fb.rowText(0, 4).substr(0, 3), "DE ");
  EXPECT_EQ(fb.cell(0, 4, 2).ch, 'E');
  EXPECT_EQ(fb.cell(0, 4, 2).fg, 14);
  EXPECT_EQ(fb.cell(0, 4, 2).bg, 1);
  EXPECT_EQ(fb.cursorRow(), 4);
  EXPECT_EQ(fb.cursorCol(), 3);

  // Filling the bottom row does not scroll; the next character does.
  fb.locate(1, 1);
  fb.print("TOP");
  fb.locate(25, 1);
  fb.print(std::string(80, 'Z'));
  EXPECT_EQ(fb.rowText(0, 1).substr(0, 3), "TOP");
  EXPECT_EQ(fb.rowText(0, 25), std::string(80, 'Z'));
  fb.print("N");
  EXPECT_EQ(fb.rowText(0, 24), std::string(80, 'Z'));
  EXPECT_EQ(fb.rowText(0, 25).substr(0, 2), "N ");
  EXPECT_EQ(fb.rowText(0, 3).substr(0, 3), "DE ");  // row 4 moved up
  fb.printLine("X");
  EXPECT_EQ(fb.rowText(0, 24).substr(0, 2), "NX");
  EXPECT_EQ(fb.rowText(0, 25), std::string(80, ' '));
  EXPECT_EQ(fb.cursorRow(), 25);
  EXPECT_EQ(fb.cursorCol(), 1);

  // Control bytes are characters, never commands; locate() clamps.
  fb.cls();
  fb.print("a\r\nb");
  EXPECT_EQ(fb.rowText(0, 1).substr(0, 4), "a\r\nb");
  fb.locate(99, -3);
  EXPECT_EQ(fb.cursorRow(), 25);
  EXPECT_EQ(fb.cursorCol(), 1);
  EXPECT_EQ(fb.cell(0, 0, 0).ch, ' ');
  EXPECT_EQ(fb.cell(3, 1, 1).ch, ' ');

  // 43 rows: the last row is 43 and scrolling happens there.
  ASSERT_TRUE(fb.setTextRows(43));
  fb.locate(43, 1);
  fb.printLine("LAST");
  EXPECT_EQ(fb.rowText(0, 42).substr(0, 4), "LAST");

  // Without fonts the grid fills but the cell's pixels stay as they were.
  fb.locate(10, 1);
  fb.print("W");
  EXPECT_EQ(fb.cell(0, 10, 1).ch, 'W');
  EXPECT_EQ(fb.point(0, 9 * 8), 0);
}

TEST(FramebufferText, GlyphsDrawnInCellsAndScrolledWithTheText) {
  auto f14 = font(14), f8 = font(8);
  ASSERT_TRUE(f14 && f8);
  Framebuffer fb;
  fb.setFonts(f14, f8);
  fb.color(14, 1);
  fb.locate(2, 3);
  fb.print("A");
  // Cell (2, 3) is x 16..23, y 14..27, exactly the glyph in 14 on 1.
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(fb.point(16 + x, 14 + y), (f14->glyph('A')[y] >> (7 - x)) & 1 ? 14 : 1) << x << "," << y;
  EXPECT_EQ(fb.point(15, 14), 0);
  EXPECT_EQ(fb.point(16, 28), 0);

  // A line end at the bottom moves the pixels up one cell with the grid.
  fb.locate(25, 1);
  fb.newLine();
  EXPECT_EQ(fb.rowText(0, 1).substr(2, 1), "A");
  for (int y = 0; y < 14; ++y) ASSERT_EQ(fb.point(16 + 3, y), (f14->glyph('A')[y] >> 4) & 1 ? 14 : 1);
  EXPECT_EQ(fb.point(16, 14), 0);

  // 43 rows in mode 9: cells 8 high, row 43 at y 336..343.
  ASSERT_TRUE(fb.setTextRows(43));
  EXPECT_EQ(fb.cellHeight(), 8);
  fb.color(15, 4);
  fb.locate(43, 1);
  fb.print("\xDB");
  for (int y = 0; y < 8; ++y) EXPECT_EQ(fb.point(0, 336 + y), 15);
  EXPECT_EQ(fb.point(0, 335), 0);
  EXPECT_EQ(fb.point(0, 344), 0);
}

TEST(FramebufferText, GenerationMovesWithEveryChange) {
  Framebuffer fb;
  uint64_t g = fb.generation();
  auto moved = [&] {
    const bool m = fb.generation() != g;
    g = fb.generation();
    return m;
  };
  fb.pset(1, 1, 1);
  EXPECT_TRUE(moved());
  fb.print("x");
  EXPECT_TRUE(moved());
  EXPECT_TRUE(fb.setPages(0, 1));
  EXPECT_TRUE(moved());
  fb.setPaletteEntry(6, 6);
  EXPECT_TRUE(moved());
  EXPECT_FALSE(moved());
}

TEST(FramebufferPalette, StandardColoursAndRemappedEntries) {
  Framebuffer fb;
  const uint32_t pc[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(fb.rgb(i), pc[i]) << i;
  // An entry maps an attribute to another of the 16 colours; the station's "attribute 6 to
  // colour 6" keeps the brown. A new mode starts from the standard palette again.
  fb.setPaletteEntry(6, 6);
  EXPECT_EQ(fb.rgb(6), 0xAA5500u);
  fb.setPaletteEntry(1, 14);
  EXPECT_EQ(fb.rgb(1), 0xFFFF55u);
  ASSERT_TRUE(fb.setMode(8));
  EXPECT_EQ(fb.rgb(1), 0x0000AAu);
}

// Fills keep their marks from fill to fill: every later fill of the same area (past the point
// where the marks start over) still reaches every pixel of it.
TEST(FramebufferPaint, RepeatedFillsOfOneAreaReachEveryPixel) {
  Framebuffer fb;
  fb.box(100, 100, 140, 130, 14);
  fb.line(100, 115, 120, 115, 14);  // a wall half across, so the fill must turn round it
  for (int k = 0; k < 300; ++k) {
    const int colour = 1 + k % 3;
    fb.paint(110, 105, colour, 14);
    ASSERT_EQ(fb.point(101, 101), colour) << k;
    ASSERT_EQ(fb.point(110, 125), colour) << k;
    ASSERT_EQ(fb.point(139, 129), colour) << k;
    ASSERT_EQ(fb.point(99, 99), 0) << k;
  }
}

}  // namespace
