// Bulletins and the lines between other stations, as heard through the fake TNC: the sorted
// store with its replacements and its full end, own bulletins, the mail ring, the BLTNS and MAIL
// pages, Alt-E, the traffic plot reading the ring, and the ring through a backup.
#include <gtest/gtest.h>

#include "platform/Keyboard.h"
#include "station/core/Coordinates.h"
#include "station/files/Backup.h"
#include "station/map/MapOps.h"
#include "station/messages/Bulletins.h"
#include "station/stations/StationTable.h"
#include "station/symbols/Plot.h"
#include "station/symbols/Symbols.h"
#include "tests/messages/MessageFixture.h"

namespace {

std::vector<std::string> store(Station& st) {
  std::vector<std::string> out;
  for (int i = 1; i <= bulletinCount(st); ++i) out.push_back(bulletinLine(st, i));
  return out;
}

std::vector<std::string> ring(Station& st) {
  std::vector<std::string> out;
  for (const std::string& l : mailRingForBackup(st))
    if (!l.empty()) out.push_back(l);
  return out;
}

int trafficLines(Station& st) { return st.tables.trafficCount; }

// A bulletin or message as the dispatcher hands it over (the addressee padded to 9).
void heard(Station& st, const std::string& from, const std::string& to, const std::string& text) {
  receiveMessage(st, ":" + padTo(to, 9) + ":" + text, 1, padTo(from, 9));
}

TEST(BulletinStore, HeaderNamesSenderAndBulletin) {
  struct Case {
    const char* sender;
    const char* addressee;
    const char* header;
  } cases[] = {
      {"W1ABC    ", "BLN1", "W1ABC> BLN1 "},
      {"N0CALL", "BLNA", "N0CALL> BLNA"},
      {"N0CALL", "BLN1     ", "N0CALL> BLN1"},  // padding never takes the tail's place
      {"KB1ABC-1", "BLN3", "KB1ABC-1>BN3"},    // a long sender is marked and keeps less of the name
      {"KB1ABC-12", "BLN2", "KB1ABC-12>B2"},
      {"K1A", "BLN4", "K1A> BLN4   "},
  };
  for (const auto& c : cases) EXPECT_EQ(bulletinHeader(c.sender, c.addressee), c.header) << c.sender;
}

TEST(BulletinStore, SortedRepeatsIgnoredCorrectionsReplaceInPlace) {
  MsgStation m;
  Station& st = m.st();
  heard(st, "W3XYZ", "BLN2", "Swapfest Sunday{3");
  heard(st, "K3ANN", "BLN1", "VE session Saturday");
  heard(st, "W3XYZ", "BLN1", "Club meeting Friday{2");
  EXPECT_EQ(store(st), (std::vector<std::string>{"K3ANN> BLN1 VE session Saturday", "W3XYZ> BLN1 Club meeting Friday",
                                                 "W3XYZ> BLN2 Swapfest Sunday"}));
  EXPECT_TRUE(newBulletinWaiting(st));
  EXPECT_EQ(trafficLines(st), 3);
  EXPECT_EQ(st.tables.traffic[1].trimmed(), "W3XYZ> BLN2      Swapfest Sunday");

  // Heard again (another id, the same text): nothing changes, no new notice.
  showBulletinsPage(st);
  EXPECT_FALSE(newBulletinWaiting(st));
  heard(st, "K3ANN", "BLN1", "VE session Saturday{9");
  EXPECT_FALSE(newBulletinWaiting(st));
  EXPECT_EQ(trafficLines(st), 3);

  // A correction of W3XYZ's BLN2 takes its line; the count stays.
  heard(st, "W3XYZ", "BLN2", "Swapfest moved to Monday{4");
  EXPECT_EQ(bulletinCount(st), 3);
  EXPECT_EQ(bulletinLine(st, 3), "W3XYZ> BLN2 Swapfest moved to Monday");
  EXPECT_TRUE(newBulletinWaiting(st));
  EXPECT_EQ(trafficLines(st), 4);
}

TEST(BulletinStore, AFullStoreDropsTheLineThatSortsLast) {
  MsgStation m;
  Station& st = m.st();
  for (int i = 0; i < 23; ++i) heard(st, "W3B" + std::string(1, static_cast<char>('B' + i)), "BLN1", "text");
  ASSERT_EQ(bulletinCount(st), 23);
  EXPECT_EQ(left(bulletinLine(st, 23), 4), "W3BX");
  // Sorting after all of them: it only passes through (and is on the ALL page).
  heard(st, "W3BZ", "BLN1", "late");
  EXPECT_EQ(bulletinCount(st), 23);
  EXPECT_EQ(left(bulletinLine(st, 23), 4), "W3BX");
  EXPECT_EQ(trafficLines(st), 24);
  // Sorting first: everything moves down and W3BX falls off the end.
  heard(st, "W3AA", "BLN1", "early");
  EXPECT_EQ(bulletinCount(st), 23);
  EXPECT_EQ(left(bulletinLine(st, 1), 4), "W3AA");
  EXPECT_EQ(left(bulletinLine(st, 23), 4), "W3BW");
}

TEST(BulletinStore, OwnBulletinsEachKeepTheirLine) {
  MsgStation m;
  m.type("SBLN1{ENTER}Net tonight 8pm{ENTER}");
  m.type("SBLN2{ENTER}Field day sign-up{ENTER}");
  m.run(30.0);  // the message check runs again and again: nothing doubles
  EXPECT_EQ(store(m.st()),
            (std::vector<std::string>{"N0CALL> BLN1Net tonight 8pm", "N0CALL> BLN2Field day sign-up"}));
}

TEST(BulletinStore, HeardControlCharactersAreBlanks) {
  MsgStation m;
  Station& st = m.st();
  heard(st, "W3XYZ", "BLN\x1b", "Clear\x1b[2J screen\x07");
  ASSERT_EQ(bulletinCount(st), 1);
  EXPECT_EQ(bulletinLine(st, 1), "W3XYZ> BLN  Clear [2J screen");
  heard(st, "W3XYZ", "W3HQ", "bell\x07 in mail");
  EXPECT_EQ(ring(st), (std::vector<std::string>{"W3XYZ>W3HQ :bell  in mail"}));
}

TEST(BulletinsPage, BlankRowBetweenSendersWhileEverythingFits) {
  MsgStation m;
  Station& st = m.st();
  heard(st, "W3XYZ", "BLN1", "one");
  heard(st, "W3XYZ", "BLN2", "two");
  heard(st, "K3ANN", "BLN1", "three");
  showBulletinsPage(st);
  EXPECT_EQ(st.core.currentPage, "BLTNS");
  EXPECT_EQ(st.pf.screen.point(320, 0), 5);  // the frames
  EXPECT_EQ(st.pf.screen.point(320, 2), 2);
  EXPECT_EQ(m.row(2), "   BULLETINS OF GENERAL INTEREST                    alt-E to ERASE Bltns");
  EXPECT_EQ(m.row(4), "K3ANN> BLN1 three");
  EXPECT_EQ(m.row(5), "");
  EXPECT_EQ(m.row(6), "W3XYZ> BLN1 one");
  EXPECT_EQ(m.row(7), "W3XYZ> BLN2 two");

  // 23 bulletins from 23 senders on 25 rows: no blank rows, and what fits above the status line.
  for (int i = 0; i < 20; ++i) heard(st, "N3" + std::string(1, static_cast<char>('A' + i)) + "Q", "BLN1", "x");
  showBulletinsPage(st);
  EXPECT_EQ(left(m.row(4), 4), "K3AN");
  EXPECT_EQ(left(m.row(5), 4), "N3AQ");
  EXPECT_EQ(left(m.row(22), 4), "N3RQ");
}

TEST(BulletinsPage, AltEErasesOneStationsBulletinsAndCloses) {
  MsgStation m;
  Station& st = m.st();
  heard(st, "K3ANN", "BLN1", "one");
  heard(st, "W3XYZ", "BLN1", "two");
  heard(st, "W3XYZ", "BLN2", "three");
  heard(st, "W3XYZA", "BLN1", "four");  // shares the first characters only
  m.type("B");
  ASSERT_EQ(st.core.currentPage, "BLTNS");
  m.type(std::string("{ALT-E}w3xyz{ENTER}"));
  EXPECT_EQ(store(st), (std::vector<std::string>{"K3ANN> BLN1 one", "W3XYZA> BLN1four"}));
  EXPECT_EQ(m.row(4), "K3ANN> BLN1 one");
  EXPECT_EQ(m.row(6), "W3XYZA> BLN1four");
  // A new one still sorts into its place.
  heard(st, "N3NEW", "BLN1", "five");
  EXPECT_EQ(left(bulletinLine(st, 2), 5), "N3NEW");
  m.type("{ALT-E}{ENTER}");  // cancelled
  EXPECT_EQ(bulletinCount(st), 3);
  m.type("{ALT-E}all{ENTER}");
  EXPECT_EQ(bulletinCount(st), 0);
}

TEST(AllPage, HeadingsByModeAndTheLogWarning) {
  struct Case {
    bool dx, log;
    int spots;
    int row;
    const char* text;
    bool warned;
  } cases[] = {
      {false, false, 0, 4, "CALL/NAME RECVED @", true},
      {false, true, 0, 2, "    ALL NEW STATUS, MSGS and BLTNS Chronologically", false},
      {true, false, 2, 2, "   ALL DX SPOTS, ANNOUNCEMENTS & WEATHER                    VHF spots only!", false},
      {true, true, 1, 4, "DX de SPOTTER    FREQ     DX STATION   COMMENTS", false},
  };
  for (const auto& c : cases) {
    MsgStation m;
    Station& st = m.st();
    st.cfg.dxMode = c.dx;
    st.cfg.logOn = c.log;
    st.cfg.dxSpotFilter = c.spots;
    showAllPage(st);
    EXPECT_EQ(st.core.currentPage, "ALL");
    EXPECT_EQ(m.row(c.row).substr(0, std::string(c.text).size()), c.text) << c.text;
    EXPECT_EQ(m.row(4).find("[ LOG is off.  This will NOT be saved to disk ]") != std::string::npos, c.warned) << c.text;
    EXPECT_EQ(m.tones(700.0) > 0, c.warned) << c.text;
  }
}

TEST(MailRing, KeepsTheNewest23WithoutAcksOrRepeats) {
  MsgStation m;
  Station& st = m.st();
  heard(st, "N3FRD", "W3HQ", "Are you on the net tonight?{1");
  heard(st, "W3HQ", "N3FRD", "ack1");
  heard(st, "N3FRD", "W3HQ", "Are you on the net tonight?{1");  // a repeat
  heard(st, "KB1ABC-12", "W3HQ", "Ack, got it{5");             // a message, not an answer
  heard(st, "W3EAS", "W3BAY", "Are you on the net tonight?{1");  // the same text between others
  EXPECT_EQ(ring(st), (std::vector<std::string>{"N3FRD>W3HQ :Are you on the net tonight?{1",
                                                "KB1ABC-12>Q:Ack, got it{5",
                                                "W3EAS>W3BAY:Are you on the net tonight?{1"}));
  EXPECT_EQ(mailRingLine(st, 1), "N3FRD>W3HQ :Are you on the net tonight?{1");

  // A full-length text keeps its id; the 24th line replaces the oldest.
  const std::string longText = std::string(67, 'x') + "{12";
  heard(st, "W3EAS", "W3BAY", longText);
  EXPECT_EQ(mailRingLine(st, 4), "W3EAS>W3BAY:" + longText);
  for (int i = 0; i < 20; ++i) heard(st, "W3EAS", "W3BAY", "line " + std::to_string(i));
  const auto all = ring(st);
  ASSERT_EQ(all.size(), 23u);
  EXPECT_EQ(all.front(), "KB1ABC-12>Q:Ack, got it{5");
  EXPECT_EQ(all.back(), "W3EAS>W3BAY:line 19");
  EXPECT_EQ(mailRingLine(st, 1), "W3EAS>W3BAY:line 19");
}

TEST(MailRing, PageListsOldestFirstAndFollowsNewLines) {
  MsgStation m;
  Station& st = m.st();
  heard(st, "N3FRD", "W3HQ", "first");
  heard(st, "W3HQ", "N3FRD", "second");
  m.type("T");
  EXPECT_EQ(st.core.currentPage, "MAIL");
  EXPECT_EQ(m.row(21), "N3FRD>W3HQ :first");
  EXPECT_EQ(m.row(22), "W3HQ>N3FRD :second");
  EXPECT_EQ(left(m.row(24), 10), " DISPLAYS:");
  heard(st, "W3EAS", "W3BAY", "third");
  EXPECT_EQ(m.row(20), "N3FRD>W3HQ :first");
  EXPECT_EQ(m.row(22), "W3EAS>W3BAY:third");
}

TEST(MailRing, BackupRoundTripKeepsOrderAndNewest) {
  MsgStation m;
  Station& st = m.st();
  for (int i = 0; i < 25; ++i) heard(st, "W3EAS", "W3BAY", "line " + std::to_string(i) + std::string(60, '.') + "{99");
  const auto before = mailRingForBackup(st);
  ASSERT_TRUE(saveBackup(st, "RING"));
  restoreMailRing(st, {});
  ASSERT_TRUE(ring(st).empty());
  ASSERT_TRUE(loadBackup(st, "RING"));
  EXPECT_EQ(mailRingForBackup(st), before);
  // The next line replaces the oldest, as it would have before the save.
  heard(st, "W3HQ", "N3FRD", "after");
  const auto after = ring(st);
  EXPECT_EQ(after.front(), before[1]);
  EXPECT_EQ(after.back(), "W3HQ>N3FRD :after");
}

TEST(MailRing, TrafficPlotDrawsTheRingsLines) {
  MsgStation m;
  Station& st = m.st();
  setStationRecord(st.tables, 1, "W3EAS     @011200z3846.46N/07604.58W-Easton");
  setStationRecord(st.tables, 2, "W3BAY     @011200z3858.00N/07630.00W-Bay");
  st.tables.stationCount = 2;
  st.map.centreLat = 38.9f;
  st.map.centreLon = 76.3f;
  st.map.range = 64.0f;
  updateProjection(st);
  heard(st, "W3EAS", "W3BAY", "Meet at the hamfest?");
  trafficPlot(st);
  const float ax = toScreenX(st, recordLongitude(st.tables.records[1]));
  const float ay = toScreenY(st, recordLatitude(st.tables.records[1]));
  const float bx = toScreenX(st, recordLongitude(st.tables.records[2]));
  const float by = toScreenY(st, recordLatitude(st.tables.records[2]));
  const int mx = static_cast<int>(roundEven((ax + bx) / 2)), my = static_cast<int>(roundEven((ay + by) / 2));
  int lit = 0;
  for (int x = mx - 1; x <= mx + 1; ++x)
    for (int y = my - 1; y <= my + 1; ++y) lit += st.pf.screen.point(x, y) == 13;
  EXPECT_GT(lit, 0);
}

}  // namespace
