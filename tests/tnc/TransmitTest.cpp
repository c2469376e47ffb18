// The transmit scheduler: the decaying schedule on the wire over a simulated hour and across
// midnight, the period rule, the hand-over's packet forms, the printable-only rule, the path
// warnings, the XMT rate limit and the digipeat watch.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Paths.h"
#include "tests/tnc/TxFixture.h"

namespace {

// The station's TNC port under another device text (the port kinds are told apart by it).
class RenamedPort : public SerialPort {
 public:
  RenamedPort(std::unique_ptr<SerialPort> inner, std::string device) : inner_(std::move(inner)), device_(std::move(device)) {}
  void poll() override { inner_->poll(); }
  int available() override { return inner_->available(); }
  std::string read(int max) override { return inner_->read(max); }
  void write(std::string_view data) override { inner_->write(data); }
  std::string device() const override { return device_; }

 private:
  std::unique_ptr<SerialPort> inner_;
  std::string device_;
};

}  // namespace

TEST(DecayPeriod, CapFollowsHopsAndMaximum) {
  struct Case {
    const char* path;
    float maxBeacon, period, mult, expected;
  };
  const Case cases[] = {
      {" VIA RELAY,WIDE", 1800, 300, 2.1f, 632},     // status, two hops
      {" VIA RELAY,WIDE", 1800, 632, 2.1f, 1200},    // capped at 600 per hop
      {" VIA WIDE", 1800, 300, 2.1f, 600},           // one hop
      {"", 1800, 300, 2.1f, 600},                    // no path counts one hop
      {" VIA WIDE,WIDE,WIDE", 1800, 1000, 2.1f, 1800},
      {" VIA WIDE,WIDE,WIDE,WIDE", 1800, 1000, 2.1f, 1800},  // never above maxBeaconPeriod
      {" VIA RELAY,WIDE", 900, 632, 2.1f, 900},
      {" VIA RELAY,WIDE", 1800, 8, 1.7f, 15.6f},     // a new object
      {" VIA RELAY,WIDE", 1800, 15.6f, 1.7f, 28.52f},
      {" VIA RELAY,WIDE", 1800, 28.52f, 1.7f, 50.484f},
      {" VIA A,B/C,D", 1800, 1000, 2.1f, 1200},      // hops counted up to the "/"
  };
  for (const auto& c : cases) {
    TxStation f;
    f.st().cfg.unprotoPath = c.path;
    f.st().cfg.maxBeaconPeriod = c.maxBeacon;
    float p = c.period, next = 0.0f;
    decayPeriod(f.st(), p, c.mult, next);
    EXPECT_NEAR(p, c.expected, 0.01) << c.path << " " << c.period;
    EXPECT_NEAR(next, f.now() + p, 0.01);
  }
  EXPECT_EQ(pathHops(" VIA RELAY,WIDE"), 2);
  EXPECT_EQ(pathHops(",,"), 2);  // a comma in position 1 is not counted
  EXPECT_EQ(pathHops(" VIA A,B/C,D"), 2);
}

