// Every operator setting of the station, with its default. The configuration file stores them
// line by line; settings marked "run only" are not stored and start at their default each run.
#pragma once

#include <array>
#include <string>

#include "platform/Text.h"

struct AltPathEntry {
  std::string name;     // two letters
  float usage = 0.0f;   // percent
};

struct SavedView {
  float latitude = 0.0f, longitude = 0.0f, range = 0.0f;
};

// The map features the FEATURES menu switches (configuration line 42).
struct FeatureFlags {
  bool all = true, brdrs = true, calls = true, dim = false, headings = true, labels = true, roads = true,
       starRR = false, water = true;
  bool operator==(const FeatureFlags&) const = default;
};

struct StationConfig {
  std::string extension = "APR";  // of "\CFIG790." + extension

  // line 3
  std::string mapListFile = "MAPLIST.USA";
  // line 4
  std::string tncPort = "COM1:";
  std::string tncDevice = "TNC";
  // line 5
  int tncType = 0;  // 0 TAPR/other, -1 AEA, 3 Kantronics, 9 dual pico
  int dualBand = 0;
  bool tncPortUsed = false;
  std::string tncBaud = "4800";
  std::string hfAlias = "ECHO";
  // line 6
  float homeLatitude = 0.0f, homeLongitude = 0.0f, homeRange = 8192.0f;
  // line 7
  float maxBeaconPeriod = 1800.0f;
  // line 8
  std::string unprotoPath = " VIA RELAY,WIDE";
  // line 9
  bool hfMode = false;
  // line 10
  bool gpsOnAux = false;
  std::string auxPort = "NONE";
  // line 11
  bool gpsOnTncPort = false;
  bool hspMode = false;
  std::string auxBaud = "4800";
  // line 12
  int weatherStation = 0;  // 0 none, -1 Ultimeter, -4 Davis with barometer, -5 Davis without
  int rainGauge = 0;
  bool weatherLog = false;
  int dfUnit = 0;  // 0 none, -1 generic, 99 Doppler Systems, 98 DFjr
  int dfMode = 0;  // 0, 55 DFSP, 66 dfJr
  bool streetsOutput = false;
  bool nmeaOutput = false;
  bool autospace = false;
  bool spaceFormat = false;
  float gpsRefreshPeriod = 30.0f;
  float gpsTransmitPeriod = 540.0f;
  // line 13
  bool dgps = false;
  bool arnavMode = false;
  // line 14
  float timeZone = -5.0f;
  bool pcClockUtc = false;
  bool otherBeacons = true;
  bool beeps = false;
  bool screenSaver = false;
  bool dxMode = false;
  float cwSpeed = 15.0f;
  bool logOn = false;
  bool cwDxFrequency = false;
  int dxSpotFilter = 0;
  float redrawPeriod = 0.0f;
  float magneticVariation = 0.0f;
  float groundLevel = 0.0f;
  float wxHighTemp = 999.0f;
  float wxLowTemp = -99.0f;
  float wxRainLimit = 99.0f;
  float wxWindLimit = 99.0f;
  bool metric = false;
  float wxAlarmRange = 1024.0f;
  std::string vhfAlias = "RELAY";
  std::string altNetTo;
  // line 15
  bool statusLock = false;
  bool redrawOn = false;
  int wxDisplayKind = 0;
  bool wxJustWx = false;
  int stationRole = 0;
  float networkPeriod = 0.0f;
  std::string networkDirectory;
  // line 16
  float mapOffsetUp = 0.0f, mapOffsetLeft = 0.0f;
  bool nmeaOutNew = false;
  bool deadReckoning = true;
  bool junkFilter = false;
  bool twoPort = false;
  bool hfGate = false;
  int nmeaSentences = 0;  // 0 GGA and RMC, 7 GGA only, -7 RMC only
  int printMask = 0;
  // lines 17-28: two-letter name then the path
  std::array<std::string, 12> savedPaths{"*", "*", "*", "*", "*", "*", "*", "*", "*",
                                         "NO VIA NONE", "RW VIA RELAY,WIDE", "WW VIA WIDE,WIDE"};
  // lines 29-32
  std::array<AltPathEntry, 4> altPaths{};
  // lines 33-39: saved map views 3..9 (index 0..6)
  std::array<SavedView, 7> savedViews{};
  // line 40, beyond the 39 lines of the older layout and written only when on (a file without
  // it reads as off, and programs that read 39 lines ignore it): a station's label is left out
  // where it would overwrite another label or the frame rows.
  bool declutterLabels = false;
  // line 41, written only when not 0 (line 40 is then written too): the product of the two
  // numbers a net-minimise message must carry for this station to go silent; 0 accepts none.
  long netControlCheck = 0;
  // line 42, written only when a switch differs from its default (lines 40 and 41 are then
  // written too): the FEATURES menu's switches, in the order all, borders, calls, dim, headings,
  // labels, roads, railways, water.
  FeatureFlags features;

  // Run only.
  bool gridFormat = false;
  bool mscatterFormat = false;
  bool specialMode = false;
  bool gameMode = false;
  int background = 0;  // background colour of the screen
  // Set by the first-run questions: the map view is then centred from the map list, and the
  // map chosen at start is "MAP".
  bool firstRun = false;
  std::string mapName;
};
