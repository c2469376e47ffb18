// Saved and alternate digipeater paths, the path pause and the DIGipath menu and page.
//
// Reading the path in force: in command mode the TNC answers "UN" (no argument) with its
// setting, for a TNC-2 "UNPROTO APRS VIA RELAY,WIDE"; with echo on the first line read is the
// echo of the command itself. The TNC keeps monitoring in command mode, so a packet heard at that
// moment can arrive between the echo and the reply: only a line in the reply's own form
// ("UNPROTO", the destination, optionally "VIA" and the digipeaters; no "SRC>DST...:" monitor
// header) is taken, other lines are skipped. The path is the reply from the blank before "VIA".
// A reply that says nothing recognisable (a TNC that does not answer, noise, only heard packets)
// never replaces the path the station holds.
#include "station/tnc/Paths.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/tnc/TncCommands.h"

namespace {

constexpr float kPathPause = 5.0f;  // seconds after the last packet before the path may change

// The TNC's path, read in command mode (the caller has dropped to it). False when the TNC gave
// no recognisable answer.
bool readTncPath(Station& st, std::string& path) {
  if (!st.tncPort) return false;
  flushTncInput(st);  // the "cmd:" prompt and anything else already waiting
  sendTncCommand(st, "UN ", 0.05f);
  // The echo, then the reply; heard packets in between are passed over. Two seconds in all, as
  // for the echo and the reply read one second each.
  constexpr int kMaxLines = 8;
  float start = st.clock();
  for (int n = 0; n < kMaxLines; ++n) {
    float left = 2.0f - std::fabs(st.clock() - start);
    if (left <= 0.0f) break;
    if (pathFromReply(readTncReply(st, left), path)) return true;
  }
  return false;
}

void plainWait(Station& st, float seconds) {
  if (st.tncPort) waitSeconds(st, seconds, false);
}

}  // namespace

std::string savedPathText(const Station& st, const std::string& name, bool* found) {
  std::string n = left(name, 2);
  if (found) *found = false;
  if (n.size() < 2) return {};
  for (const auto& slot : st.cfg.savedPaths) {
    if (left(slot, 2) == n) {
      if (found) *found = true;
      return trimRight(mid(slot, 3));
    }
  }
  return {};
}

void changePath(Station& st, const std::string& wanted) {
  TncLinkState& l = st.link;
  if (wanted == l.activePath) return;
  if (!st.tncPort) {
    l.activePath = wanted;
    return;
  }
  // Never cut into a packet the TNC may still be sending.
  while (std::fabs(st.clock() - l.lastTransmitTime) < kPathPause) {
    showTopBox(st, "Pause, changing DIGI ", 9);
    idle(st);
  }
  showTopBox(st, "", 0);
  tncWrite(st, "\x03");
  tncPacedWait(st, 0.1f);
  sendTncCommand(st, l.unprotoCommand + wanted, 0.05f);
  plainWait(st, 0.005f * static_cast<float>(wanted.size()));
  sendTncCommand(st, "conv", 0.05f);
  l.activePath = wanted;
  plainWait(st, 0.1f);
  drawStatusLine(st);
}

void pathPauseCheck(Station& st, bool allowAlternates) {
  std::string wanted = st.cfg.unprotoPath;
  if (allowAlternates) {
    for (int e = 1; e <= 3; ++e) {
      const AltPathEntry& a = st.cfg.altPaths[static_cast<std::size_t>(e)];
      if (a.usage <= 0.0f || trim(a.name).empty()) continue;
      float f = st.pf.random.next();
      if (1.0f - a.usage / 100.0f < f) {
        bool found = false;
        std::string p = savedPathText(st, a.name, &found);
        if (found) wanted = p;
      }
    }
  }
  changePath(st, wanted);
}

bool selectNamedPath(Station& st, const std::string& name) {
  bool found = false;
  std::string p = savedPathText(st, name, &found);
  if (found) changePath(st, p);
  return found;
}

bool pathFromReply(const std::string& reply, std::string& path) {
  std::string u = upper(reply);
  // The reply's own form: "UNPROTO" and a blank at the start (a prompt "cmd:" may stand before
  // it), nothing of a monitor header anywhere. "UNPROTO was ..." answers a setting, not a question.
  std::size_t from = 0;
  while (u.compare(from, 4, "CMD:") == 0) from += 4;
  if (u.compare(from, 8, "UNPROTO ") != 0 && u.substr(from) != "UNPROTO") return false;
  if (u.find_first_of(">:", from) != std::string::npos) return false;
  if (u.compare(from + 8, 4, "WAS ") == 0) return false;
  std::string r = reply.substr(from);
  u = u.substr(from);
  int v = instr(u, "VIA", 7);
  if (v >= 12 && v <= 21) {
    path = printableOnly(trimRight(mid(r, v - 1)));
    return true;
  }
  // "UNPROTO APRS": a destination without digipeaters.
  if (instr(u, "VIA") == 0) {
    path.clear();
    return true;
  }
  return false;
}

