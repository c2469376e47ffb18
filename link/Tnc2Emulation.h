// The built-in TNC-2: what the station sees on a port whose real device speaks KISS (or APRS-IS).
// To the station it behaves like a text-mode TNC-2 driven by the initialisation files:
//
//  - Ctrl-C (byte 3) drops to command mode from anywhere and prints "\r\ncmd:";
//  - in command mode a line (up to a carriage return) is one command; after it comes "\r\n",
//    any answer line, and the prompt "cmd:" again (unless the command went back to converse);
//  - commands (any case; the usual abbreviations):
//      MYCALL / MYC / MY call[-ssid]      the source of what is sent ("NOCALL" at first)
//      UNPROTO / UNP / UN dest [VIA d1,d2...]  destination and digipeater path ("CQ" at first);
//                                         the path may be separated by commas or blanks, up to 8
//      MYALIAS / MYA alias[/alias]        kept and shown (this TNC does not digipeat)
//      CONVERSE / CONV / K                back to converse mode
//      ECHO ON|OFF                        echo what the station types (ON at first, as a TNC-2)
//      MONITOR ON|OFF|n                   print heard packets (ON; a number other than 0 is on)
//      MRPT ON|OFF                        digipeaters in the monitor header (ON)
//      AUTOLF ON|OFF (ALFD, ALFDISP)      a line feed after each carriage return (ON)
//      BEACON / B, BTEXT / BT             kept (the station sends its own beacons; this TNC
//                                         sends none)
//      CONNECT / C                        "?connected mode not available" (that needs a link
//                                         layer this TNC does not have)
//    a command without its value prints the setting ("MYCALL N0CALL"), a new value prints the old
//    one ("MYCALL was NOCALL"), a bad value prints "?bad" and changes nothing; every other command
//    of the initialisation and restore files (MALL, MCOM, MCON, HEADERLN, MSTAMP, LFADD, SCREENLN,
//    FLOW, BKONDEL, MAX, AX25, FULL, HBAUD, VHF, D, the port selectors ...) is accepted silently;
//  - in converse mode each line becomes one UI frame from MYCALL to the UNPROTO destination and
//    path; backspace and delete erase a character, Ctrl-X the line, Ctrl-V passes the next byte
//    as it is; a line reaching 256 bytes is sent at once (the longest information field); an
//    empty line sends nothing; line feeds are ignored;
//  - while monitoring, every heard frame is printed as SOURCE>DEST,DIGI1*,DIGI2:information and a
//    carriage return (and a line feed with AUTOLF). Text heard on the air never ends a line early
//    or starts a new one: the information field ends at its first carriage return or line feed.
//
// The station's text goes nowhere but into frames; heard text goes nowhere but into monitor lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/Ax25.h"

class Tnc2Emulation {
 public:
  Tnc2Emulation();

  // Bytes the station writes to its TNC.
  void input(std::string_view bytes);
  // A frame heard: a monitor line while monitoring.
  void heard(const ax25::Frame& frame);
  // A packet already in monitor form (an APRS-IS line): printed as it is while monitoring.
  void heardLine(std::string_view line);

  // The text for the station (echo, prompts, answers, monitor lines), taken.
  std::string takeOutput();
  std::size_t outputSize() const { return out_.size(); }
  // Converse-mode lines as frames, taken.
  std::vector<ax25::Frame> takeFrames();

  bool commandMode() const { return command_; }
  const ax25::Address& myCall() const { return myCall_; }
  bool myCallSet() const { return myCallSet_; }
  const ax25::Address& destination() const { return dest_; }
  const std::vector<ax25::Address>& path() const { return path_; }
  bool echo() const { return echo_; }
  bool monitor() const { return monitor_; }
  // Heard text lost because the station did not read it (output held to a limit).
  std::uint64_t lostLines() const { return lost_; }

 private:
  void byte(unsigned char c);
  void command(const std::string& line);
  void sendLine();
  void print(std::string_view text);
  void monitorLine(std::string line);
  bool setFlag(const std::string& name, bool& flag, const std::string& arg, std::string& answer);

  bool command_ = false;
  bool echo_ = true, monitor_ = true, mrpt_ = true, autoLf_ = true;
  bool pass_ = false;  // Ctrl-V seen
  ax25::Address myCall_, dest_;
  bool myCallSet_ = false;
  std::vector<ax25::Address> path_;
  std::string alias_, beacon_, btext_;
  std::string line_;
  std::string out_;
  std::vector<ax25::Frame> frames_;
  std::uint64_t lost_ = 0;
};
