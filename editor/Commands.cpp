/*
 * Turns a keystroke into an editor action. A key arrives in dispatchKey as a string: one character
 * picks a menu or acts at once, while a NUL followed by a code goes on to extendedKey. The menus
 * ask for a second key, some also for a typed answer, and then change the map or hand over to the
 * dialogue and task functions. Everything is shared through the Editor: the view holds cursor,
 * centre and range, the state holds switches, current selection and last command, and edits made
 * directly here raise modifiedCount. An unlisted menu key changes nothing on the map.
 */
#include "editor/Commands.h"

#include <cmath>

#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/FileDialogs.h"
#include "editor/Digitizer.h"
#include "editor/MapTasks.h"
#include "editor/PointList.h"
#include "editor/Prompts.h"
#include "editor/Screens.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// The exact inverse of the screen mapping: the cursor moved by screen pixels.
void moveCursorOnScreen(Editor& ed, double dx, double dy) {
  double x, y;
  // Goes through screen coordinates and back so that dx and dy are true pixels on both axes;
  // moveCursorByKey uses one scale for both instead.
  latLonToScreen(ed, ed.view.cursorLat, ed.view.cursorLon, x, y);
  screenToLatLon(ed, x + dx, y + dy, ed.view.cursorLat, ed.view.cursorLon);
}

// A factor above 1 shows more of the map. The range is held between 1/1024 and 8192, so zooming
// out from 6000 by 2 gives 8192, and zooming back in by 0.5 gives 4096, not 6000.
void zoom(Editor& ed, float factor) {
  float r = ed.view.displayRange * factor;
  ed.view.displayRange = std::min(8192.0f, std::max(1.0f / 1024.0f, r));
  centreOnCursor(ed);
}

void referenceMarker(Editor& ed) {
  if (!beginFeature(ed, "Ref Point", 14)) return;
  // Each step is relative to the last: from the cursor at (0,0) the points fall at (0,-6),
  // (10,-6), (10,0), (0,0) and (0,-6) again, which closes a box 10 by 6 pixels. The final move of
  // (5,3) leaves the cursor in its middle, at (5,-3). The size is in pixels, so the marker's
  // extent on the map depends on the current zoom.
  const double steps[5][2] = {{0, -6}, {10, 0}, {0, 6}, {-10, 0}, {0, -6}};
  for (const auto& s : steps) {
    moveCursorOnScreen(ed, s[0], s[1]);
    addPoint(ed);
  }
  moveCursorOnScreen(ed, 5, 3);
  showCursor(ed);
}

void borderRange(Editor& ed, float factor) {
  EditorView& v = ed.view;
  // Held between 1 and 1000, so doubling 600 gives 1000 and halving that gives 500.
  v.borderMinRange = std::min(1000.0f, std::max(1.0f, v.borderMinRange * factor));
  ed.st.editorPage = "SHOW";
  redrawMap(ed);
}

void filesMenu(Editor& ed) {
  std::string k = askKey(ed, "FILES CMDS:  Directory, Load, OpenDgtzrCom, Quit, Save, ViewMaplst");
  if (k == "D") {
    directoryListing(ed);
  } else if (k == "L") {
    // Asked before anything is drawn or loaded, so a refusal leaves the current map and page as
    // they were.
    if (!askUnsavedChanges(ed)) return;
    helpScreen(ed, false);
    loadDialogue(ed);
    // The load dialogue can end with a request to quit, and then there is no view left to set up.
    if (!ed.st.quit) cursorToCentre(ed);
  } else if (k == "O") {
    std::string a = askLine(ed, "Select (P)oor-Man's-Mouse-Mode or (D)igitizer [D]");
    if (a == "P") {
      showMessage(ed, 43, "Mouse digitizer is NOT working.  Dont use it", 12);
    } else {
      // Every answer but P lands here, which makes D the default the prompt promises.
      setUpDigitizer(ed);
      redrawMap(ed);
    }
  } else if (k == "Q") {
    quitCommand(ed);
  } else if (k == "S") {
    saveDialogue(ed);
    cursorToCentre(ed);
  } else if (k == "V") {
    mapListPage(ed);
  }
}

void changeMenu(Editor& ed) {
  std::string k = askKey(ed, "CHANGE:   Beeps,  Center,  Origin,  Range");
  MapHeader& h = ed.map.file.header;
  if (k == "B") {
    ed.st.sw.beepsOn = !ed.st.sw.beepsOn;
  } else if (k == "C") {
    // Stores the cursor position in the map header itself, so it counts as a change to the map;
    // the header keeps floats while the cursor is held in doubles.
    h.centreLat = static_cast<float>(ed.view.cursorLat);
    h.centreLon = static_cast<float>(ed.view.cursorLon);
    ed.st.modifiedCount++;
    centreOnCursor(ed);
  } else if (k == "O") {
    convertMap(ed);
  } else if (k == "R") {
    float r = 0.0f;
    // Only a range above 0 is a map range: the white box and the station's lists need one.
    if (readNumber(askLine(ed, "Enter map range"), r) && r > 0.0f && std::isfinite(r)) {
      h.range = r;
      ed.st.modifiedCount++;
      cursorToCentre(ed);
    }
  }
}

