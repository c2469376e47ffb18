// Digipeater paths: the path pause before a change, alternates by share, named paths, the TNC's
// reply to "UN", entering a path through the TNC, and the DIGipath menu.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "station/tnc/Paths.h"
#include "tests/tnc/TxFixture.h"

TEST(PathsPause, ChangeWaitsFiveSecondsAfterTheLastPacket) {
  TxStation f;
  Station& s = f.st();
  sendToTnc(s, kPlainPacket, "first");
  double sentAt = f.tnc->writes.back().at;
  std::size_t before = f.tnc->writes.size();
  ASSERT_TRUE(selectNamedPath(s, "WW"));
  ASSERT_GT(f.tnc->writes.size(), before);
  const auto& brk = f.tnc->writes[before];
  EXPECT_EQ(brk.bytes, "\x03");
  EXPECT_GE(brk.at - sentAt, 5.0);
  EXPECT_LT(brk.at - sentAt, 5.3);  // 5 s from the end of the packet's paced wait
  std::string after;
  for (std::size_t i = before; i < f.tnc->writes.size(); ++i) after += f.tnc->writes[i].bytes;
  EXPECT_EQ(after, "\x03UN APRS VIA WIDE,WIDE\rconv\r");
  EXPECT_EQ(s.link.activePath, " VIA WIDE,WIDE");
  EXPECT_EQ(f.tnc->path, "WIDE,WIDE");
  EXPECT_FALSE(f.tnc->commandMode);
  // The same path again: nothing is sent.
  before = f.tnc->writes.size();
  pathPauseCheck(s, false);  // back to the normal path ...
  EXPECT_EQ(f.tnc->path, "RELAY,WIDE");
  before = f.tnc->writes.size();
  pathPauseCheck(s, false);  // ... and it is in force already
  EXPECT_EQ(f.tnc->writes.size(), before);
  EXPECT_FALSE(selectNamedPath(s, "QQ"));
}

TEST(PathsPause, AlternateUsedByItsShare) {
  TxStation f;
  Station& s = f.st();
  s.cfg.altPaths[1] = {"WW", 30.0f};
  int ww = 0, changes = 0;
  std::string last = s.link.activePath;
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    pathPauseCheck(s, true);
    if (s.link.activePath != last) ++changes;
    last = s.link.activePath;
    sendToTnc(s, kPlainPacket, "p");
    f.tnc->read(f.tnc->available());
  }
  for (const auto& p : f.tnc->packets) ww += p.path == "WIDE,WIDE";
  EXPECT_GT(ww, n * 20 / 100);
  EXPECT_LT(ww, n * 40 / 100);
  // Every packet went with the path the TNC had, and every change came 5 s after a packet.
  double lastPacket = -100.0;
  for (const auto& w : f.tnc->writes) {
    if (w.bytes == "\x03") {
      EXPECT_GE(w.at - lastPacket, 5.0);
    }
    if (w.bytes == "p") lastPacket = w.at;
  }
  EXPECT_GT(changes, 50);
}

