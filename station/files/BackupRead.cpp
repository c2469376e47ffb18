// Reading a backup file back into the tables: FILE Load (replace), FILE Append (merge) and the
// start-up switch "/B" (file layout in Backup.h).
//
// The file is read and checked before any table is touched: a file that cannot be read, is too
// large to be a backup or holds no line the reader takes leaves everything as it was. Each line
// is cut to its table's width and every count stops at its table's capacity; once a table is
// full, further lines overwrite its last entry.
//
// Lines of a file written elsewhere need not pair up. A header ("d") or hourly ("n") line belongs
// to the status line ("l") of the same position in the file, and follows it wherever that line
// went (dropped, merged into an existing entry, or shifted by one because the first status line of
// another station's file becomes an ordinary entry); a line whose partner is missing is dropped
// rather than put on another station's entry. Merging (and a damaged file) never makes two
// entries of one name: a station already in a table is replaced in place.
//
// An own object of the saved station ("+" in column 11) comes back as an ordinary object ("*") and
// one being announced as killed ("_") as killed ("-"), so that loading a file never makes this
// station transmit objects on its own.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/ErrorTrap.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "station/files/BackupText.h"
#include "station/map/MapOps.h"
#include "station/messages/Bulletins.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"

namespace {

// A backup is some 40 kB when every table is full; anything far larger is not one.
constexpr std::uintmax_t kMaxBackupBytes = 1u << 20;

class Reader {
 public:
  Reader(Station& st, LoadMode mode) : st_(st), t_(st.tables), mode_(mode) {}

  void clearForLoad() {
    for (int i = 1; i < StationTables::kLatest; ++i) {
      setLatestLine(t_, i, "");
      t_.latestHeader[static_cast<std::size_t>(i)].clear();
    }
    // Counts left from the stations of before would otherwise belong to the loaded ones.
    for (int i = 1; i < StationTables::kHourly; ++i) t_.hourly[static_cast<std::size_t>(i)].clear();
    for (int i = 1; i < StationTables::kStations; ++i) setStationRecord(t_, i, "");
    t_.latestCount = t_.stationCount = t_.trafficCount = 0;
    st_.messages.outgoing.count = 0;
    st_.messages.incoming.count = 0;
    st_.messages.pending = false;
    st_.messages.earliestDue = -1.0f;
    CoreState& c = st_.core;
    c.hookedIndex = c.alarmIndex = c.weatherIndex = -1;
    c.pendingFix.index = -1;
    c.currentPositIndex = 0;
    c.currentLatestIndex = 0;
    t_.addedIndex = -1;
    st_.decode.flushedFixIndex = -1;
  }

  void line(std::string_view raw) {
    const std::size_t comma = raw.find(',');
    if (comma == std::string_view::npos) {
      ++result.skipped;
      return;
    }
    const std::string_view tag = raw.substr(0, comma);
    const std::string_view rest = raw.substr(comma + 1);
    const bool load = mode_ == LoadMode::Load;
    if (tag == "c") centre(rest);
    else if (tag == "l") status(rest);
    else if (tag == "d") header(rest);
    else if (tag == "p") record(rest);
    else if (tag == "a") traffic(rest);
    else if (tag == "r" && load) ring_.push_back(left(cleanLine(rest, false), MailLine::width()));
    else if (tag == "s" && load && result.ownFile) outgoing(rest);
    else if (tag == "t" && load && result.ownFile) incoming(rest);
    else if (tag == "n" && load) hourly(rest);
    else if (tag == "h" && load) oldHourly(rest);
    else if (tag != "r" && tag != "s" && tag != "t" && tag != "n" && tag != "h") ++result.skipped;
  }

  void finish() {
    if (mode_ == LoadMode::Load) {
      if (ring_.size() > static_cast<std::size_t>(kMailRingLines)) {
        // Full: the last line is overwritten by further ones.
        ring_[kMailRingLines - 1] = ring_.back();
        ring_.resize(kMailRingLines);
      }
      restoreMailRing(st_, ring_);
    }
  }

  BackupReadResult result;

 private:
  // The next entry of a table holding 1..count (capacity `cap`): the last one once it is full.
  static int nextSlot(int& count, int cap) {
    if (count < cap) ++count;
    return count;
  }

