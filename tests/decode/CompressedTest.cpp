/*
 * Feeds packets with compressed positions through the fixture and compares the stored 80-column
 * records, which hold the same position in plain degrees and minutes. A table covers ordinary
 * reports; separate tests cover objects and items, the recognition of the 13-character form and a
 * latitude out of range.
 */
#include <gtest/gtest.h>

#include "tests/decode/DecodeFixture.h"

namespace {

struct CompressedCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  const char* line;
  const char* station;
  // Written without trailing blanks; the test pads it to 80 columns.
  const char* record;
};

// "/5L!!<*e7" is 49 30.00' N, 72 45.00' W; "7P" course 88, speed 36.2 knots; "[" a
// course/speed type; "S]" with type "S" (GGA source) an altitude of 10004.5 feet (rounded: 10005); "{?" a range of
// 20.1 miles.
const CompressedCase kCompressed[] = {
    {"CourseSpeedAfterEquals", "N0CALL>APRS:=/5L!!<*e7>7P[", "N0CALL", "N0CALL    =151200z4930.00N/07245.00W>088/036"},
    {"StampedWithComment", "N0CALL>APRS:@092345z/5L!!<*e7>7P[on the road", "N0CALL",
     "N0CALL    @092345z4930.00N/07245.00W>088/036on the road"},
    {"SlashStamped", "N0CALL>APRS:/092345z/5L!!<*e7>7P[", "N0CALL", "N0CALL    /092345z4930.00N/07245.00W>088/036"},
    {"AltitudeInComment", "BALLOON>APRS:!/5L!!<*e7OS]S high up", "BALLOON",
     "BALLOON   !151200z4930.00N/07245.00WO/A=010005 high up"},
    {"RadioRange", "N0CALL>APRS:!/5L!!<*e7>{?!", "N0CALL", "N0CALL    !151200z4930.00N/07245.00W>RNG0020"},
    {"NoCourseSpeed", "N0CALL>APRS:!/5L!!<*e7>  !hello", "N0CALL", "N0CALL    !151200z4930.00N/07245.00W>hello"},
    {"OverlayDigit", "DIGI>APRS:!a5L!!<*e7#7P[", "DIGI", "DIGI      !151200z4930.00N007245.00W#088/036"},
    {"OverlayLetter", "DIGI>APRS:!S5L!!<*e7#  [W2,NYn", "DIGI", "DIGI      !151200z4930.00NS07245.00W#W2,NYn"},
    {"SouthEast", "VK2XYZ-9>APRS:!/_Xxjtak'>d@Gcomment", "VK2XYZ-9",
     "VK2XYZ-9  !151200z3352.13S/15112.56E>268/010comment"},
    {"WeatherAfterPosition", "WX3>APRS:!/5L!!<*e7_7P[g005t077r000", "WX3",
     "WX3       !151200z4930.00N/07245.00W_088/036g005t077r000"},
    {"TextBeforeBang", "TRK>APRS:TRACKER !/5L!!<*e7>7P[", "TRK", "TRK       !151200z4930.00N/07245.00W>088/036"},
};

class CompressedTable : public ::testing::TestWithParam<CompressedCase> {};

// In the overlay cases the letter "a" is stored as the digit 0, since a leading digit would mark a
// plain position, while "S" is stored as it stands.
TEST_P(CompressedTable, ExpandsIntoPlainColumns) {
  const CompressedCase& c = GetParam();
  DecodeFixture f;
  HeardPacket p = f.feed(c.line);
  EXPECT_EQ(f.record(c.station), rec80(c.record));
  EXPECT_EQ(p.label, "New:");  // a new station's first text
}

INSTANTIATE_TEST_SUITE_P(Compressed, CompressedTable, ::testing::ValuesIn(kCompressed),
                         [](const auto& info) { return std::string(info.param.name); });

// The last six columns name the sender by the end of its call, here "<CALL>", so the expected text
// is cut to 74. The object keeps its own time; the item has none and gets the station's stamp.
TEST(Compressed, ObjectAndItemWithCompressedPosition) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:;LEADER   *092345z/5L!!<*e7>7P[");
  EXPECT_EQ(f.record("LEADER"),
            rec80("LEADER    *092345z4930.00N/07245.00W>088/036") .substr(0, 74) + "<CALL>");
  f.feed("N0CALL>APRS:)AID #2!/5L!!<*e7>7P[");
  EXPECT_EQ(f.record("AID #2"), rec80("AID #2    *151200z4930.00N/07245.00W>088/036").substr(0, 74) + "<CALL>");
}

// The second argument is the 1-based position where the compressed text starts, so 0 is refused.
TEST(Compressed, Recognition) {
  EXPECT_TRUE(isCompressedPosition("/5L!!<*e7>7P[", 1));
  EXPECT_TRUE(isCompressedPosition("x\\5L!!<*e7>  x", 2));
  EXPECT_FALSE(isCompressedPosition("4903.50N/07201.75W-", 1));  // plain: a digit is no table
  EXPECT_FALSE(isCompressedPosition("/5L!!<*e7>7P", 1));         // 12 characters
  EXPECT_FALSE(isCompressedPosition("/5L! <*e7>7P[", 1));        // blank inside the latitude
  EXPECT_FALSE(isCompressedPosition("k5L!!<*e7>7P[", 1));        // "k" is no overlay
  EXPECT_FALSE(isCompressedPosition("/5L!!<*e7>7P[", 0));
  // From position 2 only 12 characters are left, and they start with a digit.
  EXPECT_EQ(expandCompressed("/5L!!<*e7>7P[", 2), "");
}

// Each "{" counts 123 - 33 = 90, so the four make 90 * 761944 = 68574960. Divided by 380926 that
// is 180.02, and 90 less this gives -90.02 degrees.
TEST(Compressed, OutOfRangeLatitudeIsNotStored) {
  DecodeFixture f;
  // "{{{{" is beyond 90 S.
  f.feed("N0CALL>APRS:!/{{{{<*e7>7P[");
  EXPECT_EQ(f.record("N0CALL"), "");
}

}  // namespace
