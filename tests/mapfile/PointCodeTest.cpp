/*
 * Checks the three-byte code for a map point in both directions: known points against their bytes,
 * the limits of what can be coded, a round trip over a grid, and the texts the decoders must
 * refuse. The tests share no state.
 */
#include <gtest/gtest.h>

#include "mapfile/PointCode.h"

namespace {

TEST(PointCodeEncode, Examples) {
  // The examples fit bytes offset by 27: the first holds X / 16, the second Y / 8, the third (X %
  // 16) * 8 + Y % 8. For 100, 50 that is 6, 6 and 34, giving bytes 33, 33 and 61.
  EXPECT_EQ(encodePoint3(100, 50), "!!=");
  EXPECT_EQ(encodePoint3(3598, 1798), "\xfb\xfb\x91");
  EXPECT_EQ(encodePoint3(80, 45), "   ");      // three blanks
  EXPECT_EQ(encodePoint3(274, 137), ",,,");    // three commas
  EXPECT_EQ(encodePoint3(1, 0), "\x1b\x1b#");  // starts with ESC
  EXPECT_EQ(encodePoint3(338, 141), "0,0");    // looks like a Normal feature start
}

TEST(PointCodeEncode, RangeChecks) {
  EXPECT_TRUE(pointInCodeRange(0, 0));
  EXPECT_TRUE(pointInCodeRange(3598, 1798));
  EXPECT_FALSE(pointInCodeRange(3599, 0));
  EXPECT_FALSE(pointInCodeRange(1, 1799));
  EXPECT_FALSE(pointInCodeRange(-1, 5));
  EXPECT_FALSE(pointInCodeRange(5, -1));
  // X = 0 lies in range but has no code, so a caller needs both checks.
  EXPECT_FALSE(pointHasCode(0, 12));
  EXPECT_TRUE(pointHasCode(1, 0));
}

TEST(PointCodeRoundTrip, EveryCodablePointOnAGrid) {
  // Steps of 7 and 5 pass through every remainder of X by 16 and of Y by 8, but end at 3592 and
  // 1795, so the upper corner is tried separately below.
  for (int x = 1; x <= 3598; x += 7) {
    for (int y = 0; y <= 1798; y += 5) {
      std::string c = encodePoint3(x, y);
      ASSERT_EQ(c.size(), 3u);
      for (unsigned char b : c) ASSERT_TRUE(b >= 27 && b <= 251);
      std::int16_t dx = -1, dy = -1;
      ASSERT_TRUE(decodePoint3Exact(c, dx, dy));
      ASSERT_EQ(dx, x);
      ASSERT_EQ(dy, y);
    }
  }
  for (int y : {1798, 1797}) {
    std::int16_t dx = 0, dy = 0;
    ASSERT_TRUE(decodePoint3Exact(encodePoint3(3598, y), dx, dy));
    EXPECT_EQ(dx, 3598);
    EXPECT_EQ(dy, y);
  }
}

TEST(PointCodeDecode, RefusesWhatTheWriterCannotMake) {
  std::int16_t x = 7, y = 9;
  EXPECT_FALSE(decodePoint3Exact("\x1a!!", x, y));           // byte 26
  EXPECT_FALSE(decodePoint3Exact("!!\xfc", x, y));           // byte 252
  // The explicit length keeps the zero byte inside the string; a plain literal would end there.
  EXPECT_FALSE(decodePoint3Exact(std::string("!\0!", 3), x, y));
  EXPECT_FALSE(decodePoint3Exact("\x1b\x1b\x1b", x, y));     // X = 0 would be a feature start
  EXPECT_FALSE(decodePoint3Exact("!!", x, y));
  EXPECT_FALSE(decodePoint3Exact("!!=!", x, y));
  // A refused text leaves both outputs as they were.
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

TEST(PointCodeDecode, StationLineRuleUsesFirstSecondAndLast) {
  std::int16_t x = 0, y = 0;
  ASSERT_TRUE(decodePoint3Line("!!xyz=", x, y));
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  EXPECT_FALSE(decodePoint3Line("!=", x, y));  // too short: no third byte to take
  EXPECT_FALSE(decodePoint3Line("", x, y));
  EXPECT_FALSE(decodePoint3Exact("!!xyz=", x, y));
}

}  // namespace
