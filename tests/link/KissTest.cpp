// KISS framing and AX.25 UI frames, and the kiss-tcp: port as a whole against a loopback KISS TNC.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "link/Ax25.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "link/Kiss.h"
#include "link/LinkPorts.h"
#include "tests/support/LoopbackServer.h"

namespace {

// One address as on the air: six characters shifted left, then the SSID byte.
std::string addr(const std::string& call, int ssid, bool last, bool high = false) {
  std::string s;
  for (std::size_t i = 0; i < 6; ++i) s += static_cast<char>((i < call.size() ? call[i] : ' ') << 1);
  s += static_cast<char>((high ? 0x80 : 0) | 0x60 | (ssid << 1) | (last ? 1 : 0));
  return s;
}
const std::string kUi = "\x03\xF0";

std::vector<kiss::DataFrame> decodeAll(const std::string& stream, kiss::Decoder& d) {
  std::vector<kiss::DataFrame> out;
  d.feed(stream, out);
  return out;
}

TEST(Kiss, EscapesBothSpecialBytesAndDecodesThemBack) {
  std::string data = std::string("A\xC0" "B\xDB" "C\xDB\xDC", 7);
  std::string wire = kiss::encodeData(data, 0);
  EXPECT_EQ(wire, std::string("\xC0\x00" "A\xDB\xDC" "B\xDB\xDD" "C\xDB\xDD\xDC\xC0", 13));
  kiss::Decoder d;
  auto frames = decodeAll(wire, d);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].bytes, data);
  EXPECT_EQ(frames[0].port, 0);
  // Port 12 makes the type byte 0xC0 itself: escaped as well.
  wire = kiss::encodeData("x", 12);
  EXPECT_EQ(wire, std::string("\xC0\xDB\xDCx\xC0", 5));
  frames = decodeAll(wire, d);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].port, 12);
  EXPECT_EQ(frames[0].bytes, "x");
}

TEST(Kiss, StreamInAnyChunksWithPortsNoiseAndBadFrames) {
  std::string a = kiss::encodeData("first", 0), b = kiss::encodeData(std::string("se\xC0nd", 5), 2);
  std::string stream = "TNC sign-on noise\r\n" + a + std::string("\xC0\xC0", 2) +  // leading noise, empty frames
                       std::string("\xC0\x00" "bad\xDB" "Xesc\xC0", 10) +           // FESC then not TFEND/TFESC
                       std::string("\xC0\x01\x32\xC0", 4) +                           // TX delay: not data
                       b;
  kiss::Decoder d;
  std::vector<kiss::DataFrame> out;
  for (char c : stream) d.feed(std::string_view(&c, 1), out);  // one byte at a time
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].bytes, "first");
  EXPECT_EQ(out[1].bytes, std::string("se\xC0nd", 5));
  EXPECT_EQ(out[1].port, 2);
  EXPECT_EQ(d.invalid(), 1u);
  EXPECT_EQ(d.ignored(), 1u);
}

TEST(Kiss, OverlongFrameIsDroppedAndTheNextOneStillArrives) {
  std::string stream = "\xC0";
  stream += '\0';
  stream += std::string(kiss::kMaxFrameBody + 10, 'x');
  stream += kiss::encodeData("after", 0);
  kiss::Decoder d;
  auto out = decodeAll(stream, d);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].bytes, "after");
  EXPECT_EQ(d.invalid(), 1u);
  // A frame of exactly the limit is still taken.
  std::string full = kiss::encodeData(std::string(kiss::kMaxFrameBody, 'y'), 0);
  auto out2 = decodeAll(full, d);
  ASSERT_EQ(out2.size(), 1u);
  EXPECT_EQ(out2[0].bytes.size(), kiss::kMaxFrameBody);
}

