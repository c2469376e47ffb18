// The aprs-is: port against a small APRS-IS server on the loopback: the login line with its
// filter, packets delivered as monitor lines, own packets only with a passcode, reconnection.
#include <gtest/gtest.h>

#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "link/LinkPorts.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace {

struct AprsIsRig {
  LoopbackServer server;
  std::unique_ptr<Clock> clock = makeManualClock("2026-05-01 12:00:00");
  std::unique_ptr<SerialPort> port;
  std::string errors;

  void open(const PortOptions& options) {
    port = openComDevice("aprs-is:127.0.0.1:" + std::to_string(server.port()), PortSettings(), *clock,
                            Files("/"), options);
  }
  // One round: the port and the server move their data, the station's clock moves 10 ms on.
  void step() {
    port->poll();
    server.step();
    for (std::string e = port->takeError(); !e.empty(); e = port->takeError()) errors += e + "\n";
    clock->advance(0.01);
  }
  template <class Done>
  bool pumpUntil(Done done) {
    return pollUntil(done, [&] { step(); });
  }
  bool connected() {
    return pumpUntil([&] { return server.hasClient() && port->connected(); });
  }
  // Waits until the server has received `n` bytes in all.
  bool serverGot(std::size_t n) {
    return pumpUntil([&] { return server.received().size() >= n; });
  }
  // The station's start: command mode, echo off, its call and path, converse.
  void initTnc(const char* call) {
    port->write(std::string("\x03\x03\x03") + "ECHO OFF\rAUTOLF OFF\rUN APRS VIA RELAY,WIDE\rMYCALL " + call + "\rK\r");
  }
  std::string readAll() { return port->read(port->available()); }
};

TEST(AprsIs, LogsInWithFilterDeliversPacketsAndSendsOwnOnesWithAPasscode) {
  AprsIsRig r;
  PortOptions o;
  o.passcode = "12345";
  o.filter = "r/39/-77/100";
  r.open(o);
  ASSERT_TRUE(r.connected());
  r.step();
  EXPECT_EQ(r.server.received(), "");  // no login before the station has said who it is
  r.initTnc("N0CALL-5");
  const std::string login = "user N0CALL-5 pass 12345 vers trelvane 793 filter r/39/-77/100\r\n";
  r.serverGot(login.size());
  EXPECT_EQ(r.server.received(), login);
  r.server.clearReceived();

  r.readAll();
  r.server.send("# aprsc 2.1.14\r\n# logresp N0CALL-5 verified, server T2TEST\r\n"
                "K3ABC-9>APRS,WIDE2-1,qAR,W3XYZ:!3854.00N/07702.00W>Mobile\r\n"
                "W3EAS>APRS,TCPIP*,qAC,T2TEST:!3846.46N/07604.58W-Easton\r\n"
                "# keepalive\r\n"
                "not a packet\r\n"
                "W3OV>APRS:" + std::string(600, 'x') + "\r\n"
                "W3SPL>APRS:>split ");
  const LinkCounters* c = linkCounters(r.port.get());
  ASSERT_NE(c, nullptr);
  r.pumpUntil([&] { return c->heard == 2 && c->invalid == 2; });
  r.server.send("line\r\n");
  r.pumpUntil([&] { return c->heard == 3; });
  EXPECT_EQ(r.readAll(),
            "K3ABC-9>APRS,WIDE2-1,qAR,W3XYZ:!3854.00N/07702.00W>Mobile\r"
            "W3EAS>APRS,TCPIP*,qAC,T2TEST:!3846.46N/07604.58W-Easton\r"
            "W3SPL>APRS:>split line\r");
  EXPECT_EQ(c->heard, 3u);
  EXPECT_EQ(c->invalid, 2u);

  r.port->write("!3854.00N/07702.00W-Station\r");
  const std::string own = "N0CALL-5>APRS,TCPIP*:!3854.00N/07702.00W-Station\r\n";
  r.serverGot(own.size());
  EXPECT_EQ(r.server.received(), own);
  // The passcode never shows in what the port tells.
  EXPECT_EQ(r.errors.find("12345"), std::string::npos) << r.errors;
  EXPECT_EQ(r.port->device().find("12345"), std::string::npos);
}

