/*
 * Edits the map's list of points and feature starts, the parallel list of feature names and the
 * labels, mostly at the cursor or at the current entry. A typical point command checks where it
 * stands, turns the cursor into map dots, checks range and room, changes the vectors, then calls
 * showCurrentPoint to settle the position and mark it. Entry numbers are 1-based throughout, while
 * the vectors are 0-based. Points and names are linked only by counting starts, so an edit that
 * erases a start must work out its ordinal first and drop the name with it. Setting currentColour
 * to 0 makes a later partial redraw look the colour up again.
 */
#include "editor/PointList.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/Prompts.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

std::vector<MapPoint>& pts(Editor& ed) { return ed.map.file.points; }
std::vector<std::string>& names(Editor& ed) { return ed.map.file.featureNames; }
std::size_t idx(int k) { return static_cast<std::size_t>(k - 1); }

void refuse(Editor& ed, const std::string& why) {
  beep(ed, 1);
  showMessage(ed, 43, why, 12);
}

// The point commands work on a point inside a feature, never on a feature start or the marker.
bool onFeaturePoint(Editor& ed, const char* hint = "") {
  if (pointInFeature(ed.map, ed.st.currentPoint)) return true;
  refuse(ed, std::string("NOT ON A MAP POINT!!!") + hint);
  return false;
}

// Counts what the caller is about to add; reaching the capacity exactly is allowed. beginFeature
// asks for 2 entries, since the old marker becomes the start and only a point and a new marker are
// added.
bool roomFor(Editor& ed, int entries, int newNames) {
  const MapCapacity& cap = editorMapCapacity;
  if (ed.map.n() + entries > cap.points) {
    refuse(ed, "MAP IS FULL!!!  No room for more than " + std::to_string(cap.points) + " points.");
    return false;
  }
  if (ed.map.featureCount() + newNames > cap.featureNames) {
    refuse(ed, "MAP IS FULL!!!  No room for more than " + std::to_string(cap.featureNames) + " features.");
    return false;
  }
  return true;
}

// Drops the name of feature `ordinal` (1-based); later names move down one.
void dropName(Editor& ed, int ordinal) {
  auto& nm = names(ed);
  // An ordinal of 0 (nothing before the first start) or one past the names is ignored, so a short
  // name list does no harm here.
  if (ordinal >= 1 && ordinal <= static_cast<int>(nm.size())) nm.erase(nm.begin() + (ordinal - 1));
}

void syncFeature(Editor& ed) { ed.st.currentFeature = featureOrdinalAt(ed.map, ed.st.currentPoint); }

// The current feature drawn again from its first point in dotted white, which highlights it.
void highlightFeature(Editor& ed) {
  const EditorMap& m = ed.map;
  int k = featureStartOf(ed);
  double lx = 0, ly = 0;
  bool first = true;
  for (; m.isPoint(k); ++k) {
    double x, y;
    dotToScreen(ed, m.at(k).x, m.at(k).y, x, y);
    if (!first) ed.pf.screen.line(lx, ly, x, y, 15, 0xCCCC);
    first = false;
    lx = x;
    ly = y;
  }
}

// The colour and style a feature's start asks for, for a partial redraw inside it.
void redrawTail(Editor& ed, int from) {
  int colour = ed.st.currentColour;
  // Colour 0 means it must be read from the feature's start, which is the entry just before its
  // first point.
  if (colour == 0) colour = safeColour(ed.map.at(featureStartOf(ed) - 1).y);
  uint16_t style = colour == 8 ? 0xF0F0 : (colour == 15 ? 0xCCCC : 0xFFFF);
  // The style is picked before this switch, so a colour 8 line drawn in 15 keeps its 0xF0F0
  // pattern instead of getting 0xCCCC.
  if (colour == 8 && ed.st.sw.whiteRailroads) colour = 15;
  redrawFrom(ed, from, colour, style);
}

}  // namespace

int featureOrdinalAt(const EditorMap& m, int index) {
  int count = 0;
  // The count includes the entry at index itself, and an index past the end counts the whole list.
  // With starts at 1 and 4, index 3 gives 1 and index 4 gives 2; index 0 gives 0.
  const int last = std::min(index, m.n());
  for (int k = 1; k <= last; ++k)
    if (m.file.points[idx(k)].x == 0) ++count;
  return count;
}

bool pointInFeature(const EditorMap& m, int k) { return m.isPoint(k) && featureOrdinalAt(m, k) >= 1; }

