// What the backup, history and log writers keep between calls.
#pragma once

#include <string>

struct FileState {
  // The last name FILE Replay was given (its default next time).
  std::string lastReplayName = "TRACKS";
  // The network Master's last backup (seconds since midnight; -1 never).
  float networkSaveTime = -1.0f;
  // The last TrafficList line the log has (its text): the automatic log save writes only the
  // lines after it. Empty: nothing logged yet.
  std::string lastLoggedLine;
  // The last backup written failed (its name is on the message line).
  bool lastSaveFailed = false;
};
