// The TNC link: the exact bytes and pacing of the full and short initialisation, the command-mode
// check, the quit sequence, the callsign filter, the HSP switch, and writes with no port.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Wait.h"
#include "station/stations/StationTable.h"
#include "station/tnc/TncCommands.h"
#include "station/tnc/TncLink.h"
#include "station/tnc/Transmit.h"
#include "tests/files/CfgStation.h"

namespace {

// A memory port that notes the clock at every write.
class TimedPort : public MemoryPort {
 public:
  explicit TimedPort(const Clock& c) : clock_(c) {}
  void write(std::string_view data) override {
    MemoryPort::write(data);
    writes.push_back({clock_.elapsed(), std::string(data)});
  }
  std::string device() const override { return deviceText; }
  std::string deviceText;
  struct Write {
    double at;
    std::string bytes;
  };
  std::vector<Write> writes;

 private:
  const Clock& clock_;
};

struct TncFixture {
  CfgStation t;
  TimedPort* port = nullptr;
  TncFixture() {
    auto p = std::make_unique<TimedPort>(*t.pf->clock);
    port = p.get();
    t.st->tncPort = std::move(p);
    setStationRecord(t.st->tables, 0, "W1ABC-9   @300130z4142.89N/07243.64W>Mobile");
    t.st->link.activePath = t.st->cfg.unprotoPath;
    t.writeFile("SYSTEM/initTAPR.TNC", "* comment, never sent\r\nECHO OFF\r\n\r\nMONITOR ON\r\n");
  }
  Station& st() { return *t.st; }
  // Writes joined, and each command line (up to its carriage return) with the seconds that
  // passed until the next write.
  std::string bytes() const { return port->written(); }
};

std::string lines(std::initializer_list<const char*> cmds) {
  std::string s;
  for (const char* c : cmds) s += std::string(c) + "\r";
  return s;
}

}  // namespace

TEST(TncLinkInit, FullInitialisationBytesInOrder) {
  TncFixture f;
  initTnc(f.st(), true);
  EXPECT_EQ(f.bytes(), "\x03\x03\x03" + lines({"ECHO OFF", "", "MONITOR ON", "UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9",
                                                 "MYA RELAY", "conv"}));
  EXPECT_EQ(f.st().link.unprotoCommand, "UN APRS");
  EXPECT_NEAR(f.st().link.lastTransmitTime, f.t.now() - 3.5f, 0.02);
}

TEST(TncLinkInit, ShortInitialisationAndPacing) {
  struct Case {
    std::string baud;
    double perCommand;
  };
  const Case cases[] = {{"4800", 0.2}, {"9600", 0.2}, {"2400", 0.4}, {"1200", 0.8}};
  for (const auto& c : cases) {
    TncFixture f;
    f.st().cfg.tncBaud = c.baud;
    initTnc(f.st(), false);
    EXPECT_EQ(f.bytes(), "\x03\x03\x03" + lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "MYA RELAY", "conv"}));
    // Writes: break, then per command its text and its carriage return.
    const auto& w = f.port->writes;
    ASSERT_EQ(w.size(), 9u);
    EXPECT_NEAR(w[1].at - w[0].at, 2.2, 0.015) << c.baud;  // the break wait, at every speed
    for (std::size_t i = 3; i < w.size(); i += 2)
      EXPECT_NEAR(w[i].at - w[i - 2].at, c.perCommand, 0.015) << c.baud << " write " << i;
  }
}