TEST(Ax25, DecodesSsidsAndMarksTheLastRepeatedDigipeater) {
  struct Case {
    std::string bytes, text;
  };
  const Case cases[] = {
      {addr("APRS", 0, false, true) + addr("W3ABC", 9, true) + kUi + "!info", "W3ABC-9>APRS:!info"},
      // heard via the first of two digipeaters
      {addr("APRS", 0, false) + addr("K3XYZ", 0, false) + addr("WIDE1", 1, false, true) + addr("WIDE2", 1, true) + kUi +
           ">status",
       "K3XYZ>APRS,WIDE1-1*,WIDE2-1:>status"},
      // both repeated: the star goes after the second only
      {addr("APT311", 15, false) + addr("N3A", 2, false) + addr("RELAY", 0, false, true) + addr("W3DIG", 15, true, true) +
           kUi + "x",
       "N3A-2>APT311-15,RELAY,W3DIG-15*:x"},
      // UI with the poll bit, empty information field
      {addr("CQ", 0, false) + addr("AB1CD", 0, true) + "\x13\xF0", "AB1CD>CQ:"},
  };
  for (const auto& c : cases) {
    ax25::Frame f;
    ASSERT_EQ(ax25::decode(c.bytes, f), ax25::DecodeResult::Ok) << c.text;
    EXPECT_EQ(ax25::monitorText(f), c.text);
  }
}

TEST(Ax25, RejectsBadAddressesAndOverlongFrames) {
  std::string src = addr("W3ABC", 0, true);
  const std::pair<std::string, const char*> bad[] = {
      {addr("AP-RS", 0, false) + src + kUi + "x", "a character that is not a letter or digit"},
      {addr("ap", 0, false) + src + kUi + "x", "lower case"},
      {addr("W3 AB", 0, false) + src + kUi + "x", "a blank inside the call"},
      {addr("", 0, false) + src + kUi + "x", "an empty call"},
      {addr("APRS", 0, false) + addr("W3ABC", 0, false) + kUi + "x", "the address field never ends"},
      {addr("APRS", 0, true) + src + kUi + "x", "only one address"},
      {(addr("APRS", 0, false) + src).substr(0, 12) + "\x61" + kUi + "xyz", "an address cut short"},
      {addr("APRS", 0, false) + src, "no control and protocol bytes"},
      {addr("APRS", 0, false) + addr("W3ABC", 0, false) + [] {
         std::string d;
         for (int i = 0; i < 9; ++i) d += addr("WIDE", 1, i == 8);
         return d;
       }() + kUi + "x",
       "nine digipeaters"},
      {addr("APRS", 0, false) + src + kUi + std::string(ax25::kMaxInfo + 1, 'x'), "257 information bytes"},
  };
  for (const auto& [bytes, why] : bad) {
    ax25::Frame f;
    EXPECT_EQ(ax25::decode(bytes, f), ax25::DecodeResult::Invalid) << why;
  }
  ax25::Frame f;
  EXPECT_EQ(ax25::decode(addr("APRS", 0, false) + src + kUi + std::string(ax25::kMaxInfo, 'x'), f),
            ax25::DecodeResult::Ok);
  // Well formed but not APRS: a connected-mode frame and another protocol.
  EXPECT_EQ(ax25::decode(addr("APRS", 0, false) + src + "\x3F\xF0", f), ax25::DecodeResult::NotUi);
  EXPECT_EQ(ax25::decode(addr("APRS", 0, false) + src + "\x03\xCF" + "x", f), ax25::DecodeResult::NotUi);
}

TEST(Ax25, EncodesWhatItDecodesAndRefusesWhatAx25CannotCarry) {
  ax25::Frame f;
  ASSERT_TRUE(ax25::Address::parse("apz079", f.destination));
  ASSERT_TRUE(ax25::Address::parse("N0CALL-7", f.source));
  f.digipeaters.resize(2);
  ASSERT_TRUE(ax25::Address::parse("WIDE1-1", f.digipeaters[0]));
  ASSERT_TRUE(ax25::Address::parse("WIDE2-2", f.digipeaters[1]));
  f.info = std::string("!\xC0\xDB", 3);
  std::string bytes = ax25::encode(f);
  EXPECT_EQ(bytes, addr("APZ079", 0, false, true) + addr("N0CALL", 7, false) + addr("WIDE1", 1, false) +
                       addr("WIDE2", 2, true) + kUi + f.info);
  ax25::Frame back;
  ASSERT_EQ(ax25::decode(bytes, back), ax25::DecodeResult::Ok);
  EXPECT_EQ(ax25::monitorText(back), std::string("N0CALL-7>APZ079,WIDE1-1,WIDE2-2:!\xC0\xDB", 35));

  ax25::Address a;
  for (const char* t : {"", "TOOLONG1", "AB-16", "AB-", "AB-1X", "A.B", "-1"}) EXPECT_FALSE(ax25::Address::parse(t, a)) << t;
  f.info = std::string(ax25::kMaxInfo + 1, 'x');
  EXPECT_EQ(ax25::encode(f), "");
  f.info = "x";
  f.digipeaters.assign(9, f.digipeaters[0]);
  EXPECT_EQ(ax25::encode(f), "");
}

