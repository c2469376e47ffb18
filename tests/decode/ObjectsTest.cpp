/*
 * Feeds object, item and positionless weather packets to a DecodeFixture and checks the stored
 * record, the packet's label and the sender's latest text. An object is stored under its own name,
 * and the sender is kept only as a tag in the last six columns. The table covers new objects; the
 * single tests cover updates, kills and texts that must not make a record. Where a known object or
 * station is needed, an earlier packet or a record set by hand has to come first in the same
 * fixture.
 */
#include <gtest/gtest.h>

#include "station/stations/StationTable.h"
#include "tests/decode/DecodeFixture.h"

namespace {

// A record with the sender tag in columns 75-80.
std::string tagged(const std::string& text, const std::string& tag) { return padTo(text, 74) + tag; }

struct ObjectCase {
  const char* name;
  const char* line;
  const char* station;
  const char* record;  // without the tag
  // The last four characters of the sender's call between "<" and ">", filled up to six columns:
  // N0CALL-2 gives "<LL-2>" and K1A gives "<K1A> ".
  const char* tag;
  const char* label;
};

// Stored names are padded to nine columns and column 10 is blank. An item is stored with "*" in
// column 11, just like an object, and not with the "!" it was received with.
const ObjectCase kObjects[] = {
    {"LiveObject", "N0CALL-2>APRS:;LEADER   *092345z4903.50N/07201.75W>088/036 lead car", "LEADER",
     "LEADER    *092345z4903.50N/07201.75W>088/036 lead car", "<LL-2>", "Add:"},
    {"ShortSenderTag", "K1A>APRS:;EVENT    *092345z4903.50N/07201.75WE", "EVENT", "EVENT     *092345z4903.50N/07201.75WE",
     "<K1A> ", "Add:"},
    // The "!" at information column 8 ends the name; the item gets the reception time.
    {"ItemBecomesObject", "N0CALL>APRS:)AID #2!4903.50N/07201.75WA first aid", "AID #2",
     "AID #2    *151200z4903.50N/07201.75WA first aid", "<CALL>", "Add:"},
    {"ItemNameOfNine", "N0CALL>APRS:)ABCDEFGHI!4903.50N/07201.75WA", "ABCDEFGHI",
     "ABCDEFGHI *151200z4903.50N/07201.75WA", "<CALL>", "Add:"},
    {"ItemMarkAtColumn6", "N0CALL>APRS:)ABCD!4903.50N/07201.75WA", "ABCD", "ABCD      *151200z4903.50N/07201.75WA",
     "<CALL>", "Add:"},
};

class ObjectsTable : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(ObjectsTable, StoredUnderTheObjectName) {
  const ObjectCase& c = GetParam();
  DecodeFixture f;
  HeardPacket p = f.feed(c.line);
  EXPECT_EQ(f.record(c.station), tagged(c.record, c.tag));
  EXPECT_EQ(p.label, c.label);
}

// gtest builds the test name from this text, so each name must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Objects, ObjectsTable, ::testing::ValuesIn(kObjects),
                         [](const auto& info) { return std::string(info.param.name); });

// The second line fails at the other end: the name "AB" puts the "!" at column 4, while the table
// above has items with it at columns 6 to 11.
TEST(Objects, BangInACommentDoesNotMakeAnItem) {
  // The first "!" is at information column 18: no item. (Being within 23 characters, it still
  // starts a position of the sender, as for any text before a "!".)
  for (const char* line : {"N0CALL>APRS:)not an item here!4903.50N/07201.75WA", "N0CALL>APRS:)AB!4903.50N/07201.75WA"}) {
    DecodeFixture f;
    f.feed(line);
    EXPECT_EQ(f.st.tables.stationCount, 1) << line;
    EXPECT_EQ(f.st.tables.records[1].cols(1, 9), "N0CALL   ") << line;
  }
}

