#include "editor/MapTasks.h"

#include <algorithm>
#include <cmath>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/PointList.h"
#include "editor/Prompts.h"
#include "editor/Screens.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

std::vector<MapPoint>& pts(Editor& ed) { return ed.map.file.points; }

// The white box's half height in dots.
double boxHalfHeight(const Editor& ed) {
  const MapHeader& h = ed.map.file.header;
  return static_cast<double>(h.PPD) * h.range / 60.0;
}

// The view centred on the header's centre and redrawn, so that the white box is on the screen.
void centreOnMapArea(Editor& ed) {
  ed.view.centreLat = ed.map.file.header.centreLat;
  ed.view.centreLon = ed.map.file.header.centreLon;
  cursorToCentre(ed);
}

// Removes the entry at k (a point); the current point follows the entries it stood on.
void erasePoint(Editor& ed, int k) {
  pts(ed).erase(pts(ed).begin() + (k - 1));
  if (ed.st.currentPoint > k) ed.st.currentPoint--;
  ed.st.modifiedCount++;
}

}  // namespace

void bordersTask(Editor& ed) {
  if (!readMapListIfNeeded(ed)) return;
  ed.st.editorPage = "SHOW";
  redrawMap(ed);
}

void clearSinglePointsTask(Editor& ed) {
  clearSinglePoints(ed);
  showCurrentPoint(ed);
  redrawMap(ed);
}

int joinFeatures(Editor& ed) {
  EditorMap& m = ed.map;
  const MapFile before = m.file;
  showMessage(ed, 41, "Lines joined: ", 0);
  int joined = 0;
  int colour = -1;
  int ordinal = 0;
  for (int i = 1; i < m.n();) {
    // Entry i ends a feature at the point where the next feature, of the same colour, begins;
    // the label marker (the last entry) is never part of a join.
    const bool join = m.isPoint(i) && i + 2 < m.n() && m.isStart(i + 1) && m.at(i + 1).y == colour &&
                      m.isPoint(i + 2) && m.at(i) == m.at(i + 2);
    if (!join) {
      if (m.isStart(i)) {
        colour = m.at(i).y;
        ++ordinal;
      }
      ++i;
      continue;
    }
    pts(ed).erase(pts(ed).begin() + i, pts(ed).begin() + (i + 2));
    if (ed.st.currentPoint > i + 1) ed.st.currentPoint -= 2;
    // The joined feature takes the second one's name.
    dropFeatureName(ed, ordinal);
    ed.st.modifiedCount++;
    printAt(ed, 41, 15, numberText(++joined, NumberForm::Printed));
  }
  keepCurrentPointInList(ed);
  if (const std::string fault = checkStructure(ed); !fault.empty()) {
    // Never keep a list the other commands cannot work on.
    m.file = before;
    keepCurrentPointInList(ed);
    showMessage(ed, 43, "JOIN UNDONE: " + fault, 12);
    return 0;
  }
  showCurrentPoint(ed);
  redrawMap(ed);
  beep(ed, 3);
  return joined;
}

void scrunchFeatures(Editor& ed) {
  EditorMap& m = ed.map;
  Framebuffer& s = ed.pf.screen;
  const std::string a = trim(askLine(ed, "Enter slope filter ratio 1.1 to 1.5 (typically 1.2)"));
  float q = 1.2f;
  // A ratio of 1 or less would keep or drop every point; such an answer takes the usual 1.2.
  if (!a.empty() && (!readNumber(a, q) || !(q > 1.0f) || !std::isfinite(q))) q = 1.2f;
  computeView(ed);
  const double longX = 50.0 * ed.view.dotScaleY, longY = 30.0 * ed.view.dotScaleY;
  int seen = 0, kept = 0, inFeature = 0, run = 0;
  double previousSlope = 0.0;
  double px = 0.0, py = 0.0;
  auto counters = [&] {
    printAt(ed, 1, 71, "PTS " + numberText(seen, NumberForm::Printed));
    printAt(ed, 2, 71, "SAVD" + numberText(kept, NumberForm::Printed));
  };
  for (int i = 1; i <= m.n() - 1; ++i) {
    double kx, ky;
    dotToScreen(ed, m.at(i).x, m.at(i).y, kx, ky);
    if (m.isStart(i)) {
      inFeature = 0;
      ++seen;
      ++kept;
      counters();
    } else if (++inFeature <= 2) {
      ++seen;
      ++kept;
      previousSlope = 0.0;
      s.circle(kx, ky, 4, 9);
    } else {
      double dx = px - kx, dy = py - ky;
      double ratio, slope;
      if (dx == 0.0 && dy == 0.0) {
        ratio = q;
        slope = previousSlope;
        s.circle(px, py, 9, 13);
      } else {
        if (dx == 0.0) dx = 0.01;
        slope = dy / dx;
        if (slope == 0.0) slope = 0.05;
        if (std::fabs(slope) < 0.2) slope = std::copysign(0.2, slope);
        if (std::fabs(slope) > 5.0) slope = std::copysign(5.0, slope);
        const bool bothFlat = std::fabs(slope) <= 0.2 && std::fabs(previousSlope) <= 0.2;
        const bool bothSteep = std::fabs(slope) >= 5.0 && std::fabs(previousSlope) >= 5.0;
        ratio = bothFlat || bothSteep ? 1.0 : previousSlope / slope;
        // Long segments always stay.
        if (std::fabs(dx) > longX || std::fabs(dy) > longY) ratio = 0.0;
      }
      // P (entry i - 1) stays at a turn, before a feature's last point, or after a run of removals.
      if (ratio > q || ratio < 1.0 / q || m.isStart(i + 1) || run > 4) {
        ++kept;
        s.circle(px, py, 1, 15);
        run = 0;
      } else {
        s.pset(px, py, 4);
        ++run;
        erasePoint(ed, i - 1);
        --i;
      }
      previousSlope = slope;
      ++seen;
    }
    px = kx;
    py = ky;
  }
  counters();
  keepCurrentPointInList(ed);
  beep(ed, 3);
}