TEST(PathsReply, PathFromTheTncsAnswer) {
  struct Case {
    const char* reply;
    bool ok;
    const char* path;
  };
  const Case cases[] = {
      {"UNPROTO APRS VIA RELAY,WIDE", true, " VIA RELAY,WIDE"},
      {"UNPROTO APRS VIA WIDE1-1,WIDE2-2", true, " VIA WIDE1-1,WIDE2-2"},
      {"unproto SPCL via WIDE", true, " via WIDE"},
      {"UNPROTO APRS", true, ""},
      {"cmd:", false, ""},
      {"", false, ""},
      {"UNPROTO VERYLONGDESTINATIONNAME VIA X", false, ""},  // "VIA" beyond character 21
      {"cmd:UNPROTO APRS VIA WIDE2-2", true, " VIA WIDE2-2"},   // the prompt before the reply
      {"UNproto APRS VIA RELAY", true, " VIA RELAY"},
      // Packets monitored while the TNC is in command mode, and other lines that are no reply.
      {"W1EVL>APRS: VIA WIDE7-7,WIDE7-7,WIDE7-7,WIDE7-7", false, ""},
      {"UN W1EVL>APRS: VIA WIDE7-7,WIDE7-7,WIDE7-7,WIDE7-7", false, ""},
      {"W1EVL>APRS,WIDE1*:UNPROTO APRS VIA WIDE7-7", false, ""},
      {"UNPROTO>APRS: VIA WIDE7-7", false, ""},
      {"UNPROTO APRS VIA WIDE>X:Y", false, ""},
      {"UNPROTO was APRS VIA RELAY,WIDE", false, ""},  // the answer to a setting: the old path
      {"UN APRS VIA WIDE2-2", false, ""},               // the echo of a setting
      {"UNPROTOAPRS VIA WIDE", false, ""},
  };
  for (const auto& c : cases) {
    std::string path = "unchanged";
    EXPECT_EQ(pathFromReply(c.reply, path), c.ok) << c.reply;
    if (c.ok) {
      EXPECT_EQ(path, c.path) << c.reply;
    }
  }
}

TEST(PathsEnter, NewPathThroughTheTnc) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("WIDE2-2{ENTER}");
  enterPath(s);
  EXPECT_EQ(f.tnc->path, "WIDE2-2");
  EXPECT_EQ(s.cfg.unprotoPath, " VIA WIDE2-2");
  EXPECT_EQ(s.link.activePath, " VIA WIDE2-2");
  EXPECT_FALSE(f.tnc->commandMode);
  // Echo off: the reply is the first line.
  f.tnc->echo = false;
  f.t.keys("NONE{ENTER}");
  enterPath(s);
  EXPECT_EQ(f.tnc->path, "");
  EXPECT_EQ(s.cfg.unprotoPath, "");
  EXPECT_EQ(s.link.activePath, "");
}

namespace {

// A TNC that hears a packet just as the station asks for its path: the monitor line arrives after
// the echo of "UN " and before the reply.
struct HearingTnc : FakeTnc {
  using FakeTnc::FakeTnc;
  std::string heard;
  void write(std::string_view data) override {
    FakeTnc::write(data);
    if (data == "UN " && !heard.empty()) hear(heard);
  }
};

// A TNC that answers "UN " with nothing but a heard packet.
struct HearingOnlyPort : MemoryPort {
  std::string heard;
  void write(std::string_view data) override {
    MemoryPort::write(data);
    if (data == "UN ") feed(heard + "\r\n");
  }
};

}  // namespace

TEST(PathsEnter, AHeardPacketNeverBecomesThePath) {
  const std::string forged = "W1EVL>APRS: VIA WIDE7-7,WIDE7-7,WIDE7-7,WIDE7-7";
  TxStation f;
  Station& s = f.st();
  auto hearing = std::make_unique<HearingTnc>(*f.t.pf->clock);
  hearing->dest = "APRS";
  hearing->path = "RELAY,WIDE";
  hearing->heard = forged;
  HearingTnc* tnc = hearing.get();
  s.tncPort = std::move(hearing);
  // Enter alone: the TNC's own reply is found behind the heard packet, the path is unchanged.
  f.t.keys("{ENTER}");
  enterPath(s);
  EXPECT_EQ(s.cfg.unprotoPath, " VIA RELAY,WIDE");
  EXPECT_EQ(tnc->path, "RELAY,WIDE");
  EXPECT_EQ(f.t.row(1).find("TNC gave no path"), std::string::npos);
  // A new path: the read-back finds it, not the packet.
  f.t.keys("WIDE2-2{ENTER}");
  enterPath(s);
  EXPECT_EQ(s.cfg.unprotoPath, " VIA WIDE2-2");
  EXPECT_EQ(tnc->path, "WIDE2-2");

  // A TNC that gives only the heard packet and no reply: the old path stays, and the operator is
  // told.
  TestStation t;
  auto port = std::make_unique<HearingOnlyPort>();
  HearingOnlyPort* mem = port.get();
  mem->heard = forged;
  t->tncPort = std::move(port);
  t.keys("{ENTER}");
  enterPath(*t);
  EXPECT_EQ(t->cfg.unprotoPath, " VIA RELAY,WIDE");
  EXPECT_NE(t.row(1).find("TNC gave no path: old path kept"), std::string::npos);
  EXPECT_EQ(mem->written().find("WIDE7-7"), std::string::npos);
}

