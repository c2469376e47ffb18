// Start-up and the single polling loop of the station.
//
// The loop is the only scheduler: each pass runs the transmit job when its period is up, applies a
// parked GPS fix, reads the TNC when enough characters wait, hands the mouse and the keyboard to
// their handlers, reads the GPS, weather station or DF unit on the second port at their period and
// writes the street-atlas output, then yields. Every periodic test compares the absolute
// difference between the clock and its reference time, so the clock's wrap at midnight runs a job
// at once instead of stalling it.
#include "station/program/MainLoop.h"

#include <cmath>

#include "platform/Errors.h"
#include "platform/Png.h"
#include "platform/Text.h"
#include "station/core/ErrorTrap.h"
#include "station/core/Frame.h"
#include "station/core/RunOptions.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/decode/MonitorReader.h"
#include "station/files/Backup.h"
#include "station/files/Config.h"
#include "station/gps/NmeaInput.h"
#include "station/gps/NmeaOutput.h"
#include "station/map/MapOps.h"
#include "station/program/Dispatch.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "station/symbols/Symbols.h"
#include "station/tnc/TncCommands.h"
#include "station/tnc/TncLink.h"
#include "station/tnc/Transmit.h"
#include "station/weather/Weather.h"

namespace {

// The transmit job runs when its reference time is this far from the clock (s).
constexpr float kTransmitJobPeriod = 4.5f;
// A parked GPS fix is applied once it is this old (s).
constexpr float kParkedFixDelay = 2.3f;

}  // namespace

void takeScreenshot(Station& st) {
  for (int n = 1; n < 100; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "SCREEN%02d.PNG", n);
    auto path = st.pf.files.resolve(name);
    if (!path) return;
    if (!std::filesystem::exists(*path)) {
      writePng(st.pf.screen, st.pf.screen.visualPage(), path->string());
      return;
    }
  }
}

namespace {

// Runs one guarded step: a trapped error is classified; Retry runs the step again, Next goes on.
// Restart and Quit leave the pass (the caller sees them).
template <typename F>
Resume guarded(Station& st, F&& step) {
  for (int attempt = 0;; ++attempt) {
    try {
      step();
      return Resume::Next;
    } catch (const TrappedError& e) {
      Resume r = trapError(st, e.code, attempt);
      if (r == Resume::Retry) continue;
      return r;
    }
  }
}

void probeAdapter(Station& st) {
  Framebuffer& s = st.pf.screen;
  CoreState& c = st.core;
  c.screenMode = 9;
  c.centreRow = 175;
  c.verticalScale = 1.0f;
  c.cellHeight = 14;
  if (!s.setMode(9)) c.screenMode = 8;
  if (c.screenMode != 9) {
    c.centreRow = 100;
    c.verticalScale = 0.5714286f;
    c.cellHeight = 14.0f * 0.5714286f;
    if (!s.setMode(8)) {
      c.screenMode = 2;
      s.setMode(2);
    }
  }
  s.setPaletteEntry(6, 6);
  c.maxScreenRows = 43;
  if (!s.setTextRows(43)) c.maxScreenRows = 25;
  s.setTextRows(25);
  c.hasSecondPage = true;
  if (!s.setPages(1, 1)) c.hasSecondPage = false;
  s.setPages(0, 0);
  c.activePage = 0;
}

void readCommandLine(Station& st, const std::vector<std::string>& args) {
  std::string all;
  for (const auto& a : args) all += (all.empty() ? "" : " ") + a;
  int p = instr(all, "/");
  if (p == 0) return;
  std::string sw = trimRight(mid(all, p + 1, 3));
  if (upper(left(sw, 1)) == "B")
    st.core.loadBackupAtStart = true;
  else if (!sw.empty())
    st.cfg.extension = upper(sw);
}

}  // namespace