TEST(AprsIs, WithoutAPasscodeItIsReceiveOnlyAndSaysSoOnce) {
  AprsIsRig r;
  r.open(PortOptions());
  ASSERT_TRUE(r.connected());
  r.initTnc("N0CALL");
  const std::string login = "user N0CALL pass -1 vers trelvane 793\r\n";
  r.serverGot(login.size());
  EXPECT_EQ(r.server.received(), login);
  r.server.clearReceived();
  r.readAll();
  r.port->write("!3854.00N/07702.00W-Station\r>status\r");
  EXPECT_EQ(linkCounters(r.port.get())->unsent, 2u);
  r.server.send("W3EAS>APRS:>heard\r\n");
  r.pumpUntil([&] { return linkCounters(r.port.get())->heard == 1; });
  EXPECT_EQ(r.server.received(), "");
  EXPECT_EQ(r.readAll(), "W3EAS>APRS:>heard\r");
  // Reconnecting logs in again, without saying it again.
  r.server.dropClient();
  ASSERT_TRUE(r.pumpUntil([&] { return r.server.accepted() == 2; }));
  r.serverGot(login.size());
  EXPECT_EQ(r.server.received(), login);
  std::size_t first = r.errors.find("receive-only");
  ASSERT_NE(first, std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find("receive-only", first + 1), std::string::npos) << r.errors;

  // A passcode the server does not accept: told, and nothing is sent after it.
  AprsIsRig u;
  PortOptions o;
  o.passcode = "99999";
  u.open(o);
  u.initTnc("N0CALL");
  u.pumpUntil([&] { return u.server.received().find("\r\n") != std::string::npos; });
  u.server.send("# logresp N0CALL unverified, server T2TEST\r\n");
  u.pumpUntil([&] { return u.errors.find("did not verify") != std::string::npos; });
  u.server.clearReceived();
  u.port->write(">status\r");
  EXPECT_EQ(linkCounters(u.port.get())->unsent, 1u);
  u.step();
  EXPECT_EQ(u.server.received(), "");
  EXPECT_NE(u.errors.find("did not verify"), std::string::npos) << u.errors;
  EXPECT_EQ(u.errors.find("99999"), std::string::npos) << u.errors;
}

TEST(AprsIs, ReconnectsWithAFreshLoginAfterTheServerDrops) {
  AprsIsRig r;
  PortOptions o;
  o.passcode = "12345";
  r.open(o);
  r.initTnc("N0CALL");
  const std::string login = "user N0CALL pass 12345 vers trelvane 793\r\n";
  ASSERT_TRUE(r.serverGot(login.size()));
  ASSERT_EQ(r.server.accepted(), 1);
  r.server.send("W3ABC>APRS:>part of a li");
  for (int i = 0; i < 5; ++i) r.step();
  r.server.dropClient();
  ASSERT_TRUE(r.pumpUntil([&] { return !r.port->connected(); }));
  EXPECT_NE(r.errors.find("aprs-is:127.0.0.1:" + std::to_string(r.server.port()) + ": connection closed"),
            std::string::npos)
      << r.errors;
  r.server.clearReceived();
  ASSERT_TRUE(r.pumpUntil([&] { return r.server.accepted() == 2 && r.port->connected(); }));  // after 5 s
  EXPECT_GE(r.clock->elapsed(), 5.0);
  r.serverGot(login.size());
  EXPECT_EQ(r.server.received(), login);
  // The half line of the old connection is gone; the new one's lines come through.
  r.readAll();
  r.server.send("ne\r\nK3NEW>APRS:>new\r\n");
  std::string got;
  r.pumpUntil([&] {
    got += r.readAll();
    return got.find('\r') != std::string::npos;
  });
  EXPECT_EQ(got, "K3NEW>APRS:>new\r");
  // A new MYCALL logs in again as that call.
  r.server.clearReceived();
  r.port->write("\x03MYCALL N0CALL-1\rK\r>after\r");  // a packet at once waits for the new login
  const std::string relogin = "user N0CALL-1 pass 12345 vers trelvane 793\r\nN0CALL-1>APRS,TCPIP*:>after\r\n";
  r.pumpUntil([&] { return r.server.accepted() == 3 && r.server.received().size() >= relogin.size(); });
  EXPECT_EQ(r.server.accepted(), 3);
  EXPECT_EQ(r.server.received(), relogin);
}

TEST(AprsIs, PortsFileKeepsPasscodeAndFilterBesideThePort) {
  LoopbackServer server;
  auto clock = makeManualClock("2026-05-01 12:00:00");
  PortsConfig ports;
  ports.parse("COM1=aprs-is:127.0.0.1:" + std::to_string(server.port()) +
              "\ncom1.passcode = 12345\nCOM1.filter=m/50\n");
  auto port = openComPort(ports, "COM1:", PortSettings(), *clock, Files("/"));
  ASSERT_NE(port, nullptr);
  port->write("\x03MYCALL N0CALL\rK\r");
  const std::string login = "user N0CALL pass 12345 vers trelvane 793 filter m/50\r\n";
  pollUntil([&] { return server.received().size() >= login.size(); },
            [&] {
              port->poll();
              server.step();
            });
  EXPECT_EQ(server.received(), login);
}

}  // namespace
