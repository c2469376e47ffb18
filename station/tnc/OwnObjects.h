// Own objects: the symbol of an own object redrawn before it is sent (the editor itself is in
// ObjectEditor.h).
#pragma once

#include <string>

#include "station/state/StationTables.h"

struct Station;

// The symbol of own object `index` is redrawn before it is sent (on the map page only).
void redrawObjectSymbol(Station& st, int index);
