// Writing the backup file, and the commands that do: FILE Save, the quit command's BACKUP.BK and
// the network Master's APRS.DAT (file layout in Backup.h).
//
// A backup holds the operator's whole state, so it is written to a temporary file, flushed and
// renamed over the old one: a crash or a full disk leaves the old backup whole, never half a file.
// A write that fails is said on the message line with the file's name.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "station/files/BackupText.h"
#include "station/messages/Bulletins.h"
#include "station/gps/NmeaInput.h"
#include "station/tnc/TncLink.h"

std::string completeFileName(const std::string& name, const std::string& dir, const std::string& ext) {
  std::string n = name;
  if (instr(n, ".", 4) == 0) n += "." + ext;
  // A name already in the sub-directory (start-up's "BAKS\BACKUP.BK") is not put in it twice.
  const bool placed = mid(n, 2, 1) == ":" || left(n, 1) == "\\" || left(n, 2) == ".." ||
                      upper(left(n, static_cast<int>(dir.size()) + 1)) == upper(dir) + "\\";
  return placed ? n : dir + "\\" + n;
}

void makeStandardDirectory(Station& st, const std::string& completedName) {
  for (const char* dir : {"BAKS", "HSTS", "LOGS"})
    if (upper(left(completedName, 5)) == std::string(dir) + "\\" && !st.pf.files.exists(dir)) st.pf.files.makeDirectory(dir);
}

// The stamp the transmit job keeps fresh (refreshing it here would move the stamps of the packet
// being processed when the track memory fills).
std::string stampedName(Station& st, const std::string& prefix) {
  return prefix + left(st.core.localStamp, 6);
}

std::vector<std::string> backupLines(Station& st) {
  const StationTables& t = st.tables;
  const MessageState& m = st.messages;
  const int latest = std::clamp(t.latestCount, 0, kMaxLatest);
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(2 * latest + t.stationCount + t.trafficCount + 60));
  auto add = [&](char tag, std::string_view text) { out.push_back(backupLine(tag, text)); };

  out.push_back("c," + printNumber(st.map.centreLat) + "," + printNumber(st.map.centreLon) + "," +
                printNumber(st.map.range));
  for (int i = 0; i <= latest; ++i) add('l', t.latest[static_cast<std::size_t>(i)].view());
  for (int i = 1; i <= latest; ++i) add('d', t.latestHeader[static_cast<std::size_t>(i)].view());
  for (int i = 1; i <= std::clamp(m.outgoing.count, 0, OutgoingMessages::kMax); ++i)
    add('s', m.outgoing.lines[static_cast<std::size_t>(i)].view());
  for (int i = 1; i <= std::clamp(m.incoming.count, 0, IncomingMessages::kMax); ++i)
    add('t', m.incoming.lines[static_cast<std::size_t>(i)].view());
  for (int i = 1; i <= std::clamp(t.stationCount, 0, kMaxRecord); ++i)
    add('p', t.records[static_cast<std::size_t>(i)].view());
  for (int i = 1; i <= std::clamp(t.trafficCount, 0, kMaxTraffic); ++i)
    add('a', t.traffic[static_cast<std::size_t>(i)].view());
  std::vector<std::string> ring = mailRingForBackup(st);
  ring.resize(kMailRingLines);
  for (const auto& line : ring) add('r', line);
  // The hourly counts run up to character 127, which is kept here (it is a count, not text).
  for (int i = 0; i <= latest; ++i) {
    std::string n = "n," + blankControls(t.latest[static_cast<std::size_t>(i)].cols(1, 9), false);
    n += cleanLine(t.hourly[static_cast<std::size_t>(i)].view(), true);
    out.push_back(trimRight(n));
  }
  return out;
}

bool saveBackup(Station& st, const std::string& name) {
  const std::string file = completeFileName(upper(name), "BAKS", "BK");
  showMessageLine(st, " SAVING " + file, 14);
  makeStandardDirectory(st, file);
  const bool ok = st.pf.files.writeLines(file, backupLines(st));
  st.backups.lastSaveFailed = !ok;
  if (!ok) {
    soundAlert(st, 1);
    showMessageLine(st, " Could not write " + file + "  (the old file is kept)", 12);
    return false;
  }
  const std::string u = upper(file);
  if (right(u, 9) != "BACKUP.BK" && right(u, 3) != "DAT") {
    saveTrackMemory(st, true);
    saveLog(st, true);
  }
  soundAlert(st, 2);
  showMessageLine(st, " SAVED " + file, 14);
  return true;
}

void saveAll(Station& st) {
  std::string name = stampedName(st, "BK") + ".BK";
  std::string answer;
  float unused = 0.0f;
  askLine(st, "Enter (N)ONE or filename if other than (" + name + ")", unused, answer);
  answer = trim(answer);
  if (answer == "N" || answer == "NONE") return;
  if (!answer.empty()) name = answer;
  saveBackup(st, name);
  if (st.gps.logOn) nmeaLogToggle(st);
}

bool quitBackup(Station& st) {
  bool ok = saveBackup(st, "BACKUP.BK");
  saveTrackMemory(st, false);
  saveLog(st, false);
  if (ok) return true;
  std::string answer;
  askKey(st, answer, "BACKUP NOT SAVED!  Hit Q to Quit anyway, or any other key to resume");
  if (answer == "Q") return true;
  // The quit question already left the TNC as it found it: back into converse mode.
  initTnc(st, false);
  showResumed(st);
  return false;
}

// The transmit job's step: a Master with a network directory writes its backup there every
// update period.
void networkBackupCheck(Station& st) {
  const StationConfig& k = st.cfg;
  FileState& f = st.backups;
  if (k.networkDirectory.empty() || k.stationRole != 1) return;
  const float now = st.clock();
  if (f.networkSaveTime >= 0.0f && !(std::fabs(now - f.networkSaveTime) > k.networkPeriod)) return;
  f.networkSaveTime = now;
  saveBackup(st, k.networkDirectory + "APRS.DAT");
}

void networkEntry(Station& st) {
  StationConfig& k = st.cfg;
  float v = 0.0f;
  std::string answer;
  askLine(st, "Enter path for BACKUP file", v, answer);
  answer = trim(answer);
  if (!answer.empty()) {
    if (answer == "N" || answer == "NONE") answer.clear();
    else if (answer.back() != '\\' && answer.back() != ':') answer += "\\";
    k.networkDirectory = answer;
  }
  v = k.networkPeriod;
  answer.clear();
  askLine(st, "Enter update periodicity in Seconds", v, answer);
  if (!answer.empty() && std::isfinite(v) && v >= 0.0f) k.networkPeriod = v;
  st.backups.networkSaveTime = -1.0f;
}
