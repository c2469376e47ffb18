// The program killed (SIGKILL) at random moments while it saves its backup over and over: the
// backup file is always one whole backup, the old one or a new one, never half of one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "station/files/Backup.h"
#include "tests/files/BackupFixture.h"
#include "tests/support/Scenario.h"

namespace {

std::vector<std::string> splitCrLf(const std::string& text, bool& whole) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) break;
    out.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  whole = pos == text.size();
  return out;
}

TEST(BackupKill, KilledWhileSavingLeavesAWholeBackup) {
  ScenarioRun r;
  r.installShare();
  r.writeConfig();
  // Full tables to start from, as the program's own backup (hour labels of 12:00, the hour the
  // runs start in, so no hourly step moves the counts).
  std::vector<std::string> initial;
  {
    TestStation t;
    backuptest::fillTables(*t);
    initial = backupLines(*t);
  }
  Files(r.dir.path).writeLines("BAKS\\BACKUP.BK", initial);
  // Zoom out, save, zoom in, save ...: every save differs from the one before in its "c" line.
  std::string keys;
  for (int i = 0; i < 400; ++i) keys += "{PGUP}FSBACKUP{ENTER}{PGDN}FSBACKUP{ENTER}";
  r.dir.write("keys.txt", keys);
  const std::string bin = TRELVANE_BIN;

  std::mt19937 random(14);
  int changed = 0, midWrite = 0;
  const int kRuns = 100;
  for (int run = 0; run < kRuns; ++run) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (chdir(r.dir.str().c_str()) != 0) _exit(127);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      execl(bin.c_str(), bin.c_str(), "--headless", "--clock", "2026-05-01 12:00:00", "--exit-after", "100000",
            "--keys", "keys.txt", "--seed", "5", "/B", static_cast<char*>(nullptr));
      _exit(127);
    }
    usleep(std::uniform_int_distribution<useconds_t>(20000, 400000)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " ended before it was killed";

    bool whole = false;
    const auto got = splitCrLf(r.file("BAKS/BACKUP.BK"), whole);
    ASSERT_TRUE(whole) << "run " << run;
    ASSERT_EQ(got.size(), initial.size()) << "run " << run;
    // The own status line comes from the configuration; everything else is as loaded.
    for (std::size_t i = 2; i < got.size(); ++i) ASSERT_EQ(got[i], initial[i]) << "run " << run << " line " << i;
    ASSERT_EQ(got[0].substr(0, 2), "c,");
    if (got[0] != initial[0] || got[1] != initial[1]) ++changed;
    // A kill during a write leaves its temporary file beside the backup (never listed, never read).
    for (const auto& e : std::filesystem::directory_iterator(r.dir / "BAKS"))
      if (e.path().filename().string().rfind(".BACKUP.BK.", 0) == 0) {
        ++midWrite;
        std::filesystem::remove(e.path());
      }
  }
  // How many kills found a backup the program had written (the rest came before its first save).
  std::cout << "[ figure   ] " << kRuns << " kills: " << changed << " after at least one save, " << midWrite
            << " in the middle of a write\n";
}

}  // namespace
