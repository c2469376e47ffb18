// The editor's keys: six one-line menus (FILES, CHANGE, SETUP, EDIT, LABEL, TASKS), the plain
// keys that move the cursor, zoom, walk the points and search, and the extended keys (zoom, hot
// keys for lines in a fixed colour, the reference marker).
#pragma once

#include <string>

struct Editor;

// Runs the command of one key (one-character keys already upper-cased).
void dispatchKey(Editor& ed, const std::string& key);
// The key actions used by the main loop's devices.
void edLockToggle(Editor& ed);
void newFeatureDialogue(Editor& ed);
void addLabelAtCursor(Editor& ed);
// A colour hot key (F3-F10, Shift-F1, Shift-F2; puck buttons 1 and 2): with the digitizer open, a
// new feature of that name and colour whose first point is at the puck (read once more when
// `readTablet`, else where the click that asked for it was).
void colourHotKey(Editor& ed, const char* name, int colour, bool readTablet = true);
// Moves the cursor by screen pixels as the movement keys do (no longitude factor).
void moveCursorByKey(Editor& ed, double dx, double dy);
