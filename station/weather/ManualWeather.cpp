// The operator's own weather, typed in when there is no weather station: wind, temperature, dew
// point, rain or snow and pressure go into the own record behind the weather symbol, a free
// text into the own status, and both are sent within seconds. After half an hour the own
// position goes back to its plain symbol (the transmit job sees to that).
//
// Every field is built from the number read out of the answer, never from the typed text, so
// what reaches the record and the air is always digits in the field's width.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "station/weather/Weather.h"

namespace {

// One value question; the answer's text (upper case, empty when nothing was typed) and its
// leading number (0 without one).
struct Answer {
  std::string text;
  float number = 0.0f;
  bool empty() const { return text.empty(); }
};

Answer ask(Station& st, const std::string& question) {
  Answer a;
  askLine(st, question, a.number, a.text);
  a.text = trim(a.text);
  if (!std::isfinite(a.number)) a.number = 0.0f;
  return a;
}

long whole(float x, long lo, long hi) { return std::clamp(roundEven(x), lo, hi); }

// A temperature as the record carries a manual one: the number right-aligned in three
// characters after a blank ('t 72', 't  5', 't -5').
std::string threeWide(long v) { return right(" " + strNumber(static_cast<double>(v)), 3); }

float fahrenheit(float celsius) { return static_cast<float>(floorInt(celsius * 1.8 + 32.5)); }

}  // namespace

void enterOwnWeather(Station& st) {
  const bool metric = st.cfg.metric;

  const Answer dir = ask(st, "Enter Wind direction");
  const bool noDirection = dir.empty() || dir.number > 360.0f || dir.number < 0.0f;
  const std::string direction = "_" + digitsField(noDirection ? 0.0f : static_cast<float>(whole(dir.number, 0, 360)), 3);

  const Answer spd = ask(st, "Enter Wind speed");
  float speed = spd.number;
  if (metric) speed = static_cast<float>(floorInt(speed / 1.61 + 0.5));
  const std::string speedField = "/" + digitsField(static_cast<float>(whole(speed, 0, 999)), 3);

  const Answer tmp = ask(st, "Enter Temperature");
  const float entered = tmp.number;
  const long t = whole(metric ? fahrenheit(entered) : entered, -99, 999);
  const std::string temperature = "t" + threeWide(t);

  // A dew point only below the temperature, both as typed (in the unit typed).
  const Answer dew = ask(st, "Enter DewPoint");
  std::string dewPoint;
  if (!dew.empty() && dew.number < entered)
    dewPoint = "d" + threeWide(whole(metric ? fahrenheit(dew.number) : dew.number, -99, 999));

  const Answer rn = ask(st, "Rain (100ths) in last hour (If SNOW then INCHES(CM) & end with S)");
  std::string rainText = rn.text;
  char letter = 'r';
  if (!rainText.empty() && rainText.back() == 'S') {
    rainText.pop_back();
    letter = 's';
  }
  std::string rain;
  if (!rainText.empty()) rain = std::string(1, letter) + digitsField(static_cast<float>(whole(rn.number, 0, 999)), 3);

  const Answer bar = ask(st, "Barometric Pressure in tenths of Millibars (last 4 digits)");
  std::string pressure;
  if (!bar.empty()) pressure = "b" + digitsField(static_cast<float>(whole(bar.number, 0, 99999) % 10000), 4);

  StationRecord& own = st.tables.records[0];
  own.put(11, "@" + left(st.core.utcStamp, 7));
  own.put(37, direction + speedField + temperature);  // columns 37-48
  // Column 49 is left blank: a character of the old comment there would go out inside the
  // weather report.
  own.set(49, ' ');
  own.putField(50, 80, dewPoint + pressure + rain + "/Manual");

  float unused = 0.0f;
  std::string conditions;
  askLine(st, "Enter any other WX conditions: ", unused, conditions);
  setLatestLine(st.tables, 0, st.tables.latest[0].cols(1, 10) + st.core.localStampSp + ">" + st.core.utcStamp + conditions);

  // Both go out at once and then every 15 s for a while.
  TransmitState& tx = st.tx;
  const float now = st.clock();
  tx.statusInterval = tx.positionInterval = 15.0f;
  tx.nextStatusTime = tx.nextPositionTime = now;
  tx.weatherEntryTime = now;
}