void startUp(Station& st, const std::vector<std::string>& args) {
  CoreState& c = st.core;
  c.versionText = "793";
  clearScreen(st);
  c.currentPage = "OTHR";
  c.screenRows = 25;
  c.maxScreenRows = 25;
  probeAdapter(st);
  c.mousePresent = st.pf.mouse.present;
  c.areaTerm = 700.0f * 350.0f * c.verticalScale * c.verticalScale / 4.0f;
  c.heightTerm = 700.0f * c.verticalScale;
  c.hvFactor = 320.0f / c.centreRow;
  // The map cursor: a small yellow disc, captured and later put by exclusive-or.
  st.pf.screen.circle(4, 3, 4, 14, 0.0, 6.283185307179586, 1.0);
  st.pf.screen.paint(4, 3, 14, 14);
  st.cursorImage = st.pf.screen.getBlock(0, 0, 8, 6);
  st.pf.screen.cls(0);
  setRowGeometry(st);
  readCommandLine(st, args);
  refreshTimeStamps(st);
  // Defaults are the StationConfig's own (with the overlay glyphs of SYSTEM\CHARS.SYS); the file
  // (or the first-run questions) follow.
  guarded(st, [&] { loadOverlayGlyphs(st); });
  guarded(st, [&] { loadConfig(st); });
  // DX mode brings its Morse announcements with it, as when it is switched on from the menu.
  if (st.cfg.dxMode) c.dxAnnounce = true;
  c.lastErrorCode = 0;
  guarded(st, [&] { loadMapList(st); });
  if (c.loadBackupAtStart) {
    c.openName = "BAKS\\BACKUP.BK";
    bool loaded = false;
    guarded(st, [&] { loaded = loadBackup(st, c.openName); });
    // A load draws its page itself (the map, or LATEST with a network directory) with what it
    // loaded: that is the redraw the start wants, made before the first key, so the first key's
    // own drawing stays. A load that failed leaves its notice up and the map follows that key.
    if (!loaded) c.redrawWanted = true;
  }
  if (st.cfg.gpsOnTncPort || st.cfg.gpsOnAux) {
    st.tables.records[0].put(19, "0000.00N/00000.00");
    guarded(st, [&] { showPositsPage(st); });
    c.redrawWanted = true;
  } else if (!c.loadBackupAtStart) {
    guarded(st, [&] { drawMapView(st); });
  }
  drawStatusLine(st);
  guarded(st, [&] { openPortsAndInitTnc(st); });
  // The frame drawn before the ports were open cleared XMT when the file said no port was in use;
  // a TNC port that opened brings back the start value.
  if (st.cfg.tncPortUsed && st.tncPort) {
    c.transmitEnabled = true;
    drawControlLine(st);
  }
  // The control line shares its row with the message line: a TNC that is not there says so again.
  if (tncLinkStatus(st) == TncLinkStatus::Down && !st.link.downReport.empty())
    showMessageLine(st, st.link.downReport, 12);
  guarded(st, [&] { flushTncInput(st); });
  c.openName = "COMM";
  if (st.pf.soundOff) showMessageLine(st, " No sound device found: sound is off. ", 14);
}

bool mainLoopPass(Station& st) {
  CoreState& c = st.core;
  StationConfig& k = st.cfg;
  auto step = [&](auto&& f) -> bool {
    Resume r = guarded(st, f);
    if (r == Resume::Quit) c.quitRequested = true;
    return r == Resume::Next;  // false: leave the pass (restart at the loop's entry, or quit)
  };

  c.lastErrorCode = 0;

  // The transmit job, at its period.
  if (!step([&] {
        if (std::fabs(st.clock() - c.transmitRefTime) > kTransmitJobPeriod) {
          c.transmitJobRuns++;
          transmitJob(st);
        }
      }))
    return !c.quitRequested;

  // A parked GPS fix, once it is old enough.
  if (!step([&] {
        if (c.pendingFix.index >= 0 && std::fabs(st.clock() - c.pendingFix.time) > kParkedFixDelay) {
          c.currentPositIndex = c.pendingFix.index;
          c.pendingFix.index = -1;
          st.tables.updateRecord = c.pendingFix.record;
          c.pendingFix.time = 0.0f;
          applyUpdate(st);
          refreshPositsLine(st, c.currentPositIndex);
        }
      }))
    return !c.quitRequested;

  // TNC input, when enough of it waits.
  if (!step([&] {
        if (st.tncPort) {
          st.tncPort->poll();
          // More than 5 characters waiting, or whole lines a bounded pass left in the buffer.
          if (tncInputWaiting(st) && k.tncDevice == "TNC") {
            c.errorSite = "TNCcomms";
            readTncLines(st);
          }
        }
      }))
    return !c.quitRequested;

  // The mouse (which may queue a command key), then one key for the dispatcher.
  c.pendingKey.clear();
  if (!step([&] {
        if (c.mousePresent) {
          if (mousePointer(st) == "c") {
            c.pendingKey.clear();
            recentreMouse(st);
          }
        }
        dispatchKey(st);
        bulletinReminder(st);
      }))
    return !c.quitRequested;
  if (c.quitRequested) return false;

  // GPS on the second port, or the shared port's switch between GPS and TNC.
  if (!step([&] {
        if (k.gpsOnAux && !c.gpsOff && st.auxPort)
          readGpsOnAux(st);
        else if (!k.gpsOnAux && k.hspMode && !c.gpsOff)
          hspServiceStep(st);
      }))
    return !c.quitRequested;

  // Weather station or DF unit on the second port.
  if (!step([&] {
        if ((k.weatherStation != 0 || k.dfUnit != 0 || k.dfMode != 0) && st.auxPort) readWeatherOrDfOnAux(st);
      }))
    return !c.quitRequested;

  // Street-atlas output.
  if (!step([&] {
        if (k.streetsOutput && std::fabs(st.clock() - c.gpsRefTime) > k.gpsRefreshPeriod) {
          writeStreetsOutput(st);
          c.gpsRefTime = st.clock();
        }
      }))
    return !c.quitRequested;

  // A port that failed, vanished or came back says so once, on the message line; the port itself
  // retries, so the loop never waits for it.
  for (SerialPort* port : {st.tncPort.get(), st.auxPort.get()}) {
    if (!port) continue;
    std::string report = port->takeError();
    if (!report.empty()) showMessageLine(st, " " + report, 12);
  }

  // Give the processor away until the next pass: until something arrives, unless lines a
  // bounded read left behind are waiting already.
  if (st.tncPort && tncInputWaiting(st)) st.pf.wakeWithin(0.0);
  idle(st);
  return !c.quitRequested;
}

void runMainLoop(Station& st) {
  st.core.openName = "COMM";
  while (mainLoopPass(st)) {
    if (st.core.lastErrorCode == 0 && st.core.openName.empty()) st.core.openName = "COMM";
  }
}