TEST(TncLinkInit, BandTypeAndDestinationRules) {
  struct Case {
    const char* what;
    void (*set)(StationConfig&);
    std::string want;  // the commands after the break
  };
  const Case cases[] = {
      {"KAM dual band on HF", [](StationConfig& k) { k.hfMode = true; k.dualBand = 1; k.tncType = 3; },
       lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "~a", "MAX 1", "AX25 off", "MYA ECHO/RELAY", "conv"})},
      {"AEA on HF", [](StationConfig& k) { k.hfMode = true; k.tncType = -1; },
       lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "HBAUD 300", "VHF off", "MAX 1", "AX25 off", "MYA ECHO",
              "conv"})},
      {"AEA PK-900 on HF", [](StationConfig& k) { k.hfMode = true; k.tncType = -1; k.dualBand = 2; },
       lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "|0", "MAX 1", "AX25 off", "MYA ECHO/RELAY", "conv"})},
      {"AEA on VHF", [](StationConfig& k) { k.tncType = -1; },
       lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "HBAUD 1200", "VHF on", "MYA RELAY", "conv"})},
      {"KAM on VHF", [](StationConfig& k) { k.dualBand = 1; },
       lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "|A", "MYA ECHO/RELAY", "conv"})},
      {"special", [](StationConfig& k) { k.specialMode = true; },
       lines({"UN SPCL VIA RELAY,WIDE", "MYCALL W1ABC-9", "MYA RELAY", "conv"})},
      {"alternate net, then game wins", [](StationConfig& k) { k.altNetTo = "TEST"; k.gameMode = true; },
       lines({"UN GAME VIA RELAY,WIDE", "MYCALL W1ABC-9", "MYA RELAY", "conv"})},
      {"alternate net filtered", [](StationConfig& k) { k.altNetTo = "TE\x03ST\r"; },
       lines({"UN TEST VIA RELAY,WIDE", "MYCALL W1ABC-9", "MYA RELAY", "conv"})},
      {"grid: the locator", [](StationConfig& k) { k.gridFormat = true; },
       lines({"UN FN31pr VIA RELAY,WIDE", "MYCALL W1ABC-9", "MYA RELAY", "conv"})},
      {"meteor scatter", [](StationConfig& k) { k.mscatterFormat = true; k.unprotoPath = ""; },
       lines({"UN FN31pr", "MYCALL W1ABC-9", "FULL ON", "MYA RELAY", "conv"})},
  };
  for (const auto& c : cases) {
    TncFixture f;
    c.set(f.st().cfg);
    f.st().link.activePath = f.st().cfg.unprotoPath;
    initTnc(f.st(), false);
    EXPECT_EQ(f.bytes(), "\x03\x03\x03" + c.want) << c.what;
  }
}

TEST(TncLinkInit, InitFileByTypeAndMissingFile) {
  EXPECT_EQ(initFileName(0), "initTAPR.TNC");
  EXPECT_EQ(initFileName(-1), "initAEA.tnc");
  EXPECT_EQ(initFileName(3), "initKAN.TNC");
  EXPECT_EQ(initFileName(9), "initPICO.tnc");
  EXPECT_EQ(initFileName(7), "initTAPR.TNC");
  TncFixture f;
  f.st().cfg.tncType = 3;  // no initKAN.TNC in this directory: reported, the rest still sent
  initTnc(f.st(), true);
  EXPECT_EQ(f.bytes(), "\x03\x03\x03" + lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "MYA RELAY", "conv"}));
  EXPECT_NE(f.t.pf->screen.rowText(0, 1).find("SYSTEM\\initKAN.TNC-NotFound"), std::string::npos);
}

TEST(TncLinkInit, ShippedCommandFilesAreCommandsAndComments) {
  for (const char* name : {"initTAPR.TNC", "initAEA.tnc", "initKAN.TNC", "initPICO.tnc", "RESTORE.TNC"}) {
    Files files(std::string(SOURCE_DIR) + "/share");
    auto l = files.readLines(std::string("SYSTEM\\") + name);
    ASSERT_TRUE(l) << name;
    int commands = 0;
    for (const auto& line : *l) {
      EXPECT_FALSE(line.empty()) << name << ": an empty line would be sent as a bare return";
      EXPECT_EQ(printableOnly(line), line) << name;
      if (!line.empty() && line[0] != '*') ++commands;
    }
    EXPECT_GT(commands, 2) << name;
  }
}

