/*
 * Draws the editor's full-page text screens and loads the map list when it is first needed. Each
 * page starts with clearTextScreen, which switches to page 0, and then prints fixed lines or table
 * rows. The map list is kept in the editor's map state once read, so later calls neither ask for a
 * file nor load it again. Apart from the pauses within the map list, pages return as soon as they
 * are drawn and leave the next key to the caller.
 */
#include "editor/Screens.h"

#include <cmath>

#include "editor/Editor.h"
#include "editor/ErrorTrap.h"
#include "editor/Prompts.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// One entry per text row: printed from row 3, these 35 lines end at row 37, clear of the message
// on row 43.
const char* const helpLines[] = {
    "",
    " The ORIGIN, CENTER and BORDER are shown, but only the CENTER and RANGE in the",
    " MAPLIST.xxx are used by APRS.  Labels are right justified. Callsigns are left",
    " justified.  Use the first letter of any command.",
    "",
    "",
    " F- FILES      C- CHANGE  S- SETUP       E- EDIT        L- LABELS  T- TASKS ",
    "    MENU          MENU       MENU           MENU           MENU       MENU     ",
    " ------------  ---------  ------------   -------------  ---------  ------------",
    " D- Directory  B- BEEPS   A- AutoCentr   A- Add point   A- Add     C- Clear Pts",
    " L- Load       C- Center  B- ppdBOX on/f C- Chnge Color K- Kill    G- GPStrack ",
    " O- Opn Dgtzr  O- Origin  E- END pts     D- Delete Pt   I- Import  I- Import ",
    " Q- Quit       R- Range   P- Points      L- LockEDIT    M- Move    J- Join",
    " S- Save                  R- Redraw      K- Killfeature N- New Rng O- Overlay",
    " V- ViewMpLst             W- White RR    M- Move Pt     O- On/Off  T- Trim",
    "                                         N- New Feature S- Show    S- Scrunch",
    "                                         S- Split featr            B- Borders'                 ",
    "",
    " DISPLAY COMMANDS     POINTER MOVEMENTS  DIGITIZER/MOUSE     USGS CD ROM CMDS",
    " -------------------  -----------------  ------------------  ----------------",
    " SPACE to draw map    N- Next Feature    F1- Move cursor      U- USGS overlay",
    " ARROWS cursr (shft)  P- Prev Feature    F3, F4, F6, F7, F8  @U- USGS Load",
    " PgUP/DN (ctrl)       G- Go to Pointer   F10,shifted F1, F2",
    " HOME map to Cursor   +  Move to next    are all hotkeys to",
    " HOME(shft) to Orign  -  Previous pt     begin that color",
    " END to map center    R- RESET to 1stPt  line",
    "",
    " CR or ENTER will search the MAP for the closest point to the cursor.  There",
    " may be many points at a junction.  Hit CTRL-ENTER to continue the search.",
    "",
    " F1 Temporarily re-defines Digitizer click to move cursor vice ADD point",
    " F5        Slow GPS overlay so U can see chronologically",
    " F8 (shft) Adds MARKER to map.  Useful for re-calibrating MOUSE",
    "",
    "",
};

// Printed from row 2, these 22 lines end at row 23.
const char* const introLines[] = {
    " Notes on this version:",
    "  - Overlaying a LineFormat map no longer adds points that were not in it.",
    "  - LineFormat maps load faster than Compressed ones, but keep no feature names.",
    "  - The save format is chosen in the save question; Compressed is the default.",
    "  - Survey data can no longer be extracted directly (see the U key).",
    "  - Map file names are handled properly again, and mouse centring is better.",
    "  - Overlay and import read Compressed maps, whose points lie within 3600 dots",
    "    in X and 1800 dots in Y of the origin.",
    "",
    " **********  Use VELDRA to build and edit APRS maps  *****",
    "",
    " FREE-HAND:  Good for filling in missing roads, but hard to make roads exact",
    " CDROM:      Gets points from 2,000,000:1 and 100,000:1 USGS CD ROM.   See",
    "             MAPS-CD.txt.   It still takes time to fine tune to a good map",
    " TABLET:     Connect a serial data digitizer tablet and draw!     BEST METHOD!",
    " GPS DATA:   Replay any APRS GPS track history file and DRAW map lines over it",
    " CONVERSION: Change origin or scale on-line ",
    " IMPORTING:  Import features from other maps with auto-point conversion!",
    " OVERLAY:    Overlay any map onto present map to compare and move lines to fit",
    "",
    " SEE THE MAPS, MAPS-CD, MAPMAKIN and VELDRA.TXT files!",
    "",
};

// A coordinate cut (not rounded) to hundredths.
std::string hundredths(float v) {
  // The 0.0001 pushes away from zero before the cut, for floats held just below the number meant:
  // 2.3 is stored as about 2.29999995, which gives 229.999995 and would be cut to 229, but with
  // the push becomes 230 and so 2.3. A real third decimal is still dropped, towards zero: -77.128
  // gives -77.12.
  double t = std::trunc(static_cast<double>(v) * 100.0 + (v < 0 ? -1e-4 : 1e-4)) / 100.0;
  return numberText(t, NumberForm::Text);
}

