// The whole station with a script: or replay: port on a device instead of a file: the port is
// refused with a message on the screen, and the run ends when asked.
#include <gtest/gtest.h>

#include "tests/support/Scenario.h"

namespace {

TEST(PortFilesScenario, DevicesAreRefusedAndTheRunEndsOnTime) {
  for (const char* device : {"script:/dev/urandom,/dev/null", "replay:/dev/urandom"}) {
    ScenarioRun r;
    r.installShare();
    r.writeConfig(StationConfig(), "N0FIL");
    r.dir.write("PORTS.CFG", std::string("COM1=") + device + "\n");
    // The report comes on the message line once the start-up has opened the port.
    ASSERT_EQ(r.run("2026-05-01 14:00:00", 8), 0) << device << "\n" << r.file("run.log");
    std::string rows = r.screen();
    EXPECT_NE(rows.find(std::string(device) + ": cannot read /dev/urandom: not a regular file"), std::string::npos)
        << device << "\n" << rows;
  }
}

}  // namespace