// The label is "Add:" only for the first report; after that the same name gives "Pos:" and the new
// position replaces the old one.
TEST(Objects, KnownObjectReportLabelledPos) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:;LEADER   *092345z4903.50N/07201.75W>");
  HeardPacket p = f.feed("N0CALL>APRS:;LEADER   *092346z4903.60N/07201.75W>");
  EXPECT_EQ(p.label, "Pos:");
  EXPECT_EQ(f.record("LEADER").substr(18, 8), "4903.60N");
}

TEST(Objects, KillOfUnknownObjectChangesNothing) {
  DecodeFixture f;
  HeardPacket p = f.feed("N0CALL>APRS:;LEADER   _092345z4903.50N/07201.75W>");
  EXPECT_EQ(p.label, "Kld:");
  EXPECT_EQ(f.st.tables.stationCount, 0);
}

// The "_" of the kill report is stored as "-" in column 11, offset 10, and the record takes the
// time of the kill. The object stays in the table with its sender tag.
TEST(Objects, KillOfKnownObjectStoresItAsKilled) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:;LEADER   *092345z4903.50N/07201.75W>088/036");
  f.feed("N0CALL>APRS:;LEADER   _092400z4903.50N/07201.75W>");
  std::string r = f.record("LEADER");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.at(10), '-');
  EXPECT_EQ(r.substr(11, 7), "092400z");
  EXPECT_EQ(r.substr(74), "<CALL>");
}

TEST(Objects, KillOfKnownItemStoresItAsKilled) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:)AID #2!4903.50N/07201.75WA");
  f.feed("N0CALL>APRS:)AID #2_4903.50N/07201.75WA");
  EXPECT_EQ(f.record("AID #2").at(10), '-');
}

// The "+" in column 11 marks an object of the own station. The record is set by hand, so the count
// has to be raised as well for slot 1 to be in use.
TEST(Objects, OwnObjectIsNotKilledByAnotherStation) {
  DecodeFixture f;
  setStationRecord(f.st.tables, 1, "LEADER    +092345z4903.50N/07201.75W>");
  f.st.tables.stationCount = 1;
  std::string before = f.st.tables.records[1].str();
  f.feed("N0CALL>APRS:;LEADER   _092400z4903.50N/07201.75W>");
  EXPECT_EQ(f.st.tables.records[1].str(), before);
}

// The "X" stands where N or S must be, and without it no object is stored.
TEST(Objects, WithoutHemisphereNotAnObject) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:;LEADER   *092345z4903.50X/07201.75W>");
  EXPECT_EQ(f.record("LEADER"), "");
}

TEST(Objects, ObjectDoesNotChangeTheSendersLatestText) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:>status first");
  f.feed("N0CALL>APRS:;LEADER   *092345z4903.50N/07201.75W>");
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150700 >status first");
}

TEST(Objects, PositionlessWeatherLeavesAKnownStationsRecord) {
  // Neither a weather station's nor a house's record takes the report's time, symbol or wind.
  for (const char* first : {"WX1>APRS:!4903.50N/07201.75W_090/002g003t050", "WX1>APRS:!4903.50N/07201.75W-Home"}) {
    DecodeFixture f;
    f.feed(first);
    const std::string before = f.record("WX1");
    HeardPacket p = f.feed("WX1>APRS:_10090556c220s004g005t077r000p000P000h50b09900wRSW");
    EXPECT_EQ(f.record("WX1"), before) << first;
    EXPECT_FALSE(f.st.tables.positionChanged) << first;
    EXPECT_NE(p.label, "Pos:") << first;
  }
}

TEST(Objects, PositionlessWeatherOfUnknownStationIsOnlyText) {
  DecodeFixture f;
  f.feed("WX1>APRS:_10090556c220s004g005t077");
  EXPECT_EQ(f.record("WX1"), "");
  // A latest line carries the local time, 150700, whereas a record without its own time gets the
  // 151200z stamp.
  EXPECT_EQ(f.latest("WX1"), "WX1       150700 _10090556c220s004g005t077");
}

}  // namespace
