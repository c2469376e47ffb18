#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>

#include "tests/gps/GpsFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Scenario.h"

namespace {

// A run whose own GPS is on COM2 (read once per refresh period, 30 s).
void gpsOnCom2(ScenarioRun& r) {
  r.installShare();
  StationConfig cfg;
  cfg.gpsOnAux = true;
  cfg.auxPort = "COM2:";
  r.writeConfig(cfg);
}

// The track memory holds each of `places` (the record's start), in that order.
void expectTrackInOrder(const std::string& track, const std::vector<std::string>& places) {
  std::size_t last = 0;
  for (const std::string& p : places) {
    const std::size_t at = track.find(p);
    ASSERT_NE(at, std::string::npos) << p << "\n" << track;
    EXPECT_GE(at, last) << p << "\n" << track;
    last = at;
  }
}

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
  gpsOnCom2(r);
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
  gpsOnCom2(r2);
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
  expectTrackInOrder(track, {"N0CALL    @151700z4807.03N/01131.00E-054/005", "N0CALL    @151700z3854.12N/07702.45W-133/000"});
  EXPECT_EQ(track.find("1000.00N"), std::string::npos);
  ASSERT_TRUE(rec.count("W1ABC-9  "));
  EXPECT_EQ(rec["W1ABC-9  "].substr(10, 52), "/151700z4000.12N/07500.45W>270/055/raw*/good RMC Fix");
}

// The own position from a GPS daemon: COM2=gpsd:HOST:PORT in the ports file, a small daemon on
// the loopback that answers the WATCH request with its JSON reports, and the station moving.
TEST(GpsAuxScenario, TheOwnPositionFollowsTheDaemon) {
  LoopbackServer daemon;
  ScenarioRun r;
  gpsOnCom2(r);
  r.dir.write("tnc.txt", "");
  r.dir.write("PORTS.CFG", "COM1=script:tnc.txt,tncout.txt\nCOM2=gpsd:127.0.0.1:" +
                               std::to_string(daemon.port()) + "\n");
  // The daemon greets, reports the first place once, then keeps reporting the second one with
  // the sky view and a lost fix between: the station reads one fix per refresh, so its track
  // holds the first place and then the second, whatever the pace of the run.
  std::atomic<bool> done{false};
  std::thread serve([&] {
    bool started = false;
    while (!done) {
      daemon.step();
      if (daemon.hasClient() && daemon.received().find("?WATCH=") != std::string::npos) {
        if (!started)
          daemon.send(R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})" "\n"
                      R"({"class":"DEVICES","devices":[{"class":"DEVICE","path":"/dev/ttyACM0"}]})" "\n"
                      R"({"class":"WATCH","enable":true,"json":true})" "\n"
                      R"({"class":"TPV","mode":3,"time":"2026-01-15T17:00:02.000Z","lat":38.9,"lon":-77.0334,)"
                      R"("altMSL":30.0,"speed":0.0,"track":0.0})" "\n");
        else
          daemon.send(R"({"class":"SKY","satellites":[{"PRN":5,"used":true}]})" "\n"
                      R"({"class":"TPV","mode":1})" "\n"
                      R"({"class":"TPV","mode":2,"time":"2026-01-15T17:10:00.000Z","lat":39.2904,)"
                      R"("lon":-76.6122,"speed":13.4,"track":45.5})" "\n");
        started = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const int rc = r.run("2026-01-15 12:00:00", 3600);
  done = true;
  serve.join();
  ASSERT_EQ(rc, 0) << r.file("run.log");
  EXPECT_EQ(daemon.received().rfind("?WATCH={\"enable\":true,\"json\":true};\n", 0), 0u) << daemon.received();
  auto rec = r.records();
  ASSERT_TRUE(rec.count("N0CALL   ")) << r.file("state/stations.txt");
  EXPECT_EQ(rec["N0CALL   "].substr(10, 52), "@151710z3917.42N/07636.73W-045/026/APRS/good RMC Fix");
  // The 3D fix gave the altitude (30 m), which the station keeps.
  EXPECT_EQ(rec["N0CALL   "].substr(62, 9), "/A=000098");
  expectTrackInOrder(r.file("state/track.txt"),
                     {"N0CALL    @151700z3854.00N/07702.00W", "N0CALL    @151710z3917.42N/07636.73W"});
}

}  // namespace