TEST(TransmitSchedule, StatusAndPositionOverAnHour) {
  TxStation f;
  f.run(3600.0);
  // Status: due 8 s after start, then 632 s, then the cap of 1200 s (two hops).
  auto status = f.packets('>');
  ASSERT_EQ(status.size(), 4u);
  EXPECT_EQ(status[0].line, "N0CALL>APRS,RELAY,WIDE:>010000zTesting");
  EXPECT_GE(status[0].at, 8.0);
  EXPECT_LE(status[0].at, 8.0 + 5.5 + 2.0);
  const float sp[] = {632.0f, 1200.0f, 1200.0f};
  for (std::size_t i = 1; i < status.size(); ++i) {
    double gap = status[i].at - status[i - 1].at;
    EXPECT_GE(gap, sp[i - 1]) << i;
    EXPECT_LE(gap, sp[i - 1] + 8.0) << i;
  }
  // Position: due 2 s after start; the first send is "new", so the period restarts at 4 s and
  // grows by 1.9 and 2 s each time up to the cap (to the hundredth, rounded down).
  auto pos = f.packets('@');
  const float pp[] = {9.6f, 20.24f, 40.45f, 78.86f, 151.84f, 290.5f, 553.96f, 1054.53f, 1200.0f, 1200.0f, 1200.0f};
  ASSERT_GE(pos.size(), 9u);
  EXPECT_LE(pos.size(), 11u);
  EXPECT_GE(pos[0].at, 2.0);
  EXPECT_LE(pos[0].at, 2.0 + 5.5);
  for (std::size_t i = 1; i < pos.size(); ++i) {
    double gap = pos[i].at - pos[i - 1].at;
    EXPECT_GE(gap, pp[i - 1]) << i;
    EXPECT_LE(gap, pp[i - 1] + 6.0) << i;
  }
  // A fixed position goes out with the time of sending (12:00 local, UTC 17:00 on the 15th).
  EXPECT_EQ(pos[0].line.substr(0, pos[0].line.find(':') + 9), "N0CALL>APRS,RELAY,WIDE:@151700z");
  // Before each scheduled status the command-mode check left the off-the-air beacon text.
  int bt = 0;
  for (const auto& c : f.tnc->commands)
    if (c.rfind("BT !", 0) == 0) ++bt;
  EXPECT_EQ(bt, 4);
  EXPECT_FALSE(f.tnc->commandMode);
}

TEST(TransmitSchedule, MidnightCrossingRestartsFromPeriods) {
  TxStation f("2026-01-15 23:50:00");
  f.run(1500.0);  // to 00:15
  auto sinceMidnight = [](double at) { return 85800.0 + at - 86400.0; };
  auto status = f.packets('>');
  // 23:50:08, then the next would be due 632 s later, after midnight: it comes 632 s after
  // midnight instead of never.
  ASSERT_EQ(status.size(), 2u);
  EXPECT_LT(sinceMidnight(status[0].at), 0.0);
  EXPECT_GE(sinceMidnight(status[1].at), 632.0);
  EXPECT_LE(sinceMidnight(status[1].at), 632.0 + 8.0);
  // Positions keep coming after midnight, the first one within its period.
  auto pos = f.packets('@');
  std::size_t first = 0;
  while (first < pos.size() && sinceMidnight(pos[first].at) < 0.0) ++first;
  ASSERT_LT(first, pos.size());
  EXPECT_LE(sinceMidnight(pos[first].at), f.st().cfg.maxBeaconPeriod);
  double gapBefore = pos[first].at - pos[first - 1].at;
  EXPECT_LT(gapBefore, 1200.0 + 6.0);
}

TEST(TransmitHandOver, PacketFormsOnTheWire) {
  TxStation f;
  Station& s = f.st();
  // Message class: the ":" goes before the addressee; one already there is kept.
  sendToTnc(s, kMessagePacket, "W1XYZ    :HELLO{1");
  sendToTnc(s, kMessagePacket, ":W1XYZ    :ack1");
  // Own object, live and killed.
  s.tables.stationCount = 2;
  setStationRecord(s.tables, 1, "OBJ-1     +151200z3854.00N/07702.00W-Picnic");
  setStationRecord(s.tables, 2, "OBJ-2     _151200z3855.00N/07703.00W-Gone");
  s.tables.sendInterval[1] = s.tables.sendInterval[2] = 8;
  s.tables.nextSendTime[1] = s.tables.nextSendTime[2] = f.now() - 1.0f;
  objectCheck(s, false);
  ASSERT_EQ(f.tnc->packets.size(), 4u);
  EXPECT_EQ(f.tnc->packets[0].line, "N0CALL>APRS,RELAY,WIDE::W1XYZ    :HELLO{1");
  EXPECT_EQ(f.tnc->packets[1].line, "N0CALL>APRS,RELAY,WIDE::W1XYZ    :ack1");
  EXPECT_EQ(f.tnc->packets[2].line, "N0CALL>APRS,RELAY,WIDE:;OBJ-1    *151200z3854.00N/07702.00W-Picnic");
  EXPECT_EQ(f.tnc->packets[3].line, "N0CALL>APRS,RELAY,WIDE:;OBJ-2    _151200z3855.00N/07703.00W-Gone");
  EXPECT_EQ(s.tables.sendInterval[1], 16);  // 15.6, held as a whole number
  // A parked query answer goes out in the message form once its time has come.
  s.queries.parked[0] = ParkedAnswer{"W2ABC    :Dir= W3DEF {:", 3, f.now() + 30.0f};
  s.queries.parkedCount = 1;
  f.run(20.0);
  EXPECT_EQ(f.packets(':').size(), 2u);
  f.run(20.0);
  auto msgs = f.packets(':');
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[2].line, "N0CALL>APRS,RELAY,WIDE::W2ABC    :Dir= W3DEF {:");
  EXPECT_EQ(s.queries.parkedCount, 0);
}

