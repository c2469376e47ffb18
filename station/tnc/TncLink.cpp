/*
 * Owns the serial link to the TNC and the auxiliary device from opening to exit, together with the
 * two full-screen terminals that let the operator type to them. openPorts opens the TNC port and
 * hands over to initTnc, which drops to command mode, programs the TNC and ends in converse mode.
 * If the port is not connected, initTnc gives up and tncLinkReady runs it again later. The flags
 * in st.link carry this state between calls: tncReady, fullInitWanted, activePath, and hspOnGps
 * for a port shared with a GPS receiver. Code that talks to the TNC must send Ctrl-C first and
 * "conv" last, except on the way out of the program.
 */
#include "station/tnc/TncLink.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "link/LinkPorts.h"
#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/messages/Messages.h"
#include "station/stations/ListPages.h"
#include "station/tnc/DrainedPort.h"
#include "station/tnc/TncCommands.h"

namespace {

const char* const kEsc = "\x1b";

// compare() clamps the length to what `s` holds, so a string shorter than the prefix simply
// compares unequal.
bool startsWith(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }

int textRows(Station& st) { return st.core.screenRows; }

// Own position from record 0: latitude "DDMM.mmN" in columns 19-26, longitude "DDDMM.mmW" in
// columns 28-36; degrees north and degrees west.
void ownPosition(const Station& st, float& lat, float& lon) {
  // "4903.50N" gives 49 + 3.50/60 = 49.058 and "07201.75W" gives 72 + 1.75/60 = 72.029. West
  // counts as positive here, so it is the E longitudes that are negated.
  const StationRecord& r = st.tables.records[0];
  lat = value(r.cols(19, 20)) + value(r.cols(21, 25)) / 60.0f;
  if (r.at(26) == 'S' || r.at(26) == 's') lat = -lat;
  lon = value(r.cols(28, 30)) + value(r.cols(31, 35)) / 60.0f;
  if (r.at(36) == 'E' || r.at(36) == 'e') lon = -lon;
}

// Filtered as well as trimmed, because the result is pasted into a MYCALL command line.
std::string ownCallsign(const Station& st) { return safeCallsign(trimRight(st.tables.records[0].cols(1, 9))); }

PortSettings settingsFor(const std::string& baudText) {
  PortSettings s;
  float b = value(baudText);
  // The range is tested before the cast, so a huge value never reaches the int conversion.
  // Anything outside 50 to 1000000, NaN included, becomes 4800.
  s.baud = (b >= 50.0f && b <= 1000000.0f) ? static_cast<int>(b) : 4800;
  return s;
}

// A plain scrolling text area for the terminals (rows top..bottom), fed byte by byte. Bytes come
// from the TNC or the aux device: carriage return starts a new line, line feed is dropped,
// backspace moves left, anything else is shown as the PC character it is, never acted on.
struct TermView {
  Station& st;
  int top, bottom;
  // Both count from 1. `col` may stand at 81, which means the row is full and the wrap is still
  // owed.
  int row, col = 1;
  // A copy of what is on the screen, one 80-character string per row; scrolling redraws from it.
  std::vector<std::string> lines;

