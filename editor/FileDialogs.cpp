/*
 * Moves maps between disk and editor and asks the questions around that. A typed name is completed
 * first. A load then reads into a separate MapFile, repairs its list, moves it into the editor and
 * resets the editing state, while a save checks the points against the chosen format before
 * writing. The modified count ties the dialogues together: a load, a new map or a successful save
 * zeroes it, and quitting asks about saving while it is not zero.
 */
#include "editor/FileDialogs.h"

#include <cmath>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/ErrorTrap.h"
#include "editor/PointList.h"
#include "editor/Prompts.h"
#include "mapfile/NumberText.h"
#include "mapfile/PointCode.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// The directory part of a DOS name, up to and including its last "\".
std::string directoryOf(const std::string& name) {
  std::size_t p = name.rfind('\\');
  return p == std::string::npos ? std::string() : name.substr(0, p + 1);
}

// Makes the list hold its label marker and one name per feature start, whatever the file held.
void normaliseMap(MapFile& f) {
  // Code elsewhere takes the last entry as the label marker, so a list ending in an ordinary point
  // gets one added. At full capacity the last point is given up to make room for it.
  if (f.points.empty() || f.points.back().x != 0) {
    if (f.pointCount() >= editorMapCapacity.points) f.points.pop_back();
    f.points.push_back(MapPoint{0, 0});
    f.featureNames.push_back(labelMarkerName);
  }
  std::size_t starts = 0;
  for (const MapPoint& p : f.points)
    if (p.x == 0) ++starts;
  // Extra names are cut off and absent ones become empty: with 3 starts and 2 names, the third
  // name is "". Indexing a name by feature ordinal therefore stays within the vector.
  f.featureNames.resize(starts);
}

// A first entry that is a point keeps its place in the coded formats: a colour-15 feature start
// with an empty name goes before it, so every name stays with its own feature.
void startWithFeature(MapFile& f) {
  if (f.points.empty() || f.points.front().x == 0) return;
  if (f.pointCount() < editorMapCapacity.points) {
    f.points.insert(f.points.begin(), MapPoint{0, 15});
  } else {
    // A full list cannot grow, so the first point itself is overwritten by the start. The name is
    // inserted in both cases, because both add one feature start.
    f.points.front() = MapPoint{0, 15};
  }
  f.featureNames.insert(f.featureNames.begin(), std::string());
}

void outOfRangeScreen(Editor& ed, const std::vector<int>& bad) {
  clearTextScreen(ed);
  Framebuffer& s = ed.pf.screen;
  for (int k : bad) s.print("Pt" + numberText(k) + " ");
  printAt(ed, 20, 10, textPointsOutOfRange);
  printAt(ed, 22, 10, textPointsInsideBox);
  printAt(ed, 23, 10, textPointsForFormats);
  askKey(ed, "HIT");
}

void cautionScreen(Editor& ed, const MapWriteResult& r) {
  clearTextScreen(ed);
  Framebuffer& s = ed.pf.screen;
  printAt(ed, 9, 29, textCaution);
  s.locate(12, 1);
  if (r.overStationPoints)
    s.printLine(std::string(textTooManyPoints) + numberText(ed.map.n()) + textGreaterThan +
                numberText(stationPointLimit));
  if (r.overStationLabels)
    s.printLine(std::string(textTooManyLabels) + numberText(ed.map.file.labelCount()) + textGreaterThan +
                numberText(stationLabelLimit));
  printAt(ed, 18, 12, textNotForStation);
  askKey(ed, "HIT");
}

}  // namespace

// With the maps directory \APRS\MAPS\, the typed name OHIO becomes \APRS\MAPS\OHIO.MAP, while
// C:\X.MAP is kept as typed because its colon and backslash mark a deliberate path. An empty
// result means the name was blank or refused, and callers must test for it.
std::string completeMapName(const std::string& typed, const std::string& mapsDirectory, const char* extension) {
  std::string name = trim(typed);
  if (name.empty()) return {};
  const bool onPurpose = name.find('\\') != std::string::npos || name.find(':') != std::string::npos;
  // A bare name stays in the maps folder: no "/" and no ".." to climb out of it.
  if (!onPurpose && (name.find('/') != std::string::npos || name.find("..") != std::string::npos)) return {};
  // The letter case of `extension` selects the rule: loadDialogue passes ".MAP" and saveDialogue
  // ".map". Any other spelling would add no extension.
  if (instr(name, ".", 3) == 0 && std::string(extension) == ".MAP") name += extension;
  if (std::string(extension) == ".map" && name.find('.') == std::string::npos) name += extension;
  if (!onPurpose) name = mapsDirectory + name;
  return name;
}