void setupMenu(Editor& ed) {
  std::string k = askKey(ed, "SETUP:  AutoCntr, BOXppd, Endpoints, Points, Redraw, WhiteRR");
  EditorSwitches& sw = ed.st.sw;
  if (k == "A") {
    sw.autoCentre = !sw.autoCentre;
  } else if (k == "B") {
    std::string a = askLine(ed, "Enter the desired PPD (enter 0 to eliminate purple box)");
    float p = 0.0f;
    if (!a.empty()) {
      // An empty answer keeps the present value. Zero, a negative number or unreadable text stores
      // 0. A value up to 1 is stored but not drawn here: 0.5 is only kept, while 20 is kept and
      // drawn.
      ed.view.purpleBoxPPD = readNumber(a, p) && p > 0.0f && std::isfinite(p) ? p : 0.0f;
      if (ed.view.purpleBoxPPD > 1.0f) drawPurpleBox(ed);
    }
  } else if (k == "E") {
    sw.showEndpoints = !sw.showEndpoints;
    redrawMap(ed);
  } else if (k == "P") {
    sw.showPoints = !sw.showPoints;
    redrawMap(ed);
  } else if (k == "R") {
    sw.autoRedraw = !sw.autoRedraw;
    showRow1Status(ed);
  } else if (k == "W") {
    sw.whiteRailroads = !sw.whiteRailroads;
    redrawMap(ed);
  }
}

void editMenu(Editor& ed) {
  std::string k = askKey(ed, "EDIT CMDS:  Add, Begin, Color, Delete, Killall, Lock, Move, New, Split");
  if (k == "A") {
    addPoint(ed);
  } else if (k == "B") {
    if (!ed.st.digitizerOpen) {
      showMessage(ed, 41, "This command ONLY used in DIGITIZER mode", 12);
      return;
    }
    // Set before the dialogue, which B and N share: newFeatureDialogue reads it to choose its
    // closing instructions.
    ed.st.lastCommand = "B";
    newFeatureDialogue(ed);
  } else if (k == "C") {
    changeFeatureColour(ed);
  } else if (k == "D") {
    deletePoint(ed);
  } else if (k == "K") {
    killFeature(ed);
  } else if (k == "L") {
    edLockToggle(ed);
  } else if (k == "M") {
    movePoint(ed);
    if (ed.st.sw.autoRedraw) redrawMap(ed);
  } else if (k == "N") {
    ed.st.lastCommand = "N";
    newFeatureDialogue(ed);
  } else if (k == "S") {
    splitFeature(ed);
  }
}

void labelMenu(Editor& ed) {
  // Runs before the key is asked for, so that the commands on an existing label have a selection
  // to work on.
  findLabelNearCursor(ed);
  std::string k = askKey(ed, "LABEL COMMANDS:  Add,  Import,  Kill,  Move,  NewRange,  On/Off,  Show-all");
  bool redraw = false;
  if (k == "A") {
    addLabelAtCursor(ed);
  } else if (k == "I") {
    importFeatures(ed, ImportMode::LabelsOnly);
  } else if (k == "K") {
    deleteLabel(ed);
    redraw = true;
  } else if (k == "M") {
    startLabelMove(ed);
    return;
  } else if (k == "N") {
    // selectedLabel counts from 1 and the vector from 0. A selection outside the list skips the
    // question altogether.
    if (ed.st.selectedLabel >= 1 && ed.st.selectedLabel <= ed.map.file.labelCount()) {
      std::string a = askLine(ed, "Enter new range scale for Label to begin showing");
      float r = 0.0f;
      if (!a.empty() && readNumber(a, r) && std::isfinite(r)) {
        ed.map.file.labels[static_cast<std::size_t>(ed.st.selectedLabel - 1)].range = r;
        ed.st.modifiedCount++;
      }
    }
  } else if (k == "O") {
    ed.st.sw.labelsShown = !ed.st.sw.labelsShown;
    // Labels already on the screen go away only with a full redraw; when they are switched on,
    // drawing them over the present picture below is enough.
    redraw = !ed.st.sw.labelsShown;
  } else if (k == "S") {
    ed.st.lastCommand = "S";
  }
  if (redraw) {
    redrawMap(ed);
  } else if (ed.view.mapPageShown) {
    if (ed.st.sw.labelsShown) drawLabels(ed);
    showRow1Status(ed);
    if (!ed.st.sw.editLock) showRow43Status(ed);
  }
}