  // The bottom is never above the top, so there is at least one row and newLine() always has a
  // line to erase.
  TermView(Station& s, int t, int b) : st(s), top(t), bottom(std::max(t, b)), row(t) {
    lines.assign(static_cast<std::size_t>(bottom - top + 1), std::string(80, ' '));
  }
  void newLine() {
    col = 1;
    if (row < bottom) {
      ++row;
      return;
    }
    // On the last row the text scrolls: the oldest line goes, a blank one is added and every row
    // is printed again, while `row` stays at the bottom.
    lines.erase(lines.begin());
    lines.emplace_back(80, ' ');
    for (int r = top; r <= bottom; ++r) printAt(st, r, 1, lines[static_cast<std::size_t>(r - top)]);
  }
  void put(char c) {
    if (c == '\r') return newLine();
    if (c == '\n') return;
    if (c == '\b') {
      if (col > 1) --col;
      return;
    }
    // The wrap waits for the 81st character. Wrapping right after the 80th would make a full line
    // followed by a carriage return leave an empty row.
    if (col > 80) newLine();
    lines[static_cast<std::size_t>(row - top)][static_cast<std::size_t>(col - 1)] = c;
    printAt(st, row, col, std::string(1, c));
    ++col;
  }
  void text(const std::string& s) {
    for (char c : s) put(c);
  }
};

// Lines of a command file that are sent: all but the "*" comment lines.
void sendCommandFile(Station& st, const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    // Only a "*" in the first column marks a comment. An empty line is still sent, as a bare
    // carriage return.
    if (!l.empty() && l[0] == '*') continue;
    sendTncCommand(st, l);
  }
}

// A port that is still connecting gets up to this long before the initialisation is put off.
constexpr float kConnectWait = 5.0f;

// Needs an open port object. The idle step runs between the checks, and a clock that jumps
// backwards by more than the limit also ends the wait, since the difference is taken as an
// absolute value.
bool waitForConnection(Station& st) {
  const float start = st.clock();
  while (!st.tncPort->connected()) {
    if (std::fabs(st.clock() - start) > kConnectWait) return false;
    idle(st);
  }
  return true;
}

// The trap's report of a missing file: its name and "-NotFound" at the top right.
void reportNotFound(Station& st, const std::string& name) {
  st.core.openName = name;
  st.core.errorCount++;
  soundAlert(st, 3);
  printAt(st, 1, 52, name + "-NotFound");
}

}  // namespace

std::string initFileName(int tncType) {
  switch (tncType) {
    case -1: return "initAEA.tnc";
    case 3: return "initKAN.TNC";
    case 9: return "initPICO.tnc";
    default: return "initTAPR.TNC";
  }
}

// Later choices override earlier ones: the standard or special name, then the alternate net, the
// grid locator, the meteor scatter addressee, and last the game. The result has no path; callers
// append one that starts with its own space, as in "UN APRS" + " VIA RELAY,WIDE".
std::string buildUnprotoCommand(Station& st) {
  const StationConfig& k = st.cfg;
  std::string cmd = k.specialMode ? "UN SPCL" : "UN APRS";
  std::string alt = safeCallsign(k.altNetTo);
  if (!alt.empty()) cmd = "UN " + alt;
  if (k.mscatterFormat || k.spaceFormat || k.gridFormat) {
    float lat, lon;
    ownPosition(st, lat, lon);
    st.link.locator = maidenheadLocator(lat, lon);
    cmd = "UN " + st.link.locator;
    printAt(st, 4, 1, "GS " + st.link.locator);
    // With no outgoing addressee, or one that filters down to nothing, the locator set above stays
    // as the destination.
    if (k.mscatterFormat) {
      std::string to = safeCallsign(left(firstOutgoingAddressee(st), 6));
      if (!to.empty()) cmd = "UN " + to;
    }
  }
  if (k.gameMode) cmd = "UN GAME";
  return cmd;
}

// Decides both whether the aux port is opened at all and whether its terminal may be entered.
bool auxDeviceConfigured(const Station& st) {
  const StationConfig& k = st.cfg;
  return k.gpsOnAux || k.weatherStation != 0 || k.dfUnit != 0 || k.nmeaOutput;
}

