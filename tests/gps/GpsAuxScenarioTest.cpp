#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/gps/GpsFixture.h"
#include "tests/support/Scenario.h"

namespace {

// A script line: the text arrives at `at` seconds, each sentence ended by CR LF.
std::string at(int seconds, const std::vector<std::string>& sentences) {
  std::string s = std::to_string(seconds) + " ";
  for (const auto& t : sentences) s += t + "\\r\\n";
  return s + "\n";
}

// A receiver on COM2 sends a burst every few seconds; the station reads it once per refresh
// period (30 s): GGA+VTG first, a modern receiver's GNRMC next, then a burst of junk, a void fix and
// a sentence with a wrong checksum that must not move the station.
TEST(GpsAuxScenario, TheOwnRecordFollowsTheStream) {
  ScenarioRun r;
  r.installShare();
  StationConfig cfg;
  cfg.gpsOnAux = true;
  cfg.auxPort = "COM2:";
  r.writeConfig(cfg);
  std::string gps;
  gps += at(2, {nmea("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"),
                nmea("GPGGA,170002,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
                nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")});
  gps += at(40, {nmea("GNRMC,170040.00,A,3854.12345,N,07702.45678,W,0.004,133.4,150126,,,A"),
                 nmea("GNGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1")});
  gps += at(80, {"\\x01\\xff!!garbage$$,,,,,,,,,,,,,,,,,,,,,,,,,", nmea("GPRMC,170120,V,,,,,,,150126,,,N"),
                 "$GPRMC,170120,A,1000.000,N,02000.000,W,022.4,084.4,150126,003.1,W*00",
                 nmea("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00")});
  r.dir.write("gps.txt", gps);
  // Another station's raw NMEA packet on the TNC port updates only that station.
  r.dir.write("tnc.txt", "50 W1ABC-9>GPSLK,WIDE2-1:" +
                             nmea("GPRMC,170050,A,4000.123,N,07500.456,W,055.0,270.0,150126,,") + "\\r\n");
  r.dir.write("PORTS.CFG", "COM1=script:tnc.txt,tncout.txt\nCOM2=script:gps.txt,gpsout.txt\n");

  ASSERT_EQ(r.run("2026-01-15 12:00:00", 30), 0) << r.file("run.log");
  auto rec = r.records();
  ASSERT_TRUE(rec.count("N0CALL   "));
  EXPECT_EQ(rec["N0CALL   "].substr(10, 61), "@151700z4807.03N/01131.00E-054/005/APRS/good GGA FIX/A=001789");

  ScenarioRun r2;
  r2.installShare();
  r2.writeConfig(cfg);
  r2.dir.write("gps.txt", gps);
  r2.dir.write("tnc.txt", r.file("tnc.txt"));
  r2.dir.write("PORTS.CFG", r.file("PORTS.CFG"));
  ASSERT_EQ(r2.run("2026-01-15 12:00:00", 120), 0) << r2.file("run.log");
  rec = r2.records();
  ASSERT_TRUE(rec.count("N0CALL   "));
  EXPECT_EQ(rec["N0CALL   "].substr(10, 52), "@151700z3854.12N/07702.45W-133/000/APRS/good RMC Fix");
  // The track memory shows the own station's way: the GGA fix, then the GNRMC fix, nothing of the
  // junk burst.
  const std::string track = r2.file("state/track.txt");
  const std::size_t gga = track.find("N0CALL    @151700z4807.03N/01131.00E-054/005");
  const std::size_t rmc = track.find("N0CALL    @151700z3854.12N/07702.45W-133/000");
  EXPECT_NE(gga, std::string::npos) << track;
  EXPECT_NE(rmc, std::string::npos) << track;
  EXPECT_LT(gga, rmc);
  EXPECT_EQ(track.find("1000.00N"), std::string::npos);
  ASSERT_TRUE(rec.count("W1ABC-9  "));
  EXPECT_EQ(rec["W1ABC-9  "].substr(10, 52), "/151700z4000.12N/07500.45W>270/055/raw*/good RMC Fix");
}

}  // namespace
