// The station table and its companion lists.
//
// Records are 80-column texts; the position of a record is read from its columns whenever it is
// needed. The table holds at most 95 records (0..94); record 0 is the own station and is never
// removed; index 95 is the scratch slot through which a position about to be stored is drawn.
//
// Indices other parts keep into the table (the parked GPS fix, the hooked, alarm and weather
// stations, the station being processed) always follow their record when records move: on a
// kill, on the eviction of the oldest record, on the tracked-record move and on ordering. An
// index whose record is removed becomes -1 (a parked fix for it is cancelled).
#include "station/stations/StationTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <utility>
#include <vector>

#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "station/gps/NmeaOutput.h"
#include "station/map/MapOps.h"
#include "station/stations/ListPages.h"
#include "station/symbols/Plot.h"

namespace {

constexpr int kMaxRecord = 94;  // the last index a record may use
constexpr const char* kPlaceholderPosition = "0000.00N/00000.00W/000/000";

// Text from the air goes to the printer without control characters (a printer acts on them).
std::string printable(std::string s) {
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = '.';
  return s;
}

// The number in columns from..to of the two records differs by more than `threshold` (the same
// text, the common case of a station that did not move, needs no number).
bool movedBeyond(const StationRecord& a, const StationRecord& b, int from, int to, float threshold) {
  const std::string_view ta = a.view().substr(from - 1, to - from + 1);
  const std::string_view tb = b.view().substr(from - 1, to - from + 1);
  if (ta == tb) return false;
  return std::fabs(value(ta) - value(tb)) > threshold;
}

int clampCount(int n, int hi) { return n < 0 ? 0 : (n > hi ? hi : n); }

// Moves every index into the station table through `map` (old index -> new index, -1 removed).
template <typename Map>
void remapStationIndices(Station& st, Map map) {
  auto follow = [&](int& idx) {
    if (idx >= 0 && idx <= kMaxRecord) idx = map(idx);
  };
  CoreState& c = st.core;
  follow(c.pendingFix.index);
  follow(c.hookedIndex);
  follow(c.alarmIndex);
  follow(c.weatherIndex);
  follow(c.currentPositIndex);
  follow(st.tables.addedIndex);
  follow(st.decode.flushedFixIndex);
}

// Exchange sort of lines 1..n by a key: every pair (i, j), i < j, is swapped when j's key is
// smaller. Returns the order as a permutation (position -> old index) so that companion columns
// and indices can follow.
template <typename Key>
std::vector<int> exchangeOrder(int n, Key key) {
  std::vector<int> perm(static_cast<std::size_t>(n + 1));
  for (int k = 0; k <= n; ++k) perm[k] = k;
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (key(perm[j]) < key(perm[i])) std::swap(perm[i], perm[j]);
  return perm;
}

}  // namespace

std::string name9(const std::string& name) { return padTo(name, 9); }

