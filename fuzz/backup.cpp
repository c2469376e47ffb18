// Fuzz target for the backup reader: any bytes, read as a backup's lines (Load or Append, over
// empty or full tables), must load without fault and keep every table within its capacity with
// no control character in it; what is then written must load into a fresh station and write the
// same lines again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "station/stations/StationTable.h"

namespace {

void own(Station& st) {
  setStationRecord(st.tables, 0, "N0CALL    @251200z3854.00N/07702.00W-Own station");
  setLatestLine(st.tables, 0, "N0CALL    251200 >251200zOwn status");
}

template <typename Table>
void checkLines(const Table& table, int from, int to, const char* what) {
  for (int i = from; i <= to; ++i)
    for (char c : table[static_cast<std::size_t>(i)].view())
      if (static_cast<unsigned char>(c) < 32) {
        fprintf(stderr, "control character in %s %d\n", what, i);
        std::abort();
      }
}

void check(const Station& st) {
  const StationTables& t = st.tables;
  if (t.stationCount < 0 || t.stationCount > 94 || t.latestCount < 0 || t.latestCount > 94 || t.trafficCount < 0 ||
      t.trafficCount > 94 || st.messages.outgoing.count < 0 || st.messages.outgoing.count > 9 ||
      st.messages.incoming.count < 0 || st.messages.incoming.count + st.messages.outgoing.count > 22 ||
      !(st.map.range >= 0.03125f && st.map.range <= 8192.0f)) {
    fprintf(stderr, "count or range out of bounds\n");
    std::abort();
  }
  checkLines(t.records, 0, t.stationCount, "record");
  checkLines(t.latest, 0, t.latestCount, "latest");
  checkLines(t.latestHeader, 1, t.latestCount, "header");
  checkLines(t.traffic, 1, t.trafficCount, "traffic");
  checkLines(st.messages.outgoing.lines, 1, st.messages.outgoing.count, "outgoing");
  checkLines(st.messages.incoming.lines, 1, st.messages.incoming.count, "incoming");
  checkLines(st.messages.mail.lines, 1, 23, "mail");
  if (st.messages.mail.newest < 0 || st.messages.mail.newest > 23) {
    fprintf(stderr, "mail ring index out of bounds\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<std::string> lines = fuzzLines(text);

  Platform& pf = fuzzPlatform();
  Station st(pf);
  setTableIndexChecks(true);  // every lookup checks the name index first
  own(st);
  if (mode & 2) {
    // Tables already in use: an Append merges into them.
    for (int i = 1; i <= 94; ++i) {
      char name[16];
      snprintf(name, sizeof name, "K%02dAB    ", i);
      setStationRecord(st.tables, static_cast<std::size_t>(i), std::string(name, 9) + " @251200z3900.00N/07600.00W>");
      setLatestLine(st.tables, static_cast<std::size_t>(i), std::string(name, 9) + " 251200 >text");
    }
    st.tables.stationCount = st.tables.latestCount = 94;
  }
  readBackupLines(st, lines, (mode & 1) ? LoadMode::Append : LoadMode::Load);
  check(st);

  const std::vector<std::string> once = backupLines(st);
  Station again(pf);
  own(again);
  readBackupLines(again, once, LoadMode::Load);
  check(again);
  const std::vector<std::string> twice = backupLines(again);
  if (twice != once) {
    for (std::size_t i = 0; i < once.size() || i < twice.size(); ++i)
      if (i >= once.size() || i >= twice.size() || once[i] != twice[i])
        fprintf(stderr, "line %zu: [%s] vs [%s]\n", i + 1, i < once.size() ? once[i].c_str() : "",
                i < twice.size() ? twice[i].c_str() : "");
    std::abort();
  }
  FUZZ_CHECK("backup", tableIndexConsistent(st.tables));
  return 0;
}
