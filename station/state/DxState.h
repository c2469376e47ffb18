// What the DX-cluster reader, the Morse sender and the DX mail list keep between calls.
#pragma once

#include <string>

struct DxState {
  // The prefix table (shared with the prefix overlay, MapView::overlays) was looked for; a
  // missing file is looked for once only.
  bool prefixesLooked = false;

  // The station-database answer: the callsign of the last "User" line, "xxxx" when none waits
  // for its "Location" line.
  std::string databaseCall = "xxxx";

  // Morse in the sound queue: the clock's elapsed() when the queued tones end, and the
  // announcements left out because the queue was already that far behind.
  double cwQueuedUntil = 0.0;
  int cwDropped = 0;
};
