/*
 * Feeds received packets into a simulated station and checks how it answers queries and other
 * special messages. A general query does not transmit at once: it brings forward the due times of
 * position, status, objects and messages, so those tests compare due times with the clock. Direct
 * and heard queries instead park a finished message in a queue. The rest covers control messages,
 * pings, raw weather, relayed lines, DX lines and game moves. A test builds its own fixture, so no
 * station state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "station/stations/StationTable.h"
#include "tests/decode/DecodeFixture.h"

namespace {

constexpr float kFar = 90000.0f;  // a due time far in the future

// Moves the position, status and object due times out to kFar, so a value below kFar proves that
// the query under test scheduled that packet. The constructor must run before a feed, because it
// also notes the clock that the delays are measured from.
struct QueryFixture : DecodeFixture {
  float now;
  QueryFixture() {
    now = st.clock();
    st.tx.nextPositionTime = kFar;
    st.tx.nextStatusTime = kFar;
    // One own object waiting far ahead.
    setStationRecord(st.tables, 1, "MYOBJ     +151200z4200.00N/07100.00W/");
    st.tables.nextSendTime[1] = kFar;
    st.tables.stationCount = 1;
  }
};

// The random delay is drawn once, for the position; the others follow at fixed distances. A
// position due at 20 s puts status and object at 24 s and messages at 26 s. Counts are stored as a
// character 32 above the number, so '!' (33) means one query.
TEST(Queries, PlainQueryAnswersEverythingAfter5To64Seconds) {
  QueryFixture f;
  f.feed("N0CALL>APRS:?APRS?");
  float pos = f.st.tx.nextPositionTime - f.now;
  EXPECT_GE(pos, 5.0f);
  EXPECT_LE(pos, 64.0f);
  EXPECT_FLOAT_EQ(f.st.tx.nextStatusTime, f.st.tx.nextPositionTime + 4.0f);
  EXPECT_FLOAT_EQ(f.st.tables.nextSendTime[1], f.st.tx.nextPositionTime + 4.0f);
  EXPECT_FLOAT_EQ(f.st.queries.messagesDue, f.st.tx.nextPositionTime + 6.0f);
  // Counted in the hourly query count and never stored as a station.
  EXPECT_EQ(f.st.tables.hourly[97].at(1), '!');
  EXPECT_EQ(f.st.tables.stationCount, 1);
}

// The delay is random, so 19 seeds are tried against the doubled limits, 10 to 128 s. Seeding must
// come before the feed, which draws the number. The lower-case query also shows that case does not
// matter.
TEST(Queries, HfDoublesTheWindow) {
  for (int seed = 1; seed < 20; ++seed) {
    QueryFixture f;
    f.st.cfg.hfMode = true;
    f.t.pf->random.seed(static_cast<uint64_t>(seed));
    f.feed("N0CALL>APRS:?aprs?");
    float pos = f.st.tx.nextPositionTime - f.now;
    EXPECT_GE(pos, 10.0f);
    EXPECT_LE(pos, 128.0f);
  }
}

// The earliest answer comes after 5 s, so packets already due in 2 s and 1 s must keep their
// times: a query may only bring a due time forward.
TEST(Queries, AnswerNeverDelaysADuePacket) {
  QueryFixture f;
  f.st.tx.nextPositionTime = f.now + 2.0f;
  f.st.tables.nextSendTime[1] = f.now + 1.0f;
  f.feed("N0CALL>APRS:?APRS?");
  EXPECT_FLOAT_EQ(f.st.tx.nextPositionTime, f.now + 2.0f);
  EXPECT_FLOAT_EQ(f.st.tables.nextSendTime[1], f.now + 1.0f);
}

// The area is centred near 34 N 117 W with a radius of 200 miles, far from the own station near 42
// N 71 W. A negative messagesDue means that no messages are scheduled.
TEST(Queries, AreaThatMissesTheOwnPositionChangesNothing) {
  QueryFixture f;
  f.feed("N0CALL>APRS:?APRS? 34.02,-117.15,0200");
  EXPECT_EQ(f.st.tx.nextPositionTime, kFar);
  EXPECT_EQ(f.st.tx.nextStatusTime, kFar);
  EXPECT_EQ(f.st.tables.nextSendTime[1], kFar);
  EXPECT_LT(f.st.queries.messagesDue, 0.0f);
}

TEST(Queries, SmallAreaAnswersAtOnce) {
  QueryFixture f;
  // A radius below 8 miles on VHF: no random spread.
  f.feed("N0CALL>APRS:?APRS? 42.00,-71.00,0005");
  EXPECT_FLOAT_EQ(f.st.tx.nextPositionTime, f.now + 5.0f);
  EXPECT_FLOAT_EQ(f.st.tx.nextStatusTime, f.now + 9.0f);
}

TEST(Queries, LongitudeWindowWidensWithLatitude) {
  QueryFixture f;
  setStationRecord(f.st.tables, 0, "OWN       @151200z6000.00N/07100.00W-");
  // 70 miles at 60 N: 1 degree of latitude, 2 of longitude; the own station is 1.5 degrees off.
  f.feed("N0CALL>APRS:?APRS? 60.00,-72.50,0070");
  EXPECT_LT(f.st.tx.nextPositionTime, kFar);
  QueryFixture g;
  setStationRecord(g.st.tables, 0, "OWN       @151200z6000.00N/07100.00W-");
  // Now the own station is 2.5 degrees of longitude off, outside the 2 degrees that 70 miles span
  // at this latitude, so nothing is scheduled.
  g.feed("N0CALL>APRS:?APRS? 60.00,-73.50,0070");
  EXPECT_EQ(g.st.tx.nextPositionTime, kFar);
}

// Each selector must schedule its own kind of packet and leave the other three alone. It is read
// from a fixed place, seven blanks after the query, so the blanks in the fed text matter.
TEST(Queries, SelectiveAnswers) {
  struct {
    const char* select;
    bool position, status, objects, messages;
  } cases[] = {
      {"RSP", true, false, false, false},
      {"RSS", false, true, false, false},
      {"RSO", false, false, true, false},
      {"RSM", false, false, false, true},
  };
  for (const auto& c : cases) {
    QueryFixture f;
    f.feed(std::string("N0CALL>APRS:?APRS?       ") + c.select);
    EXPECT_EQ(f.st.tx.nextPositionTime < kFar, c.position) << c.select;
    EXPECT_EQ(f.st.tx.nextStatusTime < kFar, c.status) << c.select;
    EXPECT_EQ(f.st.tables.nextSendTime[1] < kFar, c.objects) << c.select;
    EXPECT_EQ(f.st.queries.messagesDue >= 0.0f, c.messages) << c.select;
    if (c.position) {
      EXPECT_FLOAT_EQ(f.st.tx.nextPositionTime, f.now + 5.0f);  // reply factor 0
    }
  }
}

// Only stations heard directly are listed: the second entry, with its used WIDE2* path and no
// leading star, is left out. Callsigns are cut to eight characters, so VE3LONGCL becomes VE3LONGC.
// The answer goes to the asking station 30 s later and leaves the position's due time alone.
TEST(Queries, DirectListIsParkedAsAMessage) {
  QueryFixture f;
  f.st.tables.latestCount = 3;
  setLatestLine(f.st.tables, 1, "K1ABC     150700 NEW");
  f.st.tables.latestHeader[1].assign("*K1ABC>APRS:");
  setLatestLine(f.st.tables, 2, "W2XYZ-12  150700 NEW");
  f.st.tables.latestHeader[2].assign(" W2XYZ-12>APRS,WIDE2*:");
  setLatestLine(f.st.tables, 3, "VE3LONGCL 150700 NEW");
  f.st.tables.latestHeader[3].assign("*VE3LONGCL>APRS:");
  f.feed("N0CALL>APRS:?APRS?       RSD");
  ASSERT_EQ(f.st.queries.parkedCount, 1);
  EXPECT_EQ(f.st.queries.parked[0].text, "N0CALL   :Dir= K1ABC VE3LONGC {:");
  EXPECT_EQ(f.st.queries.parked[0].kind, 3);
  EXPECT_FLOAT_EQ(f.st.queries.parked[0].due, f.now + 30.0f);
  EXPECT_EQ(f.st.tx.nextPositionTime, kFar);
}

TEST(Queries, HeardQueryNeedsACallsignAndIsCapped) {
  QueryFixture f;
  f.feed("N0CALL>APRS:?APRS?       RSH");
  EXPECT_EQ(f.st.queries.parkedCount, 0);
  // Seven records match the prefix K1A, yet only four answers are parked. The answer drops the
  // record's time stamp and puts a star in its place.
  for (int i = 2; i <= 8; ++i) setStationRecord(f.st.tables, i, "K1A" + std::to_string(i) + "      @151200z4200.00N/07100.00W-");
  f.st.tables.stationCount = 8;
  f.feed("N0CALL>APRS:?APRS?       RSH K1A");
  EXPECT_EQ(f.st.queries.parkedCount, 4);
  EXPECT_EQ(f.st.queries.parked[0].text, "K1A2     *4200.00N/07100.00W-");
}

// The stored comment holds a control character, which must leave as a blank, because the parked
// text is meant for transmission.
TEST(Queries, ParkedAnswersCarryNoControlCharacters) {
  QueryFixture f;
  setStationRecord(f.st.tables, 2, "K1AB      @151200z4200.00N/07100.00W-bad\x03text");
  f.st.tables.stationCount = 2;
  f.feed("N0CALL>APRS:?APRS?       RSH K1AB");
  ASSERT_EQ(f.st.queries.parkedCount, 1);
  EXPECT_EQ(f.st.queries.parked[0].text, "K1AB     *4200.00N/07100.00W-bad text");
  f.feed("N0CALL>APRS:?APRS?       RSH K1\x03B");
  EXPECT_EQ(f.st.queries.parkedCount, 1);
}

TEST(Queries, HeardQueryReportsHourlyCounts) {
  QueryFixture f;
  f.st.tables.latestCount = 1;
  setLatestLine(f.st.tables, 1, "K1ABC     150700 NEW");
  // Three hours of counts, each stored as 32 plus the number: 3, 0 and 12. In the answer each
  // takes three columns, and a zero or an unfilled hour prints as a dot.
  f.st.tables.hourly[1].assign(std::string(1, static_cast<char>(32 + 3)) + " " + std::string(1, static_cast<char>(32 + 12)));
  f.feed("N0CALL>APRS:?APRS?       RSH K1ABC");
  ASSERT_EQ(f.st.queries.parkedCount, 1);
  EXPECT_EQ(f.st.queries.parked[0].text,
            "N0CALL   :Hrd K1ABC  3  . 12  .  .  .  .  .  .  .  .  . {:");
}

// The table is replaced as a whole or not at all. The last two cases have the right length but
// hold a blank or a control character, so length alone does not decide. Accepted or refused, the
// sender never becomes a station.
TEST(Queries, SsidSymbolTableNeedsExactly15Printables) {
  struct {
    const char* info;
    bool replaced;
  } cases[] = {
      {"!APRS1<abcdefghijklmno", true},
      {"!APRS1<abcdefghijklmn", false},
      {"!APRS1<abcdefghijklmnop", false},
      {"!APRS1<abcdefg ijklmno", false},
      {"!APRS1<abcdefg\x07ijklmno", false},
  };
  for (const auto& c : cases) {
    DecodeFixture f;
    std::string before = f.st.core.ssidSymbolTable;
    f.feed(std::string("N0CALL>APRS:") + c.info);
    EXPECT_EQ(f.st.core.ssidSymbolTable, c.replaced ? std::string("abcdefghijklmno") : before) << c.info;
    EXPECT_EQ(f.st.tables.stationCount, 0);
  }
}

TEST(Queries, NetMinimiseNeedsTheConfiguredCheckValue) {
  // Clock: 2026-01-15 12:00. Numbers 123 and 002 (product 246), hour 12, day 15.
  const std::string sm = "N0CALL>APRS:!APRSM>xxxx123xxxx12xxxx002xxxx15";
  {
    DecodeFixture f;  // default: no such message is accepted
    f.feed(sm);
    EXPECT_TRUE(f.st.core.transmitEnabled);
  }
  {
    DecodeFixture f;
    f.st.cfg.netControlCheck = 246;
    f.feed(sm);
    EXPECT_FALSE(f.st.core.transmitEnabled);
    EXPECT_GE(f.st.queries.netSilenceTime, 0.0f);
  }
  {
    DecodeFixture f;
    f.st.cfg.netControlCheck = 246;
    // The product is still 246 here and in the next message, so only the day or the hour can be
    // the cause of the refusal.
    f.feed("N0CALL>APRS:!APRSM>xxxx123xxxx12xxxx002xxxx16");  // another day
    EXPECT_TRUE(f.st.core.transmitEnabled);
    f.feed("N0CALL>APRS:!APRSM>xxxx123xxxx11xxxx002xxxx15");  // another hour
    EXPECT_TRUE(f.st.core.transmitEnabled);
  }
}

// The pings come at 0, 5 and 11 s. The third sounds although it is only 6 s after the second, so a
// silent ping must not restart the 10 seconds.
TEST(Queries, SecondPingWithin10SecondsIsSilent) {
  DecodeFixture f;
  std::size_t t0 = f.tones();
  f.feed("N0CALL>APRS:Ping! ");
  std::size_t t1 = f.tones();
  EXPECT_GT(t1, t0);
  f.t.pf->clock->advance(5.0);
  f.feed("N0CALL>APRS:Ping! ");
  EXPECT_EQ(f.tones(), t1);
  f.t.pf->clock->advance(6.0);
  f.feed("N0CALL>APRS:Ping! ");
  EXPECT_GT(f.tones(), t1);
}

TEST(Queries, WeatherQueryOnlyForAWeatherStation) {
  QueryFixture f;
  f.feed("N0CALL>APRS:?WX?");
  EXPECT_EQ(f.st.tx.nextPositionTime, kFar);
  // Column 37, counted from 1, holds the symbol code, and '_' is the APRS weather station symbol.
  f.st.tables.records[0].set(37, '_');
  f.feed("N0CALL>APRS:?WX?");
  EXPECT_GE(f.st.tx.nextPositionTime, f.now);
  EXPECT_LE(f.st.tx.nextPositionTime, f.now + 30.0f);
}

// The length counts the prefix: 14 for # and *, 42 or 46 for !!, and 49 or 57 for $ULTW. One
// character more or less is refused.
TEST(Queries, RawWeatherRecognisedByTypeAndLength) {
  struct {
    std::string info;
    bool taken;
  } cases[] = {
      {"#" + std::string(13, '0'), true},
      {"*" + std::string(13, '0'), true},
      {"#" + std::string(12, '0'), false},
      {"!!" + std::string(40, '0'), true},
      {"!!" + std::string(44, '0'), true},  // 46: with two line ends
      {"!!" + std::string(41, '0'), false},
      {"$ULTW" + std::string(44, '0'), true},
      {"$ULTW" + std::string(52, '0'), true},  // 57
      {"$ULTW" + std::string(45, '0'), false},
  };
  for (const auto& c : cases) {
    DecodeFixture f;
    HeardPacket p = DecodeFixture::split("WX9>APRS:" + c.info);
    EXPECT_EQ(handleRawWeather(f.st, p), c.taken) << c.info.size();
  }
}

// Punctuation stands in for the hemisphere letters: ' gives N/, a comma gives S/, ( gives W and )
// gives E. Without a position the text becomes a stamped status, and a line that ends after DE
// yields an empty callsign.
TEST(Queries, BaudotRelayLine) {
  DecodeFixture f;
  EXPECT_EQ(baudotLine(f.st, "APRS DE N0CALL!4903.50'07201.75(-comment"),
            "N0CALL>APRS,BAUDOT*:!4903.50N/07201.75W-comment");
  EXPECT_EQ(baudotLine(f.st, "APRS DE VK2X  !3352.13,15112.56)>"), "VK2X>APRS,BAUDOT*:!3352.13S/15112.56E>");
  EXPECT_EQ(baudotLine(f.st, "APRS DE N0CALL hello"), "N0CALL>APRS,BAUDOT*:<151200z hello");
  EXPECT_EQ(baudotLine(f.st, "APRS DE"), ">APRS,BAUDOT*:<151200z");
}

TEST(Queries, FixedColumnLinesKeptOnceInDxMode) {
  DecodeFixture f;
  // The widths add up to 22 + 2 + 12 = 36, which puts the dash in column 37 and the Z in column
  // 46.
  std::string line = padTo("14025.0  K1ABC", 22) + "  " + padTo("x", 12) + "-" + padTo("", 8) + "Z tail";
  EXPECT_FALSE(fixedColumnLine(f.st, line, 0));  // not in DX mode
  f.st.cfg.dxMode = true;
  EXPECT_TRUE(fixedColumnLine(f.st, line, 0));
  EXPECT_EQ(f.st.queries.dxLineCount, 1);
  EXPECT_TRUE(fixedColumnLine(f.st, line, 0));
  EXPECT_EQ(f.st.queries.dxLineCount, 1);
  EXPECT_EQ(f.st.tables.latestHeader[1].str(), padTo(line, 80));
  // These lines differ in their number, so none is dropped as a repeat; after 121 distinct lines
  // the count stands at 94.
  for (int i = 0; i < 120; ++i) fixedColumnLine(f.st, padTo(std::to_string(i), 22) + "  " + padTo("x", 12) + "-", 0);
  EXPECT_EQ(f.st.queries.dxLineCount, 94);
}

TEST(Queries, GameMoveShownInTheInfoBox) {
  DecodeFixture f;
  // The 33 blanks put the move in column 34 of the text.
  HeardPacket p = DecodeFixture::split("N0CALL>GAME:" + std::string(33, ' ') + "0042");
  gameMove(f.st, p);
  EXPECT_EQ(f.st.queries.gameTheirMove, "0042");
}

}  // namespace
