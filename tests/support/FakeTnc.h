// A TNC-2 to test against, in-process (a SerialPort: put it in st.tncPort) or on a
// pseudo-terminal (PtyFakeTnc, and fakeTncMain for the stand-alone program).
//
// What it does, as a TNC-2 with the station's initialisation file would:
//  - Ctrl-C (byte 3) drops to command mode and prints "\r\ncmd:";
//  - in command mode each line is one command: it is echoed (while ECHO is on), then answered
//    with "cmd:". MYCALL (MY, MYC) and UNPROTO (UN, UNP) are kept; without an argument they print
//    their setting ("UNPROTO APRS VIA RELAY,WIDE"); ECHO ON/OFF switches the echo; CONV (CONVERSE,
//    K) goes back to converse mode; any other command is accepted and noted;
//  - in converse mode each line (up to a carriage return) becomes a packet, printed back as the
//    monitor line "MYCALL>DEST,DIGI1,DIGI2:text" (with digipeatOwn, as heard from the first
//    digipeater: "MYCALL>DEST,DIGI1*,DIGI2:text");
//  - every write is recorded with the clock's elapsed() time, and monitor lines fed in are
//    printed as if heard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Serial.h"

class FakeTnc : public SerialPort {
 public:
  explicit FakeTnc(const Clock& clock) : clock_(clock) {}

  int available() override { return static_cast<int>(out_.size()); }
  std::string read(int max) override;
  void write(std::string_view data) override;
  void setDtr(bool v) override { dtr = v; }
  void setRts(bool v) override { rts = v; }

  // A line the TNC "hears": printed with CR LF.
  void hear(const std::string& monitorLine) { out_ += monitorLine + "\r\n"; }

  struct Write {
    double at;
    std::string bytes;
  };
  struct Packet {
    double at;
    std::string line;  // the monitor form
    std::string path;  // the UNPROTO path in force ("RELAY,WIDE")
  };
  std::vector<Write> writes;
  std::vector<Packet> packets;
  std::vector<std::string> commands;  // command lines, as received
  // Every byte written, joined.
  std::string written() const;

  std::string mycall = "NOCALL";
  std::string dest = "CQ";
  std::string path;  // "RELAY,WIDE"
  bool commandMode = false;
  bool echo = true;
  bool digipeatOwn = false;
  bool dtr = false, rts = false;

 private:
  void byte(char c);
  void command(const std::string& line);
  void packet(const std::string& text);
  const Clock& clock_;
  std::string out_, line_;
};

// The fake TNC behind the master side of a pseudo-terminal; the program under test opens the
// slave (slaveName()) as its TNC port.
class PtyFakeTnc {
 public:
  explicit PtyFakeTnc(const Clock& clock);
  ~PtyFakeTnc();
  bool ok() const { return master_ >= 0; }
  const std::string& slaveName() const { return slave_; }
  // Moves bytes between the pseudo-terminal and the fake TNC; never blocks.
  void step();
  FakeTnc emu;

 private:
  int master_ = -1;
  std::string slave_;
};

// The stand-alone program: prints the slave's name and runs until interrupted (or --seconds N).
//   --mycall CALL      the callsign before the station's MYCALL arrives
//   --hear FILE        lines "SECONDS TEXT" printed as heard at that many seconds
//   --log FILE         every byte received, one line "SECONDS TEXT" per write (port escapes)
//   --digipeat         print own packets back as digipeated
int fakeTncMain(int argc, char** argv);
