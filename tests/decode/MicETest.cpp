/*
 * Feeds Mic-E packets, whose position is split between the destination address and the information
 * bytes, through the fixture and checks what reaches the station record, latest text, traffic list
 * and telemetry. The table covers well-formed packets, and later tests cover the emergency mark,
 * repeated texts, the number helpers and damaged input. The fixture sets fixed time stamps, so
 * whole records can be compared.
 */
#include <gtest/gtest.h>

#include "station/stations/StationTable.h"
#include "tests/decode/DecodeFixture.h"

namespace {

// Information bytes "`dIgoXt>/": longitude 72 45.75', speed byte "o" (above 107, so 31 -> 03),
// "X" 60, "t" 88: course 088, speed 036; symbol ">" on the primary table.
const std::string kBody = "dIgoXt>";

struct MicECase {
  const char* name;
  // Holds the latitude digits and more: in "S32U6T" the letters S, U and T read 3, 5 and 4, which
  // gives 3325.64. The first three characters select the message, U in fourth place means north, 6
  // in fifth adds no 100 degrees and T in sixth means west.
  std::string dest;
  // An altitude is three characters in base 91 before "}", offset by 10000 m: in "\"4T}" they
  // count 1, 19 and 51, so 8281 + 1729 + 51 - 10000 = 61 m.
  std::string info;
  const char* record;  // stored record of N0CALL-9
  // Empty when the packet carries none. Two values fill the first and third places: "1A2B" is 26
  // and 43, hence "026,---,043,---,---".
  const char* telemetry;
};

// Must stay below `kBody`, which its entries use: objects in one source file are initialized in
// the order they are defined.
const MicECase kMicE[] = {
    {"NorthWestReturning", "S32U6T", "`" + kBody + "/",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036/Mic-E/M3/Returning.", ""},
    {"AllDigitsSouthEastEmergency", "332564", "`" + kBody + "/",
     "N0CALL-9 A/151200z3325.64S/07245.75E>088/036/Mic-E/M7/EMERGENCY!", ""},
    {"AllLettersNorthWestPlus100OffDuty", "PPPPPP", "`" + kBody + "/",
     "N0CALL-9  /151200z0000.00N/17245.75W>088/036/Mic-E/M0/Off duty..", ""},
    {"OldE", "S32U6T", "'" + kBody + "\\", "N0CALL-9  /151200z3325.64N\\07245.75W>088/036/Old-E/M3/Returning.", ""},
    {"MicBPrimaryTable", "S32U6T", "\x1d" + kBody, "N0CALL-9  /151200z3325.64N/07245.75W>088/036/Mic-b/M3/Returning.",
     ""},
    // Degrees byte "q" is 85: with the 100 flag 185, which stands for 105; "{" 95 -> 195 -> 5.
    {"Degrees180To189", "S32UVT", "`qIgoXt>/", "N0CALL-9  /151200z3325.64N/10545.75W>088/036/Mic-E/M3/Returning.",
     ""},
    {"Degrees190To199", "S32UVT", "`{IgoXt>/", "N0CALL-9  /151200z3325.64N/00545.75W>088/036/Mic-E/M3/Returning.",
     ""},
    // Minutes byte "]" is 65: 60 and more lose 60.
    {"MinutesAbove60", "S32U6T", "`d]goXt>/", "N0CALL-9  /151200z3325.64N/07205.75W>088/036/Mic-E/M3/Returning.",
     ""},
    {"TwoValueTelemetry", "S32U6T", "`" + kBody + "/`1A2B",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036/Mic-E/M3/Returning.", "T#MIC,026,---,043,---,---"},
    {"FiveValueTelemetry", "S32U6T", "`" + kBody + "/'0A0B0C0D0E",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036/Mic-E/M3/Returning.", "T#MIC,010,011,012,013,014"},
    {"RawByteTelemetryMicB", "S32U6T", "\x1d" + kBody + "\x1d" + "ABCDE",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036/Mic-b/M3/Returning.", "T#MIC,065,066,067,068,069"},
    // A Kenwood mobile: "]" type, altitude "\"4T}" (61 m, 200 ft), "=" suffix. Position kept,
    // text in the comment.
    {"KenwoodTextAfterSymbolTable", "S32U6T", "`" + kBody + "/]\"4T}=",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036]/A=000200=/Mic-E/M3/Returning.", ""},
    // A Yaesu: "`" type prefix followed by non-hexadecimal text is no telemetry; 63 m = 207 ft.
    {"YaesuGraveTypeIsNotTelemetry", "S32U6T", "`" + kBody + "/`\"4V}_%",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036`/A=000207_%/Mic-E/M3/Returning.", ""},
    {"AltitudeWithoutPrefix", "S32U6T", "`" + kBody + "/\"4T}hello",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036/A=000200hello/Mic-E/M3/Returning.", ""},
    {"BraceLaterIsText", "S32U6T", "`" + kBody + "/]hi}there",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036]hi}there/Mic-E/M3/Returning.", ""},
    {"CustomMessageLettersDecodeDigits", "C32U6T", "`" + kBody + "/",
     "N0CALL-9  /151200z2325.64N/07245.75W>088/036/Mic-E/M3/Returning.", ""},
    {"DestinationWithSsid", "S32U6T-2", "`" + kBody + "/",
     "N0CALL-9  /151200z3325.64N/07245.75W>088/036/Mic-E/M3/Returning.", ""},
};

class MicETable : public ::testing::TestWithParam<MicECase> {};

TEST_P(MicETable, RecordAndTelemetry) {
  const MicECase& c = GetParam();
  DecodeFixture f;
  f.feed("N0CALL-9>" + c.dest + ",WIDE1-1:" + c.info);
  EXPECT_EQ(f.record("N0CALL-9"), rec80(c.record));
  // The fixture's text starts out empty and is replaced by what the Mic-E decoder returns.
  EXPECT_EQ(f.telemetry, c.telemetry);
}

INSTANTIATE_TEST_SUITE_P(MicE, MicETable, ::testing::ValuesIn(kMicE),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MicE, EmergencyMarksTheStationItCreated) {
  DecodeFixture f;
  f.feed("N0CALL-9>332564:`" + kBody + "/");
  // The name is padded to 9 columns by hand, because this calls the table search directly and not
  // the fixture's helper.
  int i = findStation(f.st, "N0CALL-9 ");
  // Index 0 is the own station, so the first station heard gets 1. The alarm index and the "A" in
  // column 10 must refer to that same record.
  ASSERT_EQ(i, 1);
  EXPECT_EQ(f.st.core.alarmIndex, 1);
  EXPECT_EQ(f.st.tables.records[1].at(10), 'A');
  // Nothing was written outside the table's records in use.
  EXPECT_TRUE(f.st.tables.records[2].blank());
}

TEST(MicE, TextUpdatesPositionOfKnownStationAndBecomesLatestText) {
  DecodeFixture f;
  f.feed("N0CALL-9>APRS:!4000.00N/07000.00W>");
  // Moved on by five minutes, so that the latest line shows whether it was written again by the
  // second packet.
  f.st.core.localStampSp = "150705 ";
  f.feed("N0CALL-9>S32U6T:`" + kBody + "/]Going home=");
  std::string r = f.record("N0CALL-9");
  // Columns 19 to 36 hold the position and the next eight the symbol with course and speed; both
  // must replace the values of the plain report.
  EXPECT_EQ(r.substr(18, 18), "3325.64N/07245.75W");
  EXPECT_EQ(r.substr(36, 8), ">088/036");
  EXPECT_EQ(f.latest("N0CALL-9"), "N0CALL-9  150705 ]Going home=/Mic-E/M3/Returning.");
}

TEST(MicE, RepeatedTextIsSeenAgainDespiteNewStamp) {
  DecodeFixture f;
  f.st.cfg.otherBeacons = false;  // beacon texts go to the traffic list too
  f.feed("N0CALL-9>S32U6T:`" + kBody + "/]Going home=");
  // Taken after the first packet and required to be at least 1; otherwise an unchanged count would
  // prove nothing about the repeat.
  int traffic = f.st.tables.trafficCount;
  EXPECT_GE(traffic, 1);
  // The stored record carries this stamp, so a comparison that included it would take the repeated
  // text for a new one.
  f.st.core.utcStamp = "151201z";
  f.feed("N0CALL-9>S32U6T:`" + kBody + "/]Going home=");
  EXPECT_EQ(f.st.tables.trafficCount, traffic);
  f.feed("N0CALL-9>S32U6T:`" + kBody + "/]Arrived=");
  EXPECT_EQ(f.st.tables.trafficCount, traffic + 1);
}

// `byteValue` takes 28 from the byte and gives two digits: "A" is 65, hence 37. `hexValue` takes a
// 1-based start and a number of digits: "1A" is 16 + 10 = 26.
TEST(MicE, Helpers) {
  EXPECT_EQ(byteValue("\x1c", 1), "00");
  EXPECT_EQ(byteValue("A", 1), "37");
  EXPECT_EQ(byteValue("\x14", 1), "08");  // below 28: the sign is dropped
  EXPECT_EQ(byteValue("\xc8", 1), "72");  // 172: the last two digits
  EXPECT_EQ(byteValue("", 1), "04");      // past the end reads as a blank
  EXPECT_EQ(hexValue("1A", 1, 2), 26);
  EXPECT_EQ(hexValue("x1A", 2, 2), 26);
  EXPECT_EQ(hexValue("1a", 1, 2), 16);  // lower case counts 0
  EXPECT_EQ(hexValue("F", 1, 2), 240);  // a missing digit counts 0
}

TEST(MicE, ShortOrDamagedLinesAreDroppedAndLeaveTheRecord) {
  struct Case {
    const char* what;
    std::string dest;
    std::string info;
  };
  const Case cases[] = {
      {"4-character destination", "APRS", "`(_f"},
      {"4 information characters", "S3RUVT", "`(_f"},
      {"no symbol table", "S32U6T", "`" + kBody},
      {"b form without its symbol", "S32U6T", "\x1d" + kBody.substr(0, 6)},
      {"5-character destination", "S32U6", "`" + kBody + "/"},
      {"7-character destination", "S32U6TX", "`" + kBody + "/"},
      {"punctuation in the destination", "S3@U6T", "`" + kBody + "/"},
      {"a letter no digit stands for", "S32M6T", "`" + kBody + "/"},
  };
  for (const auto& c : cases) {
    DecodeFixture f;
    // Gives the station a good record first, so that a damaged packet that overwrote any part of
    // it would show.
    f.feed("N0CALL-9>APRS:!4000.00N/07000.00W>Home");
    const std::string before = f.record("N0CALL-9");
    HeardPacket p = f.feed("N0CALL-9>" + c.dest + ":" + c.info);
    EXPECT_EQ(p.label, "Mic?") << c.what;
    // Kind 0 makes the fixture return before the latest-line and position steps, as the dispatch
    // does.
    EXPECT_EQ(p.kind, 0) << c.what;
    EXPECT_EQ(f.record("N0CALL-9"), before) << c.what;
    // The same packet from a station not heard before must not create a record.
    f.feed("KD4ABC-9>" + c.dest + ":" + c.info);
    EXPECT_EQ(f.record("KD4ABC-9"), "") << c.what;
  }
}

// Cuts the information at several lengths, with a destination of only two characters, and also
// tries bytes of 255. What is decoded does not matter here, only that the table keeps its form.
TEST(MicE, ShortFieldsAreSafe) {
  const std::string infos[] = {"`", "`d", "`dIgoX", "\x1d", "'dIgoXt", "`\xff\xff\xff\xff\xff\xff\xff\xff"};
  for (const auto& info : infos) {
    DecodeFixture f;
    HeardPacket p = f.feed("N0CALL-9>S3:" + info);
    // Starts at 0 to include the own station, and runs through `stationCount` because that is the
    // index of the last record in use.
    for (int i = 0; i <= f.st.tables.stationCount; ++i) EXPECT_EQ(f.st.tables.records[i].str().size(), 80u);
    EXPECT_LE(f.st.tables.stationCount, 94);
  }
}

}  // namespace