  void centre(std::string_view rest) {
    std::string s(rest);
    int a = instr(s, ","), b = a ? instr(s, ",", a + 1) : 0;
    if (!a || !b) return;
    float lat = value(left(s, a - 1)), lon = value(mid(s, a + 1, b - a - 1)), range = value(mid(s, b + 1));
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0f || std::fabs(lon) > 180.0f) return;
    if (!std::isfinite(range) || range < kMinRange || range > kMaxRange) return;
    MapView& m = st_.map;
    m.centreLat = m.cursorLat = lat;
    m.centreLon = m.cursorLon = lon;
    m.range = normaliseRange(range);
    updateProjection(st_);
  }

  // Index of `name` (9 characters) among entries 1..count of `table`, 0 when absent.
  template <typename Table>
  static int findName(const Table& table, int count, std::string_view name) {
    for (int i = 1; i <= count; ++i)
      if (table[static_cast<std::size_t>(i)].view().substr(0, 9) == name) return i;
    return 0;
  }

  void status(std::string_view rest) {
    const Record80 line(cleanLine(rest, false));
    const std::string_view name = line.view().substr(0, 9);
    const bool first = dest_.empty();
    if (name == t_.latest[0].view().substr(0, 9)) {
      // The own station's status line: the first line of its own file, or a foreign file's entry
      // for this station. Line 0 keeps the own status.
      if (first) result.ownFile = true;
      dest_.push_back(first ? 0 : -1);
      return;
    }
    if (trimRightView(name).empty()) {
      dest_.push_back(-1);
      return;
    }
    int i = findName(t_.latest, t_.latestCount, name);
    const bool fresh = i == 0;
    if (fresh) i = nextSlot(t_.latestCount, kMaxLatest);
    setLatestLine(t_, i, line.view());
    if (fresh) {
      t_.latestHeader[static_cast<std::size_t>(i)].assign(" ");
      t_.hourly[static_cast<std::size_t>(i)].clear();
    }
    dest_.push_back(i);
  }

  // Table index of the file's status line k (0-based), -1 when it has none here.
  int partner(std::size_t k) const { return k < dest_.size() ? dest_[k] : -1; }

  void header(std::string_view rest) {
    const int i = partner(++headers_);
    if (i >= 1) t_.latestHeader[static_cast<std::size_t>(i)].assign(cleanLine(rest, false));
  }

  void hourly(std::string_view rest) {
    const std::string text = cleanLine(rest, true);
    const std::size_t k = hourlies_++;
    // Entry 0 holds the hour labels of the clock that wrote the file: only our own file's fit.
    if (k == 0 && !result.ownFile) return;
    int i = partner(k);
    const std::string name = padTo(leftView(text, 9), 9);
    // The line must name the station it counts for; otherwise look for that station.
    if (i < 0 || name != t_.latest[static_cast<std::size_t>(i)].view().substr(0, 9))
      i = findName(t_.latest, t_.latestCount, name);
    if (i > 0 || (k == 0 && result.ownFile && name == t_.latest[0].view().substr(0, 9)))
      t_.hourly[static_cast<std::size_t>(i)].assign(mid(text, 10));
  }

  void oldHourly(std::string_view rest) {
    result.oldHeardData = true;
    std::string s(rest);
    int comma = instr(s, ",");
    const std::string name = padTo(trim(comma ? left(s, comma - 1) : s), 9);
    const int i = findName(t_.latest, t_.latestCount, name);
    int taken = 0;
    while (comma && taken < 25) {
      const int next = instr(s, ",", comma + 1);
      const float w = value(next ? mid(s, comma + 1, next - comma - 1) : mid(s, comma + 1));
      comma = next;
      if (!(w < 990.0f)) break;
      ++taken;
      if (i < 1) continue;
      const int count = std::clamp(static_cast<int>(std::isfinite(w) ? w : 0.0f), 0, 95);
      auto& entry = t_.hourly[static_cast<std::size_t>(i)];
      entry.assign(std::string(1, static_cast<char>(count + 32)) + entry.str());
    }
  }

  void record(std::string_view rest) {
    std::string text = cleanLine(rest, false);
    // The older layout: seven more characters before the latitude ("." of it in column 30). A
    // record of today's layout has the latitude's "." in column 23 and is never cut.
    if (mid(text, 30, 1) == "." && mid(text, 23, 1) != ".") text = left(text, 10) + mid(text, 18);
    StationRecord r(text);
    if (r.at(11) == '+') r.set(11, '*');
    if (r.at(11) == '_') r.set(11, '-');
    const std::string_view name = r.view().substr(0, 9);
    if (trimRightView(name).empty() || name == t_.records[0].view().substr(0, 9)) return;
    int i = findName(t_.records, t_.stationCount, name);
    if (i == 0) i = nextSlot(t_.stationCount, kMaxRecord);
    setStationRecord(t_, i, r.view());
    t_.nextSendTime[static_cast<std::size_t>(i)] = 0.0f;
    t_.sendInterval[static_cast<std::size_t>(i)] = 8;
  }

