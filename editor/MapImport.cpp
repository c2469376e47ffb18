// TASKS G (a GPS track over the map) and the import, overlay and label import of another map.
#include <cmath>
#include <limits>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/ErrorTrap.h"
#include "editor/FileDialogs.h"
#include "editor/MapTasks.h"
#include "editor/PointList.h"
#include "editor/Prompts.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// Tests the range of int16_t before a cast; NaN compares false and is refused as well.
bool fits16(double v) { return v >= -32768.0 && v <= 32767.0; }

// One feature of the other map as it will be written (or only drawn, for an overlay).
struct IncomingFeature {
  int colour = 0;
  std::string name;
  std::vector<MapPoint> points;  // the points taken, converted
  // Updated for each point scanned, taken or not, so at the end it tells where the feature
  // finished.
  bool lastOutside = false;      // the feature's last point lay outside the white box
};

}  // namespace

// Reads fixed columns: degrees, then minutes divided by 60, then the hemisphere letter. Latitude
// 39 and 30.00 with N gives 39.5; longitude 076 and 15.00 with W gives 76.25.
std::vector<std::pair<double, double>> trackPositions(const std::vector<std::string>& lines, int capacity, bool& cut) {
  std::vector<std::pair<double, double>> out;
  cut = false;
  for (const std::string& line : lines) {
    // The position follows a time stamp ("@hhmmssz" or "/dddhhmz"); without one it starts 7
    // characters later.
    const int at = mid(line, 23, 1) == "." ? 0 : 7;
    const std::string ns = mid(line, 26 + at, 1), ew = mid(line, 36 + at, 1);
    if ((ns != "N" && ns != "S") || (ew != "E" && ew != "W")) continue;  // no position on this line
    // Tested after the line has proved to hold a position, so a file with exactly `capacity`
    // positions is not reported as cut, whatever other lines follow.
    if (static_cast<int>(out.size()) >= capacity) {
      cut = true;
      break;
    }
    double lat = value(mid(line, 19 + at, 2)) + value(mid(line, 21 + at, 5)) / 60.0;
    double lon = value(mid(line, 28 + at, 3)) + value(mid(line, 31 + at, 5)) / 60.0;
    if (ns == "S") lat = -lat;
    // Longitude counts west as positive throughout the editor, so east is the negative side.
    if (ew == "E") lon = -lon;
    out.emplace_back(lat, lon);
  }
  return out;
}

void loadGpsTrack(Editor& ed) {
  std::string name;
  for (;;) {
    name = trim(askLine(ed, "Which history file to load (ENTER for list, Q to quit)"));
    if (name == "Q") return;
    // A blank answer lists a directory and then asks for the file again; the loop is left with a
    // name or by Q.
    if (!name.empty()) break;
    clearTextScreen(ed);
    ed.pf.screen.printLine("HISTORY FILES ");
    std::string dir = trim(askLine(ed, "Enter the path to your xxxxx.HST files.  ie: \\APRS\\HSTS"));
    if (dir.empty()) dir = "\\APRS\\HSTS";
    listFiles(ed, dir, "*.*");
  }
  if (instr(name, ".", 3) == 0) name += ".hst";
  name = upper(name);
  const auto lines = ed.pf.files.readLines(name);
  if (!lines) {
    // A file that cannot be read leaves the previous track in place, since the track is assigned
    // only further down.
    editorError(ed, 53, name);
    return;
  }
  showMessage(ed, 41, "Loading track history from " + safeText(name), 10);
  bool cut = false;
  ed.view.track = trackPositions(*lines, kTrackCapacity, cut);
  ed.view.trackLoaded = true;
  showMessage(ed, 41, "File loading complete.  GPS data is plotted.", 0);
  if (cut)
    showMessage(ed, 43, "The track holds " + std::to_string(kTrackCapacity) + " positions: the rest of the file is not shown.", 12);
  drawTrackOverlay(ed);
}

