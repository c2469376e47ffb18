// Fuzz target: the METAR reader. Byte 0 picks the way in: even, each line of the rest through
// the group reader and the weather text; odd, the rest as a METAR file imported into a table
// of weather stations. The text a record gets stays within the record and holds no control
// code, and no station outside the matched ones changes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Keyboard.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "station/weather/Metar.h"
#include "station/weather/Weather.h"

namespace {

bool printable(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Platform& pf = fuzzPlatform();
  const std::string in(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) == 0) {
    for (const std::string& line : fuzzLines(in)) {
      MetarReport r;
      if (!readMetar(line, r)) continue;
      const std::string text = metarWeatherText(r);
      FUZZ_CHECK("metar", text.size() <= 43 && printable(text) && text.ends_with("/METAR"));
      FUZZ_CHECK("metar", r.rest.size() <= 62 && printable(r.rest) && r.name.size() == 4);
    }
    return 0;
  }
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-");
  const char* names[] = {"DCA", "IAD", "BWI", "KDC"};
  for (const char* n : names) {
    const int i = ++st.tables.stationCount;
    setStationRecord(st.tables, static_cast<std::size_t>(i), std::string(n) + "       *151200z3851.00N/07702.00WW");
  }
  const StationRecord own = st.tables.records[0];
  pf.files.writeAll("METAR.TXT", in);
  pf.keyboard.attachScript(parseKeyScript("{ENTER}"), pf.clock.get());
  importMetar(st);
  FUZZ_CHECK("metar", st.tables.records[0] == own);
  for (int i = 1; i <= st.tables.stationCount; ++i) {
    const std::string rec = st.tables.records[static_cast<std::size_t>(i)].str();
    FUZZ_CHECK("metar", rec.size() == 80 && printable(rec.substr(36)) && rec[36] == 'W');
  }
  for (int i = 0; i < StationTables::kLatest; ++i)
    FUZZ_CHECK("metar", printable(st.tables.latest[static_cast<std::size_t>(i)].str().substr(17)));
  FUZZ_CHECK("metar", tableIndexConsistent(st.tables));
  return 0;
}
