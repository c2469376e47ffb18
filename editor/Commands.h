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
// Moves the cursor by screen pixels as the movement keys do (no longitude factor).
void moveCursorByKey(Editor& ed, double dx, double dy);
