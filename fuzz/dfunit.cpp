// Fuzz target: the DF unit on the second port and the dfJr bearings heard through the TNC port.
// Byte 0 picks the unit (Doppler, DFjr, generic, or a dfJr line through the monitor reader), byte
// 1 the own heading and the map range; the rest arrives on the port, in up to three parts read
// one after the other.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"
#include "platform/Serial.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"
#include "station/symbols/DfPhg.h"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Platform& pf = fuzzPlatform();
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W>090/012/");
  const int mode = data[0] & 3;
  st.gps.ownHeading = static_cast<float>(data[1] % 8) * 50.0f;  // 0 (none) .. 350
  st.map.range = std::exp2(static_cast<float>(data[1] >> 4) - 5.0f);
  st.cfg.gpsRefreshPeriod = static_cast<float>(data[0] >> 5);  // 0 .. 7 s, 0 included
  const std::string in(reinterpret_cast<const char*>(data + 2), size - 2);
  if (mode == 3) {
    st.cfg.dfMode = 66;
    handleTncLine(st, in);
  } else {
    const int units[] = {99, 98, -1};
    st.cfg.dfUnit = units[mode];
    auto port = std::make_unique<MemoryPort>();
    MemoryPort* aux = port.get();
    st.auxPort = std::move(port);
    const std::size_t third = in.size() / 3 + 1;
    for (std::size_t at = 0; at < in.size(); at += third) {
      aux->feed(in.substr(at, third));
      st.tables.updateRecord = st.tables.records[0];
      readDfUnit(st);
      const StationRecord& r = st.tables.updateRecord;
      FUZZ_CHECK("dfunit", r.width() == 80);
      // A report written is three digits, "/", three digits.
      if (r.at(37) == '\\' && r.at(45) == '/') {
        for (int c : {46, 47, 48, 50, 51, 52}) FUZZ_CHECK("dfunit", digit(r.at(c)));
        FUZZ_CHECK("dfunit", r.at(49) == '/');
      }
    }
  }
  for (int i = 0; i < StationTables::kStations; ++i) {
    const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
    FUZZ_CHECK("dfunit", r.width() == 80);
  }
  FUZZ_CHECK("dfunit", st.tables.stationCount >= 0 && st.tables.stationCount <= 94);
  FUZZ_CHECK("dfunit", st.plot.df.line.size() <= 255);
  FUZZ_CHECK("dfunit", tableIndexConsistent(st.tables));
  return 0;
}
