// The whole program keeps what it heard across a quit: a recorded afternoon through a script:
// TNC, a message typed and one received, then the quit command; the next start with "/B", and
// another with FILE Load, finds every table as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/Scenario.h"

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const char* const kTables[] = {"stations.txt", "latest.txt", "headers.txt", "traffic.txt", "messages.txt"};

// A dump file without its first line where that is the own station's (record 0 and status line
// 0 come from the configuration and the clock, not from the backup).
std::string heard(const ScenarioRun& r, const std::string& table) {
  std::string s = r.file("state/" + table);
  if (table == "stations.txt" || table == "latest.txt") s.erase(0, s.find('\n') + 1);
  return s;
}

TEST(BackupScenario, QuitThenStartWithSlashBOrFileLoadRestoresEveryTable) {
  ScenarioRun r;
  r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncPortUsed = true;
  cfg.homeLatitude = 39.0f;
  cfg.homeLongitude = 76.8f;
  cfg.homeRange = 64.0f;
  r.writeConfig(cfg, "N0CALL");
  r.dir.write("PORTS.CFG", "COM1=script:in.txt,out.txt\n");
  // The afternoon, a message for us, and a line whose text carries a line feed.
  r.dir.write("in.txt", fixture("intake.log") +
                            "2600 W1XYZ>APRS,WIDE*::N0CALL   :See you at the hamfest{7\\r\\n\n"
                            "2605 W3LF>APRS,WIDE*:>Status with\\x0ap,W9FAKE    @011200z4000.00N/07500.00W>inside\\r\\n\n");
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 4000, "{WAIT 5}SW1XYZ{ENTER}HELLO{ENTER}{WAIT 2640}QQ{ENTER}"), 0)
      << r.file("run.log");
  ASSERT_TRUE(r.exists("BAKS/BACKUP.BK"));
  std::map<std::string, std::string> before;
  for (const char* t : kTables) before[t] = heard(r, t);
  EXPECT_NE(before["stations.txt"].find("HAMFEST"), std::string::npos);
  EXPECT_NE(before["messages.txt"].find("See you at the hamfest"), std::string::npos);
  EXPECT_NE(before["messages.txt"].find("HELLO"), std::string::npos);
  EXPECT_GT(std::count(before["stations.txt"].begin(), before["stations.txt"].end(), '\n'), 15);
  const std::string bk = r.file("BAKS/BACKUP.BK");
  EXPECT_EQ(bk.find("\np,W9FAKE"), std::string::npos) << "heard text never becomes a line of its own";

  // Nothing more is heard after the restart.
  r.dir.write("in.txt", "");
  ASSERT_EQ(r.run("2026-05-01 14:50:00", 30, "", {"/B"}), 0) << r.file("run.log");
  for (const char* t : kTables) EXPECT_EQ(heard(r, t), before[t]) << t << " after /B";
  EXPECT_NE(r.screen().find("Nmile"), std::string::npos) << r.screen();  // the map page
  std::filesystem::copy_file(r.dir / "screen.png", r.dir / "after-B.png");

  std::filesystem::remove(r.dir / "state/stations.txt");
  ASSERT_EQ(r.run("2026-05-01 14:52:00", 30, "{WAIT 3}FLB{ENTER}"), 0) << r.file("run.log");
  for (const char* t : kTables) EXPECT_EQ(heard(r, t), before[t]) << t << " after FILE Load";
}

// The map a start with "/B" shows is drawn before the first key: a command that draws over the map
// as that first key (MAPS Plots Grid-sq) keeps its drawing instead of losing it to a late redraw.
TEST(BackupScenario, TheFirstKeyAfterSlashBKeepsWhatItDrew) {
  ScenarioRun r;
  r.installShare(true);  // the demo's backup
  ASSERT_EQ(r.run("2026-05-01 14:50:00", 20, "MPG", {"/B"}), 0) << r.file("run.log");
  const std::vector<std::string> rows = r.screenRows();
  ASSERT_GT(rows.size(), 4u);
  EXPECT_EQ(rows[3].substr(0, 8), " GS FM18") << r.screen();  // the grid's locator of the cursor
  EXPECT_NE(rows[0].find("Nmile  64"), std::string::npos) << r.screen();

  // Without a backup to load, its notice waits for a key and the map follows that key.
  std::filesystem::remove(r.dir / "BAKS/BACKUP.BK");
  ASSERT_EQ(r.run("2026-05-01 14:50:00", 20, "", {"/B"}), 0) << r.file("run.log");
  EXPECT_NE(r.screen().find("BACKUP.BK-NotFound"), std::string::npos) << r.screen();
  ASSERT_EQ(r.run("2026-05-01 14:50:00", 20, "{TAB}", {"/B"}), 0) << r.file("run.log");
  EXPECT_NE(r.screen().find("Nmile  64"), std::string::npos) << r.screen();
}

}  // namespace