namespace {

bool g_indexChecks = false;

constexpr std::uint64_t kBlankHead = 0x2020202020202020ull;

// A name cut or blank-padded to nine characters, as the name columns hold it.
void nameKey(std::string_view name, std::uint64_t& head, char& last) {
  char key[9];
  std::memset(key, ' ', sizeof key);
  std::memcpy(key, name.data(), std::min<std::size_t>(name.size(), sizeof key));
  std::memcpy(&head, key, 8);
  last = key[8];
}

std::uint8_t firstBucket(std::uint64_t head, char last) {
  const std::uint64_t k = (head ^ (static_cast<std::uint64_t>(static_cast<unsigned char>(last)) << 3)) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::uint8_t>(k >> 56);
}

bool blankName(const NameColumn& col, int s) { return col.head[s] == kBlankHead && col.last[s] == ' '; }

std::uint16_t bucketValue(const NameColumn& col, int s) {
  return static_cast<std::uint16_t>(s == 0 ? 2 : s + col.base + 2);
}

// The slot a bucket in use stands for; -1 for an empty or removed bucket.
int bucketSlot(const NameColumn& col, std::uint16_t v) {
  if (v < 2) return -1;
  return v == 2 ? 0 : v - 2 - col.base;
}

void unhash(NameColumn& col, int s) {
  if (!col.hashed[s]) return;
  col.bucket[col.where[s]] = NameColumn::kRemoved;
  col.hashed[s] = false;
  col.removed += 1;
}

void hash(NameColumn& col, int s) {
  if (blankName(col, s)) return;  // blank names are looked for by a scan
  std::uint8_t b = firstBucket(col.head[s], col.last[s]);
  while (col.bucket[b] != NameColumn::kEmpty && col.bucket[b] != NameColumn::kRemoved) ++b;  // wraps at 256
  col.bucket[b] = bucketValue(col, s);
  col.where[s] = b;
  col.hashed[s] = true;
}

// Builds the hash again from the names, without the removed marks that lengthen the probes.
void rehash(NameColumn& col) {
  col.bucket.fill(NameColumn::kEmpty);
  col.hashed.fill(false);
  col.removed = 0;
  col.base = 0;
  for (int s = 0; s < NameColumn::kSlots; ++s) hash(col, s);
}

void syncName(NameColumn& col, int i, const Record80& r) {
  if (i < 0 || i >= NameColumn::kSlots) return;
  std::uint64_t head;
  std::memcpy(&head, r.c.data(), 8);
  if (col.hashed[i] && head == col.head[i] && r.c[8] == col.last[i]) return;  // the same name
  unhash(col, i);
  col.head[i] = head;
  col.last[i] = r.c[8];
  hash(col, i);
  if (col.removed > 64 || col.base > 60000) rehash(col);
}

void syncAll(NameColumn& col, const Record80* records) {
  for (int i = 0; i < NameColumn::kSlots; ++i) {
    std::memcpy(&col.head[i], records[i].c.data(), 8);
    col.last[i] = records[i].c[8];
  }
  rehash(col);
}

bool columnMatches(const NameColumn& col, const Record80* records) {
  int used = 0;
  for (int s = 0; s < NameColumn::kSlots; ++s) {
    std::uint64_t a;
    std::memcpy(&a, records[s].c.data(), 8);
    if (a != col.head[s] || records[s].c[8] != col.last[s]) return false;
    if (col.hashed[s] == blankName(col, s)) return false;
    if (col.hashed[s] && bucketSlot(col, col.bucket[col.where[s]]) != s) return false;
    used += col.hashed[s] ? 1 : 0;
  }
  int inUse = 0;
  for (std::uint16_t b : col.bucket) inUse += b >= 2 ? 1 : 0;
  return inUse == used;
}

// Records from+1..to moved up to from..to-1: their names move alike, and slot `to` takes the
// name its record holds now.
void dropSlot(NameColumn& col, const Record80* records, int from, int to) {
  if (from < 0 || to >= NameColumn::kSlots || from > to) return;
  unhash(col, from);
  const std::size_t n = static_cast<std::size_t>(to - from);
  std::memmove(&col.head[from], &col.head[from + 1], sizeof col.head[0] * n);
  std::memmove(&col.last[from], &col.last[from + 1], sizeof col.last[0] * n);
  std::memmove(&col.where[from], &col.where[from + 1], sizeof col.where[0] * n);
  std::memmove(&col.hashed[from], &col.hashed[from + 1], sizeof col.hashed[0] * n);
  if (from == 1) {
    col.base += 1;  // every later slot is one less now; those after `to` did not move
    for (int s = to + 1; s < NameColumn::kSlots; ++s)
      if (col.hashed[s]) col.bucket[col.where[s]] = bucketValue(col, s);
  } else {
    for (int s = from; s < to; ++s)
      if (col.hashed[s]) col.bucket[col.where[s]] = bucketValue(col, s);
  }
  col.hashed[to] = false;  // its bucket went with the name to slot to-1
  syncName(col, to, records[to]);
}

void swapNames(NameColumn& col, int a, int b) {
  if (a >= NameColumn::kSlots || b >= NameColumn::kSlots) return;
  unhash(col, a);
  unhash(col, b);
  std::swap(col.head[a], col.head[b]);
  std::swap(col.last[a], col.last[b]);
  hash(col, a);
  hash(col, b);
  if (col.removed > 64) rehash(col);
}

void swapStations(StationTables& t, int a, int b) {
  std::swap(t.records[a], t.records[b]);
  swapNames(t.recordNames, a, b);
  if (a < 96 && b < 96) {
    std::swap(t.nextSendTime[a], t.nextSendTime[b]);
    std::swap(t.sendInterval[a], t.sendInterval[b]);
  }
}

// The first of slots 0..n named `name` (cut or blank-padded to nine), -1 none.
int firstNamed(const NameColumn& col, int n, std::string_view name) {
  std::uint64_t head;
  char last;
  nameKey(name, head, last);
  if (head == kBlankHead && last == ' ') {
    for (int i = 0; i <= n; ++i)
      if (blankName(col, i)) return i;
    return -1;
  }
  // Every slot of this name is in the probe run; the first one in range is the answer.
  int found = -1;
  for (std::uint8_t b = firstBucket(head, last); col.bucket[b] != NameColumn::kEmpty; ++b) {
    const int s = bucketSlot(col, col.bucket[b]);
    if (s >= 0 && s <= n && col.head[s] == head && col.last[s] == last && (found < 0 || s < found)) found = s;
  }
  return found;
}

void checkIndex(const StationTables& t) {
  if (g_indexChecks && !tableIndexConsistent(t)) {
    std::fprintf(stderr, "station table: a name column differs from its records\n");
    std::abort();
  }
}

}  // namespace

