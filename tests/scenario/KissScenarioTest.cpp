// The whole station on a KISS TNC: trelvane, headless, with PORTS.CFG "COM1=kiss-tcp:..." against
// Dire Wolf, which decodes AFSK audio of three stations (plain, plain with an alternate symbol
// table and altitude, Mic-E) made by gen_packets. The station table must hold them with the
// positions a peer decoder (decode_aprs) gives for the same lines; and the station's own position
// beacon, sent through the built-in TNC-2, must appear in Dire Wolf's transmit log.
//
// The same station on an APRS-IS server (a loopback one in the test) with a passcode: the login
// carries the station's call and the filter, the server's packets reach the table, and the
// station's own position goes to the server as CALL>APRS,TCPIP*:...
//
// The run's clock is simulated and runs faster than real time, so the audio is fed again and
// again while the station runs, from the moment Dire Wolf reports the station's connection:
// each station is heard several times, as on a busy channel.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "tests/link/DireWolfPeer.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Scenario.h"

namespace {

TEST(KissScenario, StationsHeardThroughDireWolfReachTheTable) {
  if (!DireWolfPeer::available()) GTEST_SKIP() << "direwolf / gen_packets not installed";
  DireWolfPeer dw;
  ASSERT_TRUE(dw.start()) << dw.log();
  std::string audio = dw.audioFor({
      "W3ABC>APRS,WIDE1-1*,WIDE2-1:!3854.00N/07702.00W-Test one",
      "K3XYZ-9>APRS,W3DIG*,WIDE2-2:=3900.50N\\07630.25Wk/A=000123",
      "N0MIC-7>S8PQ7V,WIDE1-1:`c5Il!<>/]\"4W}=",
  });
  ASSERT_FALSE(audio.empty());

  ScenarioRun r;
  r.installShare();
  r.writeConfig(StationConfig(), "N0KSS");
  r.dir.write("PORTS.CFG", "COM1=kiss-tcp:127.0.0.1:" + std::to_string(dw.port()) + "\n");

  std::atomic<bool> done{false};
  std::thread feeder([&] {
    if (!dw.waitFor("Attached to KISS TCP client", 30.0)) return;
    while (!done) {
      if (!dw.feed(audio)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  // Long enough in simulated time that the run lasts some real seconds.
  int rc = r.run("2026-05-01 14:00:00", 7200);
  done = true;
  feeder.join();
  ASSERT_EQ(rc, 0) << r.file("run.log");

  auto rec = r.records();
  // name, then the record from column 19: latitude, symbol table, longitude, symbol
  const std::pair<const char*, const char*> expected[] = {
      {"W3ABC    ", "3854.00N/07702.00W-"},
      {"K3XYZ-9  ", "3900.50N\\07630.25Wk"},
      {"N0MIC-7  ", "3801.76N/07125.45W>"},
  };
  for (const auto& [name, pos] : expected) {
    ASSERT_TRUE(rec.count(name)) << name << "\n" << r.file("state/stations.txt") << dw.log();
    EXPECT_EQ(rec[name].substr(18, 19), pos) << rec[name];
  }
  // The station's own position went out through the emulated TNC-2 as a UI frame from its call
  // to the UNPROTO destination and path it set (the defaults: APRS via RELAY,WIDE).
  // Dire Wolf transmits at the radio's pace, in real time, and waits for a clear channel (the
  // audio fed above keeps it busy): its log shows the frames it was given some time after the
  // run, so the test waits for the line rather than reading the log at once.
  EXPECT_TRUE(dw.waitFor("[0L] N0KSS>APRS,RELAY,WIDE:", 60.0)) << dw.log();
  dw.stop();
}

TEST(KissScenario, AprsIsServerFeedsTheTableAndTakesOwnPackets) {
  LoopbackServer server;
  ScenarioRun r;
  r.installShare();
  r.writeConfig(StationConfig(), "N0KSS");
  r.dir.write("PORTS.CFG", "COM1=aprs-is:127.0.0.1:" + std::to_string(server.port()) +
                               "\nCOM1.passcode=12345\nCOM1.filter=r/39/-77/200\n");
  std::atomic<bool> done{false};
  std::thread serve([&] {
    bool greeted = false;
    while (!done) {
      server.step();
      if (server.hasClient() && server.received().find("\r\n") != std::string::npos) {
        if (!greeted) server.send("# logresp N0KSS verified, server T2TEST\r\n");
        greeted = true;
        server.send("W3ABC>APRS,TCPIP*,qAC,T2TEST:!3854.00N/07702.00W-Test one\r\n"
                    "# keepalive\r\n"
                    "K3XYZ-9>APRS,WIDE2-1,qAR,W3DIG:=3900.50N\\07630.25Wk/A=000123\r\n");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  int rc = r.run("2026-05-01 14:00:00", 7200);
  done = true;
  serve.join();
  ASSERT_EQ(rc, 0) << r.file("run.log");
  std::string got = server.received();
  EXPECT_EQ(got.rfind("user N0KSS pass 12345 vers trelvane 793 filter r/39/-77/200\r\n", 0), 0u) << got;
  EXPECT_NE(got.find("\r\nN0KSS>APRS,TCPIP*:"), std::string::npos) << got;
  auto rec = r.records();
  ASSERT_TRUE(rec.count("W3ABC    ")) << r.file("state/stations.txt");
  EXPECT_EQ(rec["W3ABC    "].substr(18, 19), "3854.00N/07702.00W-");
  ASSERT_TRUE(rec.count("K3XYZ-9  ")) << r.file("state/stations.txt");
  EXPECT_EQ(rec["K3XYZ-9  "].substr(18, 19), "3900.50N\\07630.25Wk");
  // Nothing the run wrote holds the passcode.
  for (const char* f : {"run.log", "screen.txt", "state/stations.txt", "state/latest.txt"})
    EXPECT_EQ(r.file(f).find("12345"), std::string::npos) << f;
}

}  // namespace
