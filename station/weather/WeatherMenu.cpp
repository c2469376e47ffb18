// The WX menu: the weather alarms and their limits, what the map labels of weather stations
// show, the operator's own weather typed in, the METAR import, the weather-log and metric
// switches, a weather query on the air and the wind-flow picture.
#include <string>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/symbols/Plot.h"
#include "station/tnc/Transmit.h"
#include "station/weather/Weather.h"

namespace {

constexpr const char* kMenuLine = "WX:  Alarms, Displays>, Enter, GetMETAR, Log, Metric, Query, Windflow";
constexpr const char* kDisplaysLine = "WX DISPLAYS:  JustWXalways, Calls, Baro, Temps, Winds";
constexpr const char* kAlarmsLine = "Change settings: HighT, LowT, Rain, Wind, rAnge, CLEAR-alarm, ZeroRn";

// The limits on the message row, framed in light cyan: the high temperature after the title,
// the other four at the given columns, then `trailing` blanks.
void showAlarmLimits(Station& st, const int (&columns)[4], int trailing) {
  const StationConfig& k = st.cfg;
  const int row = st.core.screenRows - 1;
  // The row is blanked first: the two layouts differ, and nothing of the first may stay.
  printAt(st, row, 1, std::string(80, ' '));
  printAt(st, row, 1, " WEATHER ALARMS: " + printNumber(k.wxHighTemp));
  const float rest[4] = {k.wxLowTemp, k.wxRainLimit, k.wxWindLimit, k.wxAlarmRange};
  for (int i = 0; i < 4; ++i)
    printAt(st, row, columns[i], printNumber(rest[i]) + (i == 3 ? std::string(static_cast<std::size_t>(trailing), ' ') : ""));
  if (st.core.screenOff) return;
  const float c = st.core.cellHeight;
  st.pf.screen.box(0, c * static_cast<float>(row - 1) - 1.0f, 639, c * static_cast<float>(row), 11);
}

// The station drawn again where it stands, with what its record now holds.
void replot(Station& st, int index) {
  if (st.core.currentPage != "MAP") return;
  eraseStationSymbol(st, index);
  bool visible = false;
  plotStation(st, 0, index, std::string(), 0, 0, visible);
}

void displaysMenu(Station& st) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, kDisplaysLine);
  if (key == "J")
    k.wxJustWx = !k.wxJustWx;
  else if (key == "C")
    k.wxDisplayKind = 0;
  else if (key == "W")
    k.wxDisplayKind = 1;
  else if (key == "T")
    k.wxDisplayKind = 9;
  else if (key == "B")
    k.wxDisplayKind = 8;
}

}  // namespace

bool weatherMenu(Station& st) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, kMenuLine);
  bool redraw = false;
  if (key == "A") {
    weatherAlarmsMenu(st);
  } else if (key == "L") {
    k.weatherLog = !k.weatherLog;
    if (!st.core.screenOff) drawStatusLine(st);
  } else if (key == "M") {
    k.metric = !k.metric;
    redraw = true;
  } else if (key == "Q") {
    sendToTnc(st, kPlainPacket, "?WX?");
  } else if (key == "W") {
    drawWindFlow(st);
  } else if (key == "E") {
    if (!k.statusLock) {
      enterOwnWeather(st);
      showWeatherSummary(st, st.tables.records[0].str());
    }
    replot(st, 0);
  } else if (key == "G") {
    importMetar(st);
  } else if (key == "D") {
    displaysMenu(st);
    redraw = true;
  }
  return redraw;
}

void weatherAlarmsMenu(Station& st) {
  StationConfig& k = st.cfg;
  showAlarmLimits(st, {25, 31, 37, 43}, 32);
  std::string key;
  askKey(st, key, kAlarmsLine);
  std::string answer;
  if (key == "H") {
    askLine(st, "High TEMP limit", k.wxHighTemp, answer);
  } else if (key == "L") {
    askLine(st, "Low TEMP limit", k.wxLowTemp, answer);
  } else if (key == "R") {
    askLine(st, "Rain limit in 10ths", k.wxRainLimit, answer);
  } else if (key == "W") {
    askLine(st, "Wind alarm threshold", k.wxWindLimit, answer);
  } else if (key == "A") {
    askLine(st, "Range in miles", k.wxAlarmRange, answer);
  } else if (key == "Z") {
    st.weather.rainTenMinute[7] = 9;  // the rain history starts again at the next reading
  } else {
    // CLEAR-alarm: the prompt box without a question, and no alarm station any more.
    float unused = 0.0f;
    answer = "X";
    askLine(st, "", unused, answer);
    st.core.alarmIndex = -1;
  }
  showAlarmLimits(st, {28, 37, 43, 49}, 26);
}
