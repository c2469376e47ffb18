// What the DX-cluster reader, the Morse sender and the DX mail list keep between calls.
#pragma once

#include <string>
#include <vector>

// One line of the prefix table: the first prefix of a range of callsigns (at most three
// characters) and the middle of its country in whole degrees, longitude west positive.
struct PrefixEntry {
  std::string prefix;
  int latitude = 0;
  int longitude = 0;
};

struct DxState {
  static constexpr int kMaxPrefixes = 450;
  std::vector<PrefixEntry> prefixes;
  bool prefixesLoaded = false;  // read once, on the first lookup (also when the file is missing)

  // The station-database answer: the callsign of the last "User" line, "xxxx" when none waits
  // for its "Location" line.
  std::string databaseCall = "xxxx";

  // Morse in the sound queue: the clock's elapsed() when the queued tones end, and the
  // announcements left out because the queue was already that far behind.
  double cwQueuedUntil = 0.0;
  int cwDropped = 0;
};
