// The overlay characters: the table character's index and the shipped "SYSTEM\CHARS.SYS".
#include <gtest/gtest.h>

#include <set>

#include "station/symbols/DrawLanguage.h"
#include "tests/symbols/SymbolTestSupport.h"

TEST(OverlayGlyphs, OverlayIndexOfTableCharacters) {
  const std::pair<char, int> cases[] = {
      {'/', -1}, {'\\', 0}, {'1', 1},  {'5', 5},   {'9', 9},   {'0', 10}, {'A', 11}, {'G', 17},
      {'K', 21}, {'X', 34}, {'Z', 36}, {'a', -1},  {'z', -1},  {' ', -1}, {'@', -1}, {'[', -1},
      {':', -1}, {'#', -1}, {'\0', -1}, {'\xff', -1},
  };
  for (auto [ch, index] : cases) EXPECT_EQ(overlayIndex(ch), index) << static_cast<int>(ch);
}

TEST(OverlayGlyphs, ShippedCharactersFitTheirCellAndAreAllDifferent) {
  SymbolStation t;
  const auto& glyphs = t.st->symbols.overlayGlyphs;
  std::set<std::string> seen;
  for (int k = 0; k < kOverlayGlyphCount; ++k) {
    // Drawn as a shape draws it: from one pixel right of the centre (100, 100), after a blank
    // move prefix.
    Framebuffer fb;
    DrawPen pen{101, 100, 15, 0};
    runDrawString(fb, pen, "b" + glyphs[k]);
    int inside = 0, total = 0;
    for (int y = 0; y < fb.height(); ++y)
      for (int x = 0; x < fb.width(); ++x)
        if (fb.point(x, y) != 0) {
          ++total;
          inside += x >= 99 && x <= 101 && y >= 98 && y <= 102;
        }
    EXPECT_EQ(inside, total) << "glyph " << k << " leaves its 3 x 5 cell";
    if (k == 0) {
      EXPECT_EQ(total, 0) << "the plain alternate table has no character";
      continue;
    }
    EXPECT_GE(total, 5) << k;
    EXPECT_TRUE(seen.insert(picture(fb, 99, 98, 101, 102)).second) << "glyph " << k << " repeats another";
    // Every glyph starts with its own blank move, so it draws the same without the prefix (the
    // mail and the X symbols draw them that way).
    Framebuffer plain;
    DrawPen p2{101, 100, 15, 0};
    runDrawString(plain, p2, glyphs[k]);
    EXPECT_EQ(picture(plain, 95, 95, 105, 105), picture(fb, 95, 95, 105, 105)) << k;
  }
}

TEST(OverlayGlyphs, DigitsReadAsDigits) {
  SymbolStation t;
  auto glyph = [&](int k) {
    Framebuffer fb;
    DrawPen pen{101, 100, 15, 0};
    runDrawString(fb, pen, t.st->symbols.overlayGlyphs[k]);
    return picture(fb, 99, 98, 101, 102);
  };
  EXPECT_EQ(glyph(1), grid({".F.", "FF.", ".F.", ".F.", "FFF"}));
  EXPECT_EQ(glyph(3), grid({"FFF", "..F", ".FF", "..F", "FFF"}));
  EXPECT_EQ(glyph(10), grid({"FFF", "F.F", "F.F", "F.F", "FFF"}));
  EXPECT_EQ(glyph(17), grid({".FF", "F..", "F.F", "F.F", ".FF"}));  // G
  EXPECT_EQ(glyph(21), grid({"F.F", "FF.", "F..", "FF.", "F.F"}));  // K
  EXPECT_EQ(glyph(34), grid({"F.F", "F.F", ".F.", "F.F", "F.F"}));  // X
}

TEST(OverlayGlyphs, FileShortLongOrMissing) {
  SymbolStation t;
  auto& glyphs = t.st->symbols.overlayGlyphs;
  t.dir.write("SYSTEM/CHARS.SYS", "br0\r\nbm-2,-2r2\r\n\r\n" + std::string(400, 'r') + "\r\n");
  ASSERT_TRUE(loadOverlayGlyphs(*t.st));
  EXPECT_EQ(glyphs[1], "bm-2,-2r2");
  EXPECT_EQ(glyphs[2], "");
  EXPECT_EQ(glyphs[3].size(), kMaxGlyphLength);
  EXPECT_EQ(glyphs[36], "");

  std::string many;
  for (int i = 0; i < 50; ++i) many += "u" + std::to_string(i) + "\n";
  t.dir.write("SYSTEM/CHARS.SYS", many);
  ASSERT_TRUE(loadOverlayGlyphs(*t.st));
  EXPECT_EQ(glyphs[36], "u36");

  std::filesystem::remove(t.dir / "SYSTEM" / "CHARS.SYS");
  EXPECT_FALSE(loadOverlayGlyphs(*t.st));
  for (const auto& g : glyphs) EXPECT_EQ(g, "");
  // Without its character the shape is still drawn, filled.
  t.draw("/3", 100, 100, 14);
  EXPECT_EQ(picture(t.pf->screen, 99, 98, 101, 102), grid({"EEE", "EEE", "EEE", "EEE", "EEE"}));
}

TEST(OverlayGlyphs, MailAndXSymbolsDrawTheirGlyphsInTheCurrentColour) {
  SymbolStation t;
  t.draw("/.", 100, 100, 13);
  // The X glyph drawn from the centre itself (no one-pixel shift) in the symbol's colour, beside
  // the centre's own pixel.
  EXPECT_EQ(picture(t.pf->screen, 97, 97, 101, 103),
            grid({".....", ".D.D.", ".D.D.", "..DD.", ".D.D.", ".D.D.", "....."}));
  SymbolStation m;
  m.draw("/]", 100, 100, 13);
  EXPECT_EQ(picture(m.pf->screen, 95, 96, 105, 104), grid({
                                                         "...........",
                                                         ".DDDDDDDDD.",
                                                         ".D.D.D...D.",
                                                         ".D.DD....D.",
                                                         ".D.D.D...D.",
                                                         ".D.DD....D.",
                                                         ".D.D.D...D.",
                                                         ".DDDDDDDDD.",
                                                         "...........",
                                                     }));
}