void openPorts(Station& st) {
  StationConfig& k = st.cfg;
  float now = st.clock();
  // Backdated so that hspCheck makes its first switch to the GPS about 5 s from now: with a period
  // of 60 s the last return looks 55 s old.
  st.link.lastHspReturn = now - k.gpsRefreshPeriod + 5.0f;
  st.tx.nextStatusTime = now + 8.0f;
  st.tx.nextPositionTime = now + 2.0f;
  // Must be set before initTnc runs, which sends this path to the TNC.
  st.link.activePath = k.unprotoPath;
  st.link.hspOnGps = false;

  k.tncPortUsed = false;
  if (upper(trim(k.tncPort)) != "NONE" && !trim(k.tncPort).empty()) {
    st.core.openName = k.tncPort;
    st.tncPort = openComPort(st.pf.ports, trim(k.tncPort), settingsFor(k.tncBaud), *st.pf.clock, st.pf.files);
    // The station's input buffer: every wait drains the TNC into it (see DrainedPort.h).
    if (st.tncPort) st.tncPort = std::make_unique<DrainedPort>(std::move(st.tncPort));
    if (st.tncPort) {
      k.tncPortUsed = true;
      // Both lines are raised before the first command; on a shared HSP port this is the state
      // that selects the TNC (see hspSwitch).
      st.tncPort->setDtr(true);
      st.tncPort->setRts(true);
      initTnc(st, true);
    } else {
      // Said whole on the message line: the top line's fields are rewritten every few seconds.
      st.link.tncPortUnmapped = true;
      const std::string name = PortsConfig::normalName(k.tncPort);
      st.link.downReport = " " + name + " has no device in PORTS.CFG: no TNC (examples are in the file)";
      showMessageLine(st, st.link.downReport, 12);
      showTopBox(st, " " + name + " has no device: no TNC ", 12);
    }
  }
  // Covers a port set to NONE, a blank name and a failed open alike. Nothing here turns
  // transmitting on again.
  if (!k.tncPortUsed) st.core.transmitEnabled = false;
  watchTncLink(st);

  st.link.auxPortUsed = false;
  if (auxDeviceConfigured(st) && upper(trim(k.auxPort)) != "NONE" && !trim(k.auxPort).empty()) {
    st.core.openName = k.auxPort;
    st.auxPort = openComPort(st.pf.ports, trim(k.auxPort), settingsFor(k.auxBaud), *st.pf.clock, st.pf.files);
    if (st.auxPort) {
      st.link.auxPortUsed = true;
      st.auxPort->setDtr(true);
      st.auxPort->setRts(true);
    } else {
      showMessageLine(st, " " + PortsConfig::normalName(k.auxPort) + " has no device in PORTS.CFG: the GPS/weather/DF port is off", 12);
    }
  }
  st.core.openName = "COMM";

  // Only a view the map list gave is "defaulted" (without a list there is none).
  if (k.firstRun && st.map.list.viewFromList) {
    // The box is in pixels and encloses the two text rows: with 30 rows of 16 pixels, rows 24 and
    // 25 lie between y = 368 and y = 399.
    int r = textRows(st), c = static_cast<int>(st.core.cellHeight);
    printAt(st, r - 6, 1, "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.USA file **");
    printAt(st, r - 5, 1, "** Non-US stations should use text editor to center this map on your country **");
    if (!st.core.screenOff) st.pf.screen.box(0, c * (r - 7), 639, c * (r - 5) - 1, 12);
  }
}

void openPortsAndInitTnc(Station& st) { openPorts(st); }