bool pointCoordinatesOk(Editor& ed, long X, long Y) {
  // An entry with X = 0 would be read as a feature start and shift the ordinal of all later
  // features. Y may be 0.
  if (X == 0) {
    refuse(ed, "X=0!!!");
    return false;
  }
  // Callers cast to int16_t straight after this check; a value outside the range would wrap to a
  // different place.
  if (X < -32768 || X > 32767 || Y < -32768 || Y > 32767) {
    refuse(ed, "OUT OF RANGE!!!  The cursor is too far from the map origin for a point.");
    return false;
  }
  return true;
}

void movePoint(Editor& ed) {
  if (!onFeaturePoint(ed)) return;
  long Xc, Yc;
  cursorDots(ed, Xc, Yc);
  if (!pointCoordinatesOk(ed, Xc, Yc)) return;
  // Overwriting in place keeps the entry count, so no ordinal or name changes.
  pts(ed)[idx(ed.st.currentPoint)] = MapPoint{static_cast<int16_t>(Xc), static_cast<int16_t>(Yc)};
  ed.st.modifiedCount++;
  showCurrentPoint(ed);
}

void addPoint(Editor& ed) {
  EditorState& st = ed.st;
  if (!onFeaturePoint(ed, "  Use EDIT-NEW to begin a feature first.")) return;
  long Xc, Yc;
  cursorDots(ed, Xc, Yc);
  if (!pointCoordinatesOk(ed, Xc, Yc) || !roomFor(ed, 1, 0)) return;
  auto& p = pts(ed);
  // A 1-based position used as a 0-based offset lands just after the current point: with
  // currentPoint 5 the new entry is number 6.
  p.insert(p.begin() + st.currentPoint, MapPoint{static_cast<int16_t>(Xc), static_cast<int16_t>(Yc)});
  st.currentPoint++;
  st.modifiedCount++;
  showCurrentPoint(ed);
  if (st.currentColour == 0 && st.sw.autoRedraw)
    redrawMap(ed);
  else
    redrawTail(ed, st.currentPoint - 1);
}

// Erases up to k entries from currentPoint on, cut off at the end of the list. Names and
// currentPoint are left to the caller, and modifiedCount rises by one however many entries go.
void removeEntries(Editor& ed, int k) {
  auto& p = pts(ed);
  int from = ed.st.currentPoint;
  if (from < 1 || k <= 0) return;
  int to = std::min(from + k - 1, ed.map.n());
  if (to < from) return;
  p.erase(p.begin() + (from - 1), p.begin() + to);
  ed.st.modifiedCount++;
}

void deletePoint(Editor& ed) {
  EditorState& st = ed.st;
  EditorMap& m = ed.map;
  if (!onFeaturePoint(ed)) return;
  removeEntries(ed, 1);
  // After the erase currentPoint names the entry that followed. If that is a start, the deleted
  // point was the last of its feature, and stepping back returns to that feature.
  if (m.isStart(st.currentPoint)) st.currentPoint--;
  // The feature holding the deleted point, by its start.
  int start = st.currentPoint;
  while (start >= 1 && m.isPoint(start)) --start;
  // Taken while the start still exists; after the erase the same count would give the feature
  // before. Example: start at 4, points at 5 and 6, and 6 is deleted. One point is left, so
  // entries 4 and 5 go with the name, and currentPoint becomes 3.
  int ordinal = featureOrdinalAt(m, start);
  int points = 0;
  for (int k = start + 1; m.isPoint(k); ++k) ++points;
  // A feature left empty or with a single point is removed with its start and name.
  if (points <= 1 && start >= 1 && start < m.n()) {
    // removeEntries works from currentPoint, so it has to stand on the start first.
    st.currentPoint = start;
    removeEntries(ed, points + 1);
    dropName(ed, ordinal);
    st.currentPoint = start - 1;
  }
  st.currentColour = 0;
  showCurrentPoint(ed, -1);
  if (st.sw.autoRedraw) redrawMap(ed);
}

bool beginFeature(Editor& ed, const std::string& name, int colour) {
  EditorState& st = ed.st;
  EditorMap& m = ed.map;
  long Xc, Yc;
  cursorDots(ed, Xc, Yc);
  if (!pointCoordinatesOk(ed, Xc, Yc) || !roomFor(ed, 2, 1)) return false;
  if (!m.isStart(m.n())) {
    // A map without its label marker gets one first, so new features go before it.
    pts(ed).push_back(MapPoint{0, 0});
    names(ed).push_back(labelMarkerName);
  }
  // The old marker is turned into the new feature's start and a fresh marker is added at the end.
  // With 7 entries and the marker as third start, entry 7 becomes the start, 8 the point and 9 the
  // marker; the new name goes in third and the marker's name moves to fourth.
  const int n = m.n();
  const int ordinal = featureOrdinalAt(m, n);
  pts(ed)[idx(n)].y = static_cast<int16_t>(colour);
  // Missing names are filled with empty ones, so that the insert position exists and the name
  // lands on its own ordinal.
  auto& nm = names(ed);
  while (static_cast<int>(nm.size()) < ordinal) nm.push_back("");
  nm.insert(nm.begin() + (ordinal - 1), name);
  pts(ed).push_back(MapPoint{static_cast<int16_t>(Xc), static_cast<int16_t>(Yc)});
  pts(ed).push_back(MapPoint{0, 0});
  st.currentPoint = n + 1;
  st.currentFeature = ordinal;
  st.currentColour = colour;
  // The cursor has not moved, so this writes the same position again; it is called for the change
  // count and for marking the point.
  movePoint(ed);
  return true;
}