void setStationRecord(StationTables& t, int i, std::string_view text) {
  if (i < 0 || i >= StationTables::kStations) return;
  t.records[i].assign(text);
  syncName(t.recordNames, i, t.records[i]);
}

void setLatestLine(StationTables& t, int i, std::string_view text) {
  if (i < 0 || i >= StationTables::kLatest) return;
  t.latest[i].assign(text);
  syncName(t.latestNames, i, t.latest[i]);
}

void reindexTables(StationTables& t) {
  syncAll(t.recordNames, t.records.data());
  syncAll(t.latestNames, t.latest.data());
}

bool tableIndexConsistent(const StationTables& t) {
  return columnMatches(t.recordNames, t.records.data()) && columnMatches(t.latestNames, t.latest.data());
}

void setTableIndexChecks(bool on) { g_indexChecks = on; }

int findStation(Station& st, const std::string& name) {
  checkIndex(st.tables);
  const int i = firstNamed(st.tables.recordNames, clampCount(st.tables.stationCount, kMaxRecord), name);
  st.core.currentPositIndex = i;
  return i;
}

int findLatest(Station& st, const std::string& name) {
  checkIndex(st.tables);
  const int i = firstNamed(st.tables.latestNames, clampCount(st.tables.latestCount, kMaxRecord), name);
  st.core.currentLatestIndex = i;
  return i;
}

void addStation(Station& st, const std::string& name) {
  StationTables& t = st.tables;
  t.stationCount = clampCount(t.stationCount, kMaxRecord) + 1;
  if (t.stationCount >= 95) {
    // Full: the oldest heard station (index 1) makes room. When the next oldest is the tracked
    // station, it is moved to the end so that it is not the next one dropped.
    t.stationCount = kMaxRecord;
    const bool trackedSecond = t.records[2].at(10) == 'T';
    killStation(st, 1);  // never asks: the question is only for own objects above index 1
    if (trackedSecond) {
      const int last = t.stationCount;  // 93: the tracked record goes there
      for (int k = 1; k < last; ++k) swapStations(t, k, k + 1);
      remapStationIndices(st, [last](int k) { return k == 1 ? last : (k > 1 && k <= last ? k - 1 : k); });
    }
    t.stationCount += 1;
  }
  const int i = t.stationCount;
  // The name in nine columns, "@", the time in seven, the placeholder position; written in place.
  StationRecord& r = t.records[i];
  r.clear();
  r.put(1, leftView(name, 9));
  r.set(11, '@');
  r.put(12, leftView(st.core.utcStamp, 7));
  r.put(19, kPlaceholderPosition);
  syncName(t.recordNames, i, r);
  t.nextSendTime[i] = 0.0f;
  t.sendInterval[i] = 8;
  t.addedIndex = i;
  st.core.currentPositIndex = i;
  st.core.heardLabel = "Add:";
}

