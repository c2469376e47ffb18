// Start-up, the main polling loop and the error trap.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

struct Station;

// Busy delay around TNC commands. `sendCr` sends a carriage return to the TNC first.
void waitSeconds(Station& st, float seconds, bool sendCr = false);
// After a short wait, drops what the TNC said to the commands from what waits on its port; the
// packets heard meanwhile stay for the monitor reader (dropTncAnswers).
void flushTncInput(Station& st);
void recentreMouse(Station& st);

// Start-up: the screen and its geometry, the command line (given without the program name), the
// configuration, the map list, a backup, the first page, the ports and the TNC.
void startUp(Station& st, const std::vector<std::string>& args);
// One pass of the main loop; returns false when the program is to end.
bool mainLoopPass(Station& st);
// Runs passes until the program ends or `until()` says so.
void runMainLoop(Station& st);

// The one wait step of the station: polls the TNC and aux ports (so every wait keeps draining
// them), then the platform's idle(), which ends the run by throwing RunEnded when the window is
// closed or --exit-after is reached.
void idle(Station& st);
// Writes the visible page as a PNG in the installation directory (SCREENnn.PNG).
void takeScreenshot(Station& st);
