// The serial digitizer tablet: its set-up dialogue, the two-point calibration that ties tablet
// counts to latitude and longitude, and the reading of one report.
//
// A report is one line ended by a carriage return, 'XXXXX,YYYYY,APn': the X count, a comma, the
// Y count and, after a second comma, characters whose last one is the puck button (0 add a
// point, 1 begin a red line, 2 begin a grey line, 3 move the cursor only). X is reversed
// (5000 - count) so that it grows toward the west, like longitude. The conversion to degrees is
// linear in both axes, exact for a Mercator chart laid straight on the tablet.
//
// Every wait for a report polls the keyboard as well, so ESC always abandons it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Serial.h"

struct Editor;

// What one report line says. A line without a comma says nothing.
struct TabletReport {
  bool position = false;   // a first comma was found: x and y are set
  bool hasButton = false;  // a second comma was found: button is set
  float x = 0.0f, y = 0.0f;
  int button = 0;
};

struct DigitizerCalibration {
  double upperLat = 0.0, upperLon = 0.0, upperX = 0.0, upperY = 0.0;
  double lowerLat = 0.0, lowerLon = 0.0, lowerX = 0.0, lowerY = 0.0;
  double lonPerUnit = 0.0, latPerUnit = 0.0;  // degrees per tablet unit
};

struct DigitizerState {
  std::unique_ptr<SerialPort> port;
  std::string portName;  // "COM1" or "COM2"
  bool penMode = false;  // a pen or one-button puck: every report counts as button 0
  DigitizerCalibration cal;
  float x = 0.0f, y = 0.0f;  // the last report, in tablet units (X already reversed)
  int button = 0;
  std::string partial;  // the characters of a report line not yet ended
  TabletReport last;    // what the last line read said
};

TabletReport parseTabletReport(std::string_view line);

// The scale factors from the two reference points; false (and nothing changed) when the
// readings agree in X or in Y, which would leave a factor undefined.
bool computeScale(DigitizerCalibration& cal);
// A tablet position in degrees (west positive) through the calibration.
void tabletToLatLon(const DigitizerCalibration& cal, double x, double y, double& lat, double& lon);

// FILES OpenDgtzrCom when the digitizer is chosen: the whole dialogue, ending calibrated.
void setUpDigitizer(Editor& ed);
// Waits for one report line (polling the keyboard too) and takes its X and Y. False when ESC
// abandoned the wait or no port is open.
bool readDigitizerReport(Editor& ed);
// A report taken as a click: the button and the cursor position, then whatever else waits on the
// port is discarded (a burst of reports gives one point, never a queue). False when abandoned.
bool digitizerInput(Editor& ed);
// True when the port is open and more than 9 characters wait (a whole report, about).
bool digitizerReportWaiting(Editor& ed);
// The main loop's turn for a waiting report: read it and act on its button.
void digitizerClick(Editor& ed);
