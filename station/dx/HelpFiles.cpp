// The help files and their viewer.
//
// Help is plain text the operator may edit: the system help in SYSTEM\ (APRSHLP.sys behind F1,
// HELPNEW.sys and SUMMARY.sys for a new operator, UNPROTO.sys about paths) and readme files in
// README\. The viewer pages through a file on rows 1..23 like a terminal: each step prints more
// lines at the bottom and the older ones move up. It returns at the end of the file (the last
// page stays on the screen for the page that called it), on Q or Esc, and after 75 s without a
// key.
#include <algorithm>
#include <cmath>

#include "platform/Keyboard.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/dx/Dx.h"
#include "station/map/MapOps.h"
#include "station/symbols/Symbols.h"

namespace {

constexpr const char* kViewerBar =
    " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.          ";
constexpr float kViewerTimeout = 75.0f;
constexpr char kPgDn = 81, kDown = 80;

// A line of the file as the screen shows it: tabs to the next multiple of 8, anything that is
// not printable as a dot, and long lines cut into screen-wide pieces.
void addScreenLines(const std::string& line, std::vector<std::string>& out) {
  std::string text;
  for (char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\t') {
      do text += ' ';
      while (text.size() % 8 != 0);
    } else {
      text += (c < 32 || c == 127) ? '.' : ch;
    }
  }
  do {
    out.push_back(left(text, 80));
    text = mid(text, 81);
  } while (!text.empty());
}

// Waits for one key of the viewer; empty after the time-out.
std::string viewerKey(Station& st) {
  float start = st.clock();
  for (;;) {
    const float now = st.clock();
    if (now < start) start = now;  // midnight
    if (now - start > kViewerTimeout) return {};
    Key k = st.pf.keyboard.inkey();
    if (!k.empty()) {
      st.core.lastKeyTime = now;
      return k;
    }
    idle(st);
  }
}

// Esc in the help: back to the map. Inside a command the command is abandoned as at any
// prompt (so U does not go on to ask for the path).
void leaveToMap(Station& st) {
  drawMapView(st);
  if (st.core.cancelScopes > 0) throw PromptCancelled{};
}

// Waits for any key after a framed page; false for Esc.
bool anyKey(Station& st) {
  std::string answer;
  waitKey(st, answer);
  if (answer != "\x1b") return true;
  leaveToMap(st);
  return false;
}

void frame(Station& st, int colour) {
  const float c = st.core.cellHeight;
  st.pf.screen.box(0, 0, 639, c * static_cast<float>(st.core.screenRows - 2) - 1.0f, colour);
}

// The readme list and the question for one of them.
void readmeFiles(Station& st) {
  clearScreen(st);
  st.core.currentPage = "OTHR";
  const char* intro[] = {
      "The following TXT files are available in the APRS\\README directory.  You may",
      "select any of these files to review and use the PageDOWN and the DOWN arrow",
      "keys to scan through the file.  Although you can scan forward at will, you",
      "cannot scan backward but one full page.",
      "",
  };
  int row = 1;
  for (const char* line : intro) printAt(st, row++, 1, line);
  const std::vector<std::string> names = st.pf.files.list("README", "*.*");
  std::string line;
  for (const std::string& name : names) {
    if (line.size() + 16 > 80) {
      if (row < st.core.screenRows - 3) printAt(st, row++, 1, line);
      line.clear();
    }
    line += padTo(name, 16);
  }
  if (!line.empty() && row < st.core.screenRows - 3) printAt(st, row++, 1, line);
  if (names.empty()) printAt(st, row++, 1, "(the README directory is empty)");
  float unused = 0.0f;
  std::string answer;
  askLine(st, "Enter filename (or END)", unused, answer);
  answer = upper(trim(answer));
  if (answer.empty() || answer == "END") return;
  if (answer[0] == '\\')
    viewTextFile(st, answer, 99);
  else
    viewTextFile(st, answer, 1);
}

// The new-user help, then the summary after a key.
void newUserHelp(Station& st) {
  if (!viewTextFile(st, "HELPNEW.sys", 0)) return;
  st.core.currentPage = "HELPNEW";
  frame(st, 14);
  printAt(st, 2, 3, " SIMPLIFIED HELP FOR NEW USERS ");
  if (!anyKey(st)) return;
  viewTextFile(st, "SUMMARY.sys", 0);
}

}  // namespace

