// The scenario-run options: how a test or a review drives the whole program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RunOptions {
  bool headless = false;
  std::string clockStart;  // --clock "YYYY-MM-DD HH:MM:SS"
  std::string keysFile;    // --keys FILE
  double exitAfter = 0.0;  // --exit-after SECONDS (0 = never)
  std::string dumpScreen;  // --dump-screen FILE
  std::string screenshot;  // --screenshot FILE
  std::string dumpState;   // --dump-state DIR
  std::string soundsFile;  // --sounds FILE
  uint64_t seed = 1;       // --seed N
  bool seedGiven = false;
  std::string dir;         // --dir DIR: the installation directory (default: the working directory)
  bool fillHome = false;   // --home DIR: the same, first filled with what the installed tree has and it lacks
  bool desktop = false;    // --desktop: started from the desktop menu, the operator's data directory
  bool listPorts = false;  // --list-ports: list the serial devices and end
  std::string scale;       // --scale integer|smooth: how the window enlarges the picture
  std::vector<std::string> programArgs;  // the station's own command line ("/B", "/GPS")
};

// Parses the command line; false with `error` set on a bad option.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);

// The seed of the run's generator (transmit jitter, bursts, alternate paths): --seed when given;
// on the simulated clock (--clock) the default, so that a run gives the same screen, state and
// wire bytes every time; on the real clock `fresh`, a new one for each run.
uint64_t runSeed(const RunOptions& o, uint64_t fresh);
