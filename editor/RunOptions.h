// The editor's scenario-run options, the same as the station program's:
//   --headless --clock "YYYY-MM-DD HH:MM:SS" --keys FILE --exit-after SECONDS --dump-screen FILE
//   --screenshot FILE --dump-state DIR --sounds FILE --seed N --dir DIR
// and, as the station program has them, --home DIR, --desktop and --scale integer|smooth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct EditorRunOptions {
  bool headless = false;
  std::string clockStart, keysFile, dumpScreen, screenshot, dumpState, soundsFile, dir, scale;
  bool fillHome = false;  // the directory came as --home: fill it from the installed tree
  bool desktop = false;
  double exitAfter = 0.0;
  uint64_t seed = 1;
  bool seedGiven = false;
};

// False with `error` set on an unknown option or a missing or bad value.
bool parseEditorOptions(const std::vector<std::string>& args, EditorRunOptions& out, std::string& error);
