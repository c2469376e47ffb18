// NMEA sentences and waypoints for a navigation device on the aux port, checked by a parser of
// the test's own (checksum recomputed from the body, fields split at commas).
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/Serial.h"
#include "platform/Text.h"
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

namespace {

struct Sentence {
  std::vector<std::string> fields;
  bool checksumOk = false;
};

// Splits written text into sentences; each must be "$body*HH\r\n".
std::vector<Sentence> parse(const std::string& text) {
  std::vector<Sentence> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    Sentence s;
    const std::size_t star = line.rfind('*');
    std::string body = line.substr(1, star == std::string::npos ? std::string::npos : star - 1);
    if (line[0] == '$' && star != std::string::npos) {
      unsigned x = 0;
      for (char c : body) x ^= static_cast<unsigned char>(c);
      s.checksumOk = std::stoul(line.substr(star + 1), nullptr, 16) == x && line.size() == star + 3;
    }
    std::stringstream ss(body);
    std::string f;
    while (std::getline(ss, f, ',')) s.fields.push_back(f);
    out.push_back(s);
  }
  return out;
}

struct OutputStation : TestStation {
  MemoryPort* aux = nullptr;
  OutputStation() {
    auto p = std::make_unique<MemoryPort>();
    aux = p.get();
    st->auxPort = std::move(p);
    st->cfg.nmeaOutput = true;
    st->tables.stationCount = 3;
    setStationRecord(st->tables, 1, StationRecord(padTo("W3ABC-9   >151600z3854.12N/07702.34W>090/045/Moving/A=001234", 80)));
    setStationRecord(st->tables, 2, StationRecord(padTo("VK2XYZ    !151600z3351.12S/15112.56E-Home", 80)));
    setStationRecord(st->tables, 3, StationRecord(padTo("BAD$*!,   >151600z38X4.12N/07702.34W-", 80)));
  }
};

TEST(NmeaOutput, SentencesForAStationCarryValidChecksums) {
  OutputStation t;
  sendNmeaFor(*t, 1);
  auto s = parse(t.aux->takeWritten());
  ASSERT_EQ(s.size(), 4u);
  for (const Sentence& x : s) EXPECT_TRUE(x.checksumOk) << x.fields[0];
  // GGA: time, position as in the record, quality 4, altitude in feet.
  ASSERT_GE(s[0].fields.size(), 11u);
  EXPECT_EQ(s[0].fields[0], "GPGGA");
  EXPECT_EQ(s[0].fields[1], "170000");  // 12:00 local, zone -5
  EXPECT_EQ(s[0].fields[2] + s[0].fields[3] + s[0].fields[4] + s[0].fields[5], "3854.12N07702.34W");
  EXPECT_EQ(s[0].fields[6], "4");
  EXPECT_EQ(s[0].fields[9] + s[0].fields[10], "001234F");
  EXPECT_EQ(s[1].fields[0], "GPGSA");
  EXPECT_EQ(s[2].fields[0], "GPGSV");
  EXPECT_EQ(s[3].fields[0] + "," + s[3].fields[1] + "," + s[3].fields[5], "GPVTG,090,045");

  // Southern and eastern hemispheres, no course: GGA, GSA, GSV only.
  sendNmeaFor(*t, 2);
  s = parse(t.aux->takeWritten());
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].fields[3] + s[0].fields[5], "SE");
  // A record whose position columns hold other characters sends nothing; nor does output off.
  sendNmeaFor(*t, 3);
  EXPECT_EQ(t.aux->takeWritten(), "");
  t->cfg.nmeaOutput = false;
  sendNmeaFor(*t, 1);
  EXPECT_EQ(t.aux->takeWritten(), "");
}

TEST(NmeaOutput, ChecksumAndWaypointNames) {
  EXPECT_EQ(nmeaChecksumText("GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9"), "30");
  EXPECT_EQ(nmeaChecksumText(""), "00");
  EXPECT_EQ(waypointName("W3ABC-9  "), "3ABC-9");
  EXPECT_EQ(waypointName("BAD$*!,  "), "BAD");
  EXPECT_EQ(waypointName(std::string("A\rB\x01" "C")), "ABC");
}

TEST(NmeaOutput, WaypointsOfTheStationsOnTheMap) {
  OutputStation t;
  t->cfg.gpsOnAux = true;
  t->tables.stationCount = 4;
  setStationRecord(t->tables, 4, StationRecord(padTo("GONE      _151600z3854.12N/07702.34W-", 80)));
  uploadWaypoints(*t);
  EXPECT_EQ(t.aux->takeWritten(),
            "$GPWPL,3854.12,N,07702.34,W,3ABC-9\r\n"
            "$GPWPL,3351.12,S,15112.56,E,VK2XYZ\r\n");
}

}  // namespace
