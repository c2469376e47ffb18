// The chart of both symbol tables.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Png.h"
#include "tests/symbols/SymbolTestSupport.h"

TEST(SymbolChart, NinePairsToARowWithLabelsAndLegend) {
  SymbolStation t;
  showSymbolChart(*t.st);
  Framebuffer& fb = t.pf->screen;
  // TRELVANE_SYMBOL_CHART=file.png keeps a screenshot for looking at.
  if (const char* out = std::getenv("TRELVANE_SYMBOL_CHART")) writePng(fb, fb.activePage(), out);

  // The characters label the pairs: 94 of them, rows of nine, two text rows apart.
  auto at = [&](int row, int col) { return fb.rowText(fb.activePage(), row)[col - 1]; };
  const char first[] = " !\"#$%&'(";
  for (int j = 0; j < 9; ++j) EXPECT_EQ(at(2, 1 + 9 * j), first[j]) << j;
  EXPECT_EQ(at(4, 1), ')');
  EXPECT_EQ(at(20, 73), 'y');
  EXPECT_EQ(at(22, 1), 'z');
  EXPECT_EQ(at(22, 28), '}');
  EXPECT_EQ(at(22, 10), '{');
  EXPECT_EQ(t.row(22).substr(36), "Table [/] for left one, Table [\\] for right");

  // "//" and "\/" (row 1, column 6): the dots at x = 21 + 72 * 6 and 20 further right, y = 50.
  EXPECT_EQ(fb.point(453, 50), 14);
  EXPECT_EQ(fb.point(473, 50), 14);
  // The overlay shapes are shown with a "3": the car from above at (257, 106) has the 3's black
  // middle stroke where a plain one would be filled.
  EXPECT_EQ(fb.point(257, 106), 0);
  EXPECT_EQ(fb.point(256, 106), 14);
  // The area symbol: code 14 and far corner (0, 0), a blue box from the corner of the screen to
  // its cell, 8 pixels further right and down than the others.
  EXPECT_EQ(fb.point(0, 0), 1);
  EXPECT_EQ(fb.point(200, 0), 1);
  EXPECT_EQ(fb.point(337, 254), 1);
  EXPECT_EQ(fb.point(337, 100), 1);
}

TEST(SymbolChart, AlternatesAOnePixelShift) {
  SymbolStation t;
  showSymbolChart(*t.st);
  std::string first = picture(t.pf->screen, 440, 40, 490, 60);
  showSymbolChart(*t.st);
  EXPECT_EQ(picture(t.pf->screen, 441, 41, 491, 61), first);
  showSymbolChart(*t.st);
  EXPECT_EQ(picture(t.pf->screen, 440, 40, 490, 60), first);
}

TEST(SymbolChart, TwoHundredLineScreen) {
  SymbolStation t;
  Station& st = *t.st;
  t.pf->screen.setMode(8);
  st.core.screenMode = 8;
  st.core.verticalScale = 0.5714286f;
  st.core.cellHeight = 8.0f;
  showSymbolChart(st);
  Framebuffer& fb = t.pf->screen;
  if (const char* out = std::getenv("TRELVANE_SYMBOL_CHART_200")) writePng(fb, fb.activePage(), out);
  // Rows 28 x 4/7 = 16 pixels apart from y = 8 + 8: "//" of the second row at y = 32.
  EXPECT_EQ(fb.point(453, 32), 14);
  EXPECT_EQ(fb.rowText(fb.activePage(), 2)[9], '!');
  // The labels stay beside their pairs: two 8-pixel text rows per chart row.
  EXPECT_EQ(fb.rowText(fb.activePage(), 4)[0], ')');
  EXPECT_EQ(fb.rowText(fb.activePage(), 6)[0], '2');
  EXPECT_EQ(fb.rowText(fb.activePage(), 22)[0], 'z');
  EXPECT_EQ(t.row(22).substr(36), "Table [/] for left one, Table [\\] for right");
}

TEST(SymbolChart, FortyThreeRowScreenSpacesLabelsByEightPixelRows) {
  SymbolStation t;
  t.pf->screen.setTextRows(43);
  t.st->core.screenRows = 43;
  t.st->core.cellHeight = 8.0f;
  showSymbolChart(*t.st);
  const Framebuffer& fb = t.pf->screen;
  EXPECT_EQ(fb.rowText(fb.activePage(), 6)[0], ')');  // 2 + roundEven(3.5)
  EXPECT_EQ(fb.rowText(fb.activePage(), 9)[0], '2');  // 2 + 7
  EXPECT_EQ(trimRight(fb.rowText(fb.activePage(), 38)).substr(36), "Table [/] for left one, Table [\\] for right");
}