TEST(TransmitHandOver, OnlyPrintableCharactersReachTheTnc) {
  TxStation f;
  Station& s = f.st();
  sendToTnc(s, kPlainPacket, std::string("AB\x03" "CD\rEF\x1b\xf8 GH   "));
  EXPECT_EQ(f.tnc->written(), "ABCDEF GH\r");
  EXPECT_FALSE(f.tnc->commandMode);
  EXPECT_TRUE(f.tnc->commands.empty());
  ASSERT_EQ(f.tnc->packets.size(), 1u);
  EXPECT_EQ(f.tnc->packets[0].line, "N0CALL>APRS,RELAY,WIDE:ABCDEF GH");
  EXPECT_NEAR(s.link.lastTransmitTime, f.now(), 0.5);
}

TEST(TransmitHandOver, PathWarnings) {
  struct Case {
    bool hf;
    int dualBand;
    const char* path;
    const char* first;  // "" = no warning
  };
  const Case cases[] = {
      {true, 0, " VIA ECHO,GATE", " You have ECHO in your HF path!  Every packet from "},
      {true, 0, " VIA WIDE,GATE,X", " Do you really need to digipeat on HF?.  This cuts "},
      {true, 0, " VIA WIDE", ""},
      {false, 0, " VIA WIDE,GATE,X", " You have GATE in your VHF path!  This is bad!  HF "},
      {false, 1, " VIA WIDE,GATE,X", ""},  // dual band: GATE may come up to character 22
      {false, 0, " VIA WIDE,WIDE,WIDE", " Please do not do W,W,W  unless it is very urgent! "},
      {false, 0, " VIA RELAY,WIDE", ""},
  };
  for (const auto& c : cases) {
    TxStation f;
    f.st().cfg.hfMode = c.hf;
    f.st().cfg.dualBand = c.dualBand;
    f.st().cfg.unprotoPath = c.path;
    EXPECT_EQ(pathWarning(f.st())[0], c.first) << c.path;
  }
  // On the screen, with alert 2 after it; the packet goes anyway. A plain packet warns nothing.
  TxStation f;
  Station& s = f.st();
  s.cfg.unprotoPath = " VIA WIDE,WIDE,WIDE";
  sendToTnc(s, kPlainPacket, "plain");
  EXPECT_EQ(f.t.row(10), "");
  sendToTnc(s, kPositionPacket, "@151700z3854.00N/07702.00W-x");
  EXPECT_EQ(trim(f.t.row(10)), "Please do not do W,W,W  unless it is very urgent!");
  EXPECT_EQ(trim(f.t.row(11)), "You could be reducing chanel capacity by a factor");
  EXPECT_EQ(trim(f.t.row(12)), "of 27 TIMES! If there are 3 or more W digis here.");
  const auto& log = f.t.pf->sound->log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().frequency, 700.0);   // alert 2
  EXPECT_EQ(f.tnc->packets.size(), 2u);
}

