// Stand-ins until an own object's symbol redraw and the connected-session check are written: no
// symbol is redrawn, no session is thought open. A real
// definition elsewhere replaces each at link time.
#include "station/core/Station.h"
#include "station/tnc/OwnObjects.h"
#include "station/tnc/TncLink.h"

#define WEAK __attribute__((weak))

WEAK void redrawObjectSymbol(Station&, int) {}
WEAK bool sessionMayBeConnected(Station&) { return false; }