// `full` also sends the command file for the TNC type; otherwise only the settings that follow
// from the configuration go out. It blocks through all the paced waits, so it can take several
// seconds.
void initTnc(Station& st, bool full) {
  const StationConfig& k = st.cfg;
  showTopBox(st, " * Initializing TNC *", 14);
  st.link.unprotoCommand = buildUnprotoCommand(st);
  // Noted before anything can fail, so that a retry through tncLinkReady is a full one too. It is
  // cleared only at the end, if the link held.
  if (full) st.link.fullInitWanted = true;
  // Commands written to a port that is not connected would be lost, and the TNC would take the
  // packets that follow in whatever state it is in.
  if (st.tncPort && !waitForConnection(st)) {
    st.link.tncReady = false;
    showTopBox(st, " TNC not connected ", 12);
    return;
  }
  // Cleared by the idle step should the port be lost while the commands go out.
  st.link.tncReady = true;

  // Ctrl-C drops to command mode. The 1.1 s wait writes no carriage return, as only a wait of 0.05
  // does.
  tncWrite(st, "\x03\x03\x03");
  tncPacedWait(st, 1.1f);

  if (full) {
    // The file goes first, so the commands below win over any line in it that sets the same thing.
    // A missing file is reported and the rest still goes out.
    std::string name = "SYSTEM\\" + initFileName(k.tncType);
    auto lines = st.pf.files.readLines(name);
    if (lines)
      sendCommandFile(st, *lines);
    else
      reportNotFound(st, name);
  }

  // Uses the path in force, not the configured one, so a repeated initialisation keeps an
  // alternate path that was selected meanwhile.
  sendTncCommand(st, st.link.unprotoCommand + st.link.activePath);
  sendTncCommand(st, "MYCALL " + ownCallsign(st));
  if (k.hfMode) {
    if (k.dualBand == 1) sendTncCommand(st, "~a");
    if (k.dualBand == 2) {
      // A dualBand of 2 takes the place of the HBAUD and VHF commands, even on type -1; the branch
      // below makes the same exception.
      sendTncCommand(st, "|0");
    } else if (k.tncType == -1) {
      sendTncCommand(st, "HBAUD 300");
      sendTncCommand(st, "VHF off");
    }
    sendTncCommand(st, "MAX 1");
    sendTncCommand(st, "AX25 off");
  } else {
    if (k.dualBand != 0) sendTncCommand(st, "|A");
    if (k.dualBand != 2 && k.tncType == -1) {
      sendTncCommand(st, "HBAUD 1200");
      sendTncCommand(st, "VHF on");
    }
  }
  if (k.mscatterFormat) sendTncCommand(st, "FULL ON");
  std::string alias = safeCallsign(k.hfMode ? k.hfAlias : k.vhfAlias);
  // Each alias is filtered by itself and the "/" added afterwards, because safeCallsign would
  // strip it.
  if (k.dualBand != 0) alias = safeCallsign(k.hfAlias) + "/" + safeCallsign(k.vhfAlias);
  sendTncCommand(st, "MYA " + alias);
  // Has to be last: in converse mode the TNC takes what it is sent as text to transmit, not as
  // commands.
  sendTncCommand(st, "conv");

  // If the port was lost during the commands, tncReady is false by now and the full initialisation
  // stays wanted.
  if (full && st.link.tncReady) st.link.fullInitWanted = false;
  showTopBox(st, "", 0);
  st.link.lastTransmitTime = st.clock() - 3.5f;
}

// With no TNC port there is nothing to wait for, so the answer is true. A port that has connected
// but is not yet programmed is initialised inside this call.
bool tncLinkReady(Station& st) {
  if (!st.tncPort) return true;
  if (!st.tncPort->connected()) return false;
  if (!st.link.tncReady) initTnc(st, st.link.fullInitWanted);
  return st.link.tncReady;
}

// Tests whether the TNC answers, then loads the sign-off beacon text and the normal path. A TNC
// that stays silent is only reported; the commands are sent regardless, and the reply waits alone
// then take about 4 s.
void tncCommandCheck(Station& st) {
  const StationConfig& k = st.cfg;
  if (k.spaceFormat || k.gridFormat || k.stationRole == -1) return;
  if (!st.tncPort) return;
  tncWrite(st, "\x03");
  tncPacedWait(st, 0.1f);
  std::string line = readTncReply(st, 1.0f);
  if (line.empty()) {
    // A wait of exactly 0.05 writes a carriage return, which prompts the TNC for a second chance
    // to answer.
    tncPacedWait(st, 0.05f);
    line = readTncReply(st, 1.0f);
  }
  std::string t = trimRight(line);
  if (t.size() < 4 || t.compare(t.size() - 4, 4, "cmd:") != 0) showTopBox(st, " TNC not responding ", 12);

  sendTncCommand(st, "MYCALL " + ownCallsign(st));
  readTncReply(st, 1.0f);
  sendTncCommand(st, "D");
  readTncReply(st, 1.0f);

  std::string block = trimRight(st.tables.records[0].cols(19, 37));
  sendTncLine(st, "BT !" + block + "APRS QRT @" + st.core.utcStamp, 0.1f);
  sendTncLine(st, st.link.unprotoCommand + k.unprotoPath, 0.1f);
  // Keeps the record in step with the command just sent; otherwise a later path change would be
  // compared with a path no longer in force.
  st.link.activePath = k.unprotoPath;
  sendTncCommand(st, "conv");
}

