// Own objects and areas: the object editor and the symbol of an own object. Waiting for their
// code: each has a weak stand-in in OwnObjectsPending.cpp.
#pragma once

#include <string>

#include "station/stations/StationTable.h"

struct Station;

// The object editor: edits `record` in place; `answer` "Y" when the operator accepted it.
void editObject(Station& st, StationRecord& record, std::string& answer);
// The symbol of own object `index` is redrawn before it is sent.
void redrawObjectSymbol(Station& st, int index);