void addLatest(Station& st, const std::string& name) {
  StationTables& t = st.tables;
  std::string_view placeholder = "NEW";
  if (st.core.heardLabel == "DX")
    placeholder = "DXcluster user";
  else
    st.core.heardLabel = "Add:";
  t.latestCount = clampCount(t.latestCount, kMaxRecord) + 1;
  if (t.latestCount >= 95) {
    // Full: the oldest line (1) is dropped; its counts and header go with it.
    t.latestCount = kMaxRecord;
    auto dropFirst = [](auto& column) { std::copy(column.begin() + 2, column.begin() + kMaxRecord + 2, column.begin() + 1); };
    dropFirst(t.latest);
    dropSlot(t.latestNames, t.latest.data(), 1, kMaxRecord);
    dropFirst(t.hourly);
    if (!st.cfg.dxMode) dropFirst(t.latestHeader);
  }
  const int i = t.latestCount;
  st.core.currentLatestIndex = i;
  // The name in nine columns, a blank, the local time and the placeholder; written in place.
  Record80& line = t.latest[i];
  line.clear();
  line.put(1, leftView(name, 9));
  line.put(11, st.core.localStampSp);
  line.put(11 + static_cast<int>(st.core.localStampSp.size()), placeholder);
  syncName(t.latestNames, i, line);
  t.latestHeader[i].assign(" ");
  t.hourly[i].clear();  // a new line starts with no packets counted
}

void killStation(Station& st, int i) {
  StationTables& t = st.tables;
  t.stationCount = clampCount(t.stationCount, kMaxRecord);
  if (i < 1 || i > t.stationCount) return;  // the own station is never removed
  if (t.records[i].at(11) == '+' && i > 1) {
    std::string answer;
    askKey(st, answer, "KILL from everyone elses screen too (Y/N) [N]");
    if (upper(answer) == "Y") {
      // The record stays and is re-announced as killed by the transmit job.
      t.records[i].set(11, '_');
      t.sendInterval[i] = 8;
      t.nextSendTime[i] = st.clock();
      return;
    }
  }
  const int old = t.stationCount;
  // Records i+1..old move up one, with their send times (old <= 94, inside every column).
  std::copy(t.records.begin() + i + 1, t.records.begin() + old + 1, t.records.begin() + i);
  std::copy(t.nextSendTime.begin() + i + 1, t.nextSendTime.begin() + old + 1, t.nextSendTime.begin() + i);
  std::copy(t.sendInterval.begin() + i + 1, t.sendInterval.begin() + old + 1, t.sendInterval.begin() + i);
  dropSlot(t.recordNames, t.records.data(), i, old);
  setStationRecord(t, old, "");
  t.nextSendTime[old] = 0.0f;
  t.sendInterval[old] = 0;
  t.stationCount = old - 1;
  remapStationIndices(st, [i](int k) { return k < i ? k : (k == i ? -1 : k - 1); });
  st.core.redrawWanted = true;
}