// Returns the feature's first point, not its start entry, which is one lower: with the start at 4
// and currentPoint 7 the result is 5. currentPoint must be on a point; from a start the walk would
// run into the preceding feature.
int featureStartOf(const Editor& ed) {
  int k = ed.st.currentPoint;
  while (k > 1 && ed.map.isPoint(k - 1)) --k;
  return k;
}

void killFeature(Editor& ed) {
  EditorState& st = ed.st;
  EditorMap& m = ed.map;
  if (!onFeaturePoint(ed)) return;
  const int start = featureStartOf(ed) - 1;
  const int ordinal = featureOrdinalAt(m, start);
  int end = start + 1;
  while (m.isPoint(end)) ++end;
  st.currentPoint = start;
  // end is the next start, or the marker, and is not removed. currentPoint then stands on that
  // entry, and showCurrentPoint moves it to a point.
  removeEntries(ed, end - start);
  dropName(ed, ordinal);
  st.currentColour = 0;
  showCurrentPoint(ed);
  redrawMap(ed);
}

void changeFeatureColour(Editor& ed) {
  EditorState& st = ed.st;
  if (!onFeaturePoint(ed)) return;
  int colour = askFeatureColour(ed);
  if (colour == 0) return;
  const int start = featureStartOf(ed) - 1;
  pts(ed)[idx(start)].y = static_cast<int16_t>(colour);
  st.modifiedCount++;
  // Makes redrawTail read the colour just stored instead of the remembered one.
  st.currentColour = 0;
  redrawTail(ed, start + 1);
}

void splitFeature(Editor& ed) {
  EditorState& st = ed.st;
  EditorMap& m = ed.map;
  const int cp = st.currentPoint;
  // Splitting needs points on both sides: at the first or last point of a feature there is
  // nothing to split off.
  if (!pointInFeature(m, cp) || !m.isPoint(cp - 1) || !m.isPoint(cp + 1)) {
    refuse(ed, "SPLIT needs a point inside a feature, not at its ends.");
    return;
  }
  if (!roomFor(ed, 2, 1)) return;
  const MapPoint p = m.at(cp);
  auto& v = pts(ed);
  // The split point is doubled so that both halves reach it: start, A, B, C split at B becomes
  // start, A, B, start, B, C. The new start has colour 14 whatever the first half's colour is.
  v.insert(v.begin() + cp, {MapPoint{0, 14}, p});
  auto& nm = names(ed);
  const int ordinal = featureOrdinalAt(m, cp);
  std::string name = ordinal >= 1 && ordinal <= static_cast<int>(nm.size()) ? nm[idx(ordinal)] : std::string();
  // The second half gets a copy of the name, placed right after the first's, which keeps later
  // names matched to their starts.
  nm.insert(nm.begin() + std::min<int>(ordinal, static_cast<int>(nm.size())), name);
  st.currentPoint = cp + 1;
  st.modifiedCount++;
  st.currentColour = 0;
  clearSinglePoints(ed);
  showCurrentPoint(ed);
  redrawMap(ed);
}

void nextFeature(Editor& ed) {
  EditorState& st = ed.st;
  const int n = ed.map.n();
  if (st.currentPoint < n - 1) {
    int k = st.currentPoint + 1;
    while (k < n && !ed.map.isStart(k)) ++k;
    // Lands on the first point after the start found. With 9 entries and starts at 1, 5 and 9,
    // entry 3 leads to 6, while entry 7 finds only the marker and goes to 8 with a beep.
    st.currentPoint = k < n - 1 ? k + 1 : n - 1;
    if (k >= n - 1) beep(ed, 1);
  } else {
    st.currentPoint = n - 1;
    beep(ed, 1);
  }
  st.currentColour = 0;
  showCurrentPoint(ed, 1);
}

