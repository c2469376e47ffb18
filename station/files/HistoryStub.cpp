// Stand-in until the track-history writer exists: the track lines are not written anywhere.
#include "station/files/HistoryHooks.h"

#define WEAK __attribute__((weak))

WEAK void writeTrackHistory(Station&, bool) {}