// The whole kiss-tcp: port: a TNC-2 to the test, KISS to the loopback "TNC".
struct KissPortRig {
  LoopbackServer tnc;
  std::unique_ptr<Clock> clock = makeManualClock("2026-05-01 12:00:00");
  std::unique_ptr<SerialPort> port;
  explicit KissPortRig(bool holdConnects = false) {
    if (holdConnects) tnc.holdConnects();
    port = openComDevice("kiss-tcp:127.0.0.1:" + std::to_string(tnc.port()), PortSettings(), *clock, Files("/"));
  }
  // One round: the port and the "TNC" move their data, the station's clock moves 10 ms on.
  void step() {
    port->poll();
    tnc.step();
    clock->advance(0.01);
  }
  template <class Done>
  bool pumpUntil(Done done) {
    return pollUntil(done, [&] { step(); });
  }
  std::string readAll() { return port->read(port->available()); }
};

TEST(KissPort, HeardFramesBecomeMonitorLinesAndConverseLinesBecomeFrames) {
  KissPortRig r;
  ASSERT_TRUE(r.pumpUntil([&] { return r.tnc.hasClient() && r.port->connected(); }));
  EXPECT_EQ(r.port->device(), "kiss-tcp:127.0.0.1:" + std::to_string(r.tnc.port()));

  // As the station starts up: three Ctrl-C, its initialisation lines, then converse mode.
  r.port->write("\x03\x03\x03");
  for (const char* l : {"ECHO OFF", "AUTOLF OFF", "UN APRS VIA RELAY,WIDE", "MYCALL N0CALL-7", "MYA ECHO", "conv"}) {
    r.port->write(l);
    r.port->write("\r");
  }
  r.readAll();
  r.port->write("!3854.00N/07702.00W-Test\r");
  const std::string sent = kiss::encodeData(addr("APRS", 0, false, true) + addr("N0CALL", 7, false) +
                                            addr("RELAY", 0, false) + addr("WIDE", 0, true) + kUi +
                                            "!3854.00N/07702.00W-Test");
  r.pumpUntil([&] { return r.tnc.received().size() >= sent.size(); });
  EXPECT_EQ(r.tnc.received(), sent);

  // Heard, split across writes, with a bad frame and a connected-mode frame in between; the
  // information field's own line end does not reach the station.
  std::string good = kiss::encodeData(addr("APRS", 0, false) + addr("W3ABC", 0, false) + addr("WIDE1", 1, true, true) +
                                      kUi + "!3900.00N/07700.00W-Hi\r");
  std::string junk = kiss::encodeData(addr("ap rs", 0, false) + addr("W3ABC", 0, true) + kUi + "x") +
                     kiss::encodeData(addr("APRS", 0, false) + addr("W3ABC", 0, true) + "\x3F\xF0");
  const LinkCounters* c = linkCounters(r.port.get());
  ASSERT_NE(c, nullptr);
  r.tnc.send(good.substr(0, 9));
  for (int i = 0; i < 5; ++i) r.step();  // a chance for the half to arrive on its own
  r.tnc.send(good.substr(9) + junk + good);
  std::string heard;
  r.pumpUntil([&] {
    heard += r.readAll();
    return c->heard == 2 && c->invalid == 1 && c->notUi == 1;
  });
  heard += r.readAll();
  EXPECT_EQ(heard, "W3ABC>APRS,WIDE1-1*:!3900.00N/07700.00W-Hi\rW3ABC>APRS,WIDE1-1*:!3900.00N/07700.00W-Hi\r");
  EXPECT_EQ(c->heard, 2u);
  EXPECT_EQ(c->invalid, 1u);
  EXPECT_EQ(c->notUi, 1u);
  EXPECT_EQ(c->sent, 1u);
  EXPECT_NE(r.port->takeError().find("1 invalid frame dropped"), std::string::npos);
}

