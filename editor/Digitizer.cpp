/*
 * Turns bytes from the tablet's serial port into cursor moves and new map points. takeLine gathers
 * bytes until a carriage return, readDigitizerReport parses the finished line into ed.dig, and
 * digitizerInput puts that position through the calibration onto the cursor. digitizerClick then
 * acts on the button. They share the DigitizerState held by the editor, and setUpDigitizer has to
 * run first, because it opens the port and fills the two scale factors that the conversion
 * multiplies by.
 */
#include "editor/Digitizer.h"

#include <cmath>

#include "editor/Commands.h"
#include "editor/Display.h"
#include "editor/Editor.h"
#include "editor/PointList.h"
#include "editor/Prompts.h"
#include "link/LinkPorts.h"
#include "mapfile/NumberText.h"
#include "platform/Platform.h"
#include "platform/Text.h"

namespace {

// A report line longer than this without its carriage return is noise, not a report.
constexpr std::size_t kLongestReport = 255;

// Takes one whole line from the port when one has arrived (never waits).
bool takeLine(Editor& ed, std::string& line) {
  // Bytes after the carriage return stay in partial for the next call. If the device ends its
  // lines with CR and LF, the LF therefore heads the next line, and the copy loop drops it.
  DigitizerState& d = ed.dig;
  if (!d.port) return false;
  d.port->poll();
  const int n = d.port->available();
  if (n > 0) d.partial += d.port->read(n);
  const std::size_t cr = d.partial.find('\r');
  if (cr == std::string::npos) {
    // Without this limit a device that sends no carriage return would make partial grow without
    // end.
    if (d.partial.size() > kLongestReport) d.partial.clear();
    return false;
  }
  line.clear();
  for (std::size_t i = 0; i < cr && line.size() < kLongestReport; ++i)
    if (d.partial[i] != '\n') line += d.partial[i];
  d.partial.erase(0, cr + 1);
  return true;
}

// A port failure is said once on row 42; the port keeps trying by itself.
void reportPortError(Editor& ed) {
  if (!ed.dig.port) return;
  const std::string e = ed.dig.port->takeError();
  if (!e.empty()) printAt(ed, 42, 1, padTo(" " + ed.dig.portName + ": " + safeText(e), 80), 12);
}

// Waits for a report line, polling the keyboard as well; false when ESC abandons the wait.
bool waitForLine(Editor& ed, std::string& line) {
  // The port is looked at before the keyboard, so a line that is already complete wins over a
  // waiting ESC. Other keys pressed during the wait are read and dropped.
  if (!ed.dig.port) return false;
  for (;;) {
    if (takeLine(ed, line)) return true;
    if (ed.pf.keyboard.inkey() == "\x1b") return false;
    reportPortError(ed);
    ed.pf.idle();
  }
}

void printLines(Editor& ed, std::initializer_list<const char*> lines) {
  for (const char* l : lines) ed.pf.screen.printLine(l);
}

// "Digitizer reads  4000 ", then Y in the next print zone of 14 columns.
std::string readingLine(double x, double y) {
  std::string s = "Digitizer reads " + numberText(x, NumberForm::Printed);
  // The length goes up to the next multiple of 14, even from an exact multiple. The 16 characters
  // of text and the 6 of " 4000 " make 22, and (22 / 14 + 1) * 14 = 28, so Y follows 28 columns.
  s.resize((s.size() / 14 + 1) * 14, ' ');
  return s + numberText(y, NumberForm::Printed) + " for this point.";
}

// One reference point: its latitude and longitude typed, its reading taken at `row`.
bool referencePoint(Editor& ed, bool upper, DigitizerCalibration& cal, int row) {
  // These references write straight into cal, so typed values stay there even when the reading is
  // abandoned. setUpDigitizer passes a working copy, which keeps the calibration in use untouched.
  double& lat = upper ? cal.upperLat : cal.lowerLat;
  double& lon = upper ? cal.upperLon : cal.lowerLon;
  lat = askAngle(ed, upper ? "Enter lat " : "Enter LAT ", lat);
  lon = askAngle(ed, upper ? "Enter long " : "Enter LONG ", lon);
  printAt(ed, row, 1,
          padTo(upper ? "Place mouse/pen on the upper point and press the 0 button."
                      : "Place mouse/pen on lower point and press the 0 button.",
                80));
  if (!readDigitizerReport(ed)) return false;
  (upper ? cal.upperX : cal.lowerX) = ed.dig.x;
  (upper ? cal.upperY : cal.lowerY) = ed.dig.y;
  printAt(ed, row, 1, padTo(readingLine(ed.dig.x, ed.dig.y), 80));
  return true;
}

// Opens the tablet's port as the ports file maps it; false (said on the screen) when the name
// has no device there.
bool openTabletPort(Editor& ed, const std::string& name, const PortSettings& settings) {
  DigitizerState& d = ed.dig;
  // The old port is let go before the new one is opened, since both may be the same device when
  // the dialogue is run again. Half a line from the old port must not join the first report of the
  // new one.
  d.port.reset();
  d.partial.clear();
  d.port = openComPort(ed.pf.ports, name, settings, *ed.pf.clock, ed.pf.files);
  d.portName = name;
  if (d.port) return true;
  showMessage(ed, 43, " " + name + " has no device in PORTS.CFG (a line " + name + "=/dev/ttyUSB0 names one)", 12);
  askKey(ed, "HIT");
  return false;
}

}  // namespace

