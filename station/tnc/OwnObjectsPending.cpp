// Stand-ins until own objects and areas and the connected-session check are written: the object
// editor asks only its last question, no symbol is redrawn, no session is thought open. A real
// definition elsewhere replaces each at link time.
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/tnc/OwnObjects.h"
#include "station/tnc/TncLink.h"

#define WEAK __attribute__((weak))

WEAK void editObject(Station& st, StationRecord&, std::string& answer) {
  askKey(st, answer, "New position report correct and accurate (y/n)");
}
WEAK void redrawObjectSymbol(Station&, int) {}
WEAK bool sessionMayBeConnected(Station&) { return false; }