void startMapAfresh(Editor& ed) {
  EditorState& st = ed.st;
  EditorView& v = ed.view;
  st.sw = EditorSwitches{};
  // The switches were just reset, so this has to follow them; the other way round, the
  // description's wish would be overwritten by the default.
  if (descriptionStopsRedraw(ed.map.file.description)) st.sw.autoRedraw = false;
  st.currentPoint = 2;
  st.currentFeature = 1;
  st.currentColour = 0;
  st.modifiedCount = 0;
  st.selectedLabel = 0;
  st.labelMoveMode = false;
  st.moveOnlyOnce = false;
  st.editorPage = "MAP";
  v.displayRange = displayRangeFor(ed.map.file.header.range);
  v.centreLat = v.cursorLat = ed.map.file.header.centreLat;
  v.centreLon = v.cursorLon = ed.map.file.header.centreLon;
  v.borderMinRange = 256.0f;
  ed.map.loaded = true;
  // Keep the current point on a point of the new map.
  const int n = ed.map.n();
  // With entries start, start, point, marker, the search begins at 2 and stops at 3. A list
  // holding the marker alone has n = 1, so the current point becomes 1, which is not a point.
  if (st.currentPoint > n) st.currentPoint = n;
  while (st.currentPoint < n && !ed.map.isPoint(st.currentPoint)) st.currentPoint++;
  // The search found no point up to the last entry, so settle on entry 2, or on 1 when the list is
  // shorter. The outer max keeps the number at 1 even for an empty list.
  if (!ed.map.isPoint(st.currentPoint)) st.currentPoint = std::max(1, std::min(n, 2));
  // Worked out last, since it depends on where the current point came to rest.
  st.currentFeature = featureOrdinalAt(ed.map, st.currentPoint);
}

bool loadMapNamed(Editor& ed, const std::string& name) {
  MapFile fresh;
  MapReadResult r;
  const double t0 = ed.pf.clock->elapsed();
  // Error 57 is tried again while editorError answers Retry, which it does for attempts 0, 1 and
  // 2. The fourth failure ends the loop, so a name is read at most four times.
  for (int attempt = 0;; ++attempt) {
    r = loadMapFile(ed.pf.files, name, editorReadOptions(), fresh);
    if (r.ok || r.errorNumber != 57 || editorError(ed, 57, name, attempt) != ErrorResume::Retry) break;
  }
  if (!r.ok) {
    // A 57 was already reported inside the loop and is left out here, so it is not counted twice.
    // A failure without an error number has just the reader's message to show.
    if (r.errorNumber != 0 && r.errorNumber != 57) editorError(ed, r.errorNumber, name);
    else if (r.errorNumber == 0) printAt(ed, 42, 1, padTo(" " + r.message, 80), 12);
    return false;
  }
  normaliseMap(fresh);
  // The held map is replaced only after a successful read and repair, which is how a failed load
  // leaves it unchanged. startMapAfresh must come later, because it reads the header, description
  // and points from ed.map.file.
  ed.map.file = std::move(fresh);
  ed.map.fileName = name;
  const std::string dir = directoryOf(name);
  // The folder of the map just loaded becomes the default for the next bare name, in loading and
  // in saving.
  if (!dir.empty()) ed.map.mapsDirectory = dir;
  startMapAfresh(ed);
  ed.st.saveFormat = ed.map.file.format;
  ed.st.loadTime = static_cast<float>(ed.pf.clock->elapsed() - t0);
  if (!r.message.empty()) printAt(ed, 42, 1, padTo(" " + r.message, 80), 12);
  return true;
}

bool loadDialogue(Editor& ed) {
  for (;;) {
    std::string a = trim(askLine(ed, ed.map.mapsDirectory + " MAP FILENAME, or NEW, ? for list, or Q to quit)"));
    if (a.empty()) continue;
    if (a == "Q") {
      // Before the first map there is nothing to return to, so Q ends the program: runEditor sees
      // the mark and skips the main loop. Later, Q just abandons the dialogue.
      if (!ed.map.loaded) ed.st.quit = true;
      return false;
    }
    if (a == "?") {
      directoryListing(ed);
      continue;
    }
    if (a == "NEW") {
      ed.st.lastCommand = "NEW";
      newMapDialogue(ed);
      return true;
    }
    std::string name = completeMapName(a, ed.map.mapsDirectory, ".MAP");
    // The answer was not blank, so an empty result here means that completeMapName refused it.
    if (name.empty()) {
      editorError(ed, errBadFileName);
      continue;
    }
    showMessage(ed, 43, " Loading " + name + "...", 10);
    if (loadMapNamed(ed, name)) return true;
    ed.pf.screen.printLine("");
  }
}

