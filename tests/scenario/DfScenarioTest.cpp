// A Doppler DF unit on the second port: the station's heading is typed in, the unit sends relative
// bearings, the own record carries the DF report and the packets on the wire carry it too; when
// the unit's bearings swing, the report (and the line drawn from it) follows.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Scenario.h"

namespace {

// Doppler lines "%bbb" every second from `from` to `to` seconds.
std::string bearings(int from, int to, const std::string& bearing) {
  std::string s;
  for (int t = from; t <= to; ++t) s += std::to_string(t) + " %" + bearing + "\\r\\n\n";
  return s;
}

TEST(DfScenario, DopplerBearingsArriveAndTheLineMoves) {
  ScenarioRun r;
  r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncPortUsed = true;
  cfg.auxPort = "COM2:";
  cfg.dfUnit = 99;
  cfg.gpsRefreshPeriod = 10.0f;
  cfg.gpsTransmitPeriod = 20.0f;
  cfg.homeLatitude = 38.9f;
  cfg.homeLongitude = 77.03f;
  cfg.homeRange = 4.0f;
  r.writeConfig(cfg);
  // A flood of junk first (no line end for 600 characters), then bearings 10 degrees right of the
  // vehicle's nose, then 50 degrees left of it.
  std::string df = "1 " + std::string(600, 'x') + "\n";
  df += bearings(2, 60, "010");
  df += bearings(61, 140, "310");
  r.dir.write("df.txt", df);
  r.dir.write("tnc-in.txt", "");
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\nCOM2=script:df.txt,df-out.txt\n");
  // INPUTS MYdata Heading: the vehicle points east.
  const std::string keys = "{WAIT 1}I" "M" "H" "90{ENTER}";

  ASSERT_EQ(r.run("2026-05-01 14:00:00", 50, keys), 0) << r.file("run.log");
  auto rec = r.records();
  ASSERT_TRUE(rec.count("N0CALL   ")) << r.file("state/stations.txt");
  std::string own = rec["N0CALL   "];
  // 90 + 10 = 100 true; 4 hits a reading, about ten readings over a 10-s refresh give N 4; range 4
  // gives R 2; the readings all agree: Q 8.
  EXPECT_EQ(own[36], '\\');
  EXPECT_EQ(own.substr(44, 17), "/100/428/DSInc DF");
  const std::string early = r.file("tnc-out.txt");
  EXPECT_NE(early.find("/100/"), std::string::npos) << early;
  EXPECT_NE(early.find("DSInc DF"), std::string::npos);

  ScenarioRun r2;
  r2.installShare();
  r2.writeConfig(cfg);
  r2.dir.write("df.txt", df);
  r2.dir.write("tnc-in.txt", "");
  r2.dir.write("PORTS.CFG", r.file("PORTS.CFG"));
  ASSERT_EQ(r2.run("2026-05-01 14:00:00", 150, keys), 0) << r2.file("run.log");
  rec = r2.records();
  own = rec["N0CALL   "];
  // 90 + 310 = 400 - 360 = 40 true.
  EXPECT_EQ(own.substr(44, 5), "/040/");
  EXPECT_NE(r2.file("tnc-out.txt").find("/040/"), std::string::npos);
}

}  // namespace
