// The track history (.HST) and the log (.LOG).
//
// A history file is the track memory as it filled: one station record a line (trailing blanks
// removed), oldest first, each a copy of a record the position-update step stored when the
// station moved; the map editor reads the same lines as a track overlay. A log file is the
// TrafficList (messages, bulletins and status lines heard), oldest first. Both are opened for
// append: a second save in the same minute adds to the file, it never replaces what is there.
//
// A write that fails is said with the file's name on the message line; the track memory is then
// kept (when it is full its oldest line gives way to the next one).
#include <algorithm>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "station/files/BackupText.h"

namespace {

// Appends `lines` to `file` in one write.
bool appendLines(Station& st, const std::string& file, const std::vector<std::string>& lines) {
  makeStandardDirectory(st, file);
  std::string text;
  for (const auto& l : lines) text += (text.empty() ? "" : "\r\n") + l;
  return st.pf.files.appendLine(file, text);
}

void reportFailure(Station& st, const std::string& file) {
  soundAlert(st, 1);
  showMessageLine(st, " Could not write " + file, 12);
}

}  // namespace

void saveTrackMemory(Station& st, bool forced) {
  StationTables& t = st.tables;
  t.trackCount = std::clamp(t.trackCount, 0, StationTables::kTrack - 1);
  const std::string name = stampedName(st, "TK");
  if (t.trackCount >= 1 && (st.cfg.logOn || forced)) {
    printAt(st, st.core.screenRows - 1, 25, " Saving " + name);
    const std::string file = completeFileName(name, "HSTS", "HST");
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(t.trackCount));
    for (int k = 1; k <= t.trackCount; ++k) lines.push_back(cleanLine(t.track[static_cast<std::size_t>(k)].view(), false));
    if (!appendLines(st, file, lines)) {
      reportFailure(st, file);
      if (t.trackCount >= 198) {
        for (int k = 1; k < t.trackCount; ++k) t.track[static_cast<std::size_t>(k)] = t.track[static_cast<std::size_t>(k + 1)];
        t.track[static_cast<std::size_t>(t.trackCount)].clear();
        --t.trackCount;
      }
      return;
    }
  }
  for (int k = 1; k <= t.trackCount; ++k) t.track[static_cast<std::size_t>(k)].clear();
  t.trackCount = 0;
  soundAlert(st, 2);
}

void saveLog(Station& st, bool forced) {
  StationTables& t = st.tables;
  FileState& f = st.backups;
  const int count = std::clamp(t.trafficCount, 0, kMaxTraffic);
  if (count < 1) return;
  const std::string name = stampedName(st, st.cfg.dxMode ? "DX" : "BL");
  if (st.cfg.logOn || forced) {
    // The automatic save takes only what came after the last line logged.
    int from = 1;
    if (!forced && !f.lastLoggedLine.empty()) {
      for (int k = count; k >= 1; --k)
        if (t.traffic[static_cast<std::size_t>(k)].view() == f.lastLoggedLine) {
          from = k + 1;
          break;
        }
    }
    if (from > count) return;
    printAt(st, st.core.screenRows - 1, 50, " Saving " + name);
    const std::string file = completeFileName(name, "LOGS", "LOG");
    std::vector<std::string> lines;
    for (int k = from; k <= count; ++k) lines.push_back(cleanLine(t.traffic[static_cast<std::size_t>(k)].view(), false));
    if (!appendLines(st, file, lines)) {
      reportFailure(st, file);
      return;
    }
    f.lastLoggedLine = t.traffic[static_cast<std::size_t>(count)].str();
  }
  soundAlert(st, 2);
}

// The transmit job's step: with LOG on, the log is saved once half the TrafficList holds lines
// not logged yet, before a full list starts dropping its oldest lines.
void logSaveCheck(Station& st) {
  const StationTables& t = st.tables;
  const FileState& f = st.backups;
  if (!st.cfg.logOn || t.trafficCount < kMaxTraffic / 2) return;
  int fresh = t.trafficCount;
  for (int k = std::min(t.trafficCount, kMaxTraffic); k >= 1; --k)
    if (!f.lastLoggedLine.empty() && t.traffic[static_cast<std::size_t>(k)].view() == f.lastLoggedLine) {
      fresh = t.trafficCount - k;
      break;
    }
  if (fresh >= kMaxTraffic / 2) saveLog(st, false);
}
