// Fuzz target: the telemetry parsers. The input's lines are, in turn, the four definition texts
// (PARM, UNIT, EQNS, BITS) as the operator's own messages and telemetry reports in the traffic
// list, and every line also arrives as a packet heard while the page is shown. The field
// splitter always ends, every report row fits the 80 columns, and the page draws.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"
#include "station/weather/Telemetry.h"
#include "station/weather/Weather.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform& pf = fuzzPlatform();
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-");
  const std::string in(reinterpret_cast<const char*>(data), size);
  const char* keys[] = {"PARM.", "UNIT.", "EQNS.", "BITS."};
  int n = 0;
  for (const std::string& line : fuzzLines(in)) {
    // The splitter on the raw text: each call moves on or reports the end.
    int pos = 1, calls = 0;
    std::string field;
    while (nextField(line, pos, field)) FUZZ_CHECK("telemetry", ++calls <= static_cast<int>(line.size()) + 1);
    if (n < 4) {
      OutgoingMessages& out = st.messages.outgoing;
      out.lines[static_cast<std::size_t>(++out.count)].assign("To N0CALL   :" + std::string(keys[n]) + line);
    } else {
      addTraffic(st, "N0TLM     261651 " + line);
    }
    ++n;
  }
  const TelemetryLayout L = telemetryLayout(gatherTelemetryDefinitions(st));
  for (int i = 1; i <= st.tables.trafficCount; ++i)
    FUZZ_CHECK("telemetry", telemetryRow(L, st.tables.traffic[static_cast<std::size_t>(i)].view()).size() <= 80);
  showTelemetryPage(st, true);
  for (const std::string& line : fuzzLines(in)) handleTncLine(st, "N0TLM>APRS:" + line);
  FUZZ_CHECK("telemetry", tableIndexConsistent(st.tables));
  return 0;
}
