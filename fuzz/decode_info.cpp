// Fuzz target: arbitrary information fields (and Mic-E destinations) through the report
// decoders, with the dispatch steps they rely on, checking the tables' invariants.
//
// Input: records separated by "\n"; each record is
//   byte 0      flags: bit 0 Mic-E (the destination is taken from bytes 1-6), bit 1 DX mode,
//               bit 2 Mscatter format, bit 3 other beacons off, bits 4-7 pick the source
//   bytes 1-6   destination
//   bytes 7-    information field
// Many sources share one station per input, so the tables fill, evict and are re-used.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/stations/StationTable.h"

namespace {

void feed(Station& st, const std::string& rec, int serial) {
  if (rec.empty()) return;
  unsigned flags = static_cast<unsigned char>(rec[0]);
  std::string dest = rec.substr(1, 6);
  std::string info = rec.size() > 7 ? rec.substr(7) : std::string();
  st.cfg.dxMode = flags & 2;
  st.cfg.mscatterFormat = flags & 4;
  st.cfg.otherBeacons = !(flags & 8);
  // Destinations with ":" or ">" would change the header split; the reader never gives those.
  for (char& c : dest)
    if (c == ':' || c == '>' || c == ',' || static_cast<unsigned char>(c) < 32) c = 'P';
  std::string src = "S" + std::to_string(((flags >> 4) * 7 + serial) % 120);
  HeardPacket p;
  p.line = src + ">" + dest + ":" + info;
  p.length = static_cast<int>(p.line.size());
  p.sourceEnd = static_cast<int>(src.size());
  p.source = padTo(src, 9);
  p.infoStart = p.sourceEnd + 1 + static_cast<int>(dest.size()) + 1;
  p.dest2 = left(dest, 2);
  p.kind = 1;

  st.tables.positionChanged = false;
  findStation(st, p.source);
  if (flags & 1) {
    unsigned char f0 = info.empty() ? 0 : static_cast<unsigned char>(info[0]);
    if (!info.empty() && f0 != 96 && f0 != 39 && f0 != 28 && f0 != 29) p.line[static_cast<std::size_t>(p.infoStart)] = '`';
    p.kind = 99;
    decodeMicE(st, p, dest);
    if (p.kind == 0) return;  // dropped by the dispatch
  }
  if (handleQuery(st, p)) return;
  if (handleRawWeather(st, p)) return;
  bool killMark = mid(p.line, p.infoStart + 10, 1) == "_";
  if (killMark) p.line[static_cast<std::size_t>(p.infoStart + 9)] = '-';
  if (findLatest(st, p.source) < 0 && !killMark) addLatest(st, p.source);
  decodePosition(st, p);
  FUZZ_CHECK("decode_info", st.core.currentPositIndex >= -1 && st.core.currentPositIndex <= st.tables.stationCount);
  if (st.tables.positionChanged && st.core.currentPositIndex >= 0) applyUpdate(st);

  // The line-level readers on the same bytes.
  std::string line = "APRS DE " + info;
  std::string rewritten = baudotLine(st, line);
  FUZZ_CHECK("decode_info", rewritten.find(">APRS,BAUDOT*:") != std::string::npos);
  fixedColumnLine(st, info, 0);
  GridResult g = decodeGrid(st, info, 1, p.source);
  FUZZ_CHECK("decode_info", g.position.empty() || g.position.size() == 18);
  std::string plain = expandCompressed(info, 1);
  (void)plain;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Station st(fuzzPlatform());
  setTableIndexChecks(true);  // every lookup checks the name index first
  st.core.screenOff = true;  // no alert tones: the shared platform would keep them all
  st.core.utcStamp = "151200z";
  st.core.localStampSp = "150700 ";
  setStationRecord(st.tables, 0, "OWN       @151200z4200.00N/07100.00W-");
  std::string all(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  int serial = 0;
  while (start <= all.size() && serial < 400) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    feed(st, all.substr(start, end - start), serial++);
    const StationTables& t = st.tables;
    FUZZ_CHECK("decode_info", t.stationCount >= 0 && t.stationCount <= 94);
    FUZZ_CHECK("decode_info", t.latestCount >= 0 && t.latestCount <= 94);
    FUZZ_CHECK("decode_info", t.trafficCount >= 0 && t.trafficCount <= 95);
    FUZZ_CHECK("decode_info", t.trackCount >= 0 && t.trackCount <= 199);
    FUZZ_CHECK("decode_info", st.queries.parkedCount >= 0 && st.queries.parkedCount <= QueryState::kParked);
    FUZZ_CHECK("decode_info", st.queries.dxLineCount >= 0 && st.queries.dxLineCount <= 94);
    FUZZ_CHECK("decode_info", st.core.ssidSymbolTable.size() == 15);
    FUZZ_CHECK("decode_info", t.updateRecord.str().size() == 80);
    for (int i = 0; i <= t.stationCount; ++i)
      FUZZ_CHECK("decode_info", t.records[static_cast<std::size_t>(i)].str().size() == 80);
    start = end + 1;
  }
  FUZZ_CHECK("decode_info", tableIndexConsistent(st.tables));
  return 0;
}
