// The built-in TNC-2 as the station drives it: command mode, the init-file commands, converse
// lines as frames, heard frames as monitor lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "link/Ax25.h"
#include "link/Tnc2Emulation.h"

namespace {

ax25::Address address(const char* text) {
  ax25::Address a;
  EXPECT_TRUE(ax25::Address::parse(text, a)) << text;
  return a;
}

TEST(Tnc2Emulation, CtrlCGivesTheCommandPromptAndCommandsAnswer) {
  Tnc2Emulation t;
  t.input("\x03");
  EXPECT_EQ(t.takeOutput(), "\r\ncmd:");
  EXPECT_TRUE(t.commandMode());
  // Echo is on as a TNC-2 starts; ECHO OFF is still echoed, then nothing is.
  t.input("ECHO OFF\r");
  EXPECT_EQ(t.takeOutput(), "ECHO OFF\r\nECHO was ON\r\ncmd:");
  const std::pair<const char*, const char*> dialog[] = {
      {"MYCALL\r", "\r\nMYCALL NOCALL\r\ncmd:"},
      {"my n0call-9\r", "\r\nMYCALL was NOCALL\r\ncmd:"},
      {"MYC\r", "\r\nMYCALL N0CALL-9\r\ncmd:"},
      {"MYCALL N0CALL-16\r", "\r\n?bad\r\ncmd:"},
      {"UNPROTO\r", "\r\nUNPROTO CQ\r\ncmd:"},
      {"UN APRS VIA RELAY,WIDE\r", "\r\nUNPROTO was CQ\r\ncmd:"},
      {"UNP\r", "\r\nUNPROTO APRS VIA RELAY,WIDE\r\ncmd:"},
      {"un APZ VIA\r", "\r\n?bad\r\ncmd:"},
      {"UN APRS WIDE\r", "\r\n?bad\r\ncmd:"},
      {"MYA ECHO/RELAY\r", "\r\nMYALIAS was \r\ncmd:"},
      {"MYALIAS\r", "\r\nMYALIAS ECHO/RELAY\r\ncmd:"},
      {"MONITOR 4\r", "\r\nMONITOR was ON\r\ncmd:"},
      {"MONITOR\r", "\r\nMONITOR ON\r\ncmd:"},
      {"BT !3854.00N/07702.00W-APRS QRT @011200z\r", "\r\nBTEXT was \r\ncmd:"},
      {"B E 1080\r", "\r\nBEACON was \r\ncmd:"},
      // the rest of the init and restore files: accepted, nothing said
      {"MCOM OFF\r", "\r\ncmd:"},
      {"HEADERLN OFF\r", "\r\ncmd:"},
      {"|A\r", "\r\ncmd:"},
      {"D\r", "\r\ncmd:"},
      {"C W3ABC\r", "\r\n?connected mode not available\r\ncmd:"},
      {"\r", "\r\ncmd:"},
      {"\x03", "\r\ncmd:"},
      {"conv\r", "\r\n"},
  };
  for (const auto& [in, out] : dialog) {
    t.input(in);
    EXPECT_EQ(t.takeOutput(), out) << in;
  }
  EXPECT_FALSE(t.commandMode());
  EXPECT_EQ(t.myCall().text(), "N0CALL-9");
  EXPECT_EQ(t.destination().text(), "APRS");
  ASSERT_EQ(t.path().size(), 2u);
  EXPECT_TRUE(t.takeFrames().empty());  // commands never become packets
}

TEST(Tnc2Emulation, EveryInitFileIsAnsweredWithPromptsOnly) {
  // Whatever a TNC-2 would make of them, the shipped files must leave this one monitoring, quiet,
  // in converse mode and without a frame sent.
  for (const char* name : {"initTAPR.TNC", "initKAN.TNC", "initAEA.tnc", "initPICO.tnc", "RESTORE.TNC"}) {
    std::ifstream in(std::string(SOURCE_DIR) + "/share/SYSTEM/" + name);
    ASSERT_TRUE(in) << name;
    Tnc2Emulation t;
    t.input("\x03\x03\x03");
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == '*') continue;
      t.input(line + "\r");
    }
    t.input("K\r");
    std::string out = t.takeOutput();
    EXPECT_EQ(out.find('?'), std::string::npos) << name << ": " << out;
    EXPECT_TRUE(t.monitor()) << name;
    EXPECT_FALSE(t.commandMode()) << name;
    EXPECT_TRUE(t.takeFrames().empty()) << name;
  }
}