TEST(TncLinkCommands, SafeCallsignKeepsLettersDigitsAndDash) {
  const std::pair<std::string, std::string> cases[] = {
      {"W1ABC-9", "W1ABC-9"}, {"W1ABC-9  ", "W1ABC-9"}, {"W1\x03" "AB\rC", "W1ABC"},
      {"N0CALL;D", "N0CALLD"}, {"\xe9\x80" "K1", "K1"}, {"", ""},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(safeCallsign(in), want);

  // A callsign from outside never carries a command of its own to the TNC.
  TncFixture f;
  setStationRecord(f.st().tables, 0, std::string("W1\rD\x03") + "X    @300130z");
  initTnc(f.st(), false);
  EXPECT_NE(f.bytes().find("MYCALL W1DX\r"), std::string::npos);
  EXPECT_EQ(f.bytes().find("\x03", 3), std::string::npos);
}

TEST(TncLinkCommands, NoPortMeansNoWritesAndNoWaits) {
  CfgStation t;
  setStationRecord(t.st->tables, 0, "W1ABC     @300130z");
  float before = t.now();
  initTnc(*t.st, true);
  tncCommandCheck(*t.st);
  sendTncCommand(*t.st, "MYCALL W1ABC");
  tncWrite(*t.st, "x");
  restoreTncOnExit(*t.st);
  EXPECT_FLOAT_EQ(t.now(), before);
  EXPECT_EQ(t.st->link.unprotoCommand, "UN APRS");
}

TEST(TncLinkCheck, CommandModeCheckBeforeStatus) {
  TncFixture f;
  f.port->feed("\r\ncmd:");
  f.st().core.utcStamp = "300130z";
  f.st().link.activePath = " VIA WIDE";
  tncCommandCheck(f.st());
  EXPECT_EQ(f.bytes(), "\x03\r" + lines({"MYCALL W1ABC-9", "D", "BT !4142.89N/07243.64W>APRS QRT @300130z",
                                         "UN APRS VIA RELAY,WIDE", "conv"}));
  EXPECT_EQ(f.st().link.activePath, " VIA RELAY,WIDE");
  EXPECT_EQ(f.t.pf->screen.rowText(0, 1).find("TNC not responding"), std::string::npos);

  TncFixture silent;  // nothing answers
  tncCommandCheck(silent.st());
  EXPECT_NE(silent.t.pf->screen.rowText(0, 1).find(" TNC not responding "), std::string::npos);

  TncFixture slave;
  slave.st().cfg.stationRole = -1;
  tncCommandCheck(slave.st());
  EXPECT_EQ(slave.bytes(), "");
}

// Packets the TNC keeps monitoring while it is in command mode come between its answers, also
// right after a "cmd:" prompt on the same line; they stay for the monitor reader, in order, and
// only the answers are taken.
TEST(TncLinkCheck, PacketsHeardDuringTheCheckStayForTheReader) {
  TncFixture f;
  f.st().core.utcStamp = "300130z";
  f.st().decode.receiveBuffer = "K1AAA>APRS,WI";  // a line the reader had begun
  f.port->feed("DE*:>one\r\n\r\ncmd:K1BBB>APRS:>two\r\n"
               "p1 K1CCC>APRS:>three\r\nMYCALL was W1ABC-9\r\ncmd:"
               "K1DDD>APRS:>four\r\n\r\ncmd:K1EEE>AP");
  tncCommandCheck(f.st());
  EXPECT_EQ(f.t.pf->screen.rowText(0, 1).find("TNC not responding"), std::string::npos);
  EXPECT_EQ(f.st().decode.receiveBuffer,
            "K1AAA>APRS,WIDE*:>one\rK1BBB>APRS:>two\rp1 K1CCC>APRS:>three\rK1DDD>APRS:>four\r");
  // What follows the last answer read stays on the port as it came.
  EXPECT_EQ(f.port->read(100), "\n\r\ncmd:K1EEE>AP");

  // The TNC's own texts are never kept, whatever they hold.
  TncFixture g;
  g.port->feed("\r\n*** Not connected\r\nEH?\r\nMYCALL was W1ABC-9\r\ncmd:");
  tncCommandCheck(g.st());
  EXPECT_EQ(g.st().decode.receiveBuffer, "");
}

// A TNC behind a link that can be down (a TCP TNC still connecting, a server that restarted, a
// device unplugged): nothing is written while it is down, the full initialisation waits for the
// link, and a TNC that comes back is initialised again (short) before the next packet.
TEST(TncLinkInit, NothingIsSentUntilTheLinkIsUpAndATncThatComesBackIsInitialisedAgain) {
  struct FlakyPort : MemoryPort {
    bool up = false;
    bool connected() const override { return up; }
    void write(std::string_view d) override {
      if (up) MemoryPort::write(d);  // bytes to a link that is down are lost
    }
  };
  TncFixture f;
  auto p = std::make_unique<FlakyPort>();
  FlakyPort* link = p.get();
  f.st().tncPort = std::move(p);
  const float start = f.t.now();
  initTnc(f.st(), true);
  EXPECT_NEAR(f.t.now() - start, 5.0f, 0.1f);  // it waited for the link, then gave up
  EXPECT_FALSE(f.st().link.tncReady);
  EXPECT_NE(f.t.pf->screen.rowText(0, 1).find(" TNC not connected "), std::string::npos);
  sendToTnc(f.st(), kPositionPacket, "!4142.89N/07243.64W>Mobile");
  EXPECT_EQ(f.st().tx.packetsSent, 0);

  const std::string full = "\x03\x03\x03" + lines({"ECHO OFF", "", "MONITOR ON"});
  const std::string own = lines({"UN APRS VIA RELAY,WIDE", "MYCALL W1ABC-9", "MYA RELAY", "conv"});
  link->up = true;
  sendToTnc(f.st(), kPositionPacket, "!4142.89N/07243.64W>Mobile");
  EXPECT_EQ(link->takeWritten(), full + own + "!4142.89N/07243.64W>Mobile\r");

  link->up = false;  // lost: the next idle step notices
  idle(f.st());
  EXPECT_FALSE(f.st().link.tncReady);
  link->up = true;
  sendToTnc(f.st(), kPositionPacket, "!4142.89N/07243.64W>Mobile");
  EXPECT_EQ(link->takeWritten(), "\x03\x03\x03" + own + "!4142.89N/07243.64W>Mobile\r");
  EXPECT_EQ(f.st().tx.packetsSent, 2);
}

TEST(TncLinkQuit, RestoreSequence) {
  struct Case {
    int type, dual;
    std::string path, keys;
    std::string want;
    std::string device = "/dev/ttyS0";
  };
  const Case cases[] = {
      {0, 0, " VIA RELAY,WIDE", "{ENTER}", lines({"B E 1080 ", "ECHO ON", "AUTOLF ON"})},
      {0, 0, " VIA RELAY,WIDE", "{ENTER}", lines({"B E 1080 ", "ECHO ON", "AUTOLF ON"}), "tcp:127.0.0.1:4001"},
      // The built-in TNC-2 ends with the program: no beacon question, no BText; the "9" that
      // would have answered it stays unread.
      {0, 0, " VIA RELAY,WIDE", "9", lines({"ECHO ON", "AUTOLF ON"}), "kiss:/dev/ttyACM0@9600"},
      {0, 0, " VIA RELAY,WIDE", "9", lines({"ECHO ON", "AUTOLF ON"}), "KISS-TCP:127.0.0.1:8001"},
      {0, 0, " VIA RELAY,WIDE", "9", lines({"ECHO ON", "AUTOLF ON"}), "aprs-is:rotate.aprs2.net:14580"},
      {3, 0, " VIA RELAY,WIDE", "{ENTER}", lines({"B E 180 ", "ECHO ON", "AUTOLF ON"})},
      {-1, 0, " VIA RELAY,WIDE", "0{ENTER}", lines({"B E 0 ", "ECHO ON", "ALFD ON"})},
      {0, 1, " VIA GATE,WIDE", "30{ENTER}", lines({"B E 30 ", "UN APRS VIA RELAY", "ECHO ON", "AUTOLF ON"})},
  };
  for (const auto& c : cases) {
    TncFixture f;
    f.t.writeFile("SYSTEM/RESTORE.TNC", "* yours\r\nECHO ON\r\n");
    f.st().cfg.tncType = c.type;
    f.st().cfg.dualBand = c.dual;
    f.st().cfg.unprotoPath = c.path;
    f.port->deviceText = c.device;
    f.t.keys("Q" + c.keys);
    EXPECT_TRUE(confirmQuit(f.st()));
    EXPECT_EQ(f.bytes(), "\x03" + c.want) << c.type << c.path << c.device;
  }

  TncFixture resume;
  resume.t.keys("N");
  EXPECT_FALSE(confirmQuit(resume.st()));
  EXPECT_EQ(resume.bytes(), "");
}

TEST(TncLinkHsp, SwitchTimesAndWritesSwitchBack) {
  TncFixture f;
  Station& st = f.st();
  st.cfg.hspMode = true;
  st.cfg.tncType = 9;
  st.cfg.gpsRefreshPeriod = 30;
  st.link.lastHspReturn = f.t.now();
  f.port->dtrLine = true;
  hspCheck(st);
  EXPECT_FALSE(st.link.hspOnGps);
  f.t.pf->clock->advance(30.5);
  hspCheck(st);
  EXPECT_TRUE(st.link.hspOnGps);
  EXPECT_FALSE(f.port->dtrLine);
  EXPECT_EQ(f.bytes(), "\x05");  // the dual-port PicoPacket switches on Ctrl-E
  // Still on the GPS after 2 s; back after 2.2 s with the time-out notice.
  f.t.pf->clock->advance(2.0);
  hspCheck(st);
  EXPECT_TRUE(st.link.hspOnGps);
  f.t.pf->clock->advance(0.3);
  hspCheck(st);
  EXPECT_FALSE(st.link.hspOnGps);
  EXPECT_TRUE(f.port->dtrLine);
  EXPECT_TRUE(f.port->rtsLine);
  EXPECT_NE(f.t.pf->screen.rowText(0, 1).find(" HSP PORT TIME OUT"), std::string::npos);

  // A TNC write while the port is on the GPS returns it to the TNC first.
  hspSwitch(st, true);
  EXPECT_FALSE(f.port->dtrLine);
  sendTncCommand(st, "conv");
  EXPECT_TRUE(f.port->dtrLine);
  EXPECT_FALSE(st.link.hspOnGps);
}

TEST(TncLinkOpen, PortsFileScriptDevice) {
  CfgStation t;
  t.writeFile("SYSTEM/initTAPR.TNC", "*\r\nMSTAMP OFF\r\n");
  t.writeFile("in.txt", "");
  t.st->pf.ports.set("COM2", "script:in.txt,out.txt");
  t.st->cfg.tncPort = "COM2:";
  setStationRecord(t.st->tables, 0, "W1ABC     @300130z");
  openPorts(*t.st);
  ASSERT_TRUE(t.st->tncPort);
  EXPECT_TRUE(t.st->cfg.tncPortUsed);
  EXPECT_NEAR(t.st->tx.nextPositionTime, t.now() + 2.0f - 0.0f, 5.0f);
  t.st->tncPort->poll();
  std::string out = t.readFile("out.txt");
  EXPECT_NE(out.find("MSTAMP OFF"), std::string::npos);
  EXPECT_NE(out.find("MYCALL W1ABC"), std::string::npos);
  EXPECT_LT(out.find("MSTAMP OFF"), out.find("MYCALL W1ABC"));

  CfgStation none;
  none.st->cfg.tncPort = "NONE";
  openPorts(*none.st);
  EXPECT_FALSE(none.st->tncPort);
  EXPECT_FALSE(none.st->cfg.tncPortUsed);
  EXPECT_FALSE(none.st->core.transmitEnabled);
}

TEST(TncLinkTerminal, ConnectSetUpEchoAndExit) {
  TncFixture f;
  f.t.keys("ab{BKSP}{ESC}");
  tncTerminal(f.st(), "T", "Entering CMD: mode...");
  EXPECT_EQ(f.bytes(), "\x03" + lines({"FLOW on", "BK off", "Echo ON"}) + "ab\b" + "\x03" +
                           lines({"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}));
  EXPECT_EQ(f.st().core.errorSite, "TNCcomms");
  EXPECT_FALSE(sessionMayBeConnected(f.st()));

  TncFixture quick;  // Alt-X leaves without the restoring commands
  quick.t.keys("{ALT-X}");
  tncTerminal(quick.st(), "T", "Entering CMD: mode...");
  EXPECT_EQ(quick.bytes(), "\x03" + lines({"FLOW on", "BK off", "Echo ON"}));
  // No disconnect was sent: the session may still be open until the terminal is left with ESC.
  EXPECT_TRUE(sessionMayBeConnected(quick.st()));
  quick.t.keys("{ESC}");
  tncTerminal(quick.st(), "T", "");
  EXPECT_FALSE(sessionMayBeConnected(quick.st()));
}

TEST(TncLinkTerminal, AuxTerminalWithoutDevice) {
  CfgStation t;
  auxTerminal(*t.st);
  EXPECT_NE(t.pf->screen.rowText(0, 24).find("COMM port not activated for that device..."), std::string::npos);
}

TEST(TncLinkTerminal, Locator) {
  EXPECT_EQ(maidenheadLocator(41.714775f, 72.727260f), "FN31pr");
  EXPECT_EQ(maidenheadLocator(-33.8688f, -151.2093f), "QF56od");
  EXPECT_EQ(maidenheadLocator(90.0f, -180.0f), "RR99xx");
}

TEST(TncLinkTerminal, ConnectionNoticeSetsUpConnectedModeAndTimesOut) {
  TncFixture f;
  f.port->feed("Hello from W1XYZ\r\n");
  double start = f.t.pf->clock->elapsed();
  tncTerminal(f.st(), "", "*** CONNECTED to W1XYZ");  // no keys: the inactivity timer ends it
  double took = f.t.pf->clock->elapsed() - start;
  EXPECT_GT(took, 240.0);  // 120 + 120 s on VHF
  EXPECT_LT(took, 250.0);
  EXPECT_EQ(f.bytes(), "\x03" + lines({"FLOW on", "BK off", "Echo ON", "K"}) + "\x03" +
                           lines({"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}));
  EXPECT_EQ(f.port->available(), 0);  // what the TNC sent was read (and shown)
  EXPECT_EQ(f.t.pf->sound->log().size(), 9u);  // the connect alert: three times three tones
}

TEST(TncLinkTerminal, AuxTerminalPassesKeysAndShowsTheDevice) {
  CfgStation t;
  auto p = std::make_unique<MemoryPort>();
  MemoryPort* aux = p.get();
  t.st->auxPort = std::move(p);
  t.st->cfg.gpsOnAux = true;
  aux->feed("$GPGGA,123519\r\n");
  t.keys("ab{ENTER}{ESC}");
  auxTerminal(*t.st);
  EXPECT_EQ(aux->written(), "ab\r\n");
}