TEST(PathsEnter, SilentTncKeepsTheOldPathAndSaysSo) {
  TestStation t;
  auto port = std::make_unique<MemoryPort>();
  MemoryPort* mem = port.get();
  t->tncPort = std::move(port);
  t->link.activePath = t->cfg.unprotoPath;
  t.keys("WIDE{ENTER}");
  enterPath(*t);
  EXPECT_EQ(t->cfg.unprotoPath, " VIA RELAY,WIDE");
  EXPECT_EQ(t->link.activePath, " VIA WIDE");  // what was sent
  EXPECT_NE(t.row(1).find("TNC gave no path: old path kept"), std::string::npos);
  EXPECT_NE(mem->written().find("UN APRS VIA WIDE\r"), std::string::npos);
}

TEST(PathsMenu, SaveSelectDeleteAndAlternates) {
  TxStation f;
  Station& s = f.st();
  // Save: into the last free slot; 4 characters or fewer are not stored.
  f.t.keys("S{ENTER}XY VIA WIDE2-2{ENTER}");
  std::string a;
  digipathMenu(s, a);
  EXPECT_EQ(s.cfg.savedPaths[8], "XY VIA WIDE2-2");
  f.t.keys("S{ENTER}AB V{ENTER}");
  digipathMenu(s, a);
  EXPECT_EQ(s.cfg.savedPaths[7], "*");
  // Same name again replaces its slot.
  f.t.keys("S{ENTER}XY VIA WIDE3-3{ENTER}");
  digipathMenu(s, a);
  EXPECT_EQ(s.cfg.savedPaths[8], "XY VIA WIDE3-3");
  EXPECT_EQ(s.cfg.savedPaths[7], "*");
  // Select: the named path becomes the normal one.
  f.t.keys("XY{ENTER}");
  digipathMenu(s, a);
  EXPECT_EQ(s.cfg.unprotoPath, " VIA WIDE3-3");
  EXPECT_EQ(s.link.activePath, " VIA WIDE3-3");
  EXPECT_EQ(s.cfg.altPaths[0].name, "XY");
  EXPECT_EQ(f.tnc->path, "WIDE3-3");
  // Unknown name: the notice, nothing changed.
  f.t.keys("ZZ{ENTER}");
  digipathMenu(s, a);
  EXPECT_EQ(f.t.row(24), "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");
  EXPECT_EQ(s.cfg.unprotoPath, " VIA WIDE3-3");
  // Alternates: percentages are limited to 50; an empty name ends and clears the rest.
  s.cfg.altPaths[3] = {"RW", 10.0f};
  f.t.keys("A{ENTER}WW{ENTER}70{ENTER}{ENTER}");
  digipathMenu(s, a);
  EXPECT_EQ(s.cfg.altPaths[1].name, "WW");
  EXPECT_EQ(s.cfg.altPaths[1].usage, 50.0f);
  EXPECT_EQ(s.cfg.altPaths[3].usage, 0.0f);
  EXPECT_EQ(s.cfg.altPaths[0].usage, 50.0f);
  // Delete.
  f.t.keys("D{ENTER}XY{ENTER}");
  digipathMenu(s, a);
  EXPECT_EQ(s.cfg.savedPaths[8], "*");
  EXPECT_EQ(s.core.currentPage, "DIGipath");
  EXPECT_EQ(trim(f.t.row(2)).substr(0, 22), "DIGIPEATER PATHS SAVED");
  EXPECT_EQ(f.t.row(14).substr(1, 16), "WW VIA WIDE,WIDE");
}
