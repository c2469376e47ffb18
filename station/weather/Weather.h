// Weather reports: the own weather station on the second port, raw weather-station reports heard
// on the air, the weather text of a position report and its display strings.
//
// The weather text follows the weather symbol "_" of a position report:
//   "_" ddd "/" sss "t" TTT [r/P/#field] [p/#field] [bPPPP] [hHH] [gGGG] type
//   '_270/010t075r000p012b0132h45g015dDvs'
// direction in degrees (0 is written "360"), speed and gust in mph, temperature in degrees F
// ("t-05" below zero), rain in hundredths of an inch (r last hour, p last 24 hours, P since
// midnight, # the station's raw counter), pressure in tenths of a millibar (last four digits:
// 1013.2 mbar is 'b0132'), humidity in percent (100 % is 'h00'). A rain field with no value yet
// keeps its placeholder "r..." or "p...". The type code tells the kind of station: "dDvs" Davis,
// "dUII"/"dUIIr" Ultimeter II (own / heard), "dU2k"/"U2kr" Ultimeter 2000 (own / heard),
// "Upkm" an Ultimeter 2000 in packet mode heard on the air.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>


struct Station;
struct StationConfig;

// Converts one raw record of a weather station (the text starts one character before the
// station's own first character) into the report text. isReceived: an on-air report (no gust
// estimate, rain history, ground-level correction or transmission); rainFactor: rainGauge for
// the own station, 0 on the air; lengthCode: 0 own, else the dispatcher's 14, 42 or 49. Returns
// false (report empty) when the record has none of the known lengths.
bool buildWeatherReport(Station& st, bool isReceived, const std::string& raw, std::string& report,
                        float rainFactor, int lengthCode);

// Reads the own station (the record goes into tables.updateRecord) — what the main loop calls.
// False when the station sent nothing in time (told on the message line; the record is untouched).
bool pollWeatherStation(Station& st);
// Tells the operator on the message line that the station sends nothing, and counts it.
void reportSilentStation(Station& st);

// Display strings of a report text beginning with its weather symbol: wind ('270:010mph '),
// temperature ('075' + degree sign + 'F '), rain (8 characters), pressure ('013.2'), gust
// ('g015' or "...."); returns the speed text.
std::string formatWeatherDisplay(Station& st, const std::string& report, std::string& wind, std::string& temperature,
                                 std::string& rain, std::string& pressure, std::string& gust);

// Field readers of the raw records (1-based positions, never outside the text).
// n hexadecimal digits: "0"-"9" and "A"-"F" count, any other character counts as 0.
int32_t hexField(std::string_view raw, int pos, int n);
// A 16-bit little-endian word (low byte first), signed or unsigned.
int32_t wordField(std::string_view raw, int pos, bool isSigned);
// An n-digit field: |roundEven(x)| with leading zeros, cut to its last n digits.
std::string digitsField(double x, int n);

// The own weather station on the second port: one reading (false when the station was silent),
// and the own report on the screen.
bool readWeatherStation(Station& st);
void showOwnWeather(Station& st);
// True for the Davis kinds (polled with LOOP): weatherStation below -3.
bool isDavis(const StationConfig& cfg);
// The main loop's step for a weather station or DF unit on the second port (AuxReading.cpp): at
// the refresh period a reading goes into record 0; a stale backlog is thrown away; a DFSP switch
// box is watched through DSR.
void readWeatherOrDfOnAux(Station& st);

// ----- What the packet decoders call ---------------------------------------------------------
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

// ----- The WX menu and its functions, the telemetry page ------------------------------------
// The WX menu (W): true when the map is to be redrawn.
bool weatherMenu(Station& st);
// The alarm limits, the ZeroRn command and the clearing of the alarm station.
void weatherAlarmsMenu(Station& st);
// The operator's own weather typed in: the own record and status line, sent soon.
void enterOwnWeather(Station& st);
// A file of METAR observations into the records of the stations they name (Metar.h).
void importMetar(Station& st);
// Lines of the wind field interpolated from every weather station, over the map.
void drawWindFlow(Station& st);
// The telemetry page; `clear` false redraws it over itself as a new report comes in.
void showTelemetryPage(Station& st, bool clear);
