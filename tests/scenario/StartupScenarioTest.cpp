#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/Scenario.h"

namespace {

// Width and height from a PNG's header chunk.
std::pair<int, int> pngSize(const std::string& data) {
  if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](std::size_t o) {
    return (static_cast<unsigned char>(data[o]) << 24) | (static_cast<unsigned char>(data[o + 1]) << 16) |
           (static_cast<unsigned char>(data[o + 2]) << 8) | static_cast<unsigned char>(data[o + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

std::string coreValue(const ScenarioRun& r, const std::string& name) {
  std::string text = r.file("state/core.txt");
  std::size_t p = text.find(name + " ");
  if (p == std::string::npos) return "?";
  std::size_t e = text.find('\n', p);
  return text.substr(p + name.size() + 1, e - p - name.size() - 1);
}

TEST(StartupScenario, EmptyInstallationStartsAndWritesItsDumps) {
  ScenarioRun r;
  ASSERT_EQ(r.run("2026-05-01 10:00:00", 3), 0) << r.file("run.log");
  auto rows = r.screenRows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(pngSize(r.file("screen.png")), std::make_pair(640, 350));
  EXPECT_TRUE(r.exists("state/stations.txt"));
  EXPECT_TRUE(r.exists("BAKS") && r.exists("LOGS") && r.exists("HSTS"));
  EXPECT_EQ(coreValue(r, "localStamp"), "011000");
  // No configuration: the first of the first-run questions waits in its yellow box.
  EXPECT_EQ(rows[22].substr(0, 27), " Enter your radio CALLSIGN?");
}

TEST(StartupScenario, MidnightRunsTheTransmitJobAtOnce) {
  ScenarioRun r;
  r.writeConfig();
  ASSERT_EQ(r.run("2026-05-01 23:59:58", 6), 0) << r.file("run.log");
  // The job ran at start, and again at the first pass after midnight, which refreshed the stamps.
  EXPECT_EQ(coreValue(r, "localStamp"), "020000");
  EXPECT_GE(std::stoi(coreValue(r, "transmitJobRuns")), 2);
}

TEST(StartupScenario, KeysDriveTheFrame) {
  ScenarioRun r;
  r.writeConfig();
  // F7 needs a 43-row adapter; Tab redraws the status lines.
  ASSERT_EQ(r.run("2026-05-01 10:00:00", 4, "{WAIT 1}{F7}{WAIT 1}{TAB}"), 0) << r.file("run.log");
  EXPECT_EQ(coreValue(r, "screenRows"), "43");
  EXPECT_EQ(r.screenRows().size(), 43u);
}

}  // namespace
