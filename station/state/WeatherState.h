// The own weather station's run-time state: the gust estimate, the last report built, the rain
// jump filter's baseline and the rain history, and what the station's port left half read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct WeatherState {
  // The slowly decaying wind value reported as gust (mph).
  float gustEstimate = 0.0f;
  // The last report text built for the own station ("_270/010t075...").
  std::string lastWeatherReport;
  // Rain counter of the previous reading (hundredths of an inch once scaled): a jump of more than
  // 10 counts from one reading to the next is taken as a glitch, not as rain.
  int32_t rainBaseline = 0;
  // Rain history: ten-minute slots 0-5 with the marker cell 7 (the slot last written; 9 = not
  // started), and hourly slots 0-24 with the marker cell 26 (the hour last written). Counters are
  // 32-bit: a Davis counter of 65535 scaled from tenths is 655350 hundredths.
  std::array<int32_t, 8> rainTenMinute{0, 0, 0, 0, 0, 0, 0, 9};
  std::array<int32_t, 27> rainHourly{};
  // Readings of the own station that gave nothing: the port was silent or gone (for tests).
  long silentReadings = 0;
  // When characters last arrived from a station that sends by itself (clock seconds; -1 before
  // the port was first looked at), and how many were waiting then: a whole refresh period with
  // nothing new is a silent station.
  float lastDataTime = -1.0f;
  int lastWaiting = 0;
};
