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

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "station/gps/NmeaOutput.h"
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

void swapStations(StationTables& t, int a, int b) {
  std::swap(t.records[a], t.records[b]);
  if (a < 96 && b < 96) {
    std::swap(t.nextSendTime[a], t.nextSendTime[b]);
    std::swap(t.sendInterval[a], t.sendInterval[b]);
  }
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

// The first nine columns of a record equal `name` cut or blank-padded to nine characters.
bool sameName9(const Record80& r, std::string_view name) {
  const std::string_view field = r.view().substr(0, 9);
  if (name.size() >= 9) {
    // The common case (a name as the tables keep it): eight bytes at once, then the ninth.
    std::uint64_t a, b;
    std::memcpy(&a, field.data(), 8);
    std::memcpy(&b, name.data(), 8);
    return a == b && field[8] == name[8];
  }
  if (field.substr(0, name.size()) != name) return false;
  for (std::size_t k = name.size(); k < 9; ++k)
    if (field[k] != ' ') return false;
  return true;
}

// The first of records 0..n whose name is `name` (cut or blank-padded to nine), -1 none. The
// name as the tables keep it is looked for eight bytes and one at a time, without a call per
// record.
int firstNamed(const Record80* records, int n, std::string_view name) {
  if (name.size() < 9) {
    for (int i = 0; i <= n; ++i)
      if (sameName9(records[i], name)) return i;
    return -1;
  }
  std::uint64_t head;
  std::memcpy(&head, name.data(), 8);
  const char last = name[8];
  for (int i = 0; i <= n; ++i) {
    std::uint64_t a;
    std::memcpy(&a, records[i].c.data(), 8);
    if (a == head && records[i].c[8] == last) return i;
  }
  return -1;
}

}  // namespace

int findStation(Station& st, const std::string& name) {
  const int i = firstNamed(st.tables.records.data(), clampCount(st.tables.stationCount, kMaxRecord), name);
  st.core.currentPositIndex = i;
  return i;
}

int findLatest(Station& st, const std::string& name) {
  const int i = firstNamed(st.tables.latest.data(), clampCount(st.tables.latestCount, kMaxRecord), name);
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
  t.records[i].assign(name9(name) + " @" + padTo(st.core.utcStamp, 7) + kPlaceholderPosition);
  t.nextSendTime[i] = 0.0f;
  t.sendInterval[i] = 8;
  t.addedIndex = i;
  st.core.currentPositIndex = i;
  st.core.heardLabel = "Add:";
}

void addLatest(Station& st, const std::string& name) {
  StationTables& t = st.tables;
  std::string placeholder = "NEW";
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
    dropFirst(t.hourly);
    if (!st.cfg.dxMode) dropFirst(t.latestHeader);
  }
  const int i = t.latestCount;
  st.core.currentLatestIndex = i;
  t.latest[i].assign(name9(name) + " " + st.core.localStampSp + placeholder);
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
  t.records[old].clear();
  t.nextSendTime[old] = 0.0f;
  t.sendInterval[old] = 0;
  t.stationCount = old - 1;
  remapStationIndices(st, [i](int k) { return k < i ? k : (k == i ? -1 : k - 1); });
  st.core.redrawWanted = true;
}

float recordLatitude(const StationRecord& r) {
  float lat = value(r.cols(19, 20)) + value(r.cols(21, 25)) / 60.0f;
  char h = r.at(26);
  return (h == 'S' || h == 's') ? -lat : lat;
}

float recordLongitude(const StationRecord& r) {
  float lon = value(r.cols(28, 30)) + value(r.cols(31, 35)) / 60.0f;
  char h = r.at(36);
  return (h == 'E' || h == 'e') ? -lon : lon;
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
    for (int k = 1; k < t.trafficCount; ++k) t.traffic[k] = t.traffic[k + 1];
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
  st.core.lastKey = "L";
}