TEST(Tnc2Emulation, ConverseLinesBecomeUiFramesFromMycallToTheUnprotoPath) {
  Tnc2Emulation t;
  t.input("\x03" "ECHO OFF\rMYCALL W3ABC-7\rUN APRS V WIDE1-1 WIDE2-2\rK\r");
  t.takeOutput();
  t.input(">Status text\r\n");
  t.input("typo\b\b\b\bAB\x7F" "C\r");     // backspace and delete edit the line
  t.input("dropped\x18" "kept\r");             // Ctrl-X cancels the line
  t.input("\r");                               // an empty line sends nothing
  t.input("half a line\x03K\r");               // Ctrl-C throws the partial line away
  t.input("a\x16\x03" "b\r");                  // Ctrl-V passes the next byte
  auto frames = t.takeFrames();
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(ax25::monitorText(frames[0]), "W3ABC-7>APRS,WIDE1-1,WIDE2-2:>Status text");
  EXPECT_EQ(frames[1].info, "AC");
  EXPECT_EQ(frames[2].info, "kept");
  EXPECT_EQ(frames[3].info, "a\x03" "b");
  EXPECT_EQ(t.takeOutput(), "\r\ncmd:\r\n");  // only the prompt of the Ctrl-C and K's line end: echo is off

  // The bytes on the air for the first one.
  std::string expected;
  auto add = [&](const char* call, int ssid, unsigned char high, bool last) {
    std::string c(call);
    c.resize(6, ' ');
    for (char ch : c) expected += static_cast<char>(ch << 1);
    expected += static_cast<char>(high | 0x60 | (ssid << 1) | (last ? 1 : 0));
  };
  add("APRS", 0, 0x80, false);
  add("W3ABC", 7, 0, false);
  add("WIDE1", 1, 0, false);
  add("WIDE2", 2, 0, true);
  expected += "\x03\xF0>Status text";
  EXPECT_EQ(ax25::encode(frames[0]), expected);

  // A line as long as an information field goes out at once, the rest as the next packet.
  t.input(std::string(ax25::kMaxInfo + 3, 'x') + "\r");
  frames = t.takeFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].info.size(), ax25::kMaxInfo);
  EXPECT_EQ(frames[1].info, "xxx");
}

TEST(Tnc2Emulation, HeardFramesPrintAsMonitorLinesWhileMonitoring) {
  Tnc2Emulation t;
  ax25::Frame f;
  f.source = address("K3XYZ-9");
  f.destination = address("APRS");
  f.digipeaters = {address("WIDE1-1*"), address("WIDE2-1")};
  // A line end inside the information field would start a forged line: it is cut there.
  f.info = "=3900.50N/07630.25W>Mobile\r\nW1FAKE>APRS:!0000.00N/00000.00W-";
  t.heard(f);
  EXPECT_EQ(t.takeOutput(), "K3XYZ-9>APRS,WIDE1-1*,WIDE2-1:=3900.50N/07630.25W>Mobile\r\n");
  t.input("\x03" "ECHO OFF\rAUTOLF OFF\rMRPT OFF\rK\r");
  t.takeOutput();
  t.heard(f);
  EXPECT_EQ(t.takeOutput(), "K3XYZ-9>APRS:=3900.50N/07630.25W>Mobile\r");
  t.input("\x03MONITOR OFF\rK\r");
  t.takeOutput();
  t.heard(f);
  t.heardLine("W3ABC>APRS:>x");
  EXPECT_EQ(t.takeOutput(), "");
}

TEST(Tnc2Emulation, UnreadOutputIsHeldToALimitAndCounted) {
  Tnc2Emulation t;
  std::string line = "W3ABC>APRS:" + std::string(200, 'x');
  for (int i = 0; i < 1000; ++i) t.heardLine(line);
  EXPECT_LE(t.outputSize(), std::size_t(1) << 16);
  EXPECT_GT(t.lostLines(), 0u);
  std::string out = t.takeOutput();
  EXPECT_EQ(out.size() % (line.size() + 2), 0u);  // whole lines only
}

}  // namespace
