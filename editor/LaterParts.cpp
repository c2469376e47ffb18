/*
 * Each request beeps and shows a notice on row 43; setUpDigitizer just passes its own wording to
 * mapTaskNotReady.
 */
#include "editor/LaterParts.h"

#include <string>

#include "editor/Editor.h"
#include "editor/Prompts.h"

void mapTaskNotReady(Editor& ed, const char* what) {
  beep(ed, 1);
  showMessage(ed, 43, std::string(what) + " is not available yet in this VELDRA.", 12);
}

void setUpDigitizer(Editor& ed) { mapTaskNotReady(ed, "The DIGITIZER"); }

bool digitizerReportWaiting(Editor&) { return false; }
