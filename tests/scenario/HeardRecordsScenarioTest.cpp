// The whole program with a scripted TNC: reports heard from stations already in the table, and
// damaged lines, leave the records the state dump shows and the answers the wire carries.
#include <gtest/gtest.h>

#include "tests/support/Scenario.h"

namespace {

// The record as the dump holds it, from column 19 (latitude) on: the time stamp is the clock's.
std::string fromLatitude(std::map<std::string, std::string>& rec, const std::string& name) {
  const std::string key = padTo(name, 9);
  return rec.count(key) ? rec[key].substr(18) : std::string("(no record)");
}

TEST(HeardRecordsScenario, LaterReportsAndDamagedLinesLeaveSoundRecords) {
  ScenarioRun r;
  r.scriptedTnc(
      // A moving car, then the same car stopped with a shorter report.
      "20 KB1XYZ-9>APZ123:@081200z4903.50N/07201.75W>088/036/A=001234 Driving\\r\n"
      "22 KB1XYZ-9>APZ123:!4903.60N/07201.75W>\\r\n"
      // A known station, then a Mic-E line with a 4-character destination and 4
      // information characters; a new station's Mic-E line too short to carry a position.
      "24 N0ABC>APRS:!4001.00N/07501.00W-Home\\r\n"
      "26 N0ABC>APRS:`(_f\\r\n"
      "28 KD4ABC-9>S3RUVT:`(_f\\r\n"
      // A house, then weather without a position from it.
      "30 W2XYZ>APRS:!4102.00N/07402.00W-Home\\r\n"
      "32 W2XYZ>APRS:_05011905c180s010g015t070\\r\n"
      // A position with the extra digits after it.
      "34 N0DAO>APRS:!4903.50N/11516.66W-Test !W17!\\r\n"
      // A message from a source with a control byte, and one whose id has them.
      "36 W1\\x03AD>APRS::N0CALL   :hello{3\\r\n"
      "38 W1ABC>APRS::N0CALL   :hi there{\\x11\\x13}\\r\n"
      "40 W1ABC>APRS::N0CALL   :plain one{7\\r\n");
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 120), 0) << r.file("run.log");

  auto rec = r.records();
  EXPECT_EQ(fromLatitude(rec, "KB1XYZ-9"), padTo("4903.60N/07201.75W>", 62));
  EXPECT_EQ(fromLatitude(rec, "N0ABC"), padTo("4001.00N/07501.00W-Home", 62));
  EXPECT_EQ(rec.count(padTo("KD4ABC-9", 9)), 0u);
  ASSERT_TRUE(rec.count(padTo("W2XYZ", 9)));
  const std::string house = rec[padTo("W2XYZ", 9)];
  // Kind, time (that of its own report, the minute N0ABC was heard in) and position stay.
  EXPECT_EQ(house.substr(10, 8), rec[padTo("N0ABC", 9)].substr(10, 8)) << house;
  EXPECT_EQ(house.substr(18), padTo("4102.00N/07402.00W-Home", 62));
  EXPECT_EQ(fromLatitude(rec, "N0DAO").substr(0, 19), "4903.50N/11516.67W-");
  EXPECT_EQ(rec.count(padTo("W1", 9)), 0u);

  // The wire: the plain message is answered; the other two get no acknowledgement at all.
  int acks = 0;
  for (const auto& w : r.portWrites("tnc-out.txt")) {
    if (w.text.find(":ack") == std::string::npos) continue;
    ++acks;
    EXPECT_NE(w.text.find(":W1ABC    :ack7"), std::string::npos) << w.text;
  }
  EXPECT_EQ(acks, 1);
}

}  // namespace
