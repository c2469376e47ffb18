// Start-up, the main polling loop and the error trap.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

struct Station;

// Start-up: the screen and its geometry, the command line (given without the program name), the
// configuration, the map list, a backup, the first page, the ports and the TNC.
void startUp(Station& st, const std::vector<std::string>& args);
// One pass of the main loop; returns false when the program is to end.
bool mainLoopPass(Station& st);
// Runs passes until the program ends or `until()` says so.
void runMainLoop(Station& st);

// Writes the visible page as a PNG in the installation directory (SCREENnn.PNG).
void takeScreenshot(Station& st);