// Works in two stages: the other map's features are first converted into `incoming`, and only then
// drawn and, for Import, written. Every refusal falls in the first stage or in the capacity check
// after it, so a refused import adds nothing to the map. Overlay and LabelsOnly draw the features
// without storing them; LabelsOnly and Import also take labels.
void importFeatures(Editor& ed, ImportMode mode) {
  EditorMap& m = ed.map;
  const MapHeader& h = m.file.header;
  const bool importing = mode == ImportMode::Import;
  const bool addsLabels = mode != ImportMode::Overlay;
  // The white box is measured around the view centre. For modes that change the map, the view
  // first returns to the map's own centre, so that the selection does not depend on where the
  // operator had scrolled.
  if (addsLabels && (ed.view.centreLat != h.centreLat || ed.view.centreLon != h.centreLon)) {
    ed.view.centreLat = h.centreLat;
    ed.view.centreLon = h.centreLon;
    cursorToCentre(ed);
  }
  if (ed.importFileName.empty()) ed.importFileName = ed.importDirectory;
  showMessage(ed, 43,
              std::string(importing ? "IMPORTING " : "OVERLAYING ") +
                  "ALL (or one) FEATURES FROM ANOTHER MAP THAT FIT WITHIN WHITE BOX",
              10);
  std::string a = trim(askLine(ed, "Enter filename (& path if diffrnt) [" + ed.importFileName + "]"));
  if (!a.empty()) {
    if (a.find('.') == std::string::npos) a += ".MAP";
    if (a.find('\\') == std::string::npos && a.find(':') == std::string::npos) a = ed.importDirectory + a;
    ed.importFileName = a;
  }
  const std::string name = ed.importFileName;
  MapFile other;
  const MapReadResult rr = loadMapFile(ed.pf.files, name, editorReadOptions(), other);
  if (!rr.ok) {
    if (rr.errorNumber != 0) editorError(ed, rr.errorNumber, name);
    else printAt(ed, 42, 1, padTo(" " + safeText(rr.message), 80), 12);
    return;
  }
  const std::size_t slash = name.find_last_of('\\');
  // Remembered after a successful read, so a mistyped path does not become the next default.
  if (slash != std::string::npos && slash >= 1) ed.importDirectory = name.substr(0, slash + 1);

  int wanted = -1;  // every colour
  if (mode != ImportMode::LabelsOnly) {
    const std::string c = trim(askLine(ed, "Color of feature to get (1 to 15) or ALL"));
    float v = 0.0f;
    // An answer that is not a number gives -2 rather than -1, so a typing slip is not taken for
    // ALL. Fractions are cut: 4.7 selects colour 4.
    if (!c.empty() && c != "ALL") wanted = readNumber(c, v) ? static_cast<int>(v) : -2;
  }

  // The other map's points in this map's dots, kept inside the white box around the view centre
  // (a feature's first two points are always taken).
  computeView(ed);
  const MapHeader& oh = other.header;
  // Turns the other map's dots into this map's. With 240 dots per degree there and 480 here, k is
  // 2; with origins at 91 and 90 west, shiftX is 240, and x = 340 lands at (340 - 240) * 2 = 200.
  const double k = static_cast<double>(h.PPD) / oh.PPD;
  const double shiftX = static_cast<double>(oh.PPD) * (oh.originLon - h.originLon);
  const double shiftY = static_cast<double>(oh.PPD) * (oh.originLat - h.originLat);
  // Half the box's height and width in dots. A range of 64 at 450 dots per degree gives 450 * 64 /
  // 60 = 480 up and down, and 864 to each side.
  const double hh = static_cast<double>(h.PPD) * h.range / 60.0, hw = 1.8 * hh;
  std::vector<IncomingFeature> incoming;
  int ordinal = 0;
  for (int i = 1; i <= other.pointCount(); ++i) {
    if (!other.entry(i).isFeatureStart()) continue;
    // Counted before any feature is skipped, so that ordinal - 1 remains the index of this start's
    // name.
    ++ordinal;
    if (i + 1 > other.pointCount() || other.entry(i + 1).isFeatureStart()) continue;  // no points (the marker)
    IncomingFeature f;
    f.colour = safeColour(other.entry(i).y);
    if (wanted != -1 && f.colour != wanted) continue;
    f.name = other.format == MapFormat::LineFormat || ordinal > static_cast<int>(other.featureNames.size())
                 ? numberText(ordinal, NumberForm::Printed)
                 : other.featureNames[static_cast<std::size_t>(ordinal - 1)];
    int taken = 0;
    for (int j = i + 1; j <= other.pointCount() && !other.entry(j).isFeatureStart(); ++j) {
      const MapPoint o = other.entry(j);
      // Rounded to the nearest dot, halves to the even one (the default rounding mode).
      const double X = std::nearbyint((o.x - shiftX) * k), Y = std::nearbyint((o.y - shiftY) * k);
      const bool inside = std::fabs(X - ed.view.centreX) <= hw && std::fabs(Y - ed.view.centreY) <= hh;
      f.lastOutside = !inside;
      // Later points outside the box are left out, and the next one inside is joined to the last
      // one taken by a straight line.
      if (taken >= 2 && !inside) continue;
      // Only points being taken are tested, so a distant point that was skipped above does not
      // refuse the import.
      if (!fits16(X) || !fits16(Y)) {
        beep(ed, 1);
        showMessage(ed, 43, "IMPORT REFUSED: " + safeText(f.name) + " lies beyond this map's grid (origin or scale too far).", 12);
        return;
      }
      // A stored X of 0 would read as a feature start, so it becomes 1. The notice is limited to
      // Import, where the changed point is kept.
      MapPoint p{static_cast<int16_t>(X == 0.0 ? 1.0 : X), static_cast<int16_t>(Y)};
      if (X == 0.0 && importing) printAt(ed, 42, 1, padTo("ZERO value of X!  Converted to 1," + numberText(Y, NumberForm::Printed), 80));
      f.points.push_back(p);
      ++taken;
    }
    // A feature that only reached the box with its two obligatory points, and left it, is dropped.
    if (importing && taken == 2 && f.lastOutside) continue;
    incoming.push_back(std::move(f));
  }

  if (importing) {
    std::size_t entries = 0;
    // The extra 1 is the feature's start entry. With 17990 entries held, a feature of 10 points
    // needs 11 and would make 18001, one over the limit.
    for (const auto& f : incoming) entries += f.points.size() + 1;
    if (m.n() + static_cast<long>(entries) > editorMapCapacity.points ||
        m.featureCount() + static_cast<long>(incoming.size()) > editorMapCapacity.featureNames) {
      beep(ed, 1);
      showMessage(ed, 43, "IMPORT REFUSED: the map would hold more than " + std::to_string(editorMapCapacity.points) +
                              " points or " + std::to_string(editorMapCapacity.featureNames) + " features.", 12);
      return;
    }
  }

  Framebuffer& s = ed.pf.screen;
  for (const IncomingFeature& f : incoming) {
    double lx = 0.0, ly = 0.0;
    for (std::size_t j = 0; j < f.points.size(); ++j) {
      double x, y;
      dotToScreen(ed, f.points[j].x, f.points[j].y, x, y);
      if (j == 0) {
        s.pset(x, y, f.colour);
        s.circle(x, y, 2, 9);
      } else {
        s.line(lx, ly, x, y, f.colour);
      }
      lx = x;
      ly = y;
    }
    if (!importing) {
      s.circle(lx, ly, 3, 10);
      continue;
    }
    // The new feature goes where the label marker stood; the marker moves up after it.
    auto& p = m.file.points;
    auto& names = m.file.featureNames;
    // Taken afresh for each feature and before its entries go in, because every insertion moves
    // the marker one ordinal further. The new name then goes just ahead of the marker's name.
    const int markerOrdinal = featureOrdinalAt(m, m.n());
    // Inserting invalidates iterators, so end() - 1 is worked out again for each call. Both
    // insertions go directly before the marker, which leaves the order start, points, marker.
    p.insert(p.end() - 1, MapPoint{0, static_cast<int16_t>(f.colour)});
    p.insert(p.end() - 1, f.points.begin(), f.points.end());
    names.insert(names.begin() + std::min<long>(markerOrdinal - 1, static_cast<long>(names.size())), f.name);
    ed.st.modifiedCount += static_cast<int>(f.points.size());
  }
  printAt(ed, 42, 1, std::string(80, ' '));
  showMessage(ed, 43, "All map points converted...", 10);

  if (addsLabels) {
    const double halfLat = h.range / 60.0;
    // A degree of longitude shrinks with the cosine of the latitude, so the span is widened to
    // match; 57.296 converts degrees to radians. At latitude 60 with a range of 60, the limits are
    // 1 degree of latitude and about 2 of longitude.
    const double halfLon = h.range / (60.0 * std::cos(ed.view.centreLat / 57.296));
    for (const MapLabel& l : other.labels) {
      if (!(std::fabs(l.lat - ed.view.centreLat) < halfLat && std::fabs(l.lon - ed.view.centreLon) < halfLon)) continue;
      // Unlike the point limit, a full label list does not refuse the import: features and labels
      // already added stay, and the remaining labels are left out.
      if (m.file.labelCount() >= editorMapCapacity.labels) {
        showMessage(ed, 43, "LABELS FULL!!!  No room for more than " + std::to_string(editorMapCapacity.labels) + " labels.", 12);
        break;
      }
      // Labels carry latitude and longitude rather than dots, so they need no conversion to this
      // map's origin and scale.
      m.file.labels.push_back(l);
      ed.st.modifiedCount++;
    }
  }
  keepCurrentPointInList(ed);
  if (!importing) closingSteps(ed);
  beep(ed, 3);
}