void trimMap(Editor& ed) {
  EditorMap& m = ed.map;
  const MapHeader& h = m.file.header;
  clearTextScreen(ed);
  for (const char* l : {"TRIM ALL POINTS AND LABELS OUTSIDE OF MAPRANGE", "",
                        "This command removes all points and labels outside of the white map border",
                        "defined with the CHANGE-CENTER and CHANGE-RANGE commands.", "",
                        "To avoid errors near the edge, make the CENTER/RANGE box about 10% larger", "",
                        "You might consider stopping now and doing a FILES-SAVE before proceeding.", ""})
    ed.pf.screen.printLine(l);
  const std::string a = trim(askLine(ed, "Are you ready to proceed? (Y/N) (N)"));
  centreOnMapArea(ed);
  if (a != "Y") return;
  printAt(ed, 41, 1, "Processing...");
  const double hh = boxHalfHeight(ed), hw = 1.8 * hh;
  const double cx = ed.view.centreX, cy = ed.view.centreY;
  auto outside = [&](const MapPoint& p) { return p.x > cx + hw || p.y > cy + hh || p.x < cx - hw || p.y < cy - hh; };
  int k = 0, first = 0;
  // Every point up to the label marker is looked at (the last feature's last points too).
  for (int i = 0; i < m.n() - 1;) {
    ++i;
    printAt(ed, 15, 40, numberText(i, NumberForm::Printed));
    bool ended = false;
    if (m.isStart(i)) {
      // A feature's first point is never tested, so every feature keeps its first point.
      i += 2;
      if (!m.isPoint(i)) {
        // A feature of a single point: the entry reached is the next start, taken as a start.
        --i;
        continue;
      }
    }
    if (outside(m.at(i))) {
      if (k == 0) first = i;
      ++k;
    } else {
      ended = k > 0;
    }
    if (ended || (k > 0 && !m.isPoint(i + 1))) {
      pts(ed).erase(pts(ed).begin() + (first - 1), pts(ed).begin() + (first - 1 + k));
      if (ed.st.currentPoint >= first + k) ed.st.currentPoint -= k;
      else if (ed.st.currentPoint >= first) ed.st.currentPoint = first;
      ed.st.modifiedCount += k;
      i = first - 1;
      k = 0;
    }
  }
  keepCurrentPointInList(ed);
  printAt(ed, 41, 1, "Now removing labels...");
  const double halfLat = h.range / 60.0;
  const double halfLon = h.range / (60.0 * std::cos(h.centreLat / 57.296));
  auto& labels = m.file.labels;
  for (std::size_t j = 0; j < labels.size();) {
    const MapLabel& l = labels[j];
    if (std::fabs(l.lon - h.centreLon) > halfLon || std::fabs(l.lat - h.centreLat) > halfLat) {
      labels.erase(labels.begin() + static_cast<long>(j));
      ed.st.modifiedCount++;
      ed.pf.screen.print(".");
    } else {
      ++j;
    }
  }
  showCurrentPoint(ed);
  redrawMap(ed);
  printAt(ed, 10, 10, "Use TASK-CLEAR a few times");
  printAt(ed, 12, 10, "to clear remaining single pts.");
}