// DTR selects the device on the shared port: low for the GPS, high for the TNC. The times noted
// here drive hspCheck.
void hspSwitch(Station& st, bool toGps) {
  if (!st.tncPort) return;
  float now = st.clock();
  if (toGps) {
    st.tncPort->setDtr(false);
    st.link.hspOnGps = true;
    st.link.lastHspToggle = now;
    showTopRight(st, " Toggling for NMEA...", 10);
    // Written straight to the port. tncWrite would see hspOnGps already set and switch back to the
    // TNC first.
    if (st.cfg.tncType == 9) st.tncPort->write("\x05");
  } else {
    st.tncPort->setDtr(true);
    st.tncPort->setRts(true);
    st.link.hspOnGps = false;
    showTopRight(st, " HSP returned to TNC...", 12);
    st.link.lastHspReturn = now;
  }
}

void hspCheck(Station& st) {
  if (!st.tncPort) return;
  float now = st.clock();
  // The period runs from the last return to the TNC, and the GPS then holds the port for at most
  // about 2.2 s. With a period of 60 s a full cycle is therefore about 62 s, if no TNC write ends
  // the GPS turn early.
  if (!st.link.hspOnGps && std::fabs(now - st.link.lastHspReturn) > st.cfg.gpsRefreshPeriod) {
    hspSwitch(st, true);
  } else if (st.link.hspOnGps && std::fabs(now - st.link.lastHspToggle) > 2.2f) {
    hspSwitch(st, false);
    showTopRight(st, " HSP PORT TIME OUT...", 14);
  }
}

void hspServiceStep(Station& st) { hspCheck(st); }

// True after the operator left a session with Alt-X, until a terminal is left in the normal way.
bool sessionMayBeConnected(Station& st) { return st.link.sessionLeftOpen; }

