/*
 * Checks how a map list is read by the station and by the editor, and how its entry names become
 * file names. Both readers get the same texts: four header lines, free text up to "* BEGIN *",
 * then one entry per line. The station uses the header and keeps active entries in padded form,
 * while the editor ignores the header values and keeps commented entries as well. Further tests
 * cover refused headers, the capacity of each reader and the rules for completing a name.
 */
#include <gtest/gtest.h>

#include "mapfile/MapList.h"
#include "tests/mapfile/MapListCases.h"

namespace {

// "DEFAULT" stands well past the 14th character of its comment, and the symbols after "!APRS1<"
// number exactly 15, so both header rules apply. The entries include a commented one, one with a
// leading blank and one that lacks the comma after its range.
const char* const kList =
    " 39 ,Default view of the USA   DEFAULT\r\n"
    " 96 ,\r\n"
    " 100 ,range\r\n"
    " 0 ,!APRS1<aUfbYX's><OjRkw\r\n"
    "Any text before the entries\r\n"
    "* BEGIN *\r\n"
    "USA,39,96,2000,The whole country\r\n"
    "*OLD,39,96,500,commented out\r\n"
    " BLANK,1,2,3,starts with a blank\r\n"
    "NORTH1,39.5,76.6,32\r\n"
    "SOUTH1,38.5,76.6,32,\r\n"
    "C:\\OTHER\\X.MAP,38,77,16,with a drive\r\n";

TEST(MapListStation, HeaderEntriesAndSkips) {
  MapListFile l;
  MapListResult r = readMapListText(kList, MapReader::Station, l);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.beginFound);
  EXPECT_FLOAT_EQ(l.defaultLat, 39);
  EXPECT_FLOAT_EQ(l.defaultLon, 96);
  EXPECT_FLOAT_EQ(l.defaultRange, 64);  // 100 rounded down to a power of two
  EXPECT_TRUE(l.isDefaultList);
  EXPECT_TRUE(l.hasSsidTable);
  EXPECT_EQ(l.ssidTable, "aUfbYX's><OjRkw");
  // Four of the six entries remain, since the station skips names that begin with "*" or a blank.
  // Names are padded to 21 characters. The default range is rounded, but an entry's own range
  // stays as written, here 2000.
  ASSERT_EQ(l.entries.size(), 4u);
  EXPECT_EQ(l.entries[0].name, "USA                  ");
  EXPECT_EQ(l.entries[0].name.size(), 21u);
  EXPECT_FLOAT_EQ(l.entries[0].range, 2000);
  // The entry without a comment field ends at its line end; the next line is an entry.
  EXPECT_EQ(l.entries[1].name, "NORTH1               ");
  EXPECT_FLOAT_EQ(l.entries[1].centreLat, 39.5f);
  EXPECT_FLOAT_EQ(l.entries[1].range, 32);
  EXPECT_EQ(l.entries[1].comment, "");
  EXPECT_EQ(l.entries[2].name, "SOUTH1               ");
  EXPECT_EQ(l.entries[3].comment, "with a drive");
  EXPECT_FALSE(r.tooMany);
}

TEST(MapListEditor, KeepsCommentedEntriesAndCountsActive) {
  MapListFile l;
  MapListResult r = readMapListText(kList, MapReader::Editor, l);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(l.entries.size(), 6u);
  EXPECT_EQ(l.entries[1].name, "*OLD");
  EXPECT_EQ(l.entries[2].name, " BLANK");
  EXPECT_EQ(l.entries[3].name, "NORTH1");
  EXPECT_EQ(l.entries[3].comment, "");
  EXPECT_EQ(l.entries[4].name, "SOUTH1");
  // Five of six count as active: "*OLD" does not, but " BLANK" does, although the station would
  // skip it.
  EXPECT_EQ(l.activeCount, 5);
  EXPECT_FALSE(l.isDefaultList);  // the editor does not look at the comments
}

TEST(MapListStation, DefaultWordAndSsidTableRules) {
  for (const MapListHeaderCase& c : kMapListHeaderCases) {
    std::string text = std::string(c.line1) + "\r\n 96 ,\r\n 64 ,\r\n" + c.line4 + "\r\n* BEGIN *\r\n";
    MapListFile l;
    ASSERT_TRUE(readMapListText(text, MapReader::Station, l).ok);
    EXPECT_EQ(l.isDefaultList, c.isDefault) << c.line1;
    EXPECT_EQ(l.hasSsidTable, c.ssid) << c.line4;
    if (c.ssid) {
      EXPECT_EQ(l.ssidTable, "abcdefghijklmno");
    }
  }
}

