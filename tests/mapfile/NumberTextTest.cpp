/*
 * Pins down how numbers become text and are read back, and how text is split into lines and has
 * its control characters replaced. One table holds values with their expected spellings, a second
 * test sends values out through numberText and in again through readNumber, and the last tests
 * call splitLines and safeText on their own. The tests share no state, so they can run alone and
 * in any order.
 */
#include <gtest/gtest.h>

#include "mapfile/NumberText.h"

namespace {

// In this table the printed spelling ends in a blank and starts with a blank or a minus sign; the
// bare one has the same characters without the blanks.
struct FormCase {
  double value;
  const char* printed;
  const char* bare;
};

TEST(NumberTextForms, TableOfValues) {
  const FormCase cases[] = {
      {39.5, " 39.5 ", "39.5"},
      {-76.25, "-76.25 ", "-76.25"},
      {3600, " 3600 ", "3600"},
      {0.5, " .5 ", ".5"},
      {-0.25, "-.25 ", "-.25"},
      {0, " 0 ", "0"},
      {-0.0, " 0 ", "0"},
      {1, " 1 ", "1"},
      {-1, "-1 ", "-1"},
      {39.123456, " 39.12346 ", "39.12346"},   // 7 significant digits, rounded
      {12.5000, " 12.5 ", "12.5"},            // trailing zeros dropped
      {1234567, " 1234567 ", "1234567"},
      {12345678, " 12345678 ", "12345678"},   // whole numbers in full
      {0.0000125, " 1.25E-05 ", "1.25E-05"},  // exponent: sign and two digits
      {1.0 / 3.0, " .3333333 ", ".3333333"},
      {-2.0 / 3.0, "-.6666667 ", "-.6666667"},
      {99.99999999, " 100 ", "100"},          // rounding to 7 digits carries into a whole number
      {30000.0 / 240.0, " 125 ", "125"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(numberText(c.value, NumberForm::Printed), c.printed);
    EXPECT_EQ(numberText(c.value, NumberForm::Bare), c.bare);
    // Text has no column of its own because it must match the bare form for these values.
    EXPECT_EQ(numberText(c.value, NumberForm::Text), c.bare);
  }
}

TEST(NumberTextForms, EveryFormReadsBack) {
  const double values[] = {39.5, -76.25, 3600, 0.5, -0.25, 0.0000125, 1e30, -3.5e-20, 123.4567, 7};
  for (double v : values) {
    for (NumberForm f : {NumberForm::Printed, NumberForm::Bare, NumberForm::Text}) {
      float back = 0;
      std::string t = numberText(v, f);
      ASSERT_TRUE(readNumber(t, back)) << t;
      EXPECT_FLOAT_EQ(back, static_cast<float>(std::stod(t))) << t;
      // Rounding to seven significant digits shifts a value by at most 5e-7 of itself, so 1e-6
      // leaves room for the float's own rounding too.
      EXPECT_NEAR(back, v, std::abs(v) * 1e-6) << t;
    }
  }
}

TEST(NumberTextReader, AcceptsAndRefuses) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  const Case cases[] = {
      {" 12 ", true, 12},     {"-7", true, -7},         {"+3.5", true, 3.5f},  {".5", true, 0.5f},
      {"5.", true, 5},        {"1.5E+02", true, 150},   {"2e-1", true, 0.2f},  {"\t 4\t", true, 4},
      {"1D2", true, 100},     {"1E+99", true, 3.4028235e38f},
      {"", false, 0},         {"   ", false, 0},        {"abc", false, 0},     {"12abc", false, 0},
      {"1 2", false, 0},      {".", false, 0},          {"-", false, 0},       {"1E", false, 0},
      {"1E+", false, 0},      {"1.2.3", false, 0},      {"&H10", false, 0},    {"--1", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -99, so a refused text passes only if readNumber sets the result to 0. 1E+99
    // is accepted and held at the largest float.
    float v = -99;
    EXPECT_EQ(readNumber(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_FLOAT_EQ(v, c.value) << '"' << c.text << '"';
  }
}

TEST(NumberTextLines, SplitsCrLfAndLfAndStopsAtCtrlZ) {
  auto lines = splitLines("a\r\nb\nc\r\n\r\nd");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "a");
  EXPECT_EQ(lines[1], "b");
  EXPECT_EQ(lines[2], "c");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "d");
  // A line end closes a line without opening an empty one after it, while the d above counts
  // although nothing ends it.
  EXPECT_EQ(splitLines("x\r\n").size(), 1u);
  EXPECT_TRUE(splitLines("").empty());
  auto dos = splitLines("x\r\ny\r\n\x1a");
  EXPECT_EQ(dos.size(), 2u);
  // Blanks, commas and ESC are line content.
  auto codes = splitLines("   \r\n,,,\r\n\x1b\x1b#\r\n");
  ASSERT_EQ(codes.size(), 3u);
  EXPECT_EQ(codes[0], "   ");
  EXPECT_EQ(codes[2], "\x1b\x1b#");
}

TEST(NumberTextLines, SafeTextReplacesControlCharacters) {
  // ESC, BEL and DEL each become one dot, so the length stays the same; the high byte 0xf8 passes
  // through.
  EXPECT_EQ(safeText("A\x1b[2Jb\x07\x7f\xf8"), "A.[2Jb..\xf8");
}

}  // namespace
