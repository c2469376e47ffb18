// The configuration file "\CFIG790." + extension: every operator setting, read at start-up and
// written by SETUP SAVE. Several files can live side by side (a fixed station, a mobile, HF ...);
// the extension is chosen with "/XXX" on the command line, "APR" by default.
//
// The file is plain text, 39 lines, CR LF. "Text" lines are taken whole (the own station record,
// the own status line, the map list name, the path, the 12 saved paths). "List" lines hold
// comma-separated items: texts in double quotes, numbers in their plain text form ("-5", "1800",
// ".5"), true/false written as -1/0 and read as non-zero = true. The reader takes list items in
// sequence regardless of line breaks (a list line with an item too few or too many shifts the
// items after it). A file that ends before its last item is taken as damaged (see ConfigReport).
//
//   1 text  own station record (callsign in columns 1-9, position report from column 11)
//   2 text  own status line
//   3 text  map list file ("MAPLIST.USA" when it does not begin "MAPLIST")
//   4 list  tncPort, tncDevice
//   5 list  tncType, dualBand, tncPortUsed, tncBaud, hfAlias
//   6 list  homeLatitude, homeLongitude, homeRange
//   7       maxBeaconPeriod as " 1800 , Maximum seconds between packets" (number, rest skipped)
//   8 text  unprotoPath
//   9 list  hfMode
//  10 list  gpsOnAux, auxPort
//  11 list  gpsOnTncPort, hspMode, auxBaud
//  12 list  weatherStation, rainGauge, weatherLog, dfUnit, dfMode, streetsOutput, nmeaOutput,
//           autospace, spaceFormat, gpsRefreshPeriod, gpsTransmitPeriod
//  13 list  dgps, arnavMode
//  14 list  timeZone, pcClockUtc, otherBeacons, beeps, screenSaver, dxMode, cwSpeed, logOn,
//           cwDxFrequency, dxSpotFilter, redrawPeriod, magneticVariation, groundLevel, wxHighTemp,
//           wxLowTemp, wxRainLimit, wxWindLimit, metric, wxAlarmRange, vhfAlias, altNetTo
//  15 list  statusLock, redrawOn, wxDisplayKind, wxJustWx, stationRole, networkPeriod,
//           networkDirectory
//  16 list  mapOffsetUp, mapOffsetLeft (beyond +-2000 yards read as 0), "", nmeaOutNew,
//           deadReckoning, junkFilter, twoPort, hfGate, nmeaSentences, printMask
//  17-28 text  the 12 saved digipeater paths (name, then the path; at most 64 characters)
//  29-32 list  the 4 alternate-path entries: name, usage percent
//  33-39 list  the saved map views 3-9: latitude, longitude, range
//  40       declutterLabels as "-1, Declutter station labels"      (written only when needed:
//  41       netControlCheck as "246, Network control check value"   a file of 39 lines is whole)
#pragma once

#include <string>
#include <vector>

#include "station/state/StationConfig.h"
#include "station/state/StationTables.h"

struct Station;

// "\CFIG790." + the extension (made safe, see configExtension).
std::string configFileName(const std::string& extension);
// An extension as given (typed or on the command line): a leading "/" dropped, only letters,
// digits, "-" and "_" kept, upper-cased, at most three characters; "APR" when nothing is left.
std::string configExtension(const std::string& given);
// A time zone is taken only strictly between -12 and 12 (the same rule wherever it is entered).
bool timeZoneAccepted(float zone);

// What reading the file found. A damaged file (empty, holding control bytes, with no valid
// callsign in the own record, or ending before its layout does) is not used: the first-run
// questions run instead and the file is kept under another name. Values out of their sound range
// (the periods, the alternate paths' shares) are replaced by their defaults, each noted with its
// line ("line 7: maximum period 0 not in 60-86400; 1800 used").
struct ConfigReport {
  int damagedLine = 0;  // 0: not damaged
  std::string damage;   // what is wrong at that line
  std::vector<std::string> replaced;
  bool damaged() const { return damagedLine > 0; }
};

// The file's lines for these settings and own texts.
std::vector<std::string> writeConfigLines(const StationConfig& cfg, const StationRecord& own,
                                          const Record80& ownStatus);
// Reads the lines into `cfg` (which holds the defaults) and the own texts, with the fix-ups.
// False when there is nothing to read (no lines). `report`, when given, gets what was found.
bool readConfigLines(const std::vector<std::string>& lines, StationConfig& cfg, StationRecord& own,
                     Record80& ownStatus, ConfigReport* report = nullptr);

// Start-up: the file, or the first-run questions when it cannot be read.
void loadConfig(Station& st);
// SETUP SAVE: asks for the extension and writes the file (atomically: a crash during the write
// leaves the old file whole).
void saveConfig(Station& st);
void firstRunQuestions(Station& st);
// SETUP menu (Alt-S).
void setupMenu(Station& st);
// The CONTROLS menu (C): returns the key answered ("D" and "F" change the overlays, "P" asks for
// the POSITS page).
std::string controlsMenu(Station& st);
