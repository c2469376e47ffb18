// The station table and its companion lists: every station and object heard, the latest text of
// each, the hourly packet counts, the traffic list and the track memory. All of it is fixed-width
// text so that it can be shown, printed, logged and saved as it stands.
//
// StationRecord columns: name 1-9, marker 10, kind 11, UTC stamp 12-18, latitude 19-26, symbol
// table 27, longitude 28-36, symbol code 37, course/speed or data extension 38-44, comment 45-80.
#pragma once

#include <string>

#include "station/state/StationTables.h"

struct Station;

int findStation(Station& st, const std::string& name9);
int findLatest(Station& st, const std::string& name9);
void addStation(Station& st, const std::string& name9);
void addLatest(Station& st, const std::string& name9);
void killStation(Station& st, int index);
void applyUpdate(Station& st);
void findNear(Station& st, float latitude, float longitude, float range);
void addTraffic(Station& st, const std::string& line);
void orderLists(Station& st);
void hourlyTick(Station& st);
void zeroLists(Station& st);
// True when the hour label of the current column (hourly entry 0, character 1, minus 32) is not
// the local clock's hour: the transmit job then runs hourlyTick.
bool hourlyTickDue(Station& st);
// Counts one packet in the hourly entry of LatestList line `latestIndex` (> 0), capped at 127.
void countPacket(Station& st, int latestIndex);
// A name as the tables compare it: cut or blank-padded to 9 characters.
std::string name9(const std::string& name);

// Every write of a whole record or latest line, and of a name, goes through these so that the
// name columns stay right (index 95 and 96 are scratch slots, outside the columns).
void setStationRecord(StationTables& t, int index, std::string_view text);
void setLatestLine(StationTables& t, int index, std::string_view text);
inline void setStationRecord(StationTables& t, int index, const Record80& r) { setStationRecord(t, index, r.view()); }
inline void setLatestLine(StationTables& t, int index, const Record80& r) { setLatestLine(t, index, r.view()); }
// After records or latest lines were written in bulk (a backup read, a test's fixture).
void reindexTables(StationTables& t);
// The name columns hold the names of every record and latest line.
bool tableIndexConsistent(const StationTables& t);
// With checks on (tests, fuzz targets, the intake checker), every lookup first checks the name
// columns against the records and aborts with a message when they differ.
void setTableIndexChecks(bool on);
