// Every lookup in the tests first checks the station table's name columns against its records,
// so a record written past the table's functions fails the test that wrote it.
#include "station/stations/StationTable.h"

namespace {
const bool kChecksOn = (setTableIndexChecks(true), true);
}  // namespace
