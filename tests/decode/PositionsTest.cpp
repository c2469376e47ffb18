#include <gtest/gtest.h>

#include "station/core/Coordinates.h"
#include "station/stations/StationTable.h"
#include "tests/decode/DecodeFixture.h"

namespace {

struct PositionCase {
  const char* name;
  const char* line;
  const char* station;  // the name the record is stored under
  const char* record;   // expected 80-column record (trailing blanks implied); "" = not stored
  const char* label;  // of the first packet from a new station: "New:" when its latest line took
                      // its first text, after "Pos:" and "Add:"
};

const PositionCase kPositions[] = {
    {"PlainUntimedGetsReceptionTime", "N0CALL>APRS,WIDE2-1:!4903.50N/07201.75W-Test comment", "N0CALL",
     "N0CALL    !151200z4903.50N/07201.75W-Test comment", "New:"},
    {"StampedKeepsItsStamp", "N0CALL>APRS:@092345z4903.50N/07201.75W>088/036 moving", "N0CALL",
     "N0CALL    @092345z4903.50N/07201.75W>088/036 moving", "New:"},
    {"LocalAndHmsStampsStoredAsReceived", "N0CALL>APRS:/234517h4903.50S/07201.75E>", "N0CALL",
     "N0CALL    /234517h4903.50S/07201.75E>", "New:"},
    {"LeadingTextBeforeBang", "DIGI1>BEACON:MYTOWN DIGI !4903.50N/07201.75W#PHG5360", "DIGI1",
     "DIGI1     !151200z4903.50N/07201.75W#PHG5360", "New:"},
    {"MessagingCapableUntimed", "N0CALL>APRS:=4903.50N/07201.75W-", "N0CALL", "N0CALL    =151200z4903.50N/07201.75W-",
     "New:"},
    // A "!" symbol after "=" is not a position marker.
    {"EqualsWithBangSymbol", "POLICE>APRS:=4903.50N\\07201.75W!Police", "POLICE",
     "POLICE    =151200z4903.50N\\07201.75W!Police", "New:"},
    {"StampedWithBangSymbol", "POLICE>APRS:@092345z4903.50N\\07201.75W!", "POLICE",
     "POLICE    @092345z4903.50N\\07201.75W!", "New:"},
    {"LowerCaseHemispheres", "N0CALL>APRS:!4903.50n/07201.75w-", "N0CALL", "N0CALL    !151200z4903.50n/07201.75w-",
     "New:"},
    {"WrongHemisphereColumnNotStored", "N0CALL>APRS:!4903.50X/07201.75W-", "N0CALL", "", "New:"},
    {"BangTooFarIsText", "N0CALL>APRS:>this is a long status text !4903.50N/07201.75W-", "N0CALL", "", "New:"},
    {"KillOfUnknownStation", "N0CALL>APRS:-092345z4903.50N/07201.75W-", "N0CALL", "", "Kll:"},
    // Every record is cut at column 80.
    {"LongCommentCutAt80",
     "N0CALL>APRS:!4903.50N/07201.75W-0123456789012345678901234567890123456789012345678901234567890", "N0CALL",
     "N0CALL    !151200z4903.50N/07201.75W-0123456789012345678901234567890123456789012", "New:"},
};

class PositionsTable : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionsTable, RecordAndLabel) {
  const PositionCase& c = GetParam();
  DecodeFixture f;
  HeardPacket p = f.feed(c.line);
  std::string want = *c.record ? rec80(c.record) : std::string();
  EXPECT_EQ(f.record(c.station), want);
  EXPECT_EQ(p.label, c.label);
  if (!want.empty()) {
    EXPECT_EQ(f.record(c.station).size(), 80u);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, PositionsTable, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Positions, NewStationLatestTextIsTheTimedReport) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:@092345z4903.50N/07201.75W>088/036 moving");
  // The line was "NEW": it takes the time text and the text from the comment offset (36).
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150700 @092345zmoving");
  // Heard again, the position keeps the latest line (no new beacon text for a known line).
  f.st.core.localStampSp = "150800 ";
  f.feed("N0CALL>APRS:@092346z4903.60N/07201.75W>088/036 moving");
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150700 @092345zmoving");
}

