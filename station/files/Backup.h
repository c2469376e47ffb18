// The station's files of what it heard: the backup (.BK, in BAKS), the track history (.HST, in
// HSTS) and the log (.LOG, in LOGS), the FILE menu that loads, appends, saves and replays them,
// the quit command's BACKUP.BK and the network Master's periodic APRS.DAT.
//
// Backup file: one line per table entry, each a one-letter tag, ",", and the entry with its
// trailing blanks removed, in this order:
//   c  map centre latitude, longitude and range (numbers in the printed form, "," between)
//   l  LatestList lines 0..LatestCount (line 0: the own status line)
//   d  latest-header entries 1..LatestCount
//   s  OutgoingMessages lines 1..n       t  IncomingMessages lines 1..n
//   p  StationTable records 1..StationCount (the own record 0 is not written)
//   a  TrafficList lines 1..TrafficCount
//   r  the 23 MailRing lines, oldest first
//   n  the name of LatestList line i (9 characters) + its hourly-count entry, i = 0..LatestCount
// Older files also carry "h" lines (a callsign and up to 25 counts ending with one of 990 or
// more) and station records with "." in column 30 (seven more characters before the latitude).
//
// Much of this text was heard on the air. A control character in any line (CR and LF above all)
// is written and read as a blank, so no heard text can split into a line of its own and come back
// as another station, or as a message of ours, when the file is loaded.
#pragma once

#include <string>
#include <vector>

struct Station;

enum class LoadMode { Load, Append };

// A file name as the FILE commands complete it: "." + `ext` unless the name has a "." after its
// third character; then, unless it starts with a drive letter, "\" or "..", placed in `dir`.
std::string completeFileName(const std::string& name, const std::string& dir, const std::string& ext);
// `prefix` + the local day, hour and minute (DDHHMM): the default names "BK…", "TK…", "BL…".
std::string stampedName(Station& st, const std::string& prefix);

// The backup file's lines for the tables as they stand.
std::vector<std::string> backupLines(Station& st);
// What reading a backup found.
struct BackupReadResult {
  bool ownFile = false;        // the first status line was the own station's: messages were taken
  bool oldHeardData = false;   // "h" lines of the older layout were found
  int skipped = 0;             // lines with no tag the reader knows
};
// Takes the lines of a backup file into the tables (Load replaces, Append merges). The caller has
// checked the file; this never fails, it only skips what it cannot use.
BackupReadResult readBackupLines(Station& st, const std::vector<std::string>& lines, LoadMode mode);
// True when `lines` look like a backup: at least one line with a tag the reader takes.
bool looksLikeBackup(const std::vector<std::string>& lines);

// Writes the backup `name` (completed with BAKS and BK) by atomic replace, then the history and
// the log (forced) unless the name ends in BACKUP.BK or DAT. False when the backup could not be
// written (the old file is then whole and the failure is on the message line with the name).
bool saveBackup(Station& st, const std::string& name);
// FILE Save: asks for the name (default "BK" + DDHHMM), saves, closes the NMEA log.
void saveAll(Station& st);
// Loads `name` (completed with BAKS and BK). A file that cannot be read, or is no backup, is
// reported and leaves every table as it was (false).
bool loadBackup(Station& st, const std::string& name, LoadMode mode = LoadMode::Load);
// FILE Load / Append: lists BAKS, asks for the file and loads it.
void loadBackupEntry(Station& st, LoadMode mode);

// The track memory to "HSTS\TK" + DDHHMM + ".HST" (appended) when it holds lines and the LOG
// switch is on, or `forced`; emptied afterwards unless the write failed.
void saveTrackMemory(Station& st, bool forced = false);
// The TrafficList to "LOGS\BL" + DDHHMM + ".LOG" ("DX…" in DX mode), appended, when LOG is on or
// `forced`. A forced save writes every line; the automatic one only the lines not logged yet.
void saveLog(Station& st, bool forced);
// The transmit job's checks: the network backup at its period, and the log saved when due.
void networkBackupCheck(Station& st);
void logSaveCheck(Station& st);
// The FILE menu (F): backups, logs, replay, the shell.
void fileMenu(Station& st);

// The quit command's backup: BAKS\BACKUP.BK, the history and the log. True when the program may
// end: everything was written, or the operator chose to quit anyway.
bool quitBackup(Station& st);

// FILE Replay: the explanation, a listing of HSTS, the name; then replayOpen.
void replaySelect(Station& st);
// Opens a history (HSTS, HST), backup (name ending BK: BAKS) or raw NMEA (ending DOS) file and
// plays it back. False when nothing was replayed.
bool replayOpen(Station& st, const std::string& name);

// FILE N: the network directory and the Master's update period.
void networkEntry(Station& st);
// FILE P: the PRINT menu over the print mask.
void printMenu(Station& st);
