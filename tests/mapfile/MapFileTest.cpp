/*
 * Checks how maps are written and read in three text formats: Normal, Compressed and LineFormat. A
 * fixed map and its expected bytes in each format come first; tests compare what the writer
 * produces with them, then read texts back with the editor's and the station's options, which
 * differ in capacity, padding, names and tolerance. Damaged and oversized texts follow, with
 * counts of what is skipped or cut. In the point list an entry with X = 0 starts a feature and
 * holds its colour as Y, and a closing {0,0} marks where labels begin. The last tests save and
 * load through a temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "mapfile/MapFile.h"
#include "mapfile/NumberText.h"
#include "mapfile/PointCode.h"
#include "platform/Files.h"

namespace {

// These are the seven header lines, and the description or format word must follow as the eighth.
// The scale of 240 also decides how label coordinates are cut, so a change here changes the
// expected label lines too.
const char* const kHeader =
    " 39.5 ,\r\n"
    " 77.25 ,\r\n"
    " 240 ,Pixels per degree\r\n"
    " 38.5 ,LAT of CENTER\r\n"
    " 75.75 ,LON of CENTER\r\n"
    " 125 ,Map range from center\r\n"
    " 1 ,Reserved\r\n";

const char* const kLabels =
    "Hilltop,39.290,76.612,32\r\n"
    "Tower,39.125,76.5,.5\r\n";

// Two features and the label marker; the codes of the points include three blanks, three
// commas, a leading ESC, a code that reads like "0,0" and the largest code.
MapFile fixture() {
  // The range of 125 in kHeader comes from newMap, since the fixture sets only the centre. The
  // centre values are replaced by short decimals that print without rounding.
  MapFile m = newMap(39.5f, 77.25f, 240.0f);
  m.header.centreLat = 38.5f;
  m.header.centreLon = 75.75f;
  m.description = "Test map";
  // Each entry with X = 0 pairs with the next feature name: {0,12} with "Route 40", {0,9} with
  // "River, north" and the closing {0,0} with "Labels follow". A name or start added alone would
  // shift the pairing.
  m.points = {{0, 12}, {100, 50}, {80, 45}, {274, 137}, {0, 9}, {1, 0}, {338, 141}, {3598, 1798}, {0, 0}};
  m.featureNames = {"Route 40", "River, north", "Labels follow"};
  m.labels = {{"Hilltop", 39.2904f, 76.6122f, 32.0f}, {"Tower", 39.125f, 76.5f, 0.5f}};
  return m;
}

// The fixture's labels as they read back after the cut to 6 characters (PPD 240).
std::vector<MapLabel> fixtureLabelsRead() {
  return {{"Hilltop", 39.29f, 76.612f, 32.0f}, {"Tower", 39.125f, 76.5f, 0.5f}};
}

// A feature start takes two lines here, "0,0" and then the colour with the name, while the closing
// {0,0} is written as " 0,-1". The comma inside "River, north" is not quoted, so the name has to
// run to the end of its line.
std::string expectedNormal() {
  return std::string(kHeader) +
         "Test map\r\n"
         "0,0\r\n"
         " 12 ,Route 40\r\n"
         "100,50\r\n"
         "80,45\r\n"
         "274,137\r\n"
         "0,0\r\n"
         " 9 ,River, north\r\n"
         "1,0\r\n"
         "338,141\r\n"
         "3598,1798\r\n"
         " 0,-1\r\n"
         "0,Labels follow\r\n" +
         kLabels;
}

// The codes agree with this rule: first byte 27 + X / 16, second 27 + Y / 8, third 27 + 8 * (X %
// 16) + Y % 8. For {100,50} that gives 33, 33 and 27 + 32 + 2 = 61, the text "!!=". The point
// {338,141} becomes 48, 44, 48, which is "0,0", so just the leading blank of " 0,0" tells a
// feature start from that point.
std::string expectedCompressed() {
  return std::string(kHeader) +
         "Compressed\r\n"
         " 0,0\r\n"
         " 12 ,Route 40\r\n"
         "!!=\r\n"
         "   \r\n"
         ",,,\r\n"
         " 0,0\r\n"
         " 9 ,River, north\r\n"
         "\x1b\x1b#\r\n"
         "0,0\r\n"
         "\xfb\xfb\x91\r\n"
         " 0,-1\r\n"
         "0,Labels follow\r\n" +
         kLabels;
}

// One line holds a whole feature: colour, comma, then the three-byte codes with nothing between
// them. Commas occur among the codes, so the line can be split at its first comma only. Feature
// names have no place in this format.
std::string expectedLineFormat() {
  return std::string(kHeader) +
         "LineFormat\r\n"
         "12,!!=   ,,,\r\n"
         "9,\x1b\x1b#0,0\xfb\xfb\x91\r\n"
         "-1,Labels\r\n" +
         kLabels;
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After a
// failed read the caller goes on with whatever map it gets, and the message shows the cause.
MapFile readOk(const std::string& text, const MapReadOptions& o) {
  MapFile m;
  MapReadResult r = readMapText(text, o, m);
  EXPECT_TRUE(r.ok) << r.message;
  return m;
}

// The station pads label names with blanks to a fixed field, so its labels are trimmed before they
// are compared with unpadded ones. The vector is taken by value, which leaves the caller's labels
// padded.
std::vector<MapLabel> trimmedNames(std::vector<MapLabel> v) {
  for (MapLabel& l : v) {
    while (!l.name.empty() && l.name.back() == ' ') l.name.pop_back();
  }
  return v;
}

TEST(MapFileWrite, ByteExactFixtures) {
  struct Case {
    MapFormat format;
    std::string expected;
  };
  const Case cases[] = {{MapFormat::Normal, expectedNormal()},
                        {MapFormat::Compressed, expectedCompressed()},
                        {MapFormat::LineFormat, expectedLineFormat()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.format));
    // A new fixture is built for each format because writeMapText can change the map it is given,
    // as it does with a leading point in the coded formats.
    MapFile m = fixture();
    std::string out;
    MapWriteResult r = writeMapText(m, c.format, out);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(out, c.expected);
    EXPECT_FALSE(r.overStationPoints);
    EXPECT_FALSE(r.overStationLabels);
  }
}

TEST(MapFileRead, FixturesByEitherReader) {
  const MapFile f = fixture();
  // LineFormat stores no names, so the editor numbers the features. The numbers carry a leading
  // blank, and the label marker is counted too, which makes three names for two features.
  const std::vector<std::string> ordinalNames = {" 1", " 2", " 3"};
  struct Case {
    std::string text;
    MapFormat format;
    std::string description;
    std::vector<std::string> names;
  };
  const Case cases[] = {{expectedNormal(), MapFormat::Normal, "Test map", f.featureNames},
                        {expectedCompressed(), MapFormat::Compressed, "Compressed", f.featureNames},
                        {expectedLineFormat(), MapFormat::LineFormat, "LineFormat", ordinalNames}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    MapFile e = readOk(c.text, editorReadOptions());
    EXPECT_EQ(e.format, c.format);
    // In the coded formats the format word stands on the description line, so "Test map" does not
    // survive there and the word itself comes back as the description.
    EXPECT_EQ(e.description, c.description);
    EXPECT_EQ(e.points, f.points);
    EXPECT_EQ(e.featureNames, c.names);
    EXPECT_EQ(e.labels, fixtureLabelsRead());
    EXPECT_EQ(e.header.comments, f.header.comments);
    EXPECT_FLOAT_EQ(e.header.PPD, 240.0f);
    EXPECT_FLOAT_EQ(e.header.range, 125.0f);

    MapFile s = readOk(c.text, stationReadOptions());
    EXPECT_EQ(s.points, f.points);
    // The station keeps no feature names, so for it the points alone carry the structure of the
    // map.
    EXPECT_TRUE(s.featureNames.empty());
    ASSERT_EQ(s.labels.size(), 2u);
    EXPECT_EQ(s.labels[0].name, "Hilltop     ");  // 12-character field
    EXPECT_EQ(trimmedNames(s.labels), fixtureLabelsRead());
  }
}

TEST(MapFileRoundTrip, GeneratedMapsThroughEveryFormatAndBothReaders) {
  // The fixed seed keeps the generator's sequence the same from run to run, so a failing trial can
  // be repeated with the same library.
  std::mt19937 rng(42);
  for (int trial = 0; trial < 5; ++trial) {
    // At a scale of 3600 coordinates keep seven characters. The labels made below need at most
    // four decimals, such as 78.3125, so they come back exactly and can be compared without a
    // tolerance.
    MapFile m = newMap(40.0f, 80.0f, 3600.0f);
    m.points.clear();
    m.featureNames.clear();
    // X begins at 1 because 0 would turn a point into a feature start, and colours begin at 1 so
    // that no start equals the closing {0,0}. With up to 40 points in each of 30 features the list
    // has at most 30 * 41 + 1 = 1231 entries, well within the station's 3000.
    std::uniform_int_distribution<int> len(1, 40), xs(1, 3598), ys(0, 1798), colour(1, 15);
    for (int f = 0; f < 30; ++f) {
      m.points.push_back({0, static_cast<std::int16_t>(colour(rng))});
      m.featureNames.push_back("Feature " + std::to_string(f));
      for (int k = len(rng); k > 0; --k)
        m.points.push_back({static_cast<std::int16_t>(xs(rng)), static_cast<std::int16_t>(ys(rng))});
    }
    m.points.push_back({0, 0});
    m.featureNames.push_back("Labels follow");
    for (int k = 0; k < 20; ++k)
      m.labels.push_back({"L" + std::to_string(k), 39.0f + k * 0.125f, 79.5f - k * 0.0625f, 4.0f * k + 0.5f});
    for (MapFormat fmt : {MapFormat::Normal, MapFormat::Compressed, MapFormat::LineFormat}) {
      SCOPED_TRACE(static_cast<int>(fmt));
      MapFile copy = m;
      std::string text;
      ASSERT_TRUE(writeMapText(copy, fmt, text).ok);
      MapFile e = readOk(text, editorReadOptions());
      MapFile s = readOk(text, stationReadOptions());
      EXPECT_EQ(e.points, m.points);
      EXPECT_EQ(s.points, m.points);
      EXPECT_EQ(e.labels, m.labels);
      EXPECT_EQ(trimmedNames(s.labels), m.labels);
      // LineFormat is left out because its names come back as ordinal numbers.
      if (fmt != MapFormat::LineFormat) {
        EXPECT_EQ(e.featureNames, m.featureNames);
      }
      // Writing what was read gives the same bytes again.
      std::string again;
      ASSERT_TRUE(writeMapText(e, fmt, again).ok);
      EXPECT_EQ(again, text);
    }
  }
}

TEST(MapFileNew, SavedAsNormalIsHeaderDescriptionAndEndMark) {
  MapFile m = newMap(39.5f, 77.25f, 240.0f);
  // A new map is not an empty list: it already holds the closing mark and the name that belongs to
  // it, so points and names are paired from the start.
  EXPECT_EQ(m.points, (std::vector<MapPoint>{{0, 0}}));
  EXPECT_EQ(m.featureNames, (std::vector<std::string>{"Labels follow"}));
  std::string out;
  ASSERT_TRUE(writeMapText(m, MapFormat::Normal, out).ok);
  EXPECT_EQ(out,
            " 39.5 ,\r\n 77.25 ,\r\n 240 ,Pixels per degree\r\n 37.41667 ,LAT of CENTER\r\n"
            " 74.1 ,LON of CENTER\r\n 125 ,Map range from center\r\n 1 ,Reserved\r\n"
            "NEW Map made by VELDRA...\r\n 0,-1\r\n0,Labels follow\r\n");
  MapFile back = readOk(out, editorReadOptions());
  EXPECT_EQ(back.points, m.points);
  EXPECT_EQ(back.featureNames, m.featureNames);
  EXPECT_TRUE(back.labels.empty());
  std::string lf;
  ASSERT_TRUE(writeMapText(m, MapFormat::LineFormat, lf).ok);
  // The 23 characters are "LineFormat" and "-1,Labels", each with its line end: 12 + 11. With no
  // features the label marker follows the format word directly.
  EXPECT_EQ(lf.substr(lf.size() - 23), "LineFormat\r\n-1,Labels\r\n");
}

TEST(MapFileWrite, FirstPointBecomesFeatureStartInCodedFormats) {
  for (MapFormat fmt : {MapFormat::Compressed, MapFormat::LineFormat}) {
    MapFile m = newMap(39.5f, 77.25f, 240.0f);
    // The list begins with a point instead of a feature start. The coded formats overwrite that
    // entry with {0,15} and do not insert a new one, so {100,50} is lost and the list keeps its
    // three entries.
    m.points = {{100, 50}, {80, 45}, {0, 0}};
    std::string out;
    ASSERT_TRUE(writeMapText(m, fmt, out).ok);
    EXPECT_EQ(m.points[0], (MapPoint{0, 15}));  // the map held matches the file
    MapFile back = readOk(out, editorReadOptions());
    EXPECT_EQ(back.points, (std::vector<MapPoint>{{0, 15}, {80, 45}, {0, 0}}));
  }
  // The Normal format keeps a leading point.
  MapFile m = newMap(39.5f, 77.25f, 240.0f);
  m.points = {{100, 50}, {0, 0}};
  std::string out;
  ASSERT_TRUE(writeMapText(m, MapFormat::Normal, out).ok);
  EXPECT_EQ(readOk(out, editorReadOptions()).points, m.points);
}

TEST(MapFileWrite, OutOfCodeRangeRefusesCodedFormatsOnly) {
  MapFile m = fixture();
  // 3598 in the fixture is still accepted as X while 3599 is refused, and a negative Y is refused
  // as well. Both bad points are reported, not just the first, by positions counted from 1:
  // indexes 2 and 3 give 3 and 4.
  m.points.insert(m.points.begin() + 2, MapPoint{3599, 10});
  m.points.insert(m.points.begin() + 3, MapPoint{5, -1});
  for (MapFormat fmt : {MapFormat::Compressed, MapFormat::LineFormat}) {
    std::string out = "old";
    MapWriteResult r = writeMapText(m, fmt, out);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.outOfRange, (std::vector<int>{3, 4}));
  }
  std::string out;
  MapWriteResult r = writeMapText(m, MapFormat::Normal, out);
  EXPECT_TRUE(r.ok);
  EXPECT_NE(out.find("3599,10\r\n5,-1\r\n"), std::string::npos);
}

TEST(MapFileWrite, NormalDescriptionThatNamesAFormatBecomesAscii) {
  // The map read here has "Compressed" as its description. Written unchanged above Normal points,
  // that word would make a reader take the plain number lines for codes, so the writer puts
  // "ASCII" in its place.
  MapFile m = readOk(expectedCompressed(), editorReadOptions());
  std::string out;
  ASSERT_TRUE(writeMapText(m, MapFormat::Normal, out).ok);
  EXPECT_NE(out.find(" 1 ,Reserved\r\nASCII\r\n0,0\r\n"), std::string::npos);
}

TEST(MapFileWrite, LineFormatReadThenSavedCompressedHasOrdinalNames) {
  MapFile m = readOk(expectedLineFormat(), editorReadOptions());
  std::string out;
  ASSERT_TRUE(writeMapText(m, MapFormat::Compressed, out).ok);
  // The second blank belongs to the ordinal name " 1", which is written as it was read.
  EXPECT_NE(out.find(" 12 , 1\r\n"), std::string::npos);
  EXPECT_NE(out.find(" 9 , 2\r\n"), std::string::npos);
  EXPECT_NE(out.find(" 0,-1\r\n0, 3\r\n"), std::string::npos);
}

// The width is five characters up to a scale of 30, six up to 300 and seven above. The text is
// cut, not rounded, and a zero at the cut stays: 39.2904 gives 39.29, 39.290 and 39.2904.
TEST(MapFileWrite, LabelCoordinatesCutByScale) {
  struct Case {
    float ppd;
    const char* line;
  };
  const Case cases[] = {{30, "Hilltop,39.29,76.61,32"},
                        {30.5f, "Hilltop,39.290,76.612,32"},
                        {240, "Hilltop,39.290,76.612,32"},
                        {300, "Hilltop,39.290,76.612,32"},
                        {301, "Hilltop,39.2904,76.6122,32"},
                        {3600, "Hilltop,39.2904,76.6122,32"}};
  for (const Case& c : cases) {
    EXPECT_EQ(labelLine({"Hilltop", 39.2904f, 76.6122f, 32.0f}, c.ppd), c.line) << c.ppd;
  }
  // The minus sign counts towards the width, so -39.2904 keeps two decimals in six characters. The
  // exponent form stays whole although it has seven characters, as a cut would change its size and
  // not just its precision.
  EXPECT_EQ(labelLine({"Far", -39.2904f, 1.5e-5f, 0.25f}, 240), "Far,-39.29,1.5E-05,.25");
  // Only decimals are cut: a whole part wider than the width stays whole.
  EXPECT_EQ(labelLine({"Odd", 1234567.0f, -123456.7f, 1}, 30), "Odd,1234567,-123456,1");
}

TEST(MapFileRead, NormalPointsRoundHalvesToEven) {
  std::string text = std::string(kHeader) + "Halves\r\n0,0\r\n 7 ,a\r\n120,45.5\r\n120,44.5\r\n121,-2.5\r\n";
  MapFile m = readOk(text, editorReadOptions());
  // 45.5 and 44.5 go to the even neighbours 46 and 44, and -2.5 goes to -2. The text has no end
  // mark, and the reader adds none to the list.
  EXPECT_EQ(m.points, (std::vector<MapPoint>{{0, 7}, {120, 46}, {120, 44}, {121, -2}}));
  // The station scales the real Y before rounding: 45.5 * 4/7 = 26, 44.5 * 4/7 = 25.43.
  MapFile s = readOk(text, stationReadOptions(4.0f / 7.0f));
  EXPECT_EQ(s.points, (std::vector<MapPoint>{{0, 7}, {120, 26}, {120, 25}, {121, -1}}));
}

TEST(MapFileRead, StationScalesCodedPoints) {
  MapFile s = readOk(expectedCompressed(), stationReadOptions(4.0f / 7.0f));
  EXPECT_EQ(s.points[1], (MapPoint{100, 29}));   // 50 * 4/7 = 28.57
  EXPECT_EQ(s.points[7], (MapPoint{3598, 1027})); // 1798 * 4/7 = 1027.4
  EXPECT_EQ(s.points[0], (MapPoint{0, 12}));      // colours are not scaled
  MapFile l = readOk(expectedLineFormat(), stationReadOptions(4.0f / 7.0f));
  EXPECT_EQ(l.points, s.points);
}

// One zero coordinate, latitude or longitude, is enough for the editor to drop a label, so Ford
// and Hill each test one side. The drops are counted in zeroLabels.
TEST(MapFileRead, ZeroCoordinateLabelDroppedByEditorKeptByStation) {
  std::string text = std::string(kHeader) + "x\r\n 0,-1\r\n0,Labels follow\r\nFord,0,76.5,8\r\nHill,39,0,4\r\nOk,39,76,2\r\n";
  MapFile e;
  MapReadResult r = readMapText(text, editorReadOptions(), e);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.zeroLabels, 2);
  ASSERT_EQ(e.labels.size(), 1u);
  EXPECT_EQ(e.labels[0].name, "Ok");
  MapFile s = readOk(text, stationReadOptions());
  EXPECT_EQ(s.labels.size(), 3u);
}

TEST(MapFileRead, EditorDecodesOnlyThreeByteLinesStationTakesFirstSecondLast) {
  // The five-byte line "!!ab=" separates the readers. The station takes bytes one, two and the
  // last, which gives "!!=" and so {100,50} once more, while the editor skips the line and counts
  // it.
  std::string text = std::string(kHeader) + "Compressed\r\n 0,0\r\n 4 ,x\r\n!!=\r\n!!ab=\r\n 0,-1\r\n0,\r\n";
  MapFile e;
  MapReadResult re = readMapText(text, editorReadOptions(), e);
  ASSERT_TRUE(re.ok);
  EXPECT_EQ(e.points, (std::vector<MapPoint>{{0, 4}, {100, 50}, {0, 0}}));
  EXPECT_EQ(re.skippedLines, 1);
  MapFile s;
  MapReadResult rs = readMapText(text, stationReadOptions(), s);
  EXPECT_EQ(s.points, (std::vector<MapPoint>{{0, 4}, {100, 50}, {100, 50}, {0, 0}}));
  EXPECT_EQ(rs.skippedLines, 0);
}

// Without the end mark the reader never switches to labels, so a label line is tried as a point,
// fails on its text and is skipped.
TEST(MapFileRead, FileWithoutEndMarkHasNoLabels) {
  std::string text = std::string(kHeader) + "x\r\n0,0\r\n 3 ,a\r\n5,6\r\nHill,39,76,4\r\n";
  MapFile m;
  MapReadResult r = readMapText(text, editorReadOptions(), m);
  ASSERT_TRUE(r.ok);
  EXPECT_FALSE(r.endMarkSeen);
  EXPECT_TRUE(m.labels.empty());
  EXPECT_EQ(r.skippedLines, 1);  // "Hill,39,76,4" is no point line
  EXPECT_EQ(m.points, (std::vector<MapPoint>{{0, 3}, {5, 6}}));
}

TEST(MapFileRead, RedrawOffForGeneratedMaps) {
  // "Map generated" alone is not enough, as the second case shows, and a new map's own description
  // does not stop the redraw.
  EXPECT_TRUE(descriptionStopsRedraw("Map generated by a script"));
  EXPECT_FALSE(descriptionStopsRedraw("Map generated"));
  EXPECT_FALSE(descriptionStopsRedraw("NEW Map made by VELDRA..."));
}

// Both functions go down to a power of two, also below 1: 0.3 gives 0.25. They part just under a
// power, where 63.99999 gives 64 by one rule and 32 by the other. Zero and negative ranges, which
// have no such power, give 1.
TEST(MapFileRanges, DisplayAndListRanges) {
  EXPECT_FLOAT_EQ(displayRangeFor(125), 64);
  EXPECT_FLOAT_EQ(displayRangeFor(64), 64);
  EXPECT_FLOAT_EQ(displayRangeFor(0.3f), 0.25f);
  EXPECT_FLOAT_EQ(powerOfTwoRange(100), 64);
  EXPECT_FLOAT_EQ(powerOfTwoRange(64), 64);
  EXPECT_FLOAT_EQ(powerOfTwoRange(63.99999f), 64);  // the small allowance of the station's rule
  EXPECT_FLOAT_EQ(displayRangeFor(63.99999f), 32);
  EXPECT_FLOAT_EQ(displayRangeFor(0), 1);
  EXPECT_FLOAT_EQ(powerOfTwoRange(-4), 1);
}

// ----- Mended faults -------------------------------------------------------------------------

TEST(MapFileFaults, HeaderWithBadScaleOrRangeIsRefused) {
  struct Case {
    const char* ppd;
    const char* range;
  };
  // The first group breaks the scale on header line three and the second the range on line six,
  // with zero, negative and non-numeric values. The rest of each text is a readable map, so the
  // refusal comes from the header.
  const Case cases[] = {{" 0 ,", " 125 ,"},  {"-240 ,", " 125 ,"}, {"abc,", " 125 ,"}, {",", " 125 ,"},
                        {" 240 ,", " 0 ,"}, {" 240 ,", "-5 ,"},    {" 240 ,", "x,"},    {" 240", ""}};
  for (const Case& c : cases) {
    std::string text = std::string(" 39.5 ,\r\n 77.25 ,\r\n") + c.ppd + "\r\n 38.5 ,\r\n 75.75 ,\r\n" + c.range +
                       "\r\n 1 ,\r\nCompressed\r\n 0,0\r\n 4 ,x\r\n!!=\r\n";
    for (MapReadOptions o : {editorReadOptions(), stationReadOptions()}) {
      // The target starts as a filled map, so a reader that stored points before checking the
      // header would be noticed.
      MapFile m = fixture();
      MapReadResult r = readMapText(text, o, m);
      EXPECT_FALSE(r.ok) << c.ppd << " " << c.range;
      EXPECT_FALSE(r.message.empty());
      EXPECT_EQ(m.points, fixture().points);  // the map held is untouched
    }
  }
}

TEST(MapFileFaults, ShortHeaderIsInputPastEnd) {
  MapFile m;
  MapReadResult r = readMapText(" 39.5 ,\r\n 77.25 ,\r\n 240 ,\r\n", editorReadOptions(), m);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, 62);
  r = readMapText("", stationReadOptions(), m);
  EXPECT_FALSE(r.ok);
}

// A skipped line must add no point, neither a copy of the one before nor a half-decoded one. Three
// ESC bytes decode to X = 0, which the list would take for a feature start or the closing mark.
// The empty line is counted as the fifth skipped line.
TEST(MapFileFaults, UndecodableCodeLinesAreSkippedNotCopies) {
  // Too short, byte out of range (26 is the DOS end-of-file mark, so 1 is used), NUL, X = 0,
  // a four-byte line (editor only).
  std::string body = std::string(" 0,0\r\n 4 ,x\r\n!!=\r\n!=\r\n\x01!!\r\n") + std::string("!\0!", 3) +
                     "\r\n\x1b\x1b\x1b\r\n\r\n!!>\r\n 0,-1\r\n0,\r\n";
  std::string text = std::string(kHeader) + "Compressed\r\n" + body;
  MapFile e;
  MapReadResult r = readMapText(text, editorReadOptions(), e);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.skippedLines, 5);
  EXPECT_EQ(e.points, (std::vector<MapPoint>{{0, 4}, {100, 50}, {100, 51}, {0, 0}}));
  EXPECT_NE(r.message.find("5 unreadable lines skipped"), std::string::npos);
  MapFile s;
  r = readMapText(text, stationReadOptions(), s);
  EXPECT_EQ(r.skippedLines, 5);
  EXPECT_EQ(s.points, e.points);
}

// Decoding goes on in steps of three after a bad group, so the last feature still yields {100,51}
// from "!!>". Bytes left over at the end count as one skip, and "3,!" keeps its feature start
// though it has no points.
TEST(MapFileFaults, IncompleteLineFormatGroupIsSkipped) {
  std::string text = std::string(kHeader) + "LineFormat\r\n12,!!=!!\r\n3,!\r\n7,\x1b\x1b\x1b!!>\r\n-1,Labels\r\n";
  for (MapReadOptions o : {editorReadOptions(), stationReadOptions()}) {
    MapFile m;
    MapReadResult r = readMapText(text, o, m);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.skippedLines, 3);
    EXPECT_EQ(m.points, (std::vector<MapPoint>{{0, 12}, {100, 50}, {0, 3}, {0, 7}, {100, 51}, {0, 0}}));
  }
}

// The five skipped lines are a word for X, a missing Y, two values beyond the 16-bit range of a
// point (40000 and 70000) and a lone comma. Reading resumes with 11,21.
TEST(MapFileFaults, BadNormalPointLinesAreSkipped) {
  std::string text = std::string(kHeader) +
                     "Normal\r\n0,0\r\n 5 ,a\r\n10,20\r\nabc,5\r\n7\r\n40000,1\r\n3,70000\r\n,\r\n11,21\r\n";
  MapFile m;
  MapReadResult r = readMapText(text, editorReadOptions(), m);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.skippedLines, 5);
  EXPECT_EQ(m.points, (std::vector<MapPoint>{{0, 5}, {10, 20}, {11, 21}}));
}

// Builds a text with features * (pointsPerFeature + 1) + 1 entries, the last being the closing
// mark. Y is taken modulo 1000 so that many features stay within the range the codes can hold;
// otherwise the write would be refused.
std::string bigMapText(int features, int pointsPerFeature, int labels) {
  MapFile m = newMap(40.0f, 80.0f, 1000.0f);
  m.points.clear();
  m.featureNames.clear();
  for (int f = 0; f < features; ++f) {
    m.points.push_back({0, 14});
    m.featureNames.push_back("F" + std::to_string(f));
    for (int k = 0; k < pointsPerFeature; ++k)
      m.points.push_back({static_cast<std::int16_t>(1 + k), static_cast<std::int16_t>(f % 1000)});
  }
  m.points.push_back({0, 0});
  m.featureNames.push_back("Labels follow");
  for (int k = 0; k < labels; ++k) m.labels.push_back({"L" + std::to_string(k), 39.5f, 79.5f, 8});
  std::string text;
  writeMapText(m, MapFormat::Compressed, text);
  return text;
}

TEST(MapFileFaults, StationCapacityCutsPointsKeepsEndMarkAndLabels) {
  std::string text = bigMapText(31, 99, 250);  // 31 * 100 + 1 = 3101 entries
  MapFile s;
  MapReadResult r = readMapText(text, stationReadOptions(), s);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.pointsCut);
  EXPECT_EQ(s.pointCount(), 3000);
  EXPECT_EQ(s.points.back(), (MapPoint{0, 0}));  // the end mark found its place
  // One of the 3000 places is kept for the closing mark, so 2999 of the 3100 entries before it
  // stay and 101 are dropped. Labels are still read after the cut, and 199 of 250 fit.
  EXPECT_EQ(r.droppedPoints, 101);
  EXPECT_TRUE(r.labelsCut);
  EXPECT_EQ(s.labelCount(), 199);
  EXPECT_EQ(r.droppedLabels, 51);
  EXPECT_FALSE(r.message.empty());
  // Exactly at the limit nothing is cut.
  MapFile e;
  r = readMapText(bigMapText(29, 102, 199), stationReadOptions(), e);  // 29 * 103 + 1 = 2988
  EXPECT_FALSE(r.pointsCut);
  EXPECT_FALSE(r.labelsCut);
  EXPECT_TRUE(r.message.empty());
}

TEST(MapFileFaults, EditorFeatureNameCapacityCutsWholeFeatures) {
  std::string text = bigMapText(2000, 2, 0);  // 2000 features of 2 points: 6001 entries
  MapFile e;
  MapReadResult r = readMapText(text, editorReadOptions(), e);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.pointsCut);
  // The 1900 names include "Labels follow", so 1899 features remain. They are kept with both their
  // points, which gives 1899 * 3 + 1 = 5698 entries. The count of starts is 1900 because the
  // closing {0,0} also passes isFeatureStart.
  EXPECT_EQ(e.featureNames.size(), 1900u);
  int starts = 0;
  for (const MapPoint& p : e.points) starts += p.isFeatureStart();
  EXPECT_EQ(starts, 1900);
  EXPECT_EQ(e.featureNames.back(), "Labels follow");
  EXPECT_EQ(e.points.back(), (MapPoint{0, 0}));
  EXPECT_EQ(e.pointCount(), 1899 * 3 + 1);
  // A smaller point capacity given by the caller holds as well.
  MapReadOptions o = editorReadOptions();
  o.capacity = {500, 1900, 10};
  r = readMapText(text, o, e);
  EXPECT_EQ(e.pointCount(), 500);
}

TEST(MapFileFaults, ColoursOutOfRangeReadAsWhite) {
  std::string text = std::string(kHeader) +
                     "x\r\n0,0\r\n 99 ,a\r\n1,1\r\n0,0\r\n-3 ,b\r\n2,2\r\n0,0\r\nred,c\r\n3,3\r\n0,0\r\n 0 ,d\r\n4,4\r\n"
                     "0,0\r\n";
  // 99, -3 and "red" become 15, but 0 is a valid colour. A feature start of colour 0 therefore
  // looks just like the closing mark, and since 4,4 is still read after it, such an entry does not
  // end the list.
  MapFile m = readOk(text, editorReadOptions());
  EXPECT_EQ(m.points, (std::vector<MapPoint>{{0, 15}, {1, 1}, {0, 15}, {2, 2}, {0, 15}, {3, 3}, {0, 0}, {4, 4}, {0, 0}}));
  // The start at the very end of the file keeps the colour of its own line and an empty name.
  EXPECT_EQ(m.featureNames, (std::vector<std::string>{"a", "b", "c", "d", ""}));
  std::string lf = std::string(kHeader) + "LineFormat\r\n16,!!=\r\nx,!!=\r\n-1,Labels\r\n";
  MapFile l = readOk(lf, stationReadOptions());
  EXPECT_EQ(l.points, (std::vector<MapPoint>{{0, 15}, {100, 50}, {0, 15}, {100, 50}, {0, 0}}));
}

TEST(MapFileFaults, TextsLoseControlCharacters) {
  // The last literal is split after \x1b because a hex escape takes in every hex digit that
  // follows, and the "be" of "bel" would become part of it. Each control character is replaced by
  // a dot, so texts keep their length.
  std::string text = std::string(kHeader) + "Desc\x1b[2J\r\n0,0\r\n 4 ,Na\x07me\r\n1,1\r\n 0,-1\r\n0,\r\nLa\x1b" "bel,39,76,4\r\n";
  MapFile m = readOk(text, editorReadOptions());
  EXPECT_EQ(m.description, "Desc.[2J");
  EXPECT_EQ(m.featureNames[0], "Na.me");
  EXPECT_EQ(m.labels[0].name, "La.bel");
}

// After "$" come the symbol code and one colour digit, with '/' as the table; after "#" the table
// is named first. The colour is a hex digit, so C is 12. A bad digit gives 15 but is still taken
// off the text.
TEST(MapFileLabelText, SymbolsAndFallbacks) {
  struct Case {
    const char* text;
    bool symbol;
    char table, code;
    int colour;
    const char* rest;
  };
  const Case cases[] = {
      {"$>4Home", true, '/', '>', 4, "Home"},
      {"$>CHome", true, '/', '>', 12, "Home"},
      {"#\\W9Node", true, '\\', 'W', 9, "Node"},
      {"#/-FHouse", true, '/', '-', 15, "House"},
      {"$>", false, '/', ' ', 15, "$>"},            // too short for a colour: plain text
      {"$", false, '/', ' ', 15, "$"},
      {"#/-", false, '/', ' ', 15, "#/-"},
      {"$>zText", true, '/', '>', 15, "Text"},      // colour letter beyond 15
      {"$>%Text", true, '/', '>', 15, "Text"},
      {"$ 4Text", false, '/', ' ', 15, "$ 4Text"},  // no symbol in a blank
      {"Plain", false, '/', ' ', 15, "Plain"},
  };
  for (const Case& c : cases) {
    LabelText t = parseLabelText(c.text);
    EXPECT_EQ(t.hasSymbol, c.symbol) << c.text;
    // Table and code are compared just for labels with a symbol; in the other rows they are
    // placeholders.
    if (c.symbol) {
      EXPECT_EQ(t.table, c.table) << c.text;
      EXPECT_EQ(t.code, c.code) << c.text;
    }
    EXPECT_EQ(t.colour, c.colour) << c.text;
    EXPECT_EQ(t.text, c.rest) << c.text;
  }
}

TEST(MapFileLoading, StationMessage) {
  // The name comes in the station's padded form of 21 characters, and the blanks are dropped
  // inside the brackets.
  EXPECT_EQ(loadingMessage("NORTH1               ", "Compressed"),
            "***  LOADING (NORTH1)  INTO RAM.  FORMAT is Compressed");
}

// ----- Through the installation directory ------------------------------------------------------

class MapFileDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps the tests of this fixture apart. Anything left from an
    // earlier run is removed first, and only MAPS is created, which the failing save into NODIR
    // relies on.
    dir = std::filesystem::temp_directory_path() /
          ("mapfile_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "MAPS");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(MapFileDisk, SaveLoadAndFailures) {
  Files files(dir);
  MapFile m = fixture();
  // The path with the leading \APRS and the relative one reach the same file under the directory,
  // and the load below finds it in lower case too.
  MapWriteResult w = saveMapFile(files, "\\APRS\\MAPS\\TEST.MAP", m, MapFormat::Compressed);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(*files.readAll("MAPS\\TEST.MAP"), expectedCompressed());
  MapFile back;
  MapReadResult r = loadMapFile(files, "maps\\test.map", editorReadOptions(), back);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(back.points, m.points);
  EXPECT_EQ(r.formatLine, "Compressed");

  // A refused save writes nothing: the old file stays.
  MapFile bad = fixture();
  // X = 4000 is beyond the code range, so the save is refused before the file is touched.
  // writeFailed stays false here and tells this refusal from a disk failure.
  bad.points.push_back({4000, 1});
  w = saveMapFile(files, "MAPS\\TEST.MAP", bad, MapFormat::LineFormat);
  EXPECT_FALSE(w.ok);
  EXPECT_FALSE(w.writeFailed);
  EXPECT_EQ(*files.readAll("MAPS\\TEST.MAP"), expectedCompressed());

  // A file that cannot be written is reported.
  w = saveMapFile(files, "NODIR\\SUB\\TEST.MAP", m, MapFormat::Normal);
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.writeFailed);

  r = loadMapFile(files, "MAPS\\NONE.MAP", editorReadOptions(), back);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, 53);
  // A path that climbs out of the directory gets its own error number, different from that of a
  // missing file. After both failed loads the map held is unchanged.
  r = loadMapFile(files, "..\\..\\etc\\passwd", stationReadOptions(), back);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorNumber, 64);
  EXPECT_EQ(back.points, m.points);
}

TEST_F(MapFileDisk, OverStationLimitsAfterSave) {
  Files files(dir);
  MapFile m = newMap(40, 80, 1000);
  // 3001 entries and 200 labels are each one above what the station takes. The save still
  // succeeds; the two flags just report it.
  m.points.assign(3001, MapPoint{5, 5});
  m.points.front() = {0, 3};
  m.points.back() = {0, 0};
  m.featureNames = {"a", "Labels follow"};
  m.labels.assign(200, MapLabel{"x", 39.5f, 79.5f, 1});
  MapWriteResult w = saveMapFile(files, "MAPS\\BIG.MAP", m, MapFormat::Normal);
  ASSERT_TRUE(w.ok);
  EXPECT_TRUE(w.overStationPoints);
  EXPECT_TRUE(w.overStationLabels);
}

}  // namespace
