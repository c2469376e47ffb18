// Fuzz target: cluster lines heard in DX mode through the packet reader (talk, spots with and
// without locators, announcements, station-database answers), with the prefix table read from
// the installation, checking the tables' invariants and that only printable text is kept.
//
// Input: lines; each line's first byte picks the spot filter, the Morse switches and the node,
// the rest is the information field.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/dx/Dx.h"
#include "station/stations/StationTable.h"

namespace {

void ensurePrefixTable(Platform& pf) {
  static bool written = false;
  if (written) return;
  written = true;
  pf.files.makeDirectory("SYSTEM");
  pf.files.writeAll("SYSTEM/DXcalls.dat",
                    "\"#4,\",33,84\r\n\"*3,\",45,79\r\nG,52,1\r\nJA,36,-138\r\nKH6,21,157\r\nVK,-25,-134\r\nEND,0,0\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform& pf = fuzzPlatform();
  ensurePrefixTable(pf);
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  st.core.screenOff = true;
  st.pf.sound->clearLog();
  st.cfg.dxMode = true;
  st.cfg.otherBeacons = false;
  setStationRecord(st.tables, 0, "OWN       @151200z4200.00N/07100.00W-");
  const std::string own = st.tables.records[0].str();
  int n = 0;
  for (const std::string& line : fuzzLines(std::string(reinterpret_cast<const char*>(data), size))) {
    if (line.empty() || ++n > 200) continue;
    const auto flags = static_cast<unsigned char>(line[0]);
    st.cfg.dxSpotFilter = flags % 3;
    st.core.cwAnnounce = flags & 4;
    st.cfg.cwDxFrequency = flags & 8;
    st.core.currentPage = flags & 16 ? "ALL" : "MAP";
    std::string info = line.substr(1);
    for (char& c : info)
      if (c == '\r') c = ' ';
    handleTncLine(st, std::string("NODE") + static_cast<char>('A' + (flags >> 5)) + ">K1ABC:" + info);
    const StationTables& t = st.tables;
    FUZZ_CHECK("dx_cluster", t.stationCount >= 0 && t.stationCount <= 94);
    FUZZ_CHECK("dx_cluster", t.trafficCount >= 0 && t.trafficCount <= 95);
    FUZZ_CHECK("dx_cluster", t.records[0].str() == own);
    for (int i = 1; i <= t.trafficCount; ++i)
      for (char c : t.traffic[static_cast<std::size_t>(i)].str())
        FUZZ_CHECK("dx_cluster", static_cast<unsigned char>(c) >= 32);
  }
  st.pf.sound->clearLog();
  FUZZ_CHECK("dx_cluster", tableIndexConsistent(st.tables));
  return 0;
}
