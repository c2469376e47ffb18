// The soak run's checker of the state dump (scripts/check-state.py): the dump of a busy run
// passes it, and each kind of damage to the tables is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Scenario.h"

namespace {

// Line `n` (from 0) of `text` replaced by what `edit` makes of it.
std::string editLine(const std::string& text, int n, const std::function<std::string(std::string)>& edit) {
  std::size_t begin = 0;
  for (int k = 0; k < n; ++k) begin = text.find('\n', begin) + 1;
  const std::size_t end = text.find('\n', begin);
  return text.substr(0, begin) + edit(text.substr(begin, end - begin)) + text.substr(end);
}

// Runs the checker on `dir`; its output.
std::string check(const ScenarioRun& r, const std::string& dir) {
  const std::string cmd = std::string("python3 '") + SOURCE_DIR + "/scripts/check-state.py' '" + (r.dir / dir).string() +
                          "' >'" + (r.dir / "check.txt").string() + "' 2>&1";
  const int rc = std::system(cmd.c_str());
  return r.file("check.txt") + (WIFEXITED(rc) && WEXITSTATUS(rc) == 0 ? "" : "(failed)");
}

}  // namespace

TEST(StateCheck, ABusyRunPassesAndEachDamageIsFound) {
  // 200 stations in turn, 50 lines a second: the station table and the latest list are full
  // and turning over when the run ends.
  std::string feed;
  for (int i = 0; i < 1500; ++i) {
    char line[128];
    std::snprintf(line, sizeof line, "%.2f K1A%03d>APRS,WIDE:!%02d00.00N/07100.00W-station %d\\r\\n\n", 2.0 + i * 0.02,
                  i % 200, 10 + i % 80, i);
    feed += line;
  }
  ScenarioRun r;
  r.scriptedTnc(feed, "W1ABC-7");
  ASSERT_EQ(r.run("2026-05-01 14:00:00", 40), 0) << r.file("run.log");
  ASSERT_EQ(check(r, "state"), "ok\n");
  ASSERT_NE(r.file("state/tables.txt").find("stationCount 94\n"), std::string::npos) << r.file("state/tables.txt");

  struct Damage {
    const char* file;
    int line;
    std::function<std::string(std::string)> edit;
    const char* found;
  };
  const std::vector<Damage> damages = {
      {"tables.txt", 0, [](std::string) { return "stationCount 95"; }, "stationCount 95 is outside 0..94"},
      {"tables.txt", 3, [](std::string) { return "trackCount -1"; }, "trackCount -1 is outside"},
      {"stations.txt", 7, [&](std::string) { return r.file("state/stations.txt").substr(81 * 5, 80); }, "on lines 5 and 7"},
      {"latest.txt", 4, [](std::string l) { return l.replace(30, 1, "\x1d"); }, "control character '\\x1d'"},
      {"track.txt", 2, [](std::string l) { return l.substr(0, 79); }, "track.txt line 3: 79 columns"},
      {"headers.txt", 6, [](std::string l) { return l.replace(1, 6, "K9ZZZZ"); }, "headers.txt line 6 is of"},
      {"tables.txt", 14, [](std::string l) { return l + " 100"; }, "hourly counts of latest line 3 out of range"},
      {"stations.txt", 9, [](std::string l) { return l.replace(18, 2, "95"); }, "position out of bounds"},
      {"stations.txt", 0, [](std::string l) { return l.replace(0, 9, "W1XYZ    "); }, "the own station is"},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(std::string(d.file) + " line " + std::to_string(d.line));
    std::filesystem::remove_all(r.dir / "damaged");
    std::filesystem::copy(r.dir / "state", r.dir / "damaged");
    const std::string name = std::string("damaged/") + d.file;
    r.dir.write(name, editLine(r.file(name), d.line, d.edit));
    const std::string out = check(r, "damaged");
    EXPECT_NE(out.find(d.found), std::string::npos) << out;
    EXPECT_NE(out.find("(failed)"), std::string::npos) << out;
  }
}
