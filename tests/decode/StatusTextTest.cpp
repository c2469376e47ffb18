/*
 * Checks what a received text does to two displays: the latest line, kept per station and
 * rewritten on each hearing, and the traffic log, which grows only when a text counts as new. The
 * label and the sound follow the same decision. Most tests feed a packet, note the counters, then
 * feed a variation and compare.
 */
#include <gtest/gtest.h>

#include "tests/decode/DecodeFixture.h"

namespace {

TEST(StatusText, NewStatusGoesToLatestAndTraffic) {
  DecodeFixture f;
  std::size_t tones = f.tones();
  HeardPacket p = f.feed("N0CALL>APRS:>Net tonight 8pm");
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150700 >Net tonight 8pm");
  EXPECT_EQ(f.lastTraffic(), "N0CALL    150700 >Net tonight 8pm");
  EXPECT_EQ(p.label, "New:");
  EXPECT_GT(f.tones(), tones);
}

TEST(StatusText, RepeatedStatusAddsNoTrafficAndNoSound) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:>Net tonight 8pm");
  int traffic = f.st.tables.trafficCount;
  std::size_t tones = f.tones();
  // The later stamp shows that the repeat is judged by the text alone: the latest line takes the
  // new time while traffic stays as it was.
  f.st.core.localStampSp = "150710 ";
  HeardPacket p = f.feed("N0CALL>APRS:>Net tonight 8pm");
  EXPECT_EQ(f.st.tables.trafficCount, traffic);
  EXPECT_EQ(f.tones(), tones);
  EXPECT_EQ(p.label, "BCN:");
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150710 >Net tonight 8pm");
}

// Callsign and stamp take 10 + 7 columns of the 80, which leaves 63 for text. Comparing the full
// 70 characters with the stored line would make every repeat look new.
TEST(StatusText, LongStatusRepeatIsRecognised) {
  // 70 characters: the latest line holds only the first 63.
  const std::string status = ">" + std::string(69, 'x');
  DecodeFixture f;
  f.feed("N0CALL>APRS:" + status);
  int traffic = f.st.tables.trafficCount;
  f.feed("N0CALL>APRS:" + status);
  EXPECT_EQ(f.st.tables.trafficCount, traffic);
  EXPECT_EQ(f.latest("N0CALL").size(), 80u);
}

TEST(StatusText, TrailingBlanksDoNotMakeANewText) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:>On the air");
  int traffic = f.st.tables.trafficCount;
  f.feed("N0CALL>APRS:>On the air   ");
  EXPECT_EQ(f.st.tables.trafficCount, traffic);
}

TEST(StatusText, ChangedStatusIsNew) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:>first");
  f.feed("N0CALL>APRS:>second");
  EXPECT_EQ(f.st.tables.trafficCount, 2);
  EXPECT_EQ(f.lastTraffic(), "N0CALL    150700 >second");
}

TEST(StatusText, PlainBeaconTextIsLatestButNotTraffic) {
  DecodeFixture f;
  f.feed("N0CALL>BEACON:hello there");
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150700 hello there");
  EXPECT_EQ(f.st.tables.trafficCount, 0);
  // With other beacons off every new text is traffic.
  f.st.cfg.otherBeacons = false;
  f.feed("N0CALL>BEACON:hello again");
  EXPECT_EQ(f.lastTraffic(), "N0CALL    150700 hello again");
}

// These texts start with the type characters of position, telemetry and weather but do not parse
// as such, so they fall back to status and are logged.
TEST(StatusText, KindsCountingAsStatus) {
  for (const char* info : {"@not a position", "Tnot telemetry either", "_not weather"}) {
    DecodeFixture f;
    f.feed(std::string("N0CALL>APRS:") + info);
    EXPECT_EQ(f.st.tables.trafficCount, 1) << info;
  }
}

TEST(StatusText, DxModeKeepsLatestButNoTraffic) {
  DecodeFixture f;
  f.st.cfg.dxMode = true;
  f.feed("N0CALL>APRS:>dx text");
  EXPECT_EQ(f.st.tables.trafficCount, 0);
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150700 >dx text");
}

TEST(StatusText, MscatterTrafficLineIsTheWholeLine) {
  DecodeFixture f;
  f.st.cfg.mscatterFormat = true;
  f.feed("N0CALL>APRS:plain words");
  EXPECT_EQ(f.lastTraffic(), "N0CALL>APRS:plain words");
}

// The coordinates and symbol are left out of the latest line. Both stamps are seven characters
// wide, so swapping them does not shift the text.
TEST(StatusText, NewStationsLatestLineFromItsFirstPosition) {
  DecodeFixture f;
  f.feed("N0CALL>APRS:!4903.50N/07201.75W-hello world");
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    150700 !151200zhello world");
  // The same position heard again: the latest line's time becomes the UTC stamp.
  f.st.core.utcStamp = "151200z";
  f.feed("N0CALL>APRS:!4903.50N/07201.75W-hello world");
  EXPECT_EQ(f.latest("N0CALL"), "N0CALL    151200z!151200zhello world");
}

}  // namespace
