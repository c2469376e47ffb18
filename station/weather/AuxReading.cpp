// The weather station or DF unit on the second port, read by the main loop once per refresh
// period.
//
// An Ultimeter or a DF unit sends by itself: a reading is taken when more characters wait than a
// record's start needs. A Davis is polled, so it is read at every refresh whatever waits. A
// backlog too long to be one record is stale and thrown away. A DFSP switch box is watched
// through the port's DSR line instead of its data.
#include <cmath>

#include "platform/Serial.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/stations/StationTable.h"
#include "station/symbols/DfPhg.h"
#include "station/weather/Weather.h"

namespace {

// More waiting than this is a backlog, not one record: it is read away unparsed.
constexpr int kStaleBacklog = 160;
// Characters that must wait before a reading starts: a weather record's start, or any DF data.
constexpr int kWeatherWaiting = 14;
constexpr int kDfWaiting = 1;
// The DF mode of a DFSP switch box, read through DSR.
constexpr int kDfspMode = 55;
// The wait before a switch reading (waitSeconds units: 4 is an 8-second delay).
constexpr float kSwitchSettle = 4.0f;

// One reading of the weather station or the DF unit into record 0, with the own weather shown.
// A weather station that sent nothing leaves the record alone, so the silence stays told on the
// message line instead of being overwritten by the record's display.
void takeReading(Station& st) {
  CoreState& c = st.core;
  const bool weather = st.cfg.weatherStation != 0;
  c.weatherRefTime = st.clock();
  st.tables.updateRecord = st.tables.records[0];
  if (weather) {
    if (!readWeatherStation(st)) return;
  } else {
    readDfUnit(st);
  }
  c.currentPositIndex = 0;
  applyUpdate(st);
  if (weather) showOwnWeather(st);
}

// The DFSP switch box: a low DSR is a reading; a high DSR re-arms the GPS refresh.
void watchDfSwitch(Station& st, SerialPort& aux) {
  CoreState& c = st.core;
  if (!aux.dsr()) {
    st.tables.updateRecord = st.tables.records[0];
    waitSeconds(st, kSwitchSettle);
    readDfSwitch(st);
    c.currentPositIndex = 0;
    applyUpdate(st);
  }
  if (c.switchArmed && aux.dsr()) {
    c.gpsRefTime = 0.0f;
    c.switchArmed = false;
  }
}

// Seconds since new characters last arrived from a station that sends by itself.
float silentFor(Station& st, int waiting) {
  WeatherState& w = st.weather;
  if (w.lastDataTime < 0.0f || waiting > w.lastWaiting) w.lastDataTime = st.clock();
  return std::fabs(st.clock() - w.lastDataTime);
}

}  // namespace

bool isDavis(const StationConfig& cfg) { return cfg.weatherStation < -3; }

void readWeatherOrDfOnAux(Station& st) {
  const StationConfig& k = st.cfg;
  SerialPort& aux = *st.auxPort;
  aux.poll();
  const float since = std::fabs(st.clock() - st.core.weatherRefTime);
  if (k.weatherStation != 0 || k.dfUnit != 0) {
    const int waiting = aux.available();
    const int enough = k.dfUnit != 0 ? kDfWaiting : kWeatherWaiting;
    const float quiet = silentFor(st, waiting);
    if (waiting > kStaleBacklog) {
      aux.read(waiting);
    } else if ((waiting > enough || isDavis(k)) && since > k.gpsRefreshPeriod && !st.core.gpsOff) {
      takeReading(st);
    } else if (k.weatherStation != 0 && since > k.gpsRefreshPeriod && !st.core.gpsOff &&
               quiet > k.gpsRefreshPeriod) {
      // A station that sends by itself has sent nothing for a whole refresh period: told once a
      // period, the record left alone.
      st.core.weatherRefTime = st.clock();
      reportSilentStation(st);
    }
    st.weather.lastWaiting = aux.available();
  } else if (k.dfMode == kDfspMode) {
    watchDfSwitch(st, aux);
  }
}