std::string helpFilePath(const std::string& name, int place) {
  std::string file = name;
  if (right(file, 4).find('.') == std::string::npos) file += ".TXT";
  if (place == 99) return file;
  return (place == 0 ? "SYSTEM\\" : "README\\") + file;
}

bool viewTextFile(Station& st, const std::string& name, int place) {
  const std::string path = helpFilePath(name, place);
  // Typed names stay inside the installation directory (Files refuses anything else).
  std::optional<std::vector<std::string>> file = st.pf.files.readLines(path);
  if (!file) {
    showMessageLine(st, " File not found: " + left(path, 60), 12);
    return false;
  }
  CoreState& c = st.core;
  const int height = std::max(1, c.screenRows - 2);
  std::vector<std::string> lines;
  addScreenLines("Loading " + name + "...", lines);
  for (const std::string& line : *file) addScreenLines(line, lines);

  clearScreen(st);
  showMessageLine(st, kViewerBar, 11);
  const int total = static_cast<int>(lines.size());
  int shown = 0;  // lines printed so far; the screen holds the last `height` of them
  auto showUpTo = [&](int count) {
    shown = std::min(count, total);
    const int top = std::max(0, shown - height);
    for (int row = 1; row <= height; ++row) {
      const int i = top + row - 1;
      printAt(st, row, 1, padTo(i < shown ? lines[static_cast<std::size_t>(i)] : std::string(), 80));
    }
    if (shown > 1) c.errorSite = "Last line read:" + left(lines[static_cast<std::size_t>(shown - 1)], 60);
  };
  showUpTo(height);
  while (shown < total) {
    const std::string key = viewerKey(st);
    if (key.empty()) break;  // no key for a while
    if (key.size() == 2 && key[0] == '\0') {
      if (key[1] == kPgDn) showUpTo(shown + height);
      if (key[1] == kDown) showUpTo(shown + 1);
      continue;
    }
    const char k = key[0];
    if (k == '\x1b') {
      leaveToMap(st);
      return false;
    }
    if (k == 'q' || k == 'Q') break;
    if (k == '\r' || k == ' ') showUpTo(shown + height);
  }
  return true;
}

void helpPage(Station& st) {
  CoreState& c = st.core;
  const std::string file = "APRSHLP.sys";
  if (!st.pf.files.exists(helpFilePath(file, 0))) {
    // The page all the same, so the operator sees why there is no text.
    clearScreen(st);
    showMessageLine(st, " File not found: " + helpFilePath(file, 0), 12);
  } else if (!viewTextFile(st, file, 0)) {
    return;  // left with Esc
  }
  c.currentPage = "HELP";
  frame(st, 15);
  // The room left in the tables: what decides how much more the station can hold.
  const int stations = std::max(0, 94 - st.tables.stationCount);
  const int latest = std::max(0, 94 - st.tables.latestCount);
  printAt(st, 1, 52, " Memory:" + std::to_string(stations) + " stns " + std::to_string(latest) + " lines free ");
  if (st.cfg.dxMode) {
    printAt(st, 2, 58, " A - ALL DX spots      ");
    printAt(st, 3, 58, " D - DX Message List   ");
    printAt(st, 4, 58, " alt-F Filter DX spots ");
    st.pf.screen.box(57 * 8 - 1, c.cellHeight, 639, 4 * c.cellHeight, 14);
  }
}

void helpsMenu(Station& st) {
  std::string key;
  askKey(st, key, "HELPs:  Digipeating, Files, Help, New-users, Symbols");
  if (key == "D") {
    st.core.currentPage = "VIA";
    viewTextFile(st, "UNPROTO.sys", 0);
    drawStatusLine(st);
  } else if (key == "F") {
    readmeFiles(st);
  } else if (key == "H") {
    helpPage(st);
  } else if (key == "N") {
    newUserHelp(st);
  } else if (key == "S") {
    showSymbolChart(st);
    st.core.currentPage = "OTHR";
  }
}
