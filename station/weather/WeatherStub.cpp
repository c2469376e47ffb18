// Stand-ins until the weather and telemetry subsystem exists: nothing is converted, no alarm.
#include "station/weather/WeatherHooks.h"

#define WEAK __attribute__((weak))

WEAK void receiveRawWeather(Station&, const std::string&, int, int) {}
WEAK void weatherAlarmCheck(Station&, const std::string&, int&) {}
WEAK void showWeatherSummary(Station&, const std::string&) {}
WEAK void showTelemetryPage(Station&, bool) {}
