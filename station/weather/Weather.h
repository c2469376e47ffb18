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
//
// The hand-overs of the packet decoders (receiveRawWeather, weatherAlarmCheck,
// showWeatherSummary) are declared in WeatherHooks.h, those of the main loop (readWeatherStation,
// showOwnWeather) in station/core/HandOvers.h, formatWeatherDisplay also in
// station/symbols/Plot.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "station/weather/WeatherHooks.h"

struct Station;

// Converts one raw record of a weather station (the text starts one character before the
// station's own first character) into the report text. isReceived: an on-air report (no gust
// estimate, rain history, ground-level correction or transmission); rainFactor: rainGauge for
// the own station, 0 on the air; lengthCode: 0 own, else the dispatcher's 14, 42 or 49. Returns
// false (report empty) when the record has none of the known lengths.
bool buildWeatherReport(Station& st, bool isReceived, const std::string& raw, std::string& report,
                        float rainFactor, int lengthCode);

// Reads the own station (the record goes into tables.updateRecord) — what the main loop calls.
void pollWeatherStation(Station& st);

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