TEST(Positions, KnownStationsNewReportReplacesTheOldOneWhole) {
  // Nothing of a longer earlier report stays behind; the marker column (here "T", tracked) and,
  // for objects, the sender in columns 75-80 are the record's own.
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"shorter comment", "N0CALL>APRS:!4903.50N/07201.75W-a long first comment",
       "N0CALL>APRS:!4903.60N/07201.75W-short", "N0CALL", rec80("N0CALL   T!151200z4903.60N/07201.75W-short")},
      {"a stopped car drops course, speed and altitude",
       "KB1XYZ-9>APZ123:@081200z4903.50N/07201.75W>088/036/A=001234 Driving",
       "KB1XYZ-9>APZ123:!4903.60N/07201.75W>", "KB1XYZ-9", rec80("KB1XYZ-9 T!151200z4903.60N/07201.75W>")},
      {"Mic-E text, then none", "N0CALL-9>S32U6T:`dIgoXt>/Off duty and long text",
       "N0CALL-9>S32U6T:`dIgoXt>/", "N0CALL-9",
       rec80("N0CALL-9 T/151200z3325.64N/07245.75W>088/036/Mic-E/M3/Returning.")},
      {"object keeps its sender", "K1ABC>APRS:;LEADER   *092345z4903.50N/07201.75W>088/036 a long comment here",
       "K1ABC>APRS:;LEADER   *092350z4903.60N/07201.75W>", "LEADER",
       padTo("LEADER   T*092350z4903.60N/07201.75W>", 74) + "<1ABC>"},
  };
  for (const auto& c : cases) {
    DecodeFixture f;
    f.feed(c.first);
    const int i = findStation(f.st, padTo(c.name, 9));
    ASSERT_GT(i, 0) << c.what;
    f.st.tables.records[static_cast<std::size_t>(i)].set(10, 'T');
    HeardPacket p = f.feed(c.second);
    EXPECT_EQ(p.label, "Pos:") << c.what;
    EXPECT_EQ(f.record(c.name), c.expected) << c.what;
  }
}

TEST(Positions, NewStationRecordHasNoPlaceholderRemnant) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:!4903.50N/07201.75W-");
  EXPECT_EQ(f.record("N0CALL"), rec80("N0CALL    !151200z4903.50N/07201.75W-"));
}

TEST(Positions, WeatherSymbolOfKnownStationUpdatesOnlyTimeAndPosition) {
  DecodeFixture f;
  f.feed("WX1>APRS:@092345z4903.50N/07201.75W_220/004g005t077r000p000P000h50b10150");
  EXPECT_EQ(f.record("WX1"), rec80("WX1       @092345z4903.50N/07201.75W_220/004g005t077r000p000P000h50b10150"));
  f.feed("WX1>APRS:@092400z4903.51N/07201.75W_999/999g999t999");
  EXPECT_EQ(f.record("WX1"), rec80("WX1       @092400z4903.51N/07201.75W_220/004g005t077r000p000P000h50b10150"));
}

TEST(Positions, DaoDigitsRoundTheStoredMinutes) {
  // The stored position (columns 19-36) against what a peer decoder (Dire Wolf's decode_aprs)
  // prints for the same report, rounded to hundredths of a minute.
  const std::pair<std::string, const char*> cases[] = {
      {"!4903.50N/11516.66W-Test !W17!", "4903.50N/11516.67W"},   // 49 03.5010, 115 16.6670
      {"!4903.50S/11516.66E-Test !W59!", "4903.51S/11516.67E"},   // 49 03.5050, 115 16.6690
      {"!4959.99N/11559.99W-!W99!Test", "5000.00N/11600.00W"},    // the minutes carry
      {"!4903.50N/11516.66W-!wAB!Test", "4903.50N/11516.66W"},    // 49 03.5035, 115 16.6636
      {"!4903.50N/11516.66W-!w{{!Test", "4903.51N/11516.67W"},    // 49 03.5099, 115 16.6699
      {"!4903.50N/11516.66W-!W1x!", "4903.50N/11516.66W"},        // not a DAO
      {"!4903.  N/11516.  W-!W99!", "4903.  N/11516.  W"},        // ambiguous: left alone
      {"!/5L!!<*e7>7P[!W99!", "4930.00N/07245.00W"},              // compressed: already finer
  };
  for (const auto& [info, position] : cases) {
    DecodeFixture f;
    f.feed("N0DAO>APRS:" + info);
    EXPECT_EQ(f.record("N0DAO").substr(18, 18), position) << info;
  }
  // A Mic-E radio's "!w..!" in its text.
  DecodeFixture f;
  f.feed("N0DAO-9>S32U6T:`dIgoXt>/!w{{!");
  EXPECT_EQ(f.record("N0DAO-9").substr(18, 18), "3325.65N/07245.76W");
}

