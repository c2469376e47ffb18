// Stand-ins for what the plotter calls in subsystems built later: the PHG circles and DF lines,
// the mail ring and the weather display strings. Each is weak: the real one replaces it.
#include "station/symbols/Plot.h"

#define WEAK __attribute__((weak))

WEAK void phgCircle(Station&, const StationRecord&, const ExtensionFields&, float, float, int, int) {}
WEAK void dfBearingLine(Station&, const StationRecord&, const ExtensionFields&, float, float, float, float) {}
WEAK std::string mailRingLine(Station&, int) { return std::string(); }
WEAK std::string formatWeatherDisplay(Station&, const std::string&, std::string& wind, std::string& temperature,
                                      std::string& rain, std::string& pressure, std::string& gust) {
  wind.clear();
  temperature.clear();
  rain.clear();
  pressure.clear();
  gust.clear();
  return std::string();
}
