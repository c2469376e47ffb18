// The FILE menu: load, append and save backups, replay tracks, order the lists, the PRINT menu,
// clear the tables, the network directory and the operating system's shell.
#include "platform/Keyboard.h"
#include "platform/Shell.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Backup.h"
#include "station/map/MapOps.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"

namespace {

// A file name as the listing shows it: control characters as ".".
std::string cleanName(const std::string& name) {
  // A copy is changed, so the name in the file list stays as it is on disk.
  std::string s = name;
  // The cast matters where char is signed: a byte of 128 or more would otherwise be negative,
  // count as below 32 and turn into a dot.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '.';
  return s;
}

// A directory listing on a cleared screen from `row`: five names a row, 16 columns each.
void listDirectory(Station& st, const std::string& dir, int row) {
  int col = 0;
  for (const auto& n : st.pf.files.list(dir, "*.*")) {
    // Stops short of the bottom rows, where 25 screen rows let the listing run down to row 21.
    // Names past that are left out without a sign, yet can still be typed.
    if (row > st.core.screenRows - 4) break;
    // Names start at columns 1, 17, 33, 49 and 65; cutting them to 15 keeps a blank between
    // neighbours.
    printAt(st, row, 1 + col * 16, left(cleanName(n), 15));
    if (++col == 5) {
      col = 0;
      ++row;
    }
  }
}

void shellEntry(Station& st) {
  st.pf.screen.setMode(0);
  st.pf.screen.setTextRows(25);
  printAt(st, 1, 1, "To return to APRS, be sure you are in APRS directory and type EXIT...");
  // The hint has to be on the screen before the shell takes over the terminal.
  st.pf.present(true);
  // A headless run (a scenario, a test) has no operator at a terminal to type EXIT.
  const bool ran = !st.pf.headless() && runShell(st.pf.files.root());
  clearScreen(st);
  // The switch to 25 lines above leaves screenRows alone, so it still tells whether 43 lines must
  // come back.
  if (st.core.screenRows == 43) st.pf.screen.setTextRows(43);
  drawMapView(st);
  drawStatusLine(st);
  // Said last, since the redraws before it would draw over the message.
  if (!ran) showMessageLine(st, " No terminal to run a shell on", 14);
}

}  // namespace

void loadBackupEntry(Station& st, LoadMode mode) {
  clearScreen(st);
  printAt(st, 1, 1, "BACKUP FILES:");
  listDirectory(st, "BAKS", 2);
  std::string answer;
  // askLine also wants a number to work with; only the text answer counts here.
  float unused = 0.0f;
  askLine(st, "Enter file for reload (B for BACKUP or CR for none):", unused, answer);
  answer = trim(answer);
  if (answer.empty()) {
    drawMapView(st);
    return;
  }
  if (answer == "B") answer = "BACKUP.BK";
  // The map is redrawn here only after an empty answer or a failed load.
  if (!loadBackup(st, answer, mode)) drawMapView(st);
}

void replaySelect(Station& st) {
  clearScreen(st);
  static const char* kText[] = {
      "History files are saved when you do a FILES-SAVE,  or automatically  when 100",
      "posit's have been logged and LOG is ON.  .HST filenames include the day, hour",
      "and minute when saved.  Join files together with an editor if needed.",
      "",
      "You may REPLAY backup files from the  BAKS  directory by adding the extension",
      ".BK or raw NMEA text files by adding .DOS.   Otherwise .HST is assumed.",
      "",
      ""};
  // The eight text lines fill rows 1 to 8, so the listing starts at row 9.
  int row = 1;
  for (const char* line : kText) printAt(st, row++, 1, line);
  listDirectory(st, "HSTS", row);
  std::string answer;
  float unused = 0.0f;
  askLine(st, "Enter Track File, or .BK or .DOS (" + st.backups.lastReplayName + ")", unused, answer);
  answer = trim(answer);
  // Unlike at the backup prompt, ENTER does not leave: it takes the name shown in brackets.
  // Leaving needs Q or N, which keep the remembered name.
  if (answer.empty()) answer = st.backups.lastReplayName;
  if (answer == "Q" || answer == "N") {
    drawMapView(st);
    return;
  }
  // Stored before the file is opened, so a name that fails is offered again next time.
  st.backups.lastReplayName = answer;
  if (!replayOpen(st, answer)) drawMapView(st);
}

bool replayOpen(Station& st, const std::string& name) {
  if (st.gps.logOn) {
    showMessageLine(st, " Close NMEA LOG first.", 14);
    return false;
  }
  // Upper case first, so that "day1.bk" matches as well. The ending then picks the place: BK is
  // looked for in BAKS, DOS is opened under the name as given, and the rest goes to HSTS as HST.
  const std::string n = upper(name);
  std::string file;
  if (right(n, 2) == "BK")
    file = completeFileName(n, "BAKS", "BK");
  else if (right(n, 3) == "DOS")
    file = n;
  else
    file = completeFileName(n, "HSTS", "HST");
  auto lines = st.pf.files.readLines(file);
  if (!lines) {
    soundAlert(st, 1);
    showMessageLine(st, " FILE ERROR! " + file, 12);
    return false;
  }
  // The lines belong to this call, so the pointer is good only until replayOpen returns.
  replayTracks(st, &*lines);
  drawMapView(st);
  return true;
}

void printMenu(Station& st) {
  std::string key;
  askKey(st, key, "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, None");
  // A reference, so each choice below changes the setting itself.
  int& mask = st.cfg.printMask;
  static constexpr struct {
    char key;
    int bit;
  } kBits[] = {{'B', 1}, {'M', 2}, {'O', 4}, {'S', 8}, {'T', 16}, {'P', 64}};
  // 23 is 1 + 2 + 4 + 16, the B, M, O and T bits. The single letters toggle: S after A gives 23 ^
  // 8 = 31, and S again gives 23. Other keys change nothing.
  if (key == "A") mask = 23;
  else if (key == "W") mask = 35;  // weather alone: bulletins, messages and weather
  else if (key == "N") mask = 0;
  else
    for (const auto& b : kBits)
      if (key.size() == 1 && key[0] == b.key) mask ^= b.bit;
}

void fileMenu(Station& st) {
  std::string key;
  askKey(st, key, "FILE CMDs: Append DOS Load OrderLists Print> Replay Save Zero");
  if (key == "A") {
    loadBackupEntry(st, LoadMode::Append);
  } else if (key == "D") {
    shellEntry(st);
  } else if (key == "L") {
    loadBackupEntry(st, LoadMode::Load);
  } else if (key == "O") {
    orderLists(st);
    showLatestPage(st);
  } else if (key == "P") {
    printMenu(st);
  } else if (key == "R") {
    replaySelect(st);
  } else if (key == "S") {
    saveAll(st);
  } else if (key == "Z") {
    zeroLists(st);
    showLatestPage(st);
  } else if (key == "N") {
    networkEntry(st);
  }
}