  void traffic(std::string_view rest) {
    const int i = nextSlot(t_.trafficCount, kMaxTraffic);
    t_.traffic[static_cast<std::size_t>(i)].assign(cleanLine(rest, false));
  }

  void outgoing(std::string_view rest) {
    OutgoingMessages& o = st_.messages.outgoing;
    const int i = nextSlot(o.count, OutgoingMessages::kMax);
    o.lines[static_cast<std::size_t>(i)].assign(cleanLine(rest, false));
    o.nextDue[static_cast<std::size_t>(i)] = st_.clock() + st_.pf.random.next() * 60.0f;
    o.period[static_cast<std::size_t>(i)] = 120.0f;
    st_.messages.pending = true;
  }

  void incoming(std::string_view rest) {
    IncomingMessages& in = st_.messages.incoming;
    // Both message tables share their lines.
    const int cap = std::max(1, std::min(IncomingMessages::kMax, MessageState::kShared - st_.messages.outgoing.count));
    const int i = nextSlot(in.count, cap);
    in.lines[static_cast<std::size_t>(i)].assign(cleanLine(rest, false));
    in.duplicates[static_cast<std::size_t>(i)] = 0;
  }

  Station& st_;
  StationTables& t_;
  LoadMode mode_;
  std::vector<int> dest_;  // table index of the file's status line k (-1: not kept)
  std::size_t headers_ = 0, hourlies_ = 0;
  std::vector<std::string> ring_;
};

bool knownTag(std::string_view line) {
  static constexpr std::string_view kTags[] = {"c,", "l,", "d,", "s,", "t,", "p,", "a,", "r,", "n,", "h,"};
  return std::any_of(std::begin(kTags), std::end(kTags), [&](std::string_view t) { return line.substr(0, 2) == t; });
}

}  // namespace

bool looksLikeBackup(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return knownTag(l); });
}

BackupReadResult readBackupLines(Station& st, const std::vector<std::string>& lines, LoadMode mode) {
  if (st.tables.stationCount <= 0 || st.tables.latestCount <= 0) mode = LoadMode::Load;
  Reader reader(st, mode);
  if (mode == LoadMode::Load) reader.clearForLoad();
  for (const auto& l : lines) reader.line(l);
  reader.finish();
  return reader.result;
}

bool loadBackup(Station& st, const std::string& name, LoadMode mode) {
  const std::string file = completeFileName(upper(name), "BAKS", "BK");
  if (!st.cfg.networkDirectory.empty()) showTopRight(st, " Getting " + file, 10);
  std::optional<std::vector<std::string>> lines;
  if (auto path = st.pf.files.resolve(file)) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    if (!ec && size > kMaxBackupBytes) {
      showMessageLine(st, " " + file + " is too large for a backup: nothing loaded", 12);
      return false;
    }
    lines = st.pf.files.readLines(file);
  }
  if (!lines) {
    st.core.openName = file;
    trapError(st, errFileNotFound, 0);
    return false;
  }
  if (!looksLikeBackup(*lines)) {
    showMessageLine(st, " " + file + " is not a backup file: nothing loaded", 12);
    return false;
  }
  const BackupReadResult r = readBackupLines(st, *lines, mode);
  if (r.oldHeardData) {
    showLatestPage(st);
    std::string key;
    askKey(st, key, "BK File HEARD DATA is in old format.  Soon it will no longer be supported.");
    showMessageLine(st, "EVERYTHING but the HEARD data will continue to load OK.   If the HEARD data is", 14);
    askKey(st, key, "important to you, use FILE-SAVE to save the file in NEW format.  (Hit any key.)");
  }
  // Another station's file (or an older one of ours) is no longer what was heard directly here.
  if (right(upper(file), 9) != "BACKUP.BK") st.core.directFilter = false;
  if (st.cfg.networkDirectory.empty())
    drawMapView(st);
  else
    showLatestPage(st);
  return true;
}
