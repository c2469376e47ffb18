#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/Font.h"
#include "tests/support/TempDir.h"

namespace {

bool anyInk(const Font& f, uint8_t ch) {
  for (int y = 0; y < f.height(); ++y)
    if (f.glyph(ch)[y]) return true;
  return false;
}

void writeGz(const std::string& path, const std::vector<uint8_t>& data) {
  gzFile g = gzopen(path.c_str(), "wb");
  ASSERT_TRUE(g);
  gzwrite(g, data.data(), static_cast<unsigned>(data.size()));
  gzclose(g);
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

TEST(FontConsole, BothHeightsCoverTheCharacterSet) {
  for (int h : {14, 8}) {
    std::string error;
    auto f = Font::loadConsole(h, &error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->height(), h);
    // Letters, the degree sign, and the glyphs the VGA fonts lack (taken from the fallback font).
    for (uint8_t ch : {uint8_t('A'), uint8_t('z'), uint8_t(248), uint8_t(240), uint8_t(236), uint8_t(239),
                       uint8_t(169), uint8_t(158), uint8_t(252), uint8_t(1), uint8_t(16), uint8_t(17),
                       uint8_t(127), uint8_t(176), uint8_t(177), uint8_t(178)})
      EXPECT_TRUE(anyInk(*f, ch)) << "height " << h << " char " << int(ch);
    for (uint8_t ch : {uint8_t(0), uint8_t(' '), uint8_t(255)}) EXPECT_FALSE(anyInk(*f, ch)) << int(ch);
    EXPECT_NE(std::vector<uint8_t>(f->glyph('A'), f->glyph('A') + h),
              std::vector<uint8_t>(f->glyph('B'), f->glyph('B') + h));
    // The solid pointers 16 and 17 (the fonts only offer arrows under their Unicode values).
    const int tip = h == 14 ? 6 : 3, first = h == 14 ? 1 : 0;
    EXPECT_EQ(f->glyph(16)[tip], 0xFE);
    EXPECT_EQ(f->glyph(17)[tip], 0xFE);
    EXPECT_EQ(f->glyph(16)[first], 0x80);
    EXPECT_EQ(f->glyph(17)[first], 0x02);
    // Block elements tile the cell exactly.
    for (int y = 0; y < h; ++y) {
      EXPECT_EQ(f->glyph(219)[y], 0xFF);
      EXPECT_EQ(f->glyph(220)[y], y >= h / 2 ? 0xFF : 0x00);
      EXPECT_EQ(f->glyph(223)[y], y < h / 2 ? 0xFF : 0x00);
      EXPECT_EQ(f->glyph(221)[y], 0xF0);
      EXPECT_EQ(f->glyph(222)[y], 0x0F);
    }
  }
}

TEST(FontConsole, MissingFileNamesThePackage) {
  TempDir dir;
  std::string error;
  EXPECT_EQ(Font::loadConsole(14, &error, dir.str()), nullptr);
  EXPECT_NE(error.find("console-setup-linux"), std::string::npos) << error;
  EXPECT_NE(error.find("Uni2-VGA14.psf.gz"), std::string::npos) << error;

  dir.write("Uni2-VGA8.psf.gz", "this is not a font");
  error.clear();
  EXPECT_EQ(Font::loadConsole(8, &error, dir.str()), nullptr);
  EXPECT_NE(error.find("console-setup-linux"), std::string::npos) << error;
  EXPECT_EQ(Font::loadConsole(12, &error), nullptr);
}

TEST(FontPsf, ReadsPsf2WithItsUnicodeTable) {
  // Two glyphs 8 x 8; glyph 1 is listed for 'A' and for the degree sign (UTF-8 C2 B0); a sequence
  // after FE is not a single character and must not be taken.
  std::vector<uint8_t> d = {0x72, 0xB5, 0x4A, 0x86};
  put32(d, 0);   // version
  put32(d, 32);  // header size
  put32(d, 1);   // has a Unicode table
  put32(d, 2);   // glyphs
  put32(d, 8);   // bytes per glyph
  put32(d, 8);   // height
  put32(d, 8);   // width
  for (int i = 0; i < 8; ++i) d.push_back(0x81);
  for (int i = 0; i < 8; ++i) d.push_back(static_cast<uint8_t>(1 << i));
  d.insert(d.end(), {'?', 0xFE, 'B', 'C', 0xFF, 'A', 0xC2, 0xB0, 0xFF});
  TempDir dir;
  writeGz(dir.str() + "/Uni2-VGA8.psf.gz", d);
  std::string error;
  auto f = Font::loadConsole(8, &error, dir.str());
  ASSERT_TRUE(f) << error;
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(f->glyph('A')[y], 1 << y);
    EXPECT_EQ(f->glyph(248)[y], 1 << y);
    EXPECT_EQ(f->glyph('?')[y], 0x81);
    EXPECT_EQ(f->glyph('B')[y], 0);
  }

  // A header that promises more glyphs than the file holds is refused, not read past its end.
  std::vector<uint8_t> cut(d.begin(), d.begin() + 40);
  cut[16] = 0xFF;
  writeGz(dir.str() + "/Uni2-VGA14.psf.gz", cut);
  EXPECT_EQ(Font::loadConsole(14, &error, dir.str()), nullptr);
  // PSF1 of the wrong height is refused too.
  std::vector<uint8_t> psf1 = {0x36, 0x04, 0x00, 8};
  psf1.resize(4 + 256 * 8, 0);
  writeGz(dir.str() + "/Uni2-VGA14.psf.gz", psf1);
  EXPECT_EQ(Font::loadConsole(14, &error, dir.str()), nullptr);
  EXPECT_NE(error.find("console-setup-linux"), std::string::npos);
}

TEST(FontCp437, UnicodeAndUtf8) {
  struct Case {
    uint8_t ch;
    uint32_t u;
  } cases[] = {{'A', 'A'},     {248, 0x00B0}, {1, 0x263A},   {16, 0x25BA},  {127, 0x2302},
               {176, 0x2591},  {219, 0x2588}, {240, 0x2261}, {158, 0x20A7}, {0x80, 0x00C7},
               {227, 0x03C0},  {255, 0x00A0}, {0, 0x0020}};
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.ch), c.u) << int(c.ch);
  EXPECT_EQ(cp437ToUtf8("\x01" "45\xF8 N\xDB"), "\u263A45\u00B0 N\u2588");
  EXPECT_EQ(cp437ToUtf8(std::string("a\0b", 3)), "a b");
}

}  // namespace
