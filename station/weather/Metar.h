// METAR observations: the hourly weather reports of airports, as text files of one report a line.
//
//   METAR KDCA 261651Z 27012G20KT 10SM FEW050 M02/M08 A3012 RMK AO2 SLP201
//
// A line that matters begins "METAR" (optionally "COR" after it), then the four-character station
// identifier, the day-hour-minute of the observation with "Z", and the groups, separated by
// blanks. A report may end in "=". The groups read here, wherever they stand:
//   wind     dddffKT, dddffGggKT; VRBffKT (direction variable); 00000KT calm; /////KT missing.
//            Speeds in knots (KT), metres a second (MPS) or km/h (KMH). A following dddVddd
//            (direction varying between) is passed over.
//   temperature/dew point  TT/DD in whole degrees C, "M" in front below zero: 15/08, M02/M08; the
//            dew point may be missing (15/ or 15///).
//   pressure SLPppp in the remarks: sea-level pressure, the tens, units and tenths of a millibar
//            (SLP132 1013.2, SLP987 998.7); else Qpppp (whole millibars) or Aaaaa (hundredths of
//            an inch of mercury).
// "AUTO" (an unattended station) and "NIL" (no report) may stand among them; a group that is
// missing or damaged simply gives no value. Stations are matched to records by the last three
// characters of the identifier (KDCA -> "DCA").
#pragma once

#include <string>
#include <string_view>

struct MetarReport {
  std::string name;   // the last three characters of the identifier and a blank ("DCA ")
  std::string time;   // "ddhhmm" of the observation; empty when the group is missing
  bool wind = false;  // a wind group with a speed
  bool variable = false;
  int direction = 0;  // degrees (000 only when calm)
  int speed = 0;      // mph
  int gust = -1;      // mph; -1 without a gust
  bool temperature = false, dewPoint = false;
  int temperatureF = 0, dewPointF = 0;
  int pressure = -1;  // tenths of a millibar; -1 without one
  std::string rest;   // the groups after the wind group, as the latest list shows them
  bool hasWeather() const { return wind || temperature || pressure >= 0; }
};

// Reads one line; false when it is not a METAR report of a station.
bool readMetar(std::string_view line, MetarReport& report);
// The weather text of a record from the column after its "W" symbol: wind ("270/014", or
// ".../..." when unknown), temperature ("t059", "t-04", or "t..."), dew point ("d046"), pressure
// ("b0132", the last four digits of the tenths), gust ("g023") and "/METAR"; a value the report
// lacks is left out.
std::string metarWeatherText(const MetarReport& report);
