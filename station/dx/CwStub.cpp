// Stand-in until the CW sender exists: nothing is sounded.
#include "station/dx/CwHooks.h"

#define WEAK __attribute__((weak))

WEAK void sendCw(Station&, const std::string&) {}
