// Stand-in until the DX-cluster reader exists: no spot is recognised.
#include "station/dx/DxHooks.h"

#define WEAK __attribute__((weak))

WEAK bool processClusterLine(Station&, const std::string&, const std::string&, const std::string&,
                             const std::string&, const std::string&, int, std::string&) {
  return false;
}
