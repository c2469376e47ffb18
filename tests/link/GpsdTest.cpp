// The gpsd: port: the daemon's JSON reports read into NMEA sentences, and the port against a small
// daemon on the loopback (the WATCH request on every connection, fixes delivered, bad lines
// dropped and told).
#include <gtest/gtest.h>

#include <string>

#include "link/GpsdJson.h"
#include "link/LinkPorts.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "tests/gps/GpsFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

TEST(GpsdJson, ReportsBecomeSentences) {
  struct Case {
    const char* line;
    GpsdReport kind;
    const char* nmea;  // without checksums and line ends, "|" between sentences
  } cases[] = {
      {R"({"class":"TPV","device":"/dev/ttyACM0","mode":3,"time":"2026-12-26T10:00:05.250Z","ept":0.005,)"
       R"("lat":39.5,"lon":-77.25,"altHAE":90.5,"altMSL":120.04,"track":90.0,"speed":5.0,"eph":[1,2]})",
       GpsdReport::Fix,
       "GPGGA,100005.25,3930.0000,N,07715.0000,W,1,,,120.0,M,,M,,|"
       "GPRMC,100005.25,A,3930.0000,N,07715.0000,W,9.7,90.0,261226,,"},
      // 2D: no altitude even when one is sent; older daemons' "alt"; southern and eastern halves.
      {R"({"class":"TPV","mode":2,"time":"2026-01-15T17:00:40Z","lat":-33.8688,"lon":151.2093,"alt":50})",
       GpsdReport::Fix, "GPRMC,170040.00,A,3352.1280,S,15112.5580,E,,,150126,,"},
      {R"({"class":"TPV","mode":3,"lat":48.1173,"lon":11.5166667,"alt":545.4})", GpsdReport::Fix,
       "GPGGA,,4807.0380,N,01131.0000,E,1,,,545.4,M,,M,,|GPRMC,,A,4807.0380,N,01131.0000,E,,,,,"},
      // Minutes that round up to the next degree.
      {R"( {"class" : "TPV", "mode" : 2, "lat" : 38.99999999, "lon" : -0.0000001} )", GpsdReport::Fix,
       "GPRMC,,A,3900.0000,N,00000.0000,W,,,,,"},
      {R"({"class":"TPV","mode":1,"time":"2026-12-26T10:00:05Z"})", GpsdReport::NoFix, ""},
      {R"({"class":"TPV","mode":3,"lat":39.5})", GpsdReport::NoFix, ""},
      {R"({"class":"SKY","satellites":[{"PRN":5,"used":true,"el":45},{"PRN":7,"used":false}]})",
       GpsdReport::Other, ""},
      {R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})",
       GpsdReport::Other, ""},
      {R"({"class":"TPV","mode":3,"lat":95.0,"lon":10.0})", GpsdReport::Bad, ""},
      {R"({"class":"TPV","mode":3,"lat":1e999,"lon":10.0})", GpsdReport::Bad, ""},
      {R"({"class":"TPV","mode":3,"lat":39.5,"lon":-77.25)", GpsdReport::Bad, ""},
      {R"({"class":"TPV","mode":3,"lat":39.5,"lon":-77.25} trailing)", GpsdReport::Bad, ""},
      {R"({"class":"TPV","mode":3,"lat":--3,"lon":-77.25})", GpsdReport::Bad, ""},
      {"$GPRMC,170040.00,A,3854.12345,N,07702.45678,W,0.004,133.4,150126,,,A*00", GpsdReport::Bad, ""},
      {"", GpsdReport::Bad, ""},
  };
  for (const Case& c : cases) {
    GpsdFix fix;
    ASSERT_EQ(parseGpsdReport(c.line, fix), c.kind) << c.line;
    std::string want;
    std::string rest = c.nmea;
    while (!rest.empty()) {
      const std::size_t bar = rest.find('|');
      want += nmea(rest.substr(0, bar)) + "\r\n";
      rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
    }
    EXPECT_EQ(gpsdFixToNmea(fix), want) << c.line;
  }
  // Nesting deeper than any report is refused, not followed.
  GpsdFix fix;
  EXPECT_EQ(parseGpsdReport("{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}", fix),
            GpsdReport::Bad);
}

// The sentences a fix becomes are what the station's GPS input takes as its own position.
TEST(GpsdJson, TheStationTakesTheSentences) {
  GpsFixture f;
  GpsdFix fix;
  ASSERT_EQ(parseGpsdReport(R"({"class":"TPV","mode":3,"time":"2026-01-15T17:00:40.000Z","lat":38.902,)"
                            R"("lon":-77.04,"altMSL":100.0,"speed":10.0,"track":45.0})",
                            fix),
            GpsdReport::Fix);
  const std::string text = gpsdFixToNmea(fix);
  bool moved = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    moved = readGpsSentence(f.st, text.substr(at, end - at)) || moved;
    at = end + 2;
  }
  ASSERT_TRUE(moved);
  EXPECT_EQ(f.st.tables.updateRecord.trimmed().substr(10, 52),
            "@151700z3854.12N/07702.40W-045/019/APRS/good RMC Fix");
}

TEST(GpsdPort, WatchesOnEveryConnectionAndDeliversFixes) {
  LoopbackServer daemon;
  auto clock = makeManualClock("2026-05-01 12:00:00");
  auto port = openComDevice("gpsd:127.0.0.1:" + std::to_string(daemon.port()), PortSettings(), *clock, Files("/"));
  std::string errors, got;
  auto step = [&] {
    port->poll();
    daemon.step();
    for (std::string e = port->takeError(); !e.empty(); e = port->takeError()) errors += e + "\n";
    got += port->read(4096);
    clock->advance(0.01);
  };
  const std::string watch(kGpsdWatch);
  ASSERT_TRUE(pollUntil([&] { return daemon.received() == watch; }, step));
  port->write("$PSRF100,1,4800,8,1,0*0E\r\n");  // receiver set-up: not for the daemon
  daemon.send(R"({"class":"VERSION","release":"3.22"})" "\n" R"({"class":"TPV","mode":2,"lat":39.5,)");
  daemon.send(R"("lon":-77.25})" "\r\n" "not json\n" + std::string(20000, 'x') + "\n" +
              R"({"class":"TPV","mode":2,"lat":40.0,"lon":-77.0})" "\n");
  ASSERT_TRUE(pollUntil([&] { return got.find("4000.0000,N") != std::string::npos; }, step)) << got;
  EXPECT_EQ(got, nmea("GPRMC,,A,3930.0000,N,07715.0000,W,,,,,") + "\r\n" +
                     nmea("GPRMC,,A,4000.0000,N,07700.0000,W,,,,,") + "\r\n");
  EXPECT_EQ(daemon.received(), watch);
  EXPECT_NE(errors.find("gpsd:127.0.0.1:" + std::to_string(daemon.port()) + ": 1 unreadable report dropped"),
            std::string::npos)
      << errors;

  // The daemon restarts: the port connects again and asks again.
  daemon.dropClient();
  daemon.clearReceived();
  ASSERT_TRUE(pollUntil([&] { return daemon.received() == watch; }, step)) << errors;
}

}  // namespace
