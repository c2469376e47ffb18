// Weather and telemetry hand-overs of the packet decoders.
#pragma once

#include <string>

struct Station;

// A raw weather-station report heard on the air. `packet` is the text handed over, starting one
// character before the information field (three characters later for "$ULT"), `start` its
// 1-based position in the line and `lengthCode` 14 ("#"), 42 ("!!") or 49 ("$ULT").
void receiveRawWeather(Station& st, const std::string& packet, int start, int lengthCode);
// The weather-alarm check: `text` is laid out like a station record in columns 19-44 (the
// decoders pass 16 blanks and the information field from its colon); sets `code` to 12 when a
// limit is crossed and otherwise leaves it.
void weatherAlarmCheck(Station& st, const std::string& text, int& code);
// The one-line weather summary of a station record (the watched station's new report).
void showWeatherSummary(Station& st, const std::string& record);
// The telemetry page follows a new report while it is shown ("TLM").
void showTelemetryPage(Station& st, bool clear);