TabletReport parseTabletReport(std::string_view line) {
  TabletReport r;
  // Positions count from 1, and 0 means not found. For "1000,2500,AP1" c1 is 5 and c2 is 10,
  // giving x = 5000 - 1000 = 4000, y = 2500 and button 1.
  const int c1 = instr(line, ",");
  if (c1 == 0) return r;
  r.position = true;
  r.x = 5000.0f - value(left(line, c1 - 1));
  int c2 = instr(line, ",", c1 + 1);
  r.hasButton = c2 != 0;
  // With no second comma, Y runs to the end of the line: "1000,2500" has 9 characters, so c2
  // becomes 10 and the length is 10 - 5 - 1 = 4.
  if (c2 == 0) c2 = static_cast<int>(line.size()) + 1;
  r.y = value(mid(line, c1 + 1, c2 - c1 - 1));
  if (r.hasButton) r.button = static_cast<int>(value(right(line, 1)));
  return r;
}

bool computeScale(DigitizerCalibration& cal) {
  // Both differences are divisors below, so they are tested before either factor is written.
  if (cal.upperX == cal.lowerX || cal.upperY == cal.lowerY) return false;
  // The factors are signed. Longitudes 78 and 76 read at X 4000 and 2000 give 2 / 2000 = 0.001
  // degree per unit; an axis that counts the other way gives a negative factor, and the conversion
  // still holds.
  cal.lonPerUnit = (cal.upperLon - cal.lowerLon) / (cal.upperX - cal.lowerX);
  cal.latPerUnit = (cal.upperLat - cal.lowerLat) / (cal.upperY - cal.lowerY);
  return true;
}

void tabletToLatLon(const DigitizerCalibration& cal, double x, double y, double& lat, double& lon) {
  // Positions are measured from the lower reference point. With lowerLat 38 at lowerY 1000 and
  // 0.001 degree per unit, y = 2000 gives latitude 39.
  lat = cal.lowerLat + (y - cal.lowerY) * cal.latPerUnit;
  lon = cal.lowerLon + (x - cal.lowerX) * cal.lonPerUnit;
}

bool readDigitizerReport(Editor& ed) {
  std::string line;
  if (!waitForLine(ed, line)) return false;
  beep(ed, 2);
  ed.dig.last = parseTabletReport(line);
  // A result of true means only that a line arrived. When it held no comma, x and y keep the
  // earlier reading, and last.position tells the two cases apart.
  if (ed.dig.last.position) {
    ed.dig.x = ed.dig.last.x;
    ed.dig.y = ed.dig.last.y;
  }
  return true;
}

bool digitizerInput(Editor& ed) {
  DigitizerState& d = ed.dig;
  if (!readDigitizerReport(ed)) return false;
  if (ed.dig.last.position && ed.dig.last.hasButton) d.button = ed.dig.last.button;
  // This comes after the report's own button is stored, so in pen mode whatever the device sent is
  // overridden.
  if (d.penMode) d.button = 0;
  double lat, lon;
  tabletToLatLon(d.cal, d.x, d.y, lat, lon);
  // Counts that put the puck off the earth (a garbled line) leave the cursor where it was.
  if (std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0) {
    ed.view.cursorLat = lat;
    ed.view.cursorLon = lon;
  }
  // Later reports can wait in two places: unread in the port, and in partial, where takeLine left
  // what followed the carriage return. Both are emptied.
  if (d.port) {
    const int n = d.port->available();
    if (n > 0) d.port->read(n);
  }
  d.partial.clear();
  return true;
}

bool digitizerReportWaiting(Editor& ed) {
  DigitizerState& d = ed.dig;
  if (!d.port) return false;
  d.port->poll();
  // takeLine moves bytes from the port into partial, so a report that arrived in pieces is counted
  // by adding the two.
  return d.port->available() + static_cast<int>(d.partial.size()) > 9;
}

void digitizerClick(Editor& ed) {
  if (!digitizerInput(ed)) return;
  // Copied before the switch, because showCursor clears the flag.
  const bool onlyMove = ed.st.moveOnlyOnce;
  switch (ed.dig.button) {
    // The report has already been used up by digitizerInput, so false keeps colourHotKey from
    // waiting for another one.
    case 1: colourHotKey(ed, "Red Rd", 4, false); break;
    case 2: colourHotKey(ed, "St", 7, false); break;
    case 3:
      showCursor(ed);
      markCurrentPoint(ed);
      break;
    default:
      showCursor(ed);
      // The F1 one-shot: this click only moved the cursor (showCursor has ended the one-shot).
      if (!onlyMove) addPoint(ed);
      break;
  }
}