void applyUpdate(Station& st) {
  StationTables& t = st.tables;
  CoreState& c = st.core;
  t.positionChanged = false;
  const int i = c.currentPositIndex;
  if (i < 0 || i > clampCount(t.stationCount, kMaxRecord)) return;
  // "%" in the marker column asks for the report's columns 11-80 to replace the stored ones
  // whole; the stored marker stays, so the copy drawn, printed and kept has a blank there.
  StationRecord up = t.updateRecord;
  const bool whole = up.at(10) == '%';
  if (whole) up.set(10, ' ');
  StationRecord& rec = t.records[i];
  const bool created = (i == t.addedIndex);
  t.addedIndex = -1;

  // A damaged report ("%" or "&" inside the position columns) is not stored.
  for (int col = 11; col < 37; ++col)
    if (up.at(col) == '%' || up.at(col) == '&') return;

  // Position filter: did the station move (or its comment change)?
  const char sym = up.at(37);
  const float threshold = c.positionFilter ? 0.005f : 0.04f;
  bool changed = false;
  if (c.positionFilter && (sym == '_' || sym == 'W' || sym == '\\')) {
    changed = true;
  } else if (movedBeyond(up, rec, 19, 25, threshold) || movedBeyond(up, rec, 28, 35, threshold)) {
    changed = true;
  } else if (trimRightView(up.view().substr(44)) != trimRightView(rec.view().substr(44))) {
    changed = (sym != '_') || st.cfg.weatherLog;
  }
  if (changed) {
    if (rec.at(10) == 'A') c.alarmIndex = i;
    const int mask = st.cfg.printMask;
    if ((mask & 64) || ((mask & 32) && sym == '_') || ((mask & 4) && rec.at(11) == '*'))
      st.pf.printer.printLine(printable(up.trimmed()));
  }

  // Proximity alarm (the own station sets the reference point).
  if (i == 0) {
    t.proximityLat = recordLatitude(up);
    t.proximityLon = recordLongitude(up);
  } else if (t.proximityDistance > 0.0f &&
             std::fabs(recordLatitude(up) - t.proximityLat) < t.proximityDistance &&
             std::fabs(recordLongitude(up) - t.proximityLon) < t.proximityDistance) {
    c.alarmIndex = i;
    rec.set(10, 'A');
  }

  // Move the symbol on the map. Only while the map is the page on the screen: the map is
  // drawn on the page that is shown, so drawing while a list page is up would paint symbols and
  // labels over the list (the map is redrawn from the tables when it is shown again).
  const bool onMap = c.currentPage == "MAP";
  if (onMap) {
    eraseStationSymbol(st, i);
    t.records[95] = up;
    bool visible = false;
    plotStation(st, 0, 95, std::string(), 0, 0, visible);
  }

  // Store. A record just made for this packet, and a report marked "%", take the new text
  // whole; otherwise the record is overwritten only as far as the new text reaches (a weather
  // report cut after its symbol keeps the stored weather data; the own station's GPS and DF
  // lines keep what follows them).
  if (!(st.cfg.stationRole != 0 && (rec.at(11) == '+' || rec.at(11) == '_'))) {
    rec.put(1, up.view().substr(0, 9));
    syncName(t.recordNames, i, rec);
    if (created || whole)
      rec.put(11, up.view().substr(10));  // all of columns 11-80
    else
      rec.put(11, trimRightView(up.view().substr(10)));
  }
  if (onMap && rec.at(10) == 'T') autoTrack(st, i);

  // Track memory.
  if (changed) {
    t.trackCount = clampCount(t.trackCount, StationTables::kTrack - 1);
    if (t.trackCount >= 198) saveTrackMemory(st);
    t.trackCount += 1;
    t.track[t.trackCount] = rec;
  }

  // The POSITS line and the navigation outputs.
  if (c.currentPage == "POSITS" || c.hasSecondPage) refreshListLine(st, i, " Pos");
  if (st.cfg.streetsOutput) writeStreetsOutput(st);
  // A tracked station's sentences already went out with the auto-track.
  if (st.cfg.nmeaOutNew && !(onMap && rec.at(10) == 'T')) sendNmeaFor(st, i);
}

void findNear(Station& st, float latitude, float longitude, float range) {
  StationTables& t = st.tables;
  CoreState& c = st.core;
  const float d = range * 0.0008f;
  for (int i = clampCount(t.stationCount, kMaxRecord); i >= 0; --i) {
    const StationRecord& r = t.records[i];
    if (std::fabs(recordLatitude(r) - latitude) < d && std::fabs(recordLongitude(r) - longitude) < d) {
      if (i == c.hookedIndex) {
        c.hookedIndex = -1;
        c.alarmIndex = -1;
      } else {
        hookStation(st, i);
      }
      return;
    }
  }
  const int row = c.screenRows - 2;
  printAt(st, row, 1, "Nothing found...");
  underlineRow(st, row, 0, 128, 10);
  c.hookedIndex = -1;
  showMessageLine(st, "", 0);
}

void addTraffic(Station& st, const std::string& line) {
  StationTables& t = st.tables;
  st.core.heardLabel = "Add:";
  t.trafficCount = clampCount(t.trafficCount, StationTables::kTraffic - 2) + 1;
  if (t.trafficCount >= StationTables::kTraffic - 2) {
    // Full: the oldest line (1) is dropped.
    t.trafficCount -= 1;
    if (t.traffic[1] == t.latest[0] || t.traffic[2] == t.latest[0]) t.ownStatusHeard = true;
    std::copy(t.traffic.begin() + 2, t.traffic.begin() + t.trafficCount + 1, t.traffic.begin() + 1);
  }
  Record80& slot = t.traffic[t.trafficCount];
  slot.assign(line);
  const int mask = st.cfg.printMask;
  const char kind = slot.at(18);
  if (((mask & 2) && kind == ':' && instr(slot.view(), "BLN", 5) == 0) ||
      ((mask & 8) && (kind == '>' || kind == '@' || kind == '/')))
    st.pf.printer.printLine(printable(slot.trimmed()));
}