TEST(KissPort, LostConnectionIsReportedAndRetried) {
  KissPortRig r;
  ASSERT_TRUE(r.pumpUntil([&] { return r.tnc.hasClient() && r.port->connected(); }));
  r.port->write("\x03" "ECHO OFF\rMYCALL N0CALL\rUN APRS VIA WIDE1-1\rK\r");
  r.readAll();
  r.port->takeError();
  r.tnc.dropClient();
  ASSERT_TRUE(r.pumpUntil([&] { return !r.port->connected(); }));
  std::string e = r.port->takeError();
  EXPECT_EQ(e.rfind("kiss-tcp:127.0.0.1:", 0), 0u) << e;
  EXPECT_NE(e.find("closed"), std::string::npos) << e;
  // A line written while the link is down and waiting for its retry is not sent, and counted.
  r.port->write("lost\r");
  EXPECT_EQ(linkCounters(r.port.get())->unsent, 1u);
  ASSERT_TRUE(r.pumpUntil([&] { return r.port->connected() && r.tnc.accepted() == 2; }));  // retried after 5 s
  EXPECT_GE(r.clock->elapsed(), 5.0);
  EXPECT_EQ(linkCounters(r.port.get())->connects, 2u);
  // The emulated TNC kept its settings and its converse mode across the new connection: the
  // next line goes out at once, from the same call by the same path, with no echo.
  r.tnc.clearReceived();
  r.port->write("again\r");
  const std::string frame =
      kiss::encodeData(addr("APRS", 0, false, true) + addr("N0CALL", 0, false) + addr("WIDE1", 1, true) + kUi + "again");
  r.pumpUntil([&] { return r.tnc.received().size() >= frame.size(); });
  EXPECT_EQ(r.tnc.received(), frame);
  EXPECT_EQ(r.readAll(), "");
}

// The station starts while the link is still connecting: its first packets wait and go out once
// the link is up; if the attempt fails they are dropped, counted and reported.
TEST(KissPort, OwnPacketsWaitWhileTheLinkConnects) {
  KissPortRig r(true);
  ASSERT_TRUE(r.port->connecting());
  r.port->write("\x03\x03\x03" "ECHO OFF\rMYCALL N0CALL\rUN APRS\rK\r>first\r>second\r");
  for (int i = 0; i < 20; ++i) r.step();
  EXPECT_TRUE(r.port->connecting());
  EXPECT_EQ(linkCounters(r.port.get())->unsent, 0u);
  r.tnc.releaseConnects();
  const std::string frames = kiss::encodeData(addr("APRS", 0, false, true) + addr("N0CALL", 0, true) + kUi + ">first") +
                             kiss::encodeData(addr("APRS", 0, false, true) + addr("N0CALL", 0, true) + kUi + ">second");
  ASSERT_TRUE(r.pumpUntil([&] { return r.tnc.received().size() >= frames.size(); })) << r.port->takeError();
  EXPECT_EQ(r.tnc.received(), frames);
  EXPECT_EQ(linkCounters(r.port.get())->sent, 2u);
  EXPECT_EQ(linkCounters(r.port.get())->unsent, 0u);

  KissPortRig refused(true);
  refused.port->write("\x03MYCALL N0CALL\rK\r>lost\r");
  EXPECT_EQ(linkCounters(refused.port.get())->unsent, 0u);
  refused.tnc.stopListening();
  std::string said;
  ASSERT_TRUE(refused.pumpUntil([&] {
    for (std::string e = refused.port->takeError(); !e.empty(); e = refused.port->takeError()) said += e + "\n";
    return linkCounters(refused.port.get())->unsent == 1;
  }));
  refused.step();
  said += refused.port->takeError();
  EXPECT_NE(said.find(": 1 packet not sent: no connection"), std::string::npos) << said;
}

