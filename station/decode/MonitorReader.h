// The TNC monitor-line reader: reads the lines the TNC prints for heard packets, splits each into
// a HeardPacket and dispatches it to the decoders.
#pragma once

#include <string>

#include "station/state/HeardPacket.h"

struct Station;

// One line from the TNC port: up to a carriage return, or what arrived within `timeout` seconds.
// Leading control characters are dropped (an STX, character 2, is kept).
std::string readTncLine(Station& st, float timeout);
// True when the main loop should run the TNC input: more than 5 characters wait on the port, or a
// whole line is already in the receive buffer (a pass that stopped at its bound leaves lines
// there that would otherwise wait for the next packet).
bool tncInputWaiting(Station& st);
// The TNC input loop (main loop, when characters wait on the TNC port). Returns after a bounded
// number of lines or time per pass even if more is waiting.
void readTncLines(Station& st);
// The input loop's work on one line already read (the satellites page hand-over, the
// VIEW ring, counting, processLine and the pending updates), with its follow-on lines.
void handleTncLine(Station& st, const std::string& line);
// Decodes one line; the new record (if any) is in tables.updateRecord with tables.positionChanged.
// Returns the follow-on line to process next ("" none).
std::string processLine(Station& st, const std::string& line);
// Splits p.line into its header fields and decides its kind and label.
void splitHeader(Station& st, HeardPacket& p);
// Hands an APRS packet (kind not 0) to the decoders.
void dispatchPacket(Station& st, HeardPacket& p);
// Prints `text` on the bottom row from `column` (when the packet display is not suppressed).
void showBottomLine(Station& st, int column, const std::string& text);