void enterPath(Station& st) {
  StationConfig& k = st.cfg;
  TncLinkState& l = st.link;
  tncWrite(st, "\x03");
  tncPacedWait(st, 0.1f);
  std::string read;
  bool known = readTncPath(st, read);
  if (known) k.unprotoPath = read;
  else if (st.tncPort) showTopBox(st, " TNC gave no path: old path kept", 12);

  showMessageLine(st, " Current digipeater path is" + k.unprotoPath, 14);
  float v = 0.0f;
  std::string answer;
  askLine(st, "Enter a new path, or NONE", v, answer);
  answer = printableOnly(answer);
  bool sent = false;
  std::string sentPath;
  if (answer == "NONE" || (k.mscatterFormat && !answer.empty())) {
    sendTncCommand(st, l.unprotoCommand, 0.05f);
    sent = true;
  } else if (!answer.empty()) {
    sentPath = " VIA " + answer;
    sendTncCommand(st, l.unprotoCommand + sentPath, 0.05f);
    sent = true;
  }
  if (sent) l.activePath = sentPath;

  plainWait(st, 0.2f);
  plainWait(st, 0.003f * static_cast<float>(answer.size()));
  if (st.tncPort) {
    known = readTncPath(st, read);
    if (known) {
      k.unprotoPath = read;
    } else {
      showTopBox(st, " TNC gave no path: old path kept", 12);
    }
  } else if (sent) {
    k.unprotoPath = sentPath;  // no TNC to ask: the path typed is the path
  }
  plainWait(st, 0.02f);
  sendTncCommand(st, "conv", 0.05f);
  showMessageLine(st, "", 0);
  drawStatusLine(st);
}

void recomputeNormalShare(Station& st) {
  auto& a = st.cfg.altPaths;
  a[0].usage = 100.0f - a[1].usage - a[2].usage - a[3].usage;
}

void showSavedPaths(Station& st) {
  clearScreen(st);
  st.core.currentPage = "DIGipath";
  int c = static_cast<int>(st.core.cellHeight);
  if (!st.core.screenOff) st.pf.screen.box(0, c, 639, c * 15 + 2, 9);
  printAt(st, 2, 3, " DIGIPEATER PATHS SAVED ");
  printAt(st, 2, 58, " AltPATH Usage (%) ");
  recomputeNormalShare(st);
  for (int i = 0; i < 12; ++i) {
    const std::string& slot = st.cfg.savedPaths[static_cast<std::size_t>(i)];
    std::string row = padTo(slot, 64);
    for (const auto& a : st.cfg.altPaths)
      if (!trim(a.name).empty() && left(a.name, 2) == left(slot, 2)) row += printNumber(a.usage);
    printAt(st, 3 + i, 2, row);
  }
  drawStatusLine(st);
}

void digipathMenu(Station& st, std::string& answer) {
  StationConfig& k = st.cfg;
  std::string prompt = "Enter/List/Save/Del/Alt,";
  for (int i = 0; i < 12; ++i) prompt += (i ? ", " : " ") + left(k.savedPaths[static_cast<std::size_t>(i)], 2);
  float v = 0.0f;
  answer.clear();
  askLine(st, prompt, v, answer);
  answer = printableOnly(answer);
  std::string notice;

  if (answer == "D") {
    showSavedPaths(st);
    std::string name;
    askLine(st, " Delete which TWO letter path name?", v, name);
    if (left(name, 2).size() == 2)
      for (auto& slot : k.savedPaths)
        if (left(slot, 2) == left(name, 2)) slot = "*";
  } else if (answer == "S") {
    showSavedPaths(st);
    showMessageLine(st, " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)", 14);
    std::string path;
    askLine(st, "Path NAME, VIA and DIGIs", v, path);
    path = left(printableOnly(path), 64);
    if (path.size() > 4) {
      int slot = -1;
      for (int i = 0; i < 12 && slot < 0; ++i)
        if (left(k.savedPaths[static_cast<std::size_t>(i)], 2) == left(path, 2)) slot = i;
      for (int i = 11; i >= 0 && slot < 0; --i)
        if (trim(k.savedPaths[static_cast<std::size_t>(i)]) == "*") slot = i;
      if (slot < 0) slot = 11;
      k.savedPaths[static_cast<std::size_t>(slot)] = path;
    }
    showMessageLine(st, "", 0);
  } else if (answer == "L") {
    showSavedPaths(st);
  } else if (answer == "A") {
    showSavedPaths(st);
    for (int e = 1; e <= 3; ++e) {
      AltPathEntry& a = k.altPaths[static_cast<std::size_t>(e)];
      std::string name;
      askLine(st, "Enter up to 3 two character Alt paths (Hit ENTER when done)", v, name);
      if (name.empty()) {
        for (int r = e; r <= 3; ++r) k.altPaths[static_cast<std::size_t>(r)] = AltPathEntry{};
        break;
      }
      a.name = left(safeCallsign(name), 2);
      float pct = a.usage;
      std::string p;
      askLine(st, "Enter PERCENTAGE for " + a.name + " Path", pct, p);
      if (!std::isfinite(pct) || pct < 0.0f) pct = 0.0f;
      a.usage = std::min(pct, 50.0f);
    }
    recomputeNormalShare(st);
    drawStatusLine(st);
  } else if (answer == "E" || answer.empty()) {
    // OPERATIONS E follows.
  } else {
    if (selectNamedPath(st, answer)) {
      k.altPaths[0].name = left(answer, 2);
      k.unprotoPath = st.link.activePath;
      drawStatusLine(st);
    } else {
      notice = "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.";
    }
  }
  if (st.core.currentPage == "DIGipath") showSavedPaths(st);
  if (!notice.empty()) showMessageLine(st, notice, 14);
}

void digipathMenu(Station& st) {
  std::string answer;
  digipathMenu(st, answer);
  if (answer == "E") enterPath(st);
}