// A peer that sends without pause while the station reads nothing: what is held for the station
// stays within 64 KiB, the oldest whole lines go first, and the loss is counted and reported.
TEST(KissPort, AFloodingPeerCannotGrowTheInputWithoutBound) {
  auto clock = makeManualClock("2026-05-01 12:00:00");
  MemoryPort* link = nullptr;
  auto port = makeKissPortOver("kiss-tcp:flood", [&] {
    auto m = std::make_unique<MemoryPort>();
    link = m.get();
    return m;
  }, *clock);
  port->write("\x03" "ECHO OFF\rAUTOLF OFF\rK\r");
  port->read(port->available());
  const int n = 10000;
  auto line = [](int i) { return "W3ABC>APRS:>flood " + std::to_string(100000 + i) + "\r"; };
  for (int i = 0; i < n; ++i) {
    std::string num = std::to_string(100000 + i);
    link->feed(kiss::encodeData(addr("APRS", 0, false) + addr("W3ABC", 0, true) + kUi + ">flood " + num));
    if (i % 100 == 0) port->read(1);  // the station reads a byte now and then
    port->poll();
  }
  const LinkCounters* c = linkCounters(port.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->heard, static_cast<std::uint64_t>(n));
  EXPECT_LE(port->available(), 1 << 16);
  std::string text = port->read(port->available());
  const std::size_t len = line(0).size();
  ASSERT_EQ(text.size() % len, 0u) << "whole lines only";
  std::size_t kept = text.size() / len;
  EXPECT_EQ(text.substr(0, len), line(static_cast<int>(n - kept)));  // the newest are kept
  EXPECT_EQ(text.substr(text.size() - len), line(n - 1));
  EXPECT_EQ(c->lost + 100, (n - kept) * len);  // the bytes read were not lost
  std::string e = port->takeError();
  EXPECT_NE(e.find("kiss-tcp:flood: input overflow, "), std::string::npos) << e;
  EXPECT_NE(e.find("bytes lost (the oldest)"), std::string::npos) << e;
}

// kiss:DEVICE@BAUD on a pseudo-terminal: the tty backend carries the KISS bytes both ways, and a
// device that goes away is reported under the kiss name.
TEST(KissPort, TtyDeviceCarriesKissAndReportsItsLoss) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  std::string slave = ptsname(master);
  auto clock = makeManualClock("2026-05-01 12:00:00");
  auto port = openComDevice("kiss:" + slave + "@19200", PortSettings(), *clock, Files("/"));
  ASSERT_TRUE(port->connected()) << port->takeError();
  port->write("\x03" "ECHO OFF\rAUTOLF OFF\rMYCALL N0CALL\rUN APRS\rK\r");
  port->read(port->available());
  port->write(">on the wire\r");
  std::string frame = kiss::encodeData(addr("APRS", 0, false, true) + addr("N0CALL", 0, true) + kUi + ">on the wire");
  std::string got;
  pollUntil([&] { return got.size() >= frame.size(); },
            [&] {
              port->poll();
              char buf[512];
              ssize_t n = ::read(master, buf, sizeof buf);
              if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            });
  EXPECT_EQ(got, frame);
  std::string heard = kiss::encodeData(addr("APRS", 0, false) + addr("W3ABC", 1, true) + kUi + ">via tty");
  ASSERT_EQ(::write(master, heard.data(), heard.size()), static_cast<ssize_t>(heard.size()));
  std::string text;
  pollUntil([&] { return text.find('\r') != std::string::npos; }, [&] { text += port->read(port->available()); });
  EXPECT_EQ(text, "W3ABC-1>APRS:>via tty\r");
  port->takeError();
  ::close(master);  // the "USB cable" is pulled
  EXPECT_TRUE(pollUntil([&] { return !port->connected(); }, [&] { port->poll(); }));
  EXPECT_EQ(port->takeError().rfind("kiss:" + slave + "@19200: ", 0), 0u);
}

TEST(KissPort, BadDeviceTextsAreReportedNotFatal) {
  auto clock = makeManualClock("2026-05-01 12:00:00");
  for (const char* d : {"kiss-tcp:", "kiss:/dev/null@fast", "kiss:@9600"}) {
    auto p = openComDevice(d, PortSettings(), *clock, Files("/"));
    ASSERT_NE(p, nullptr) << d;
    EXPECT_FALSE(p->connected());
    EXPECT_NE(p->takeError().find("not kiss"), std::string::npos) << d;
    p->write("\x03MYCALL X\rK\rtext\r");
    EXPECT_EQ(p->read(100), "");
  }
  // A device that is not there: reported by the tty backend, under the kiss name.
  auto p = openComDevice("kiss:/dev/no-such-tnc@9600", PortSettings(), *clock, Files("/"));
  EXPECT_FALSE(p->connected());
  EXPECT_EQ(p->takeError().rfind("kiss:/dev/no-such-tnc@9600: cannot open", 0), 0u);
}

}  // namespace