void countPacket(Station& st, int latestIndex) {
  if (latestIndex < 1 || latestIndex >= StationTables::kHourly) return;
  FixedText<23>& h = st.tables.hourly[latestIndex];
  int code = static_cast<unsigned char>(h.at(1));
  if (code < 32) code = 32;
  if (code < 127) code += 1;
  h.set(1, static_cast<char>(code));
}

void orderLists(Station& st) {
  StationTables& t = st.tables;
  showMessageLine(st, "Ordering LATEST STATUS with latest last.", 14);
  {
    const int n = clampCount(t.latestCount, kMaxRecord);
    auto perm = exchangeOrder(n, [&](int k) { return t.latest[k].cols(11, 16); });
    auto latest = t.latest;
    auto hourly = t.hourly;
    auto header = t.latestHeader;
    for (int k = 1; k <= n; ++k) {
      t.latest[k] = latest[perm[k]];
      t.hourly[k] = hourly[perm[k]];
      if (!st.cfg.dxMode) t.latestHeader[k] = header[perm[k]];
    }
    syncAll(t.latestNames, t.latest.data());
    std::vector<int> where(perm.size());
    for (int k = 0; k <= n; ++k) where[perm[k]] = k;
    int& cli = st.core.currentLatestIndex;
    if (cli >= 0 && cli <= n) cli = where[cli];
  }
  showMessageLine(st, "Ordering POSITS list with latest last...", 14);
  {
    const int n = clampCount(t.stationCount, kMaxRecord);
    auto perm = exchangeOrder(n, [&](int k) { return t.records[k].cols(12, 17); });
    auto records = t.records;
    auto next = t.nextSendTime;
    auto interval = t.sendInterval;
    for (int k = 1; k <= n; ++k) {
      t.records[k] = records[perm[k]];
      t.nextSendTime[k] = next[perm[k]];
      t.sendInterval[k] = interval[perm[k]];
    }
    syncAll(t.recordNames, t.records.data());
    std::vector<int> where(perm.size());
    for (int k = 0; k <= n; ++k) where[perm[k]] = k;
    remapStationIndices(st, [&](int k) { return k <= n ? where[k] : k; });
  }
}

bool hourlyTickDue(Station& st) {
  const int label = static_cast<unsigned char>(st.tables.hourly[0].at(1)) - 32;
  return label != st.pf.clock->now().hour;
}

void hourlyTick(Station& st) {
  StationTables& t = st.tables;
  st.core.idBeaconsThisHour = 0;
  const DateTime now = st.pf.clock->now();
  t.hourly[0].assign(std::string(1, static_cast<char>(now.hour + 32)) + t.hourly[0].str());
  for (int k = 1; k < StationTables::kHourly; ++k) t.hourly[k].assign(" " + t.hourly[k].str());

  if (t.beamHeadingTime >= 0.0f && std::fabs(st.clock() - t.beamHeadingTime) > 7200.0f) {
    t.records[0].put(38, "Beam heading canceled after 2 hours");
    t.beamHeadingTime = -1.0f;
  }

  // Time tick of the telemetry log: a new line unless the last line written was a tick.
  int& ti = t.telemetryIndex;
  if (ti < 1 || ti > 23) ti = 1;
  if (t.telemetryLog[ti].at(6) == '*' || (ti > 1 && t.telemetryLog[ti - 1].at(6) == '*')) {
    ti += 1;
    if (ti > 23) ti = 1;
  }
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", now.month, now.day, now.year);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, static_cast<int>(now.second));
  t.telemetryLog[ti].assign(std::string("TIME * TICK:") + date + " " + time);
}

void zeroLists(Station& st) {
  StationTables& t = st.tables;
  for (int k = 1; k <= clampCount(t.latestCount, kMaxRecord); ++k) {
    t.latest[k].clear();
    t.hourly[k].clear();
  }
  t.latestCount = 0;
  for (int k = 1; k <= clampCount(t.stationCount, kMaxRecord); ++k) t.records[k].clear();
  t.stationCount = 0;
  // Indices to the records just emptied point at nothing now.
  remapStationIndices(st, [](int k) { return k == 0 ? 0 : -1; });
  for (int k = 1; k <= 23; ++k) t.telemetryLog[k].clear();
  t.telemetryIndex = 0;
  t.trafficCount = 0;
  reindexTables(t);
  st.core.lastKey = "L";
}