void previousFeature(Editor& ed) {
  EditorState& st = ed.st;
  int k = st.currentPoint;
  while (k > 1 && !ed.map.isStart(k)) --k;
  // Stepping back from the feature's own start reaches the last point of the feature before: with
  // starts at 1 and 5, entry 7 leads to 4.
  if (k > 3) --k;
  st.currentPoint = std::max(1, k);
  st.currentColour = 0;
  showCurrentPoint(ed, -1);
}

void stepPoint(Editor& ed, int step) {
  // May run past either end or onto a start; showCurrentPoint corrects both, using the same
  // direction.
  ed.st.currentPoint += step;
  showCurrentPoint(ed, step < 0 ? -1 : 1);
}

// Direction must not be 0, or the search would never leave a start. If neither way finds a point,
// the clamped position stays, at least 1; a list holding just the marker ends at 1.
void showCurrentPoint(Editor& ed, int direction) {
  EditorState& st = ed.st;
  const EditorMap& m = ed.map;
  const int n = m.n();
  if (st.currentPoint < 2) {
    st.currentPoint = 2;
    beep(ed, 1);
  }
  if (st.currentPoint > n - 1) {
    st.currentPoint = n - 1;
    beep(ed, 1);
  }
  // Over feature starts in the direction of travel; at an end of the list, the other way.
  int k = st.currentPoint;
  while (k >= 1 && k <= n && !m.isPoint(k)) k += direction;
  if (!m.isPoint(k)) {
    k = st.currentPoint;
    while (k >= 1 && k <= n && !m.isPoint(k)) k -= direction;
  }
  st.currentPoint = m.isPoint(k) ? k : std::max(1, std::min(n, st.currentPoint));
  if (st.currentPoint < 1) st.currentPoint = 1;
  syncFeature(ed);
  markCurrentPoint(ed);
}

void cursorToCurrentPoint(Editor& ed, bool show) {
  const MapHeader& h = ed.map.file.header;
  // A PPD of zero or less is replaced by 1 to avoid dividing by it. Larger dots mean smaller
  // degrees: origin latitude 40, PPD 100 and y 250 give 37.5.
  const double ppd = h.PPD > 0.0f ? h.PPD : 1.0;
  const MapPoint p = ed.map.at(ed.st.currentPoint);
  ed.view.cursorLat = h.originLat - p.y / ppd;
  ed.view.cursorLon = h.originLon - p.x / ppd;
  if (show) showCursor(ed);
}

// startFeature must be the number of starts before startIndex, because the search ends when the
// count reaches the marker's ordinal.
void findNearestPoint(Editor& ed, int startFeature, int startIndex) {
  EditorState& st = ed.st;
  const EditorMap& m = ed.map;
  long Xc, Yc;
  cursorDots(ed, Xc, Yc);
  long best = 32000;
  int count = startFeature;
  const int features = m.featureCount();
  for (int i = std::max(1, startIndex); i <= m.n(); ++i) {
    const MapPoint e = m.file.points[idx(i)];
    if (e.x == 0) {
      ++count;
      if (count >= features) break;
    }
    // Distance is the sum of both offsets, not the straight line: 10 across and 20 down give 30.
    // On a tie the earlier entry wins, and if nothing is nearer than 32000 currentPoint is not
    // changed by the search.
    long d = std::labs(e.x - Xc) + std::labs(e.y - Yc);
    if (d < best) {
      best = d;
      st.currentPoint = i;
      st.currentFeature = count;
    }
  }
  // The search may stop on a feature start; the point after it is the one shown.
  showCurrentPoint(ed, 1);
  cursorToCurrentPoint(ed);
  st.currentColour = 0;
  highlightFeature(ed);
}

void findLabelNearCursor(Editor& ed) {
  EditorState& st = ed.st;
  const EditorView& v = ed.view;
  // Tolerance in degrees grows with the displayed range: a range of 50 gives 0.05. The first label
  // within it is taken, even if a later one is closer.
  const double tol = v.displayRange / 1000.0;
  st.selectedLabel = 0;
  const auto& labels = ed.map.file.labels;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const MapLabel& l = labels[i];
    if (std::fabs(l.lat - v.cursorLat) < tol && std::fabs(l.lon - v.cursorLon) < tol) {
      st.selectedLabel = static_cast<int>(i) + 1;
      ed.view.cursorLat = l.lat;
      ed.view.cursorLon = l.lon;
      showCursor(ed);
      double x, y;
      latLonToScreen(ed, l.lat, l.lon, x, y);
      ed.pf.screen.circle(x, y, 10, 13);
      if (l.range < v.displayRange) {
        st.lastCommand = "S";
        drawLabels(ed);
      }
      return;
    }
  }
}

