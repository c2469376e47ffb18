// The kiss-tcp: port against the real peer: Dire Wolf decodes AFSK audio made by gen_packets and
// serves the frames over KISS TCP; what the station writes in converse mode Dire Wolf transmits
// and logs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "link/LinkPorts.h"
#include "tests/link/DireWolfPeer.h"

namespace {

TEST(KissDireWolf, MonitorLinesComeInAndConverseLinesGoOut) {
  if (!DireWolfPeer::available()) GTEST_SKIP() << "direwolf / gen_packets not installed";
  DireWolfPeer dw;
  ASSERT_TRUE(dw.start()) << dw.log();
  auto clock = makeSystemClock();
  auto port = openComDevice("kiss-tcp:127.0.0.1:" + std::to_string(dw.port()), PortSettings(), *clock, Files("/"));
  // The station's start-up, as initTAPR.TNC and the station's own commands do it.
  port->write("\x03\x03\x03");
  for (const char* l : {"ECHO OFF", "MONITOR ON", "MRPT ON", "HEADERLN OFF", "AUTOLF OFF",
                        "UN APRS VIA WIDE1-1,WIDE2-1", "MYCALL N0TEST-5", "MYA RELAY", "conv"}) {
    port->write(std::string(l) + "\r");
  }
  auto until = [&](auto done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      port->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  ASSERT_TRUE(until([&] { return port->connected(); }, 30.0)) << port->takeError() << dw.log();
  ASSERT_TRUE(dw.waitFor("Attached to KISS TCP client", 30.0)) << dw.log();
  port->read(port->available());

  // gen_packets keeps the line end of its input file in the information field: the station
  // must not see it (it would be an empty line after each packet).
  std::string audio = dw.audioFor({
      "W3ABC>APRS,WIDE1-1*,WIDE2-1:!3854.00N/07702.00W-Test one",
      "K3XYZ-9>APT311,W3DIG*,WIDE2-2:=3900.50N\\07630.25Wk/A=000123",
      "N0MIC-7>S8PQ7V,WIDE1-1:`c5Il!<>/]\"4W}=",
  });
  ASSERT_FALSE(audio.empty());
  ASSERT_TRUE(dw.feed(audio));
  std::string heard;
  until(
      [&] {
        heard += port->read(port->available());
        return heard.find("N0MIC-7") != std::string::npos && heard.back() == '\r';
      },
      60.0);
  EXPECT_EQ(heard,
            "W3ABC>APRS,WIDE1-1*,WIDE2-1:!3854.00N/07702.00W-Test one\r"
            "K3XYZ-9>APT311,W3DIG*,WIDE2-2:=3900.50N\\07630.25Wk/A=000123\r"
            "N0MIC-7>S8PQ7V,WIDE1-1:`c5Il!<>/]\"4W}=\r")
      << dw.log();

  // The other way: a converse line is transmitted by Dire Wolf, with the call, path and text.
  port->write("!3854.00N/07702.00W-Trelvane KISS test\r");
  until([&] { return dw.log().find("[0L] N0TEST-5") != std::string::npos; }, 60.0);
  EXPECT_NE(dw.log().find("[0L] N0TEST-5>APRS,WIDE1-1,WIDE2-1:!3854.00N/07702.00W-Trelvane KISS test"),
            std::string::npos)
      << dw.log();
  port.reset();
  dw.stop();
}

}  // namespace