TEST(Positions, GridSubsquareSpreadByCallsign) {
  DecodeFixture f;
  f.feed("K1ABC>APRS:[FN42ab]");
  f.feed("W2XYZ>APRS:[FN42ab]");
  std::string a = f.record("K1ABC"), b = f.record("W2XYZ");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  // Same subsquare FN42ab (42 02.5'-42 05' N, 71 55'-72 00' W), spread by callsign; the last
  // minute digit is blanked (5' x 2.5' precision).
  EXPECT_EQ(a.substr(10, 8), "[FN42ab]");
  EXPECT_EQ(a.substr(18, 4), "4203");
  EXPECT_EQ(a.substr(24, 2), " N");
  EXPECT_EQ(a.substr(27, 5), "07157");
  EXPECT_EQ(a.at(34), ' ');
  EXPECT_NE(a.substr(18, 18), b.substr(18, 18));
  EXPECT_EQ(b.substr(18, 4), "4203");
}

TEST(Positions, GridSquareShownToWholeMinutes) {
  DecodeFixture f;
  f.feed("K1ABC>APRS:[FN42]hello");
  std::string r = f.record("K1ABC");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.substr(10, 8), "[FN42]he");
  EXPECT_EQ(r.substr(22, 4), ".  N");
  EXPECT_EQ(r.substr(32, 4), ".  W");
  EXPECT_EQ(r.substr(18, 2), "42");
}

TEST(Positions, GridWithoutDigitsIsNoPosition) {
  DecodeFixture f;
  GridResult g = decodeGrid(f.st, "[FNxyab]", 1, "K1ABC    ");
  EXPECT_EQ(g.position, "");
  EXPECT_EQ(g.comment, "c");
  GridResult ok = decodeGrid(f.st, "[FN42ab] rest", 1, "K1ABC    ");
  EXPECT_EQ(ok.precision, 8);
  EXPECT_EQ(ok.comment.size(), 36u);
  EXPECT_EQ(ok.comment.front(), 'G');
}

TEST(Positions, FormatLatlong) {
  struct {
    float lat, lon;
    const char* want;
  } cases[] = {
      {49.058333f, 72.029167f, "4903.50N/07201.75W"},
      {-33.5f, -151.25f, "3330.00S/15115.00E"},
      {0.0f, 0.0f, "0000.00N/00000.00W"},
      // 59.9994' rounds to the next whole degree, never to "60.00".
      {49.99999f, 72.99999f, "5000.00N/07300.00W"},
      {10.0f, 200.0f, "1000.00N/16000.00E"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatLatlong(c.lat, c.lon), c.want) << c.lat << " " << c.lon;
}

TEST(Positions, ZeroPad) {
  EXPECT_EQ(zeroPad(7, 3), "007");
  EXPECT_EQ(zeroPad(1234, 3), "234");
  EXPECT_EQ(zeroPad(2.5f, 3), "002");  // halves to even
  EXPECT_EQ(zeroPad(3.5f, 3), "004");
  EXPECT_EQ(zeroPad(-5, 2), "05");
  EXPECT_EQ(zeroPad(42, 6), "000042");
}

TEST(Positions, ShortAndEmptyFieldsAreSafe) {
  const char* lines[] = {"N0CALL>APRS:!", "N0CALL>APRS:=", "N0CALL>APRS:@", "N0CALL>APRS:/12", "N0CALL>APRS:!4903.50N",
                         "N0CALL>APRS:[", "N0CALL>APRS:]x[", "N0CALL>APRS:;", "N0CALL>APRS:)", "N0CALL>APRS:_"};
  for (const char* l : lines) {
    DecodeFixture f;
    f.feed(l);
    EXPECT_LE(f.st.tables.stationCount, 94) << l;
    for (int i = 0; i <= f.st.tables.stationCount; ++i) EXPECT_EQ(f.st.tables.records[i].str().size(), 80u);
  }
}

}  // namespace