TEST(TransmitXmt, RateLimitText) {
  struct Case {
    float elapsed;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, " XMT aborted.  You are transmitting too rapidly.  (Wait 8  secs)..."},
      {3.9f, " XMT aborted.  You are transmitting too rapidly.  (Wait 5  secs)..."},
      {8.0f, " XMT aborted.  You are transmitting too rapidly.  (Wait 0  secs)..."},
      {8.99f, " XMT aborted.  You are transmitting too rapidly.  (Wait 0  secs)..."},
      {9.0f, ""},
      {-86396.0f, ""},  // the previous XMT was before midnight
  };
  for (const auto& c : cases) EXPECT_EQ(xmtRefusal(c.elapsed), c.text) << c.elapsed;
}

TEST(TransmitXmt, SecondXmtWithinEightSecondsIsRefused) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("S{WAIT 3.5}P");
  xmtCommand(s);  // the first ever XMT is never refused
  ASSERT_EQ(f.packets('>').size(), 1u);
  float statusPeriod = s.tx.statusInterval;
  xmtCommand(s);
  EXPECT_EQ(f.packets('@').size(), 0u);
  EXPECT_EQ(f.t.row(24), " XMT aborted.  You are transmitting too rapidly.  (Wait 5  secs)...");
  EXPECT_EQ(s.tx.statusInterval, statusPeriod);  // forced sends leave the periods alone
  EXPECT_TRUE(f.tnc->commands.empty());          // and skip the command-mode check
}

TEST(TransmitXmt, FirstXmtJustAfterMidnight) {
  TxStation f("2026-01-16 00:00:02");
  f.t.keys("P");
  xmtCommand(f.st());
  EXPECT_EQ(f.packets('@').size(), 1u);
}

TEST(TransmitWatch, DigipeatNoticeHasItsOwnDueTime) {
  TxStation f;
  Station& s = f.st();
  s.tx.nextStatusTime = s.tx.nextPositionTime = 1e6f;  // nothing scheduled
  sendToTnc(s, kPlainPacket, "test");
  float sent = s.link.lastTransmitTime;
  f.run(10.0);
  EXPECT_EQ(f.t.row(24), "");
  f.run(10.0);
  EXPECT_EQ(f.t.row(24), " APRS did not see a DIGIpeat of your last packet...");
  EXPECT_EQ(s.link.lastTransmitTime, sent);  // the path pause still counts from the packet

  // Heard digipeated: no notice.
  TxStation g;
  g.tnc->digipeatOwn = true;
  g.st().tx.nextStatusTime = g.st().tx.nextPositionTime = 1e6f;
  sendToTnc(g.st(), kPlainPacket, "test");
  g.st().tx.ownDigipeatHeardTime = g.now();
  g.run(20.0);
  EXPECT_EQ(g.t.row(24), "");
}

TEST(TransmitWatch, NoDigipeatNoticeOnAprsIs) {
  // APRS-IS digipeats nothing; a KISS TNC on the air is watched as any other.
  for (const char* device : {"aprs-is:rotate.aprs2.net:14580", "kiss-tcp:127.0.0.1:8001"}) {
    TxStation f;
    Station& s = f.st();
    s.tncPort = std::make_unique<RenamedPort>(std::move(s.tncPort), device);
    s.tx.nextStatusTime = s.tx.nextPositionTime = 1e6f;
    sendToTnc(s, kPlainPacket, "test");
    f.run(20.0);
    const bool aprsIs = std::string(device).starts_with("aprs-is:");
    EXPECT_EQ(f.t.row(24), aprsIs ? "" : " APRS did not see a DIGIpeat of your last packet...") << device;
  }
}

TEST(TransmitCountdown, Fields) {
  struct Case {
    long r;
    std::string text;
  };
  const Case cases[] = {{0, " 0"}, {45, "45"}, {59, "59"}, {60, "1m"}, {599, "9m"},
                        {700, "'1"}, {1300, "\"1"}, {1900, std::string(1, char(240)) + "1"},
                        {2500, "f1"}, {3100, std::string(1, char(175)) + "1"}};
  for (const auto& c : cases) EXPECT_EQ(countdownField(c.r), c.text) << c.r;
}
