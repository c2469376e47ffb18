// The fake TNC-2 the transmit tests run against: command mode, the kept settings, converse
// packets, and the same over a pseudo-terminal through the station's tty port.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Serial.h"
#include "tests/support/FakeTnc.h"
#include "tests/support/PollUntil.h"

TEST(FakeTnc, CommandsAndConverse) {
  auto clock = makeManualClock("2026-01-15 12:00:00");
  FakeTnc e(*clock);
  e.write("\x03");
  EXPECT_EQ(e.read(100), "\r\ncmd:");
  e.write("MYCALL W1ABC-9\rUN APRS VIA RELAY,WIDE\rUN \r");
  EXPECT_EQ(e.read(1000), "MYCALL W1ABC-9\r\ncmd:UN APRS VIA RELAY,WIDE\r\ncmd:UN \r\nUNPROTO APRS VIA RELAY,WIDE\r\ncmd:");
  e.write("ECHO OFF\rMY\rconv\r");
  // ECHO OFF is itself still echoed, as echo was on when it arrived; MY then gives only its
  // answer, and conv gives nothing, not even a prompt, because it leaves command mode.
  EXPECT_EQ(e.read(1000), "ECHO OFF\r\ncmd:MYCALL W1ABC-9\r\ncmd:");
  EXPECT_FALSE(e.commandMode);
  clock->advance(2.0);
  e.write(">Hello\r");
  EXPECT_EQ(e.read(1000), "W1ABC-9>APRS,RELAY,WIDE:>Hello\r\n");
  ASSERT_EQ(e.packets.size(), 1u);
  EXPECT_NEAR(e.packets[0].at, 2.0, 1e-9);
  e.digipeatOwn = true;
  e.write("x\r");
  EXPECT_EQ(e.read(1000), "W1ABC-9>APRS,RELAY*,WIDE:x\r\n");
  e.hear("K1XX>APRS:!4200.00N/07100.00W-");
  EXPECT_EQ(e.read(1000), "K1XX>APRS:!4200.00N/07100.00W-\r\n");
  // Six lines taken in command mode: MYCALL, UN with a path, bare UN, ECHO OFF, MY and conv. The
  // Ctrl-C and the two converse lines do not count.
  EXPECT_EQ(e.commands.size(), 6u);
  // Counted per call of write, however many lines it held; hear() adds none.
  EXPECT_EQ(e.writes.size(), 5u);
}

TEST(FakeTnc, OnAPseudoTerminal) {
  auto clock = makeManualClock("2026-01-15 12:00:00");
  PtyFakeTnc pty(*clock);
  if (!pty.ok()) GTEST_SKIP() << "no pseudo-terminal";
  Files files(".");
  auto port = openSerialDevice(pty.slaveName(), PortSettings{}, *clock, files);
  ASSERT_TRUE(port);
  std::string got;
  auto pump = [&] {
    // The prompt ends each reply, so once it is in got the whole reply is there to compare.
    pollUntil([&] { return got.find("cmd:") != std::string::npos; },
              [&] {
                pty.step();
                port->poll();
                got += port->read(port->available());
              });
  };
  port->write("\x03");
  pump();
  EXPECT_EQ(got, "\r\ncmd:");
  // The old prompt would otherwise meet pump's condition before the new reply arrived.
  got.clear();
  port->write("MYCALL N0CALL\r");
  pump();
  EXPECT_EQ(got, "MYCALL N0CALL\r\ncmd:");
  EXPECT_EQ(pty.emu.mycall, "N0CALL");
}