bool saveMapAs(Editor& ed, const std::string& name, int formatKey) {
  MapFormat fmt = formatKey == 'N' ? MapFormat::Normal : formatKey == 'L' ? MapFormat::LineFormat : MapFormat::Compressed;
  MapFile& f = ed.map.file;
  // The coded formats hold a limited range of coordinates. All entries are tested first, so that
  // the operator sees the full list of bad ones and no file is begun; the save format then falls
  // back to Normal.
  if (fmt != MapFormat::Normal) {
    std::vector<int> bad;
    for (int k = 1; k <= f.pointCount(); ++k)
      if (!pointInCodeRange(f.points[static_cast<std::size_t>(k - 1)].x, f.points[static_cast<std::size_t>(k - 1)].y))
        bad.push_back(k);
    if (!bad.empty()) {
      outOfRangeScreen(ed, bad);
      ed.st.saveFormat = MapFormat::Normal;
      return false;
    }
    // This alters the map being edited as well as the file, and it waits until the range check has
    // passed.
    startWithFeature(f);
  }
  // An empty name arrives when completeMapName refused the typed one, or when ENTER was pressed
  // for a new map that has no file name yet.
  if (name.empty() || !ed.pf.files.resolve(name)) {
    editorError(ed, errBadFileName, name);
    return false;
  }
  showMessage(ed, 43, "Saving map to file named " + name + " ...", 10);
  MapWriteResult r = saveMapFile(ed.pf.files, name, f, fmt);
  if (!r.ok) {
    editorError(ed, 70, name);
    askKey(ed, "HIT");
    return false;
  }
  // Reached after a successful write alone. A failed save keeps the count, so the unsaved-changes
  // question will come up again.
  ed.st.modifiedCount = 0;
  ed.st.saveFormat = fmt;
  ed.map.fileName = name;
  ed.map.loaded = true;
  // The station limits are a warning, not a failure: the file is already written and the result is
  // still true.
  if (r.overStationPoints || r.overStationLabels) cautionScreen(ed, r);
  return true;
}

bool saveDialogue(Editor& ed) {
  std::string k = askKey(ed, "Save in Normal, LineFormat, or Compressed [C]");
  // Any answer other than N or L, a bare ENTER included, means Compressed.
  int key = k == "N" ? 'N' : k == "L" ? 'L' : 'C';
  std::string a = trim(askLine(ed, "Enter file name to save (" + ed.map.fileName + ")"));
  std::string name = ed.map.fileName;
  if (!a.empty()) name = completeMapName(a, ed.map.mapsDirectory, ".map");
  return saveMapAs(ed, name, key);
}

bool askUnsavedChanges(Editor& ed) {
  if (ed.st.modifiedCount == 0) return true;
  std::string k =
      askKey(ed, "**** MAP HAS BEEN MODIFIED" + strNumber(ed.st.modifiedCount) + "TIMES BUT NOT SAVED!!!  SAVE NOW? (Y)");
  // N gives up the changes and lets the caller proceed. Every other answer leads to the save
  // dialogue, whose failure stops the caller.
  if (k == "N") return true;
  return saveDialogue(ed);
}

void quitCommand(Editor& ed) {
  clearTextScreen(ed);
  beep(ed, 1);
  std::string k = askKey(ed, "Really quit VELDRA (Y/N) [Y]");
  // The unsaved-changes question is asked only once quitting is confirmed. If either answer holds
  // the quit back, the map must be redrawn, since the text screen was cleared above.
  if (k != "N" && askUnsavedChanges(ed)) {
    ed.st.quit = true;
    return;
  }
  redrawMap(ed);
}

