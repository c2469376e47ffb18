// Overlay files: small text files of points (digipeaters, frequencies, gateways, shops, ...)
// plotted over the map like stations. A line beginning "*" is a comment shown as the file is
// read; a line holding "!" is a point, its callsign before the "!" and after it a position
// report laid out as a station record from its latitude on. Other lines are ignored.
//
// The points are drawn from the record after the last station, so each one overwrites the one
// before and the overlay is gone at the next redraw. Added to the table ("A"), the points that
// show on the map stay as stations while the table has room.
//
// The file's text is outside input: control characters never reach the screen or the table.
#include <algorithm>

#include "mapfile/NumberText.h"
#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/ErrorTrap.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/map/Overlays.h"
#include "station/stations/StationTable.h"
#include "station/symbols/Plot.h"

namespace {

struct OverlayChoice {
  char key;
  const char* file;  // null: asked for
  float labelLimit;
  bool phgCircles;
};

constexpr OverlayChoice kChoices[] = {
    {'D', "DIGIS", 256.0f, true},    {'F', "FREQS", 1024.0f, true}, {'G', "GATES", 512.0f, false},
    {'N', "NWSPOSNS", 128.0f, false}, {'O', nullptr, 128.0f, false}, {'R', "RSHACKS", 128.0f, false},
    {'S', "STORES", 128.0f, false},  {'W', "WRECKS", 128.0f, false}, {'Z', "ZIPS", 128.0f, false},
};

// The highest record an overlay point may stay in: the one after it is the scratch slot.
constexpr int kLastKept = 94;

// The files of the overlay directory, five names a row below the top line.
void listOverlayFiles(Station& st) {
  clearScreen(st);
  const std::vector<std::string> names = st.pf.files.list("POS", "*.*");
  printAt(st, 1, 1, "Files in POS\\:");
  const int lastRow = st.core.screenRows - 4;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int row = 2 + static_cast<int>(i / 5);
    if (row > lastRow) break;
    printAt(st, row, 1 + 16 * static_cast<int>(i % 5), left(safeText(names[i]), 15));
  }
}

// The name for "Other": asked for, an empty answer taking the last one again.
std::string otherName(Station& st) {
  std::string& last = st.map.overlays.lastOtherName;
  listOverlayFiles(st);
  float v = 0.0f;
  std::string answer;
  askLine(st, "Enter Other filename (" + last + ")", v, answer);
  if (!answer.empty()) last = answer;
  return last;
}

}  // namespace

std::string overlayPath(const std::string& name) {
  std::string path = name;
  const bool ownDirectory = left(path, 1) == "\\" || mid(path, 2, 1) == ":" || left(path, 2) == "..";
  if (!ownDirectory) path = "POS\\" + path;
  if (instr(path, ".", 3) == 0) path += ".POS";
  return path;
}

OverlayLine parseOverlayLine(std::string_view line, const std::string& stamp) {
  OverlayLine r;
  const std::string l = safeText(left(line, 80));
  if (left(l, 1) == "*") {
    r.kind = OverlayLine::Comment;
    r.text = l;
    return r;
  }
  const std::size_t bang = l.find('!');
  if (bang == std::string::npos) return r;
  r.kind = OverlayLine::Point;
  const std::string call = left(trimRight(l.substr(0, bang)), 9);
  r.text = padTo(padTo(call, 10) + "*" + padTo(left(stamp, 7), 7) + l.substr(bang + 1), 80);
  return r;
}

void plotOverlay(Station& st, const std::vector<std::string>& lines, bool keep) {
  StationTables& t = st.tables;
  for (const std::string& line : lines) {
    const OverlayLine o = parseOverlayLine(line, st.core.utcStamp);
    if (o.kind == OverlayLine::Comment) {
      float v = 0.0f;
      std::string shown = "X";
      askLine(st, o.text, v, shown);
    }
    if (o.kind != OverlayLine::Point) continue;
    const int i = std::clamp(t.stationCount, 0, kLastKept) + 1;
    setStationRecord(t, i, o.text);
    bool visible = false;
    plotStation(st, 1, i, "", 0, 0, visible);
    if (keep && visible && i <= kLastKept) {
      t.stationCount = i;
      t.nextSendTime[static_cast<std::size_t>(i)] = 0.0f;
      t.sendInterval[static_cast<std::size_t>(i)] = 8;
    }
  }
}

int overlayFilesMenu(Station& st) {
  MapView& m = st.map;
  std::string key;
  askKey(st, key, "OVERLAY FILES:  Digis, Freqs, Gates, NWS, Other, RShcks, Stores, Wrecks, Zips");
  const std::string k = upper(key);
  const OverlayChoice* choice = nullptr;
  for (const OverlayChoice& c : kChoices)
    if (k.size() == 1 && k[0] == c.key) choice = &c;
  if (!choice) return 0;

  std::string name = choice->file ? choice->file : otherName(st);
  // The listing took the map's place: it comes back before the points go over it.
  if (!choice->file) drawMapView(st);
  if (name.empty()) return 5;
  const std::string path = overlayPath(name);
  const auto lines = st.pf.files.readLines(path);
  if (!lines) {
    st.core.openName = path;
    trapError(st, errFileNotFound, 0);
    return 0;
  }
  std::string answer;
  askKey(st, answer, "[A] Add to p-list or Onetime-Overlay [O]");
  const bool keep = upper(answer) == "A";
  if (choice->phgCircles) m.phgPlotOn = true;
  if (m.range > choice->labelLimit) st.cfg.features.calls = false;
  plotOverlay(st, *lines, keep);
  m.phgPlotOn = false;
  st.cfg.features.calls = true;
  return 5;
}