// Only picks the task: this menu neither redraws nor raises modifiedCount itself.
void tasksMenu(Editor& ed) {
  std::string k = askKey(ed, "TASKS:  Bordrs ClearSnglePts GPStrack Import Join Overlay Scrunch Trim");
  if (k == "B") {
    bordersTask(ed);
  } else if (k == "C") {
    clearSinglePointsTask(ed);
  } else if (k == "G") {
    loadGpsTrack(ed);
  } else if (k == "I") {
    importFeatures(ed, ImportMode::Import);
  } else if (k == "J") {
    joinFeatures(ed);
  } else if (k == "O") {
    importFeatures(ed, ImportMode::Overlay);
  } else if (k == "S") {
    ed.st.lastCommand = "S";
    scrunchFeatures(ed);
  } else if (k == "T") {
    trimMap(ed);
  }
}

void extendedKey(Editor& ed, int code) {
  EditorView& v = ed.view;
  // Pixels per key press; the digit keys in dispatchKey move by 20, five times as far.
  const double step = 4.0;
  switch (code) {
    case 73: zoom(ed, 2.0f); break;
    case 81: zoom(ed, 0.5f); break;
    case 132: zoom(ed, 8.0f); break;
    case 118: zoom(ed, 0.125f); break;
    case 71: centreOnCursor(ed); break;
    case 79:
      v.centreLat = ed.map.file.header.centreLat;
      v.centreLon = ed.map.file.header.centreLon;
      cursorToCentre(ed);
      break;
    case 77: moveCursorByKey(ed, step, 0); break;
    case 75: moveCursorByKey(ed, -step, 0); break;
    case 72: moveCursorByKey(ed, 0, -step); break;
    case 80: moveCursorByKey(ed, 0, step); break;
    case 22: surveyImportNotice(ed); break;
    case 59:
      ed.st.moveOnlyOnce = true;
      markCurrentPoint(ed);
      break;
    case 61:
      // Codes 61 and 62 have two meanings: once a map list has been read they halve or double the
      // border range, otherwise they start a coloured feature, which needs an open digitizer.
      if (ed.map.mapListRead)
        borderRange(ed, 0.5f);
      else
        colourHotKey(ed, "Stream", 3);
      break;
    case 62:
      if (ed.map.mapListRead)
        borderRange(ed, 2.0f);
      else
        colourHotKey(ed, "Red Rd", 4);
      break;
    case 63: v.slowTrack = !v.slowTrack; break;
    case 64: colourHotKey(ed, "Brder", 6); break;
    case 65: colourHotKey(ed, "St", 7); break;
    case 66: colourHotKey(ed, "RR", 8); break;
    case 68: colourHotKey(ed, "Interstate", 10); break;
    case 84: colourHotKey(ed, "Water", 11); break;
    case 85: colourHotKey(ed, "Big Rd", 12); break;
    case 91: referenceMarker(ed); break;
    default: break;
  }
}

}  // namespace

// Does nothing unless the digitizer is open. The order matters: beginFeature makes the new feature
// current, the tablet read updates the position, and movePoint then places the new feature's point
// there instead of moving one of the previous feature.
void colourHotKey(Editor& ed, const char* name, int colour, bool readTablet) {
  if (!ed.st.digitizerOpen) return;
  if (!beginFeature(ed, name, colour)) return;
  // The line's first point goes where the puck is: read now, or the click that asked for it.
  if (readTablet) digitizerInput(ed);
  showCursor(ed);
  movePoint(ed);
}

void moveCursorByKey(Editor& ed, double dx, double dy) {
  EditorView& v = ed.view;
  // A scale not yet set counts as 1, which avoids dividing by zero. Longitude grows to the west
  // and screen y grows downward, so both are subtracted: at 100 pixels per degree, 20 to the right
  // lowers the longitude by 0.2 and -20 in y raises the latitude by 0.2.
  const double ppd = v.pixelsPerDegree > 0 ? v.pixelsPerDegree : 1.0;
  v.cursorLon -= dx / ppd;
  v.cursorLat -= dy / ppd;
  showCursor(ed);
}

void edLockToggle(Editor& ed) {
  ed.st.sw.editLock = !ed.st.sw.editLock;
  drawEditLockFrame(ed);
  if (!ed.st.sw.editLock) showRow43Status(ed);
}

