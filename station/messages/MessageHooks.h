// Message hand-overs of the monitor-line reader.
#pragma once

#include <string>

struct Station;

// A packet addressed to the own callsign: source (9 characters) + the first 67 characters of
// the information field.
void acknowledgementHandler(Station& st, const std::string& text);
// A message: `info` is the information field, `start` the position (1-based) just before the
// addressee, `sender` the source (9 characters).
void receiveMessage(Station& st, const std::string& info, int start, const std::string& sender);
