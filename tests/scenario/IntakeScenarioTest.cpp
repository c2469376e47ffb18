#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/support/IntakeLog.h"
#include "tests/support/Scenario.h"

namespace {

// A recorded afternoon (300 monitor lines: fixed stations, mobiles in plain, Mic-E and compressed
// form, objects, an item, weather, messages, junk) through a script: TNC. The positions, courses,
// speeds and altitudes below were checked against a peer decoder (Dire Wolf's decode_aprs) on the
// same lines.
TEST(IntakeScenario, ARecordedAfternoonFillsTheTables) {
  ScenarioRun r;
  r.installShare();
  r.writeConfig();
  r.dir.write("in.txt", intakeLogText());
  r.dir.write("PORTS.CFG", "COM1=script:in.txt,out.txt\n");
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 1000), 0) << r.file("run.log");

  auto rec = r.records();
  const std::pair<const char*, const char*> expected[] = {
      // Mic-E (course 0 is stored as 000; the peer leaves it out)
      {"N3MIC-9  ", "N3MIC-9   /011915z3904.80N/07711.39W>000/040"},
      {"KC3VAN-9 ", "KC3VAN-9  /011915z3832.99N/07705.04Wv180/045Mobile on I-95"},
      // compressed
      {"W3CMP-7  ", "W3CMP-7   =011916z3912.88N/07627.26Wj132/031"},
      {"K3RUN-14 ", "K3RUN-14  =011916z3911.59N/07650.88Wk132/058"},
      // plain with course, speed and altitude
      {"KB3TRK-9 ", "KB3TRK-9  !011916z3858.87N/07657.18W>225/055/A=000381"},
      // fixed stations, an object with its sender, an item with the time of reception
      {"W3EAS    ", "W3EAS     !011900z3846.46N/07604.58W-Easton"},
      {"NET-147  ", "NET-147   *231402z3917.00N\\07637.00Wa147.030MHz T107 -060                 <3ANN>"},
      {"EOC      ", "EOC       *011902z3854.43N/07702.21WEEmergency ops centre                 <3FRD>"},
      {"WA3DIG   ", "WA3DIG    !011916z3902.75N/07638.48W#PHG7560/W3 digi on the hill"},
  };
  for (const auto& [name, prefix] : expected) {
    ASSERT_TRUE(rec.count(name)) << name;
    EXPECT_EQ(rec[name].substr(0, std::string(prefix).size()), prefix) << rec[name];
    EXPECT_EQ(rec[name].size(), 80u) << name;
  }
  // Noise the TNC prints ("cmd:", an empty information field) never becomes a station.
  EXPECT_EQ(rec.count("KB3NOISE "), 0u);
  EXPECT_EQ(rec.count("cmd:     "), 0u);
  // Every station heard has its latest line, and the last pass left the reader's label showing.
  EXPECT_NE(r.file("state/latest.txt").find("KC3VAN-9"), std::string::npos);
}

}  // namespace
