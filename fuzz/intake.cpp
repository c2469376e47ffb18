// Fuzz target: arbitrary bytes as the TNC's monitor output through the whole intake (line
// reading, header split, dispatch, every decoder, the position-update step), under the settings
// that change the dispatch, checking the tables' invariants after every line.
//
// Input: byte 0 picks the settings (bit 0 Direct filter, 1 Space format, 2 Mscatter format,
// 3 DX mode, 4 special mode, 5 AEA TNC, 6 junk filter, 7 gateway filter); the rest is what the
// TNC printed, split into lines at CR or LF.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"

namespace {

void invariants(const Station& st) {
  const StationTables& t = st.tables;
  FUZZ_CHECK("intake", t.stationCount >= 0 && t.stationCount <= 94);
  FUZZ_CHECK("intake", t.latestCount >= 0 && t.latestCount <= 94);
  FUZZ_CHECK("intake", t.trafficCount >= 0 && t.trafficCount <= 95);
  FUZZ_CHECK("intake", t.trackCount >= 0 && t.trackCount <= 199);
  FUZZ_CHECK("intake", st.core.pendingFix.index >= -1 && st.core.pendingFix.index <= t.stationCount);
  FUZZ_CHECK("intake", st.core.hookedIndex >= -1 && st.core.hookedIndex <= t.stationCount);
  FUZZ_CHECK("intake", st.core.alarmIndex >= -1 && st.core.alarmIndex <= 96);
  FUZZ_CHECK("intake", st.core.weatherIndex >= -1 && st.core.weatherIndex <= 96);
  // Records are fixed 80-column texts by type; the own station keeps index 0.
  FUZZ_CHECK("intake", t.records[0].width() == 80);
  // The bulletin store stays sorted within its capacity; the ring index names one of its lines;
  // neither keeps a control character heard.
  const BulletinStore& b = st.messages.bulletins;
  FUZZ_CHECK("intake", b.count >= 0 && b.count <= BulletinStore::kMax);
  for (int i = 2; i <= b.count; ++i)
    FUZZ_CHECK("intake",
               !(b.lines[static_cast<std::size_t>(i)].view() < b.lines[static_cast<std::size_t>(i - 1)].view()));
  for (int i = 1; i <= b.count; ++i)
    for (char c : b.lines[static_cast<std::size_t>(i)].view())
      FUZZ_CHECK("intake", static_cast<unsigned char>(c) >= 32 && c != 127);
  FUZZ_CHECK("intake", st.messages.mail.newest >= 0 && st.messages.mail.newest <= MailRing::kLines);
  for (const MailLine& l : st.messages.mail.lines)
    for (char c : l.view()) FUZZ_CHECK("intake", static_cast<unsigned char>(c) >= 32 && c != 127);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Platform& pf = fuzzPlatform();
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-Fuzz");
  unsigned flags = data[0];
  st.core.directFilter = flags & 1;
  st.cfg.spaceFormat = flags & 2;
  st.cfg.mscatterFormat = flags & 4;
  st.cfg.dxMode = flags & 8;
  st.cfg.specialMode = flags & 16;
  st.cfg.tncType = (flags & 32) ? -1 : 0;
  st.cfg.junkFilter = flags & 64;
  st.cfg.hfGate = flags & 128;
  std::string line;
  int lines = 0;
  for (size_t i = 1; i <= size && lines < 400; ++i) {
    char c = i < size ? static_cast<char>(data[i]) : '\r';
    if (c == '\r' || c == '\n') {
      if (!line.empty()) {
        handleTncLine(st, line);
        invariants(st);
        ++lines;
      }
      line.clear();
    } else if (line.size() < 300) {
      line += c;
    }
  }
  FUZZ_CHECK("intake", tableIndexConsistent(st.tables));
  return 0;
}
