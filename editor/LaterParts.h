// The map tasks and the digitizer tablet are not built yet. Until they are, these plain
// functions stand where they will be called and say so on the screen.
#pragma once

struct Editor;

// A TASKS entry (B C G I J O S T), LABELS Import ('L') or CHANGE Origin ('O' with `change`).
void mapTaskNotReady(Editor& ed, const char* what);
// FILES OpenDgtzrCom when the digitizer is chosen.
void setUpDigitizer(Editor& ed);
// True when a tablet report waits (never, until the digitizer is built).
bool digitizerReportWaiting(Editor& ed);