void setUpDigitizer(Editor& ed) {
  DigitizerState& d = ed.dig;
  clearTextScreen(ed);
  printLines(ed, {"DIGITIZER INITIALIZATION:", "",
                  "Only Mercator projection charts will give absolutely accurate results.", "",
                  "The digitizr should operate at 9600,N,8,1 in POINT mode with 200 LPI resolution.",
                  "The FORMAT outputs X,Y,C values separated by commas (C is for button pressed.", "",
                  "On a tablet with a switch menu, set:", "", "  POINT            on", "",
                  "  PARITY 7/8 and 1 on", "", "  BAUDRATE 3       on", "",
                  "  FORMAT           on, on, off, on", "", "  RESOLUTION       off, off, on", "",
                  "  DATA RATE        any", ""});
  const std::string name = askLine(ed, "DIGITIZER connected to COM1 or COM2 (1)") == "2" ? "COM2" : "COM1";
  // Seven data bits go with even parity and eight with none. Any answer other than 7 means eight.
  const bool sevenBits = askLine(ed, "9600 baud.  Is digitizer 7 or 8 bits (8)") == "7";
  const PortSettings settings{9600, sevenBits ? 7 : 8, sevenBits ? 'E' : 'N'};
  if (!openTabletPort(ed, name, settings)) return;
  // Set as soon as the port opens, before calibration. Abandoning the readings further down leaves
  // the digitizer open with the earlier scale.
  ed.st.digitizerOpen = true;
  // F3 and F4 start lines again instead of changing the borders display.
  ed.map.mapListRead = false;

  clearTextScreen(ed);
  printLines(ed, {"FIRST, TEST THE DIGITIZER, AND GET THE MAP ON STRAIGHT.", "",
                  "Move the puck or pen and press the 0 button: each report appears below.",
                  "Turn the chart until the Y values at the left and right ends of one latitude",
                  "line agree; then it lies straight on the tablet.", "", "OUTPUT FORMAT:",
                  "XXXXX,YYYYY,APn (Only the X and Y values are important (4 or 5 digits are OK)",
                  "  n = 0 adds a point, 1 begins a red line, 2 a grey line, 3 only moves the cursor.",
                  "  A puck that does not send these numbers: choose one-button mode next."});
  printAt(ed, editorRows, 1, "Hit ENTER and press 0 button on mouse to continue...");
  // Lines are taken raw with takeLine and only shown, so the test leaves the stored position and
  // button alone. Any key ends it.
  for (;;) {
    std::string line;
    if (!ed.pf.keyboard.inkey().empty()) break;
    if (takeLine(ed, line)) printAt(ed, 12, 1, padTo(safeText(line), 80));
    reportPortError(ed);
    ed.pf.idle();
  }
  const std::string k = askKey(ed, "Is your digitizer FOUR (4) or more buttons, OR a PEN (1). [1]");
  // Enter and 1 choose pen mode; any other key, ESC included, means a puck with several buttons.
  d.penMode = k == "\r" || k == "1";

  // Work is done on a copy that replaces d.cal only after computeScale succeeds. When the scale is
  // refused, the loop asks again with the values typed so far as the starting ones.
  DigitizerCalibration cal = d.cal;
  for (;;) {
    clearTextScreen(ed);
    printLines(ed, {"NEXT YOU MUST ESTABLISH THE SCALE OF YOUR DIGITIZER.", "",
                    "Take two reference points, one near the top and one near the bottom of the chart,",
                    "far apart both up and down and across.  On a chart that is not exactly Mercator",
                    "take them in the working area: the centres of the upper-left and lower-right",
                    "quarters (or of the other diagonal).", "", "To establish the upper reference point:"});
    if (!referencePoint(ed, true, cal, 12)) break;
    printAt(ed, 13, 1, "NOW Establish the lower reference point:");
    if (!referencePoint(ed, false, cal, 14)) break;
    if (computeScale(cal)) {
      d.cal = cal;
      clearTextScreen(ed);
      printLines(ed, {"***** YOU ARE NOW READY TO USE THE DIGITIZER  *****", "",
                      "Each click adds a point to the current feature after the current map point",
                      "(the white circle), as EDIT-ADD would.", "",
                      "Do not use EDIT-NEW with the digitizer (it starts at the cursor); use EDIT-BEGIN,",
                      "which asks for the name and colour of the new feature.", "",
                      "A four-button puck: the 1st (left) button adds a point, the 4th (right) only moves",
                      "the cursor, the 2nd begins a red line (colour 4), the 3rd a grey line (colour 7).",
                      "A pen or one-button puck: F1 makes the next click only move the cursor."});
      askKey(ed, "HIT");
      return;
    }
    beep(ed, 1);
    showMessage(ed, 43, "The two points read the same X or Y: take them farther apart.", 12);
    askKey(ed, "HIT");
  }
  // ESC during a reading: the calibration stays as it was.
  showMessage(ed, 43, "Digitizer calibration abandoned; the earlier one is kept.", 12);
  askKey(ed, "HIT");
}
