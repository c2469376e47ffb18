// Track replay: the stored positions played back one by one on the map, each drawing the
// station in light cyan at its recorded place after wiping the vector drawn for the one
// before, so a moving station leaves its trail of symbols (or small dots) behind.
//
// The lines come from the track memory, or from a history or backup file the FILE menu opened:
// a backup line carries "p," before the record (any other backup line ends the replay), and a
// history line in the old layout (column 30 ".": no time stamp) loses columns 11-17.
//
// Keys while it runs: PgUp, PgDn and Home zoom (and redraw), space redraws, "D" dots on/off,
// "C" labels on/off, "F"/"M"/"S" a step of 0.1/0.4/1.6 s, "P" pause, "G" grid squares, "Q" stop.
#include <algorithm>

#include "platform/Keyboard.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"
#include "station/symbols/Plot.h"

namespace {

constexpr int kScratch = 95;

void showReplayControls(Station& st) {
  Framebuffer& fb = st.pf.screen;
  const int fg = fb.foreground(), bg = fb.background();
  fb.color(11, 0);
  printAt(st, 1, 51, " **** REPLAYING TRACKS *** ");
  fb.color(fg, bg);
  showMessageLine(st, " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Grid, Fast, Med, Slow, Pause, Quit ", 14);
}

}  // namespace

void replayTracks(Station& st, const std::vector<std::string>* fileLines) {
  MapView& m = st.map;
  PlotState& ps = plotState(st);
  const bool savedDeadReckoning = st.cfg.deadReckoning;
  float unused = 0.0f;
  std::string answer;
  askLine(st, "Enter one callsign to AUTOTRACK, or hit ENTER to see all", unused, answer);
  const std::string callFilter = upper(trim(answer));
  drawMapView(st);
  st.core.currentPage = "MAP";
  float delay = 0.4f;
  bool paused = false;
  showReplayControls(st);

  std::size_t next = 0;  // lines taken so far
  bool running = true;
  bool backupFile = false;
  if (fileLines) {
    // A backup file: its record lines begin "p,"; everything before the first is skipped.
    auto first = std::find_if(fileLines->begin(), fileLines->end(),
                              [](const std::string& l) { return l.rfind("p,", 0) == 0; });
    if (first != fileLines->end()) {
      backupFile = true;
      next = static_cast<std::size_t>(first - fileLines->begin());
    }
  }
  float lastLat = m.centreLat, lastLon = m.centreLon;
  while (running) {
    if (m.cache.currentSlot < 0) printAt(st, st.core.screenRows - 10, 40, "MAP not FOUND!");
    if (paused) {
      printAt(st, 1, 51, " PAUSE!  Hit (P) to continue ");
    } else {
      std::string line;
      bool have = false;
      if (!fileLines) {
        if (static_cast<int>(next) >= std::min(st.tables.trackCount, StationTables::kTrack - 1)) break;
        ++next;
        line = st.tables.track[next].str();
        have = true;
      } else if (next < fileLines->size()) {
        line = (*fileLines)[next++];
        have = true;
        if (backupFile) {
          if (line.rfind("p,", 0) != 0) break;
          line.erase(0, 2);
        }
        if (!line.empty() && line[0] == '$') have = false;  // raw NMEA lines: not replayed here
        else if (line.size() >= 30 && line[29] == '.') line = left(line, 10) + mid(line, 18);
      }
      if (have && line.compare(0, callFilter.size(), callFilter) == 0 && trimRight(line).size() > 0) {
        printAt(st, st.core.screenRows, 1, padTo(line, 79));
        StationRecord& scratch = st.tables.records[kScratch];
        scratch.assign(line);
        lastLat = recordLatitude(scratch);
        lastLon = recordLongitude(scratch);
        if (!callFilter.empty()) autoTrack(st, kScratch);
        st.cfg.deadReckoning = false;
        bool visible = false;
        plotStation(st, 1, kScratch, ps.displayFilter, 0, 0, visible);
      }
    }
    Key key = st.pf.keyboard.inkey();
    if (!key.empty()) {
      m.cursorLat = lastLat;
      m.cursorLon = lastLon;
      const std::string k = key.size() == 1 ? upper(key) : key;
      if (k.size() == 2 && k[0] == '\0' && (k[1] == 'I' || k[1] == 'Q' || k[1] == 'G')) {
        mapKey(st, k);
        showReplayControls(st);
      } else if (k == " ") {
        drawMapView(st);
        showReplayControls(st);
      } else if (k == "D") {
        ps.replayDots = !ps.replayDots;
      } else if (k == "C") {
        st.cfg.features.calls = !st.cfg.features.calls;
      } else if (k == "F") {
        delay = 0.1f;
      } else if (k == "M") {
        delay = 0.4f;
      } else if (k == "S") {
        delay = 1.6f;
      } else if (k == "P") {
        paused = !paused;
        if (!paused) printAt(st, 1, 51, "                             ");
      } else if (k == "G") {
        gridSquaresPlot(st);
      } else if (k == "Q") {
        running = false;
      }
    }
    pauseSeconds(st, delay);
    if (fileLines && next >= fileLines->size()) running = false;
  }

  showMessageLine(st, "", 0);
  m.cursorLat = m.centreLat;
  m.cursorLon = m.centreLon;
  st.cfg.deadReckoning = savedDeadReckoning;
  ps.replayDots = false;
}

void replayTracksEntry(Station& st) { replayTracks(st, nullptr); }
