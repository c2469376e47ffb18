// Fuzz target: NMEA sentences from the own receiver and in other stations' packets through
// decodeNmea (and the aux reading cycle's hand-over), with parked fixes stored as the main loop
// does, checking the records built.
//
// Input: records separated by "\n"; each record is
//   byte 0   flags: bit 0 a packet (else the own receiver), bits 1-2 sentence choice (0 both,
//            1 GGA only, 2 RMC only), bit 3 QRT, bit 4 time-lock request, bit 5 move the clock
//            2.5 s on and store a parked fix, bits 6-7 pick the sending station
//   bytes 1- the sentence (a "$" is put in front when it has none)
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "platform/Platform.h"
#include "station/core/Station.h"
#include "station/gps/NmeaInput.h"
#include "station/gps/NmeaOutput.h"
#include "station/stations/StationTable.h"

namespace {

bool digitsAt(const std::string& s, std::size_t from, std::size_t n) {
  for (std::size_t i = from; i < from + n; ++i)
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
  return true;
}

// A built line: the name, the stamp mark, a well-formed position.
void checkLine(const std::string& line, const std::string& call9) {
  if (line.empty()) return;
  FUZZ_CHECK("nmea", line.size() <= 80);
  FUZZ_CHECK("nmea", line.substr(0, 9) == call9);
  FUZZ_CHECK("nmea", line.size() >= 37);
  FUZZ_CHECK("nmea", line[10] == '@' || line[10] == '/');
  FUZZ_CHECK("nmea", digitsAt(line, 18, 4) && line[22] == '.' && digitsAt(line, 23, 2));
  FUZZ_CHECK("nmea", line[25] == 'N' || line[25] == 'S');
  FUZZ_CHECK("nmea", digitsAt(line, 27, 5) && line[32] == '.' && digitsAt(line, 33, 2));
  FUZZ_CHECK("nmea", line[35] == 'E' || line[35] == 'W');
  for (char c : line) FUZZ_CHECK("nmea", static_cast<unsigned char>(c) >= 32);
}

void storeParked(Station& st) {
  CoreState& c = st.core;
  if (c.pendingFix.index < 0) return;
  FUZZ_CHECK("nmea", c.pendingFix.index <= st.tables.stationCount);
  checkLine(c.pendingFix.record.trimmed(), c.pendingFix.record.cols(1, 9));
  c.currentPositIndex = c.pendingFix.index;
  c.pendingFix.index = -1;
  st.tables.updateRecord = c.pendingFix.record;
  applyUpdate(st);
}

const char* const kCalls[] = {"W1ABC-9", "K2XYZ", "N3GPS-15", "DL1QQ-1"};

void feed(Station& st, const std::string& rec) {
  if (rec.empty()) return;
  const unsigned flags = static_cast<unsigned char>(rec[0]);
  std::string sentence = rec.substr(1);
  if (sentence.empty() || sentence[0] != '$') sentence = "$" + sentence;
  st.cfg.nmeaSentences = (flags >> 1 & 3) == 1 ? 7 : (flags >> 1 & 3) == 2 ? -7 : 0;
  st.core.qrt = flags & 8;
  if (flags & 16) st.gps.timeSyncRequested = true;
  std::string pos;
  if (flags & 1) {
    const std::string call = kCalls[flags >> 6 & 3];
    const std::string line = call + ">GPS:" + sentence;
    const int start = static_cast<int>(call.size()) + 5;
    st.decode.flushedFixIndex = -1;
    const bool got = decodeNmea(st, line, start, call, pos);
    const std::string call9 = name9(call);
    if (got) {
      checkLine(pos, call9);
      int i = findStation(st, call9);
      st.tables.updateRecord.assign(pos);
      if (i < 0) addStation(st, call9);
      applyUpdate(st);
    }
    if (st.decode.flushedFixIndex >= 0) {
      FUZZ_CHECK("nmea", st.decode.flushedFixIndex <= st.tables.stationCount);
      st.tables.updateRecord = st.decode.flushedFixRecord;
      st.core.currentPositIndex = st.decode.flushedFixIndex;
      st.decode.flushedFixIndex = -1;
      applyUpdate(st);
    }
  } else {
    if (readGpsSentence(st, sentence)) {
      checkLine(st.tables.updateRecord.trimmed(), st.tables.records[0].cols(1, 9));
      st.core.currentPositIndex = 0;
      applyUpdate(st);
    }
    if (gpsFixComplete(st)) st.core.gpsRefTime = st.clock();
  }
  FUZZ_CHECK("nmea", st.core.pendingFix.index >= -1 && st.core.pendingFix.index <= st.tables.stationCount);
  const double t = st.pf.clock->secondsSinceMidnight();
  FUZZ_CHECK("nmea", t >= 0.0 && t < 86400.0);
  if (flags & 32) {
    st.pf.clock->advance(2.5);
    storeParked(st);
  }
  std::string arnav;
  parseArnav(st, "N0CALL>APRS:\x02" + rec.substr(1), 12, arnav);
  if (!arnav.empty()) checkLine(arnav, st.tables.records[0].cols(1, 9));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform& pf = fuzzPlatform();
  pf.clock->setOffset(0.0);
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  setStationRecord(st.tables, 0, "N0CALL    @151200z3854.00N/07702.00W-Test station");
  st.cfg.gpsOnAux = true;
  std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  while (from <= input.size()) {
    std::size_t nl = input.find('\n', from);
    if (nl == std::string::npos) nl = input.size();
    feed(st, input.substr(from, nl - from));
    from = nl + 1;
  }
  FUZZ_CHECK("nmea", tableIndexConsistent(st.tables));
  return 0;
}