// This ordinary definition takes precedence over the weak one at link time. A `text` that starts
// with neither "*** CONN" nor "Entering" opens the terminal without clearing the screen or
// changing TNC settings.
void tncTerminal(Station& st, const std::string& device, const std::string& text) {
  st.core.errorSite = "TNCcomms";
  if (!st.tncPort) return;
  st.link.inTncTerminal = true;
  st.link.terminalForGps = device == "G";
  hspSwitch(st, false);

  int r = textRows(st);
  TermView view(st, 2, r - 3);
  bool connection = startsWith(text, "*** CONN");
  if (connection) soundAlert(st, 9);
  if (connection || startsWith(text, "Entering")) {
    tncWrite(st, "\x03");
    tncPacedWait(st, 0.1f);
    clearScreen(st);
    view.text(text);
    view.newLine();
    sendTncCommand(st, "FLOW on");
    sendTncCommand(st, "BK off");
    // Typed keys are not drawn locally, apart from the backspace, so the TNC's echo is what makes
    // them visible.
    sendTncCommand(st, "Echo ON");
    if (connection) {
      tncPacedWait(st, 0.2f);
      sendTncCommand(st, "K");
    }
    showMessageLine(st, "***  APRS is suspended.   Hit F8 to toggle HSP.   To restore   APRS, hit ESC  ***", 7);
  }
  tncPacedWait(st, 0.01f);

  const Key f8 = extendedKey(66), altX = extendedKey(45);
  float f = st.cfg.hfMode ? 2.0f : 1.0f;
  // 240 s normally and 360 s on HF. Only keystrokes restart it; incoming text does not.
  float timeout = 120.0f + 120.0f * f;
  float lastActivity = st.clock();
  bool prevBackspace = false;
  bool restore = true;
  for (;;) {
    st.tncPort->poll();
    int n = st.tncPort->available();
    if (n > 0) {
      for (char c : st.tncPort->read(n)) {
        // With BK off the TNC echoes a deletion as a backslash. The erasing is already drawn
        // locally, so that echo is dropped.
        if (c == '\\' && prevBackspace) continue;
        view.put(c);
      }
    }
    Key key = st.pf.keyboard.inkey();
    float now = st.clock();
    if (key.empty()) {
      if (std::fabs(now - lastActivity) > timeout) break;  // as if ESC
      idle(st);
      continue;
    }
    lastActivity = now;
    st.core.lastKeyTime = now;
    if (key == kEsc) break;
    if (key == altX) {
      // Alt-X leaves the TNC as it is, connection included; ESC and the timeout go through the
      // restoring commands below.
      restore = false;
      break;
    }
    if (key == f8) {
      hspSwitch(st, !st.link.hspOnGps);
      continue;
    }
    if (key.size() != 1) continue;  // other extended keys mean nothing to the TNC
    // The operator's own keys go to the device on the port as typed.
    st.tncPort->write(key);
    prevBackspace = key == "\b";
    if (prevBackspace) {
      // Back, blank, back: from column 6 the cursor moves to 5, overwrites it and returns to 5.
      view.put('\b');
      view.put(' ');
      view.put('\b');
    }
  }

  // Alt-X from a terminal that was neither a connection nor "Entering" leaves the flag unchanged.
  if (restore)
    st.link.sessionLeftOpen = false;
  else if (connection || startsWith(text, "Entering"))
    st.link.sessionLeftOpen = true;
  if (restore) {
    // Besides dropping to command mode, this write returns a shared port to the TNC if F8 had left
    // it on the GPS, so the commands below reach the right device.
    tncWrite(st, "\x03");
    tncPacedWait(st, 0.1f);
    for (const char* cmd : {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"}) sendTncCommand(st, cmd);
  }
  st.link.inTncTerminal = false;
  // The terminal took the whole screen: the page it was entered from is drawn again before
  // processing resumes.
  clearScreen(st);
  // Saved so that the redraw cannot leave a different site name behind.
  const std::string site = st.core.errorSite;
  redrawCurrentPage(st);
  st.core.errorSite = site;
  showResumed(st);
  if (st.link.terminalForGps) hspSwitch(st, false);
  st.link.terminalForGps = false;
}

// Unlike the TNC terminal this one has no timeout and ends only on ESC.
void auxTerminal(Station& st) {
  if (!auxDeviceConfigured(st) || !st.auxPort) {
    showMessageLine(st, "COMM port not activated for that device...", 14);
    return;
  }
  st.link.inAuxTerminal = true;
  int r = textRows(st);
  const std::string notice = "[ ***  Hit ESC to return to APRS *** ]";
  showMessageLine(st, notice, 14);
  TermView view(st, 2, r - 3);
  // Typing is echoed locally, starting after the notice; once that row is full or Return is hit,
  // it continues on the row below, which is blanked each time.
  int echoRow = r - 1, echoCol = static_cast<int>(notice.size()) + 2;
  for (;;) {
    st.auxPort->poll();
    int n = st.auxPort->available();
    if (n > 0) view.text(st.auxPort->read(n));
    Key key = st.pf.keyboard.inkey();
    if (key.empty()) {
      idle(st);
      continue;
    }
    st.core.lastKeyTime = st.clock();
    if (key == kEsc) break;
    if (key.size() != 1) continue;
    if (echoCol > 80) {
      echoCol = 1;
      echoRow = r;
      printAt(st, echoRow, 1, std::string(80, ' '));
    }
    printAt(st, echoRow, echoCol, key);
    ++echoCol;
    st.auxPort->write(key);
    if (key == "\r") {
      // The device gets a line feed after the operator's carriage return.
      st.auxPort->write("\n");
      echoRow = r;
      echoCol = 1;
      printAt(st, echoRow, 1, std::string(80, ' '));
    }
  }
  st.link.inAuxTerminal = false;
  clearScreen(st);
  st.core.redrawWanted = true;
  printAt(st, r - 2, 2, "Enter next APRS command...");
}

namespace {

// Lower case, so that the prefix tests ignore how the device was typed; empty without a port,
// which matches no prefix.
std::string tncDevice(const Station& st) {
  std::string d = st.tncPort ? st.tncPort->device() : std::string();
  for (char& ch : d) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return d;
}

}  // namespace

bool builtInTnc(const Station& st) {
  const std::string d = tncDevice(st);
  return d.starts_with("kiss:") || d.starts_with("kiss-tcp:") || d.starts_with("aprs-is:");
}

bool aprsIsTnc(const Station& st) { return tncDevice(st).starts_with("aprs-is:"); }

// Leaves the TNC in command mode: no "conv" is sent, so nothing should be transmitted through it
// after this.
void restoreTncOnExit(Station& st) {
  const StationConfig& k = st.cfg;
  if (!st.tncPort) return;  // no TNC to restore
  int r = textRows(st);
  tncWrite(st, "\x03");
  tncPacedWait(st, 0.1f);

  // A TNC of its own beacons on after the program ends; the built-in one ends with it, so
  // there is no beacon to ask about.
  if (!builtInTnc(st)) {
    showMessageLine(st, " APRS will enable your TNC BText, with your position every 30 minutes (180)...", 14);
    float period = 180.0f;
    std::string answer;
    askLine(st, "To SILENCE your BText, enter 0.  Or enter a new value (if not 30)", period, answer);
    // Infinity counts as 0 here, the value that silences the beacon, and not as the upper limit,
    // because this test comes before the cap.
    if (!std::isfinite(period) || period < 0.0f) period = 0.0f;
    if (period > 65535.0f) period = 65535.0f;
    if (!(k.tncType == 3 || k.dualBand == 1)) period *= 6.0f;
    sendTncCommand(st, "B E" + printNumber(period));
  }

  // The TNC keeps its last path after the program ends, so one that contains "GATE" is replaced by
  // a plain relay path.
  if (instr(k.unprotoPath, "GATE") > 0) sendTncCommand(st, "UN APRS VIA RELAY");

  printAt(st, r - 8, 1, " APRS  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ");
  printAt(st, r - 7, 1, " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ");
  printAt(st, r - 6, 1, " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ");
  printAt(st, r - 5, 1, " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. ");

  auto lines = st.pf.files.readLines("SYSTEM\\RESTORE.TNC");
  // The file is optional and follows the same rules as the initialisation file, "*" comments
  // included.
  if (lines) sendCommandFile(st, *lines);

  // Sent after the file, so it overrides whatever the file says about automatic line feeds.
  sendTncCommand(st, k.tncType == -1 ? "ALFD ON" : "AUTOLF ON");
}

// True means the TNC has already been handed back, so the caller has to end the program. A missing
// restore file only brings a message and does not stop the exit.
bool confirmQuit(Station& st) {
  std::string answer;
  askKey(st, answer, "Hit Q to really Quit, or any other key to resume");
  if (answer != "Q") {
    showResumed(st);
    return false;
  }
  const std::string name = "SYSTEM\\RESTORE.TNC";
  if (st.tncPort && !st.pf.files.exists(name)) showMessageLine(st, "File " + name + " not found!...", 12);
  restoreTncOnExit(st);
  return true;
}