// Starts a fresh page with three heading rows, which leaves the cursor on row 4 for the first
// entry.
void mapListHeadings(Editor& ed) {
  clearTextScreen(ed);
  Framebuffer& s = ed.pf.screen;
  s.printLine("MAPS in MAPLIST.map  (*MAPS are not used)");
  s.printLine("MAP NAME      LATcen LONcen  RANGE COmments...");
  s.printLine("------------  ------ ------- ----- -----------");
}

}  // namespace

void helpScreen(Editor& ed, bool fromMap) {
  clearTextScreen(ed, 15, 1);
  Framebuffer& s = ed.pf.screen;
  s.fillBox(0, 0, 639, 18, 4);
  printAt(ed, 1, 20, std::string(" VELDRA HELP SCREEN Ver ") + editorVersion, 15, 4);
  int row = 3;
  // The background has to be passed for each line, since printAt would otherwise put black behind
  // the text on this blue page.
  for (const char* line : helpLines) printAt(ed, row++, 1, line, 15, 1);
  if (fromMap) {
    showMessage(ed, 43, " HIT H AGAIN FOR MORE HELP SCREENS, OR SPACE BAR FOR MAP...", 14);
    // Set only when help was opened from the map; the state dump writes this page name out.
    ed.st.editorPage = "HELP";
    s.box(0, 0, 639, 348, 15);
  }
  s.color(15, 0);
}

void introductionScreen(Editor& ed) {
  clearTextScreen(ed, 15, 4);
  int row = 2;
  for (const char* line : introLines) printAt(ed, row++, 1, line, 15, 4);
  ed.pf.screen.color(15, 0);
}

bool readMapListIfNeeded(Editor& ed) {
  EditorMap& m = ed.map;
  if (m.mapListRead) return true;
  std::string a = trim(askLine(ed, "Enter FileSpec for MAPLIST (" + m.mapListName + ")"));
  // Stored before the load, so after a failed read the next question offers the name just typed.
  // An empty answer keeps the old name.
  if (!a.empty()) m.mapListName = a;
  MapListFile list;
  // Loads into a local list, so a failed read leaves the editor's own list untouched and
  // mapListRead false, and the next call asks again.
  MapListResult r = loadMapListFile(ed.pf.files, m.mapListName, MapReader::Editor, list);
  if (!r.ok) {
    // Numbered errors go to the editor's error report; those without a number only have a text,
    // shown on row 42.
    if (r.errorNumber != 0) editorError(ed, r.errorNumber, m.mapListName);
    else printAt(ed, 42, 1, padTo(" " + r.message, 80), 12);
    return false;
  }
  m.mapList = std::move(list);
  m.mapListRead = true;
  // Too many entries is a warning, not a failure: the list is already stored, and after a key the
  // result is still true.
  if (r.tooMany) {
    clearTextScreen(ed);
    printAt(ed, 2, 5, std::string(textTooManyActive1) + numberText(stationMapListCapacity) + textTooManyActive2);
    printAt(ed, 4, 10, textTooManyActive3);
    waitKey(ed);
  }
  return true;
}

void mapListPage(Editor& ed) {
  if (!readMapListIfNeeded(ed)) return;
  mapListHeadings(ed);
  Framebuffer& s = ed.pf.screen;
  int onPage = 0;
  for (const MapListEntry& e : ed.map.mapList.entries) {
    // Tested before an entry is drawn, so the pause comes only when another one follows: 36
    // entries fill rows 4 to 39 with no pause, and the 37th opens a second page.
    if (onPage == 36) {
      askKey(ed, "HIT");
      mapListHeadings(ed);
      onPage = 0;
    }
    // The cursor carries the row from one entry to the next. The printing below moves it along the
    // row, so it is put back at column 1 before the empty printLine steps down.
    const int row = s.cursorRow();
    printAt(ed, row, 1, left(safeText(e.name), 13));
    printAt(ed, row, 14, hundredths(e.centreLat));
    printAt(ed, row, 21, hundredths(e.centreLon));
    printAt(ed, row, 29, numberText(e.range, NumberForm::Text));
    // Starting at column 36, 43 characters end at column 78, so a long comment cannot reach the
    // next row.
    printAt(ed, row, 36, left(trimLeft(safeText(e.comment)), 43));
    s.locate(row, 1);
    s.printLine("");
    ++onPage;
  }
  showMessage(ed, 43, "LIST COMPLETE. CONTINUE WITH NEXT VELDRA COMMAND...", 10);
}

// Only draws the notice; going back to the map on the space bar is left to the caller.
void surveyImportNotice(Editor& ed) {
  clearTextScreen(ed);
  printAt(ed, 10, 10, "The routines that imported survey data from CD ROM are no longer in VELDRA.");
  printAt(ed, 12, 10, "To extract or load survey data, use an older version of the editor,");
  printAt(ed, 14, 10, "then load the map it made into this one.  SPACE BAR returns to the map.");
}