void newMapDialogue(Editor& ed) {
  MapHeader& h = ed.map.file.header;
  float ppd = 0.0f;
  // Declared outside the loop so that, after a rejected scale, the angles already entered are
  // offered again as defaults.
  double lat = h.originLat, lon = h.originLon;
  for (;;) {
    clearTextScreen(ed);
    Framebuffer& s = ed.pf.screen;
    s.printLine("Points are measured to the right and down from the map origin.");
    lat = askAngle(ed, "Enter the LATITUDE  of the ORIGIN ", lat);
    lon = askAngle(ed, "Enter the LONGITUDE of the ORIGIN ", lon);
    s.locate(4, 1);
    for (const char* line : {"Choose the number of dots per degree to set the map scale:", "",
                             "Approximate size     Range fm center Resolution Dots/Deg",
                             "----------------     --------------- ---------- -------",
                             "Typical state                 128 mi  400 yds    240",
                             "Several County region          64 mi  200 yds    450",
                             "Typical VHF range              32 mi  100 yds    900",
                             "Big metro area     1:100,000   16 mi  160 ft    1800",
                             "Four 7.5 min maps               8 mi   80 ft    3600",
                             "One 7.5 min map    1: 24,000    4 mi   40 ft    7200"})
      s.printLine(line);
    std::string a = askLine(ed, "Enter desired Dots/Deg");
    // Only a scale above 0 makes a map; anything else asks again.
    if (readNumber(a, ppd) && ppd > 0.0f && std::isfinite(ppd) && std::isfinite(lat) && std::isfinite(lon)) break;
  }
  // The old map is replaced here, after the origin and scale have been accepted. Clearing the file
  // name keeps a later save from writing over the previous map's file by a bare ENTER.
  ed.map.file = newMap(static_cast<float>(lat), static_cast<float>(lon), ppd);
  ed.map.fileName.clear();
  startMapAfresh(ed);
  ed.st.saveFormat = MapFormat::Normal;
  ed.st.lastCommand = "NEW";
  clearTextScreen(ed);
  Framebuffer& s = ed.pf.screen;
  for (const char* line :
       {"YOU MAY NOW DRAW A NEW MAP...", "", "", "",
        "The YELLOW box shows the maximum values for this ORIGIN and SCALE.",
        "The PURPLE box shows the same limits, but moves with the current map center.",
        "The WHITE  box shows the current map range to be entered into MAPLIST.xxx.", "",
        "USING CURSOR WITHOUT DIGITIZER:  Move coursor to starting point for a NEW",
        "feature and hit EDIT-NEW. Then enter new feature name (not used except for",
        "your own reference) and continue moving cursor and hitting EDIT-ADD.", "",
        "USING A DIGITIZER:  First, use FILES-OPEN to OPEN the digitizer COM port. Then",
        "use EDIT-BEGIN to BEGIN each new map feature.  Enter the name and color of the",
        "new feature.  Then use the digitizer mouse to add more points.", "",
        "Add LABELS on the map at the current cursor location by using LABELS-ADD. ", "",
        "When you are finished, be sure to do a FILES-SAVE...", "", "FOR HELP, REMEMBER THE  H  KEY!"})
    s.printLine(line);
  askKey(ed, "HIT");
}

void directoryListing(Editor& ed) {
  clearTextScreen(ed);
  Framebuffer& s = ed.pf.screen;
  for (const char* line : {"MAP FILES DIRECTORY", "",
                           "To display your MAP file directory, enter the path to your xxxxxxx.MAP files.",
                           "For example, the default '\\APRS\\MAPS\\*.MAP' will show all maps in the APRS",
                           "directory.  Similarly '*.map' will search your present directory.", ""})
    s.printLine(line);
  std::string mask = "\\aprs\\MAPS\\*.map";
  std::string a = trim(askLine(ed, "Enter Filespec for searching the DIRECTORY (" + mask + ")"));
  if (!a.empty()) mask = a;
  std::size_t p = mask.find_last_of("\\/:");
  std::string dir = p == std::string::npos ? std::string(".") : mask.substr(0, p + 1);
  std::string pattern = p == std::string::npos ? mask : mask.substr(p + 1);
  if (dir.empty()) dir = ".";
  s.locate(9, 1);
  s.printLine("");
  s.printLine("");
  listFiles(ed, dir, pattern);
}

void listFiles(Editor& ed, const std::string& dir, const std::string& pattern) {
  Framebuffer& s = ed.pf.screen;
  int col = 0;
  for (const std::string& name : ed.pf.files.list(dir, pattern)) {
    s.print(padTo(safeText(name), 16));
    // Five columns of 16 characters fill an 80-column row. The test after the loop ends a partly
    // filled row, and a count divisible by five needs no further line.
    if (++col == 5) {
      col = 0;
      s.printLine("");
    }
  }
  if (col) s.printLine("");
}