void newFeatureDialogue(Editor& ed) {
  printAt(ed, 42, 1, std::string(27, ' '));
  std::string name = trim(askLine(ed, "Enter reference name for new feature"));
  // An empty name or colour 0 cancels before beginFeature, so no half-made feature stays in the
  // map.
  if (name.empty()) return;
  int colour = askFeatureColour(ed);
  if (colour == 0) return;
  if (!beginFeature(ed, name, colour)) return;
  if (ed.st.lastCommand == "B")
    showMessage(ed, 43, "NOW USE DIGITIZER TO ADD NEW POINTS TO THIS FEATURE...", 10);
  else
    showMessage(ed, 43, "NOW MOVE CURSOR AND USE EDIT-ADD TO ADD POINTS TO THIS NEW FEATURE...", 10);
}

void addLabelAtCursor(Editor& ed) {
  auto& labels = ed.map.file.labels;
  // Checked before any question, so nothing is typed in vain when the list is full.
  if (static_cast<int>(labels.size()) >= editorMapCapacity.labels) {
    beep(ed, 1);
    showMessage(ed, 43, "LABELS FULL!!!  No room for more than " + std::to_string(editorMapCapacity.labels) + " labels.", 12);
    return;
  }
  MapLabel l;
  l.lat = static_cast<float>(ed.view.cursorLat);
  l.lon = static_cast<float>(ed.view.cursorLon);
  printAt(ed, 41, 1, padTo("Enter Label Name", 80));
  ed.pf.screen.box(0, 318, 639, 329, 14);
  // The name is a list item: it ends at a comma and keeps its case.
  std::string name = lineInput(ed, 41, 18);
  std::size_t comma = name.find(',');
  if (comma != std::string::npos) name.resize(comma);
  name = trim(name);
  printAt(ed, 41, 1, std::string(80, ' '));
  ed.pf.screen.box(0, 318, 639, 329, 0);
  if (name.empty()) return;
  l.name = name;
  std::string a = askLine(ed, "Begin displaying label at what range?");
  float r = 0.0f;
  // Unreadable or infinite input falls back to the range now on display. The label joins the list
  // only after both answers, so a cancelled name leaves list and modifiedCount alone.
  l.range = readNumber(a, r) && std::isfinite(r) ? r : ed.view.displayRange;
  labels.push_back(l);
  ed.st.modifiedCount++;
}

void dispatchKey(Editor& ed, const std::string& k) {
  EditorState& st = ed.st;
  EditorView& v = ed.view;
  if (k.size() == 2 && k[0] == '\0') {
    // Without the cast, a code above 127 such as 132 would turn negative where char is signed and
    // match no case.
    extendedKey(ed, static_cast<unsigned char>(k[1]));
    return;
  }
  if (k.size() != 1) return;
  switch (k[0]) {
    case '\r': findNearestPoint(ed, 0, 1); break;
    // Passes the place just after the current point, for example feature 3 and point 8 when point
    // 7 is current, where the carriage return passes the fixed start 0 and 1.
    case '\n': findNearestPoint(ed, st.currentFeature, st.currentPoint + 1); break;
    case 'F': filesMenu(ed); break;
    case 'C': changeMenu(ed); break;
    case 'S': setupMenu(ed); break;
    case 'E': editMenu(ed); break;
    case 'L': labelMenu(ed); break;
    case 'T': tasksMenu(ed); break;
    case 'G':
      cursorToCurrentPoint(ed);
      centreOnCursor(ed);
      break;
    case 'H':
      // A second H, pressed while the help page is up, shows the introduction instead.
      if (st.editorPage == "HELP") {
        introductionScreen(ed);
        showMessage(ed, 43, " H for HELP or SPACE BAR for map...", 14);
      } else {
        helpScreen(ed, true);
      }
      break;
    case 'N':
      nextFeature(ed);
      showCursor(ed);
      break;
    case 'P':
      previousFeature(ed);
      showCursor(ed);
      break;
    case 'Q': quitCommand(ed); break;
    case 'R':
      st.currentPoint = 2;
      st.currentFeature = 1;
      showCurrentPoint(ed);
      break;
    case 'U': surveyImportNotice(ed); break;
    case ' ': returnToMap(ed); break;
    case '+': stepPoint(ed, 1); break;
    case '-': stepPoint(ed, -1); break;
    case '7':
      // Goes to the header's origin; extended code 79 does the same with the header's centre.
      v.centreLat = ed.map.file.header.originLat;
      v.centreLon = ed.map.file.header.originLon;
      cursorToCentre(ed);
      break;
    case '4': moveCursorByKey(ed, -20, 0); break;
    case '6': moveCursorByKey(ed, 20, 0); break;
    case '8': moveCursorByKey(ed, 0, -20); break;
    case '2': moveCursorByKey(ed, 0, 20); break;
    default: break;
  }
}