TEST(MapListFaults, StationRefusesRangeThatIsNotAboveZero) {
  // The last case is an empty line, not a missing one, so the header still has four lines and the
  // range itself causes the refusal.
  for (const char* range : {" 0 ,", "-8 ,", "abc,", ""}) {
    std::string text = std::string(" 39 ,\r\n 96 ,\r\n") + range + "\r\n 0 ,\r\n* BEGIN *\r\nUSA,39,96,2000,x\r\n";
    MapListFile l;
    // 12 differs from the 39 in the text, so a value stored before the refusal would show.
    l.defaultLat = 12;
    MapListResult r = readMapListText(text, MapReader::Station, l);
    EXPECT_FALSE(r.ok) << range;
    EXPECT_FALSE(r.message.empty());
    EXPECT_FLOAT_EQ(l.defaultLat, 12);  // the old list stays
    // The editor ignores the header values.
    EXPECT_TRUE(readMapListText(text, MapReader::Editor, l).ok);
  }
  MapListFile l;
  EXPECT_EQ(readMapListText(" 39 ,\r\n 96 ,\r\n", MapReader::Station, l).errorNumber, 62);
}

TEST(MapListCapacity, StationAndEditorLimitsAndWarnings) {
  // The active entries come first, so when a reader is full the commented ones are lost before
  // them.
  auto listOf = [](int active, int commented) {
    std::string t = " 39 ,\r\n 96 ,\r\n 64 ,\r\n 0 ,\r\n* BEGIN *\r\n";
    for (int i = 0; i < active; ++i) t += "M" + std::to_string(i) + ",39,96,8,c\r\n";
    for (int i = 0; i < commented; ++i) t += "*C" + std::to_string(i) + ",39,96,8,c\r\n";
    return t;
  };
  struct Case {
    int active, commented;
    std::size_t stationKept;
    bool stationWarn;
    std::size_t editorKept;
    bool editorWarn;
  };
  // The station holds 170 entries and warns from 168; the editor holds 340, commented ones
  // included, and warns from 169 active ones. In the last row the editor drops 60 of 400 entries
  // without a warning, because just 100 are active.
  const Case cases[] = {
      {167, 0, 167, false, 167, false}, {168, 0, 168, true, 168, false}, {169, 5, 169, true, 174, true},
      {200, 0, 170, true, 200, true},   {100, 300, 100, false, 340, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    MapListFile s, e;
    MapListResult rs = readMapListText(listOf(c.active, c.commented), MapReader::Station, s);
    MapListResult re = readMapListText(listOf(c.active, c.commented), MapReader::Editor, e);
    EXPECT_EQ(s.entries.size(), c.stationKept);
    EXPECT_EQ(rs.tooMany, c.stationWarn);
    EXPECT_EQ(e.entries.size(), c.editorKept);
    EXPECT_EQ(re.tooMany, c.editorWarn);
  }
}

TEST(MapListNames, StationAndEditorCompletion) {
  struct Case {
    const char* name;
    const char* station;
  };
  const Case cases[] = {
      {"NORTH1               ", "MAPS\\NORTH1.MAP"},
      {"BALT.MAP", "MAPS\\BALT.MAP"},
      {"X.Y", "MAPS\\X.Y.MAP"},  // a "." before the third character does not count
      {"AB.C", "MAPS\\AB.C"},
      {"C:\\MAPS2\\BIG", "C:\\MAPS2\\BIG.MAP"},
      {"\\OTHER\\BIG.MAP", "\\OTHER\\BIG.MAP"},
      {"..\\X", "..\\X.MAP"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(stationMapFileName(c.name), c.station) << c.name;
  // The editor takes its directory from the caller and puts it before plain names only;
  // "SUB\X.MAP" already has a path and is left alone.
  EXPECT_EQ(editorMapFileName("BALT", "\\APRS\\MAPS\\"), "\\APRS\\MAPS\\BALT.MAP");
  EXPECT_EQ(editorMapFileName("D:\\X", "\\APRS\\MAPS\\"), "D:\\X.MAP");
  EXPECT_EQ(editorMapFileName("SUB\\X.MAP", "\\APRS\\MAPS\\"), "SUB\\X.MAP");
}

}  // namespace
