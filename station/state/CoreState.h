// The program-wide state of the station core: screen geometry, the page on the screen, the
// indices of the station being processed, hooked, alarmed or watched, the run-time switches,
// time stamps and the main loop's reference times.
#pragma once

#include <string>

#include "platform/Text.h"

// A parked GPS fix: applied by the main loop when it is older than 2.3 s. It is marked parked by
// its index (-1 = none), not by its time stamp, so a fix parked at midnight still applies.
struct PendingFixState {
  int index = -1;
  Record80 record;
  float time = 0.0f;
};

struct RowGeometry {
  // Pixel rows computed by setRowGeometry.
  int rowTop[6] = {0, 14, 28, 42, 56, 70};  // tops of text rows 1..5 (index 1..5)
  int line3 = 46;                            // 3c + 4
  int bottomR7 = 0, bottomR6 = 0, bottomR4 = 0, bottomR3 = 0, bottomR2 = 0, bottomR1 = 0;
  int lastPixelA = 0, lastPixelB = 0;        // c(r-1) - 1 and c*r - 1
};

struct CoreState {
  std::string versionText = "793";

  // Time stamps.
  std::string utcStamp = "010000z";
  std::string localStamp = "010000";
  std::string localStampSp = "010000 ";
  float utcHour = 0.0f;

  // Screen.
  int screenMode = 9;
  float verticalScale = 1.0f;
  float cellHeight = 14.0f;
  float centreRow = 175.0f;
  int screenRows = 25;
  int maxScreenRows = 25;
  bool hasSecondPage = false;
  int activePage = 0;
  bool mousePresent = false;
  bool screenOff = false;
  bool mapOverlap = false;
  RowGeometry rows;
  // Projection geometry derived at start-up.
  float areaTerm = 0.0f, heightTerm = 0.0f, hvFactor = 0.0f;

  std::string currentPage = "OTHR";

  // Station indices.
  int currentPositIndex = 0;
  int currentLatestIndex = 0;
  int hookedIndex = -1;
  int alarmIndex = -1;
  int weatherIndex = -1;
  PendingFixState pendingFix;

  // Counters.
  long packetsHeard = 0;
  long errorCount = 0;
  int idBeaconsThisHour = 0;

  // Run-time switches.
  bool transmitEnabled = true;
  bool directFilter = false;
  bool positionFilter = false;  // the fine 0.005' filter
  bool gpsOff = false;
  bool dxAnnounce = false;
  bool suppression = false;
  bool qrt = false;
  bool objectTransmission = true;  // "Uplnks"
  bool fadeGray = false;
  float fadeGrayOffTime = -1.0f;  // when the operator switched Fade-gray off (-1: not since start)
  bool cwAnnounce = false;
  std::string heardLabel = "Hrd:";
  std::string errorSite;
  std::string openName;
  int lastErrorCode = 0;
  std::string pendingKey;
  std::string stuffedKey;
  int cancelScopes = 0;  // open CancelScopes: Esc at a prompt abandons the command (Frame.h)
  std::string lastKey;
  std::string ssidSymbolTable = "aUfbYX's><OjRkv";

  // What the error report shows besides the indices.
  std::string currentLine;     // "A$": the TNC line being processed
  std::string currentCommand;  // "C$": the command text being processed

  // Main loop reference times (seconds since midnight).
  float transmitRefTime = 0.0f;
  float gpsRefTime = 0.0f;
  float weatherRefTime = 0.0f;
  float lastKeyTime = 0.0f;
  bool switchArmed = false;

  // Command line.
  bool loadBackupAtStart = false;
  // A redraw of the page was asked for (after a notice that is to stay until the next command);
  // the dispatcher makes it after the next command unless that command draws a page itself.
  bool redrawWanted = false;
  // The status line as drawStatusLine last printed it (80 columns), to tell whether it is still
  // on the screen when only its link field needs to change.
  std::string statusLineShown;
  long pageClears = 0;  // pages drawn from scratch (clearScreen), so a command's drawing shows
  bool quitRequested = false;

  long transmitJobRuns = 0;  // how often the loop started the transmit job

  // Channel load.
  float channelLoadTime = 0.0f;
  int channelLoadCount = 0;
};
