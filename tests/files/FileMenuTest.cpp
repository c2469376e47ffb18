// The FILE menu's entries, the quit command's backup and the network Master's periodic save.
#include <gtest/gtest.h>

#include <filesystem>

#include "station/core/Frame.h"
#include "station/files/Backup.h"
#include "station/program/Dispatch.h"
#include "station/tnc/Transmit.h"
#include "tests/files/BackupFixture.h"

using namespace backuptest;

// A round trip through two separate stations: what the first saves, the second must read back with
// the same count and the same text.
TEST(FileMenu, SaveThenLoadThroughTheKeys) {
  TestStation t("2026-01-15 09:07:00");
  fillTables(*t);
  refreshTimeStamps(*t);
  t.keys("S{ENTER}");  // the default name
  fileMenu(*t);
  // The default name comes from the clock: day 15 at 09:07 gives BK150907.
  EXPECT_TRUE(std::filesystem::exists(t.dir / "BAKS/BK150907.BK"));
  t.keys("SN{ENTER}");  // none
  fileMenu(*t);

  // This clock is three minutes later, so the load depends on the name typed and not on a default
  // that happens to match.
  TestStation u("2026-01-15 09:10:00");
  ownIdentity(*u);
  std::filesystem::create_directories(u.dir / "BAKS");
  std::filesystem::copy_file(t.dir / "BAKS/BK150907.BK", u.dir / "BAKS/BK150907.BK");
  u.keys("LBK150907{ENTER}");
  fileMenu(*u);
  EXPECT_EQ(u->tables.stationCount, 94);
  // Record 0 is the station's own, so with a count of 94 the last entry sits at index 94.
  EXPECT_EQ(u->tables.records[94].str(), t->tables.records[94].str());
  // Zero empties the lists again.
  u.keys("Z");
  fileMenu(*u);
  EXPECT_EQ(u->tables.stationCount, 0);
}

TEST(FileMenu, PrintMaskKeys) {
  // The mask is a sum of bits. B flips bit 1 both ways, and S on 4 adds 8 to give 12. A on 64
  // gives 23 (16+4+2+1), so the old 64 is dropped. N clears all, and the unknown key X leaves 5 as
  // it was.
  const struct {
    int before;
    const char* key;
    int after;
  } cases[] = {{0, "B", 1}, {1, "B", 0}, {0, "M", 2}, {0, "O", 4}, {4, "S", 12}, {0, "T", 16},
               {0, "P", 64}, {64, "A", 23}, {7, "W", 35}, {99, "N", 0}, {5, "X", 5}};
  for (const auto& c : cases) {
    TestStation t;
    t->cfg.printMask = c.before;
    t.keys(std::string("P") + c.key);
    fileMenu(*t);
    EXPECT_EQ(t->cfg.printMask, c.after) << c.key;
  }
}

TEST(FileMenu, ReplayRefusesWhileTheNmeaLogIsOpenAndReportsAMissingFile) {
  TestStation t;
  t->gps.logOn = true;
  // Both refusals return false, so only the text on row 24 tells them apart. The log is checked
  // first: TRIP is missing here too, but is not reported yet.
  EXPECT_FALSE(replayOpen(*t, "TRIP"));
  EXPECT_NE(t.row(24).find("Close NMEA LOG first."), std::string::npos);
  t->gps.logOn = false;
  EXPECT_FALSE(replayOpen(*t, "TRIP"));
  EXPECT_NE(t.row(24).find("FILE ERROR! HSTS\\TRIP.HST"), std::string::npos) << t.row(24);
}

TEST(QuitBackup, WrittenAtQuitOrAskedAboutWhenItFails) {
  TestStation t;
  fillTables(*t);
  t->cfg.logOn = true;
  t->tables.track[1].assign(call(1) + " @150907z3900.00N/07600.00W>track");
  t->tables.trackCount = 1;
  EXPECT_TRUE(quitBackup(*t));
  EXPECT_TRUE(std::filesystem::exists(t.dir / "BAKS/BACKUP.BK"));
  int histories = 0, logs = 0;
  // Counted by extension, whatever the file names. A missing directory makes the iterator throw,
  // which also fails the test.
  for (const auto& e : std::filesystem::directory_iterator(t.dir / "HSTS")) histories += e.path().extension() == ".HST";
  for (const auto& e : std::filesystem::directory_iterator(t.dir / "LOGS")) logs += e.path().extension() == ".LOG";
  EXPECT_EQ(histories, 1);  // history and log are saved at quit too
  EXPECT_EQ(logs, 1);

  TestStation f;
  fillTables(*f);
  // A plain file named BAKS blocks the directory, so the backup cannot be written.
  f.dir.write("BAKS", "a file where the directory should be");
  f.keys("N");
  EXPECT_FALSE(quitBackup(*f));  // any other key resumes
  f.keys("Q");
  EXPECT_TRUE(quitBackup(*f));   // Q ends without the backup
}

TEST(NetworkMaster, WritesItsBackupEachPeriod) {
  TestStation t;
  fillTables(*t);
  t->cfg.networkDirectory = "\\NET\\";
  t->cfg.networkPeriod = 60.0f;
  std::filesystem::create_directories(t.dir / "NET");
  networkBackupCheck(*t);
  EXPECT_FALSE(std::filesystem::exists(t.dir / "NET/APRS.DAT"));  // not a Master
  t->cfg.stationRole = 1;
  networkBackupCheck(*t);
  ASSERT_TRUE(std::filesystem::exists(t.dir / "NET/APRS.DAT"));
  // Removed so that a new write can be told from the first one.
  std::filesystem::remove(t.dir / "NET/APRS.DAT");
  networkBackupCheck(*t);
  EXPECT_FALSE(std::filesystem::exists(t.dir / "NET/APRS.DAT"));  // the period has not passed
  // 61 seconds takes the clock just past the 60 second period.
  pauseSeconds(*t, 61.0f);
  networkBackupCheck(*t);
  EXPECT_TRUE(std::filesystem::exists(t.dir / "NET/APRS.DAT"));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "HSTS"));  // a network backup writes no history
  // FILE N sets the directory and the period.
  t.keys("NSHARE{ENTER}30{ENTER}");
  fileMenu(*t);
  // The directory was typed without its closing backslash; the menu adds it.
  EXPECT_EQ(t->cfg.networkDirectory, "SHARE\\");
  EXPECT_EQ(t->cfg.networkPeriod, 30.0f);
}

TEST(FileMenu, ShellNeedsATerminal) {
  TestStation t;
  t.keys("D");
  fileMenu(*t);  // headless: nothing to run on, the screen comes back
  EXPECT_NE(t.row(24).find("No terminal to run a shell on"), std::string::npos) << t.row(24);
}
