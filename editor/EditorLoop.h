// Start-up and the main input loop of the editor.
#pragma once

struct Editor;

// Screen, cursor image, introduction, state, mouse, help screen and the first load question.
void startUp(Editor& ed);
// One pass of the main loop: the digitizer, the mouse, then one key. False when no input came.
bool loopPass(Editor& ed);
// Draws the map and runs the loop until the quit command; the error handler resumes it.
void runMainLoop(Editor& ed);
// The whole program: start-up, then the main loop (unless the first question quit).
void runEditor(Editor& ed);