void deleteLabel(Editor& ed) {
  EditorState& st = ed.st;
  auto& labels = ed.map.file.labels;
  if (st.selectedLabel < 1 || st.selectedLabel > static_cast<int>(labels.size())) {
    beep(ed, 1);
    return;
  }
  labels.erase(labels.begin() + (st.selectedLabel - 1));
  // The index would otherwise select the label that moved into the gap.
  st.selectedLabel = 0;
  st.modifiedCount++;
}

void startLabelMove(Editor& ed) {
  if (ed.st.selectedLabel < 1 || ed.st.selectedLabel > ed.map.file.labelCount()) {
    beep(ed, 1);
    return;
  }
  ed.st.labelMoveMode = true;
  showMessage(ed, 43, "Move cursor and then press ENTER...", 13);
}

void moveSelectedLabel(Editor& ed) {
  EditorState& st = ed.st;
  // Cleared before the check, so the mode ends even when the selection is no longer valid.
  st.labelMoveMode = false;
  auto& labels = ed.map.file.labels;
  if (st.selectedLabel >= 1 && st.selectedLabel <= static_cast<int>(labels.size())) {
    MapLabel& l = labels[idx(st.selectedLabel)];
    l.lat = static_cast<float>(ed.view.cursorLat);
    l.lon = static_cast<float>(ed.view.cursorLon);
    st.modifiedCount++;
  }
  redrawMap(ed);
}

int clearSinglePoints(Editor& ed) {
  EditorState& st = ed.st;
  EditorMap& m = ed.map;
  int removedTotal = 0;
  // Removes the start at k with its name; the label marker (the last entry) always stays.
  auto removeStart = [&](int k) {
    // Counted before the erase, which would change the result.
    const int ordinal = featureOrdinalAt(m, k);
    pts(ed).erase(pts(ed).begin() + (k - 1));
    dropName(ed, ordinal);
    st.modifiedCount++;
    ++removedTotal;
    if (st.currentPoint > k) st.currentPoint--;
  };
  for (int pass = 1; pass <= 50; ++pass) {
    const int before = removedTotal;
    const int n0 = m.n();
    // Erasing shortens the list during the pass, so the current length is tested along with the
    // length at its start.
    for (int i = 1; i <= n0 && i <= m.n(); ++i) {
      if (!m.isStart(i)) continue;
      if (m.isStart(i + 1)) {
        // An empty feature. Before the label marker the empty start itself goes.
        removeStart(i + 1 == m.n() ? i : i + 1);
        if (!m.isStart(i)) continue;
      }
      if (m.isStart(i + 2) && i + 2 < m.n()) removeStart(i + 2);
      // A start with colour 0 gets 15; the marker is excluded and keeps its own Y.
      if (i < m.n() && pts(ed)[idx(i)].y == 0) pts(ed)[idx(i)].y = 15;
    }
    if (removedTotal == before) break;
    printAt(ed, 10, 10, "Cleared " + numberText(pass, NumberForm::Printed) + "Points");
  }
  if (st.currentPoint > m.n()) st.currentPoint = m.n();
  if (st.currentPoint < 1) st.currentPoint = 1;
  syncFeature(ed);
  return removedTotal;
}

std::string checkStructure(const Editor& ed) {
  const EditorMap& m = ed.map;
  const MapCapacity& cap = editorMapCapacity;
  // Comes first because the later checks use n() as an entry number. The marker counts as a start,
  // so it needs a name as well.
  if (m.n() < 1) return "empty point list";
  if (m.n() > cap.points) return "too many entries";
  if (!m.isStart(m.n())) return "last entry is not the label marker";
  int starts = featureOrdinalAt(m, m.n());
  if (starts != m.featureCount()) return "feature starts " + std::to_string(starts) + " names " + std::to_string(m.featureCount());
  if (m.featureCount() > cap.featureNames) return "too many names";
  if (m.file.labelCount() > cap.labels) return "too many labels";
  if (ed.st.currentPoint < 1 || ed.st.currentPoint > m.n()) return "current point outside the list";
  if (ed.st.currentFeature != featureOrdinalAt(m, ed.st.currentPoint)) return "current feature out of step";
  return {};
}

void dropFeatureName(Editor& ed, int ordinal) { dropName(ed, ordinal); }

void keepCurrentPointInList(Editor& ed) {
  EditorState& st = ed.st;
  // The outer max gives 1 even for an empty list. The result may be a feature start; unlike
  // showCurrentPoint, this neither looks for a point nor beeps or draws.
  st.currentPoint = std::max(1, std::min(st.currentPoint, ed.map.n()));
  syncFeature(ed);
}
