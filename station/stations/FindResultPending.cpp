// Stand-in until the find command hands its result to the page it opens: none is ever pending.
// A real definition elsewhere replaces it at link time.
#include "station/stations/ListPages.h"

#define WEAK __attribute__((weak))

WEAK bool showFindResult(Station&) { return false; }
