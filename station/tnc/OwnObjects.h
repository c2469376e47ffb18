// Own objects: the symbol of an own object redrawn before it is sent (the editor itself is in
// ObjectEditor.h). Waiting for its code: a weak stand-in in OwnObjectsPending.cpp.
#pragma once

#include <string>

#include "station/stations/StationTable.h"

struct Station;

// The symbol of own object `index` is redrawn before it is sent.
void redrawObjectSymbol(Station& st, int index);
