// What the list pages remember between drawings: the first line shown on each list, the last
// line shown, the selection ring, the print file of the filtered POSITS page, the result the find
// command hands to the page it opens, and the circle marking the hooked station on the map.
#pragma once

#include <string>

struct ListState {
  int firstLatestShown = 0;   // LATEST, HEARD and DIGIS share it
  int firstPositShown = 0;    // POSITS
  int firstTrafficShown = 0;  // ALL
  int lastShown = 0;          // set by pageWindow

  // The selection ring: a circle in colour 14 at (ringX, ringY); ringY moves by text rows.
  float ringX = 131.0f;
  float ringY = 63.0f;
  int ringStep = 0;       // -1, 0 or +1 rows
  bool ringDrawn = false; // a ring is on the screen at (drawnX, drawnY)
  float drawnX = 0.0f, drawnY = 0.0f;

  // The file the POSITS-J page also writes to; "O" means none.
  std::string printFile = "O";

  // A find result for the page it opens (code 0 none; 1 LATEST, 2 HEARD, 3 DIGIS, 4 POSITS) and
  // the heading-relative row the ring goes to.
  int findCode = 0;
  int findRow = 4;

  // The circle drawn around the hooked station on the map (-1 none).
  int hookCircleX = -1, hookCircleY = -1;

  // The one-time centring of the map on a new alarm station: set once it has been done; the A
  // command of the station menu re-arms it when it clears the alarm.
  bool alarmCentred = false;
};
