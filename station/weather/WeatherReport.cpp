// The weather text of a position report, built from a weather station's raw record, and its
// display strings.
//
// Raw records (positions count from 1; the text starts one character before the station's first
// character, the line feed of the previous line for the own station or the ":" of the
// information field on the air):
//
//   Davis LOOP block, 15 bytes after the start byte 1, binary little-endian words:
//     1-2 inside temperature, 3-4 outside temperature (tenths of F, signed), 5 wind speed (mph),
//     6-7 wind direction (degrees), 8-9 barometer (thousandths of inHg), 10 inside humidity,
//     11 outside humidity (%), 12-13 rain counter (unsigned, clicks of the gauge), 14-15 spare.
//   Ultimeter II, "#" or "*" and 13 hexadecimal digits:
//     3 direction (sixteenths of the circle), 4-5 speed ("#": km/h, "*": mph), 6-7 temperature
//     (F + 56), 12-15 rain counter.
//   Ultimeter 2000 data-logger mode, "!!" and 4-digit hexadecimal fields (10, 11 or 12 of them):
//     4 wind speed (tenths of km/h), 8 direction (low byte: 256ths of the circle), 12 outdoor
//     temperature (tenths of F, signed), 16 rain counter (hundredths), 20 barometer (tenths of
//     mbar), 24 indoor temperature, 28 outdoor humidity (tenths of %), 32 indoor humidity,
//     36 date, 40 time, 44 rain today, 48 one-minute wind average.
//   Ultimeter 2000 packet mode, "$ULTW" and 4-digit fields; the text is handed over from the
//     "L", so the fields stand where the data-logger ones do: 4 peak wind of the last 5 minutes,
//     8 its direction, 12 temperature, 16 rain counter, 20 barometer, 24 barometer change, 28 and
//     32 barometer correction, 36 humidity, 40 date, 44 time, 48 rain today, 52 one-minute wind
//     average. Stations send 11, 12 or all 13 fields; a field that is not there is not written.
//   A sensor that is not fitted sends "----" (read as 0); an Ultimeter humidity of 0 means no
//   sensor, so it writes no "h" field (h00 would say 100 %).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/weather/Weather.h"
#include "station/weather/WeatherText.h"

namespace {

constexpr char kDegree = static_cast<char>(248);

std::string temperatureField(long t) {
  if (t < 0) return "t-" + digitsField(static_cast<double>(t), 2);
  return "t" + digitsField(static_cast<double>(t), 3);
}

// The rain history of the own station; writes the last-hour and last-24-hours fields when it can.
void rainHistory(Station& st, int32_t counter, std::string& rainHour, std::string& rainDay) {
  WeatherState& w = st.weather;
  const DateTime now = st.pf.clock->now();
  const int m = std::clamp(now.minute / 10, 0, 5);
  const int h = std::clamp(now.hour, 0, 23);
  auto& ten = w.rainTenMinute;
  auto& hourly = w.rainHourly;
  if (ten[7] == 9 || ten[7] < 0 || ten[7] > 5 || hourly[26] < 0 || hourly[26] > 24) {
    for (int i = 0; i <= 5; ++i) ten[static_cast<std::size_t>(i)] = counter;
    ten[7] = m;
    for (int i = 0; i <= 24; ++i) hourly[static_cast<std::size_t>(i)] = counter;
    hourly[26] = h;
  }
  const int64_t dHour = static_cast<int64_t>(counter) - ten[static_cast<std::size_t>(m)];
  const int64_t dDay = static_cast<int64_t>(counter) - hourly[static_cast<std::size_t>(h)];
  const bool jump = static_cast<int64_t>(counter) - w.rainBaseline > 10;
  // The baseline follows every reading: were it kept from the last jump only, ordinary rain
  // adding up past 10 counts since then would be taken for a jump and blank the fields.
  w.rainBaseline = counter;
  if (jump) return;  // the fields keep their placeholders this time
  if (dHour >= 0) {
    rainHour = "r" + digitsField(static_cast<double>(dHour), 3);
    rainDay = "p" + digitsField(static_cast<double>(dDay), 3);
    if (m != ten[7]) {
      ten[static_cast<std::size_t>(ten[7])] = counter;
      ten[7] = m;
    }
    if (h != hourly[26]) {
      hourly[static_cast<std::size_t>(hourly[26])] = counter;
      hourly[26] = h;
    }
  } else {
    ten[7] = 9;  // the counter went down (reset): start again at the next reading
  }
}

}  // namespace

int32_t hexField(std::string_view raw, int pos, int n) {
  int32_t v = 0;
  for (int i = 0; i < n; ++i) {
    const int at = pos + i;
    char c = (at >= 1 && at <= static_cast<int>(raw.size())) ? raw[static_cast<std::size_t>(at - 1)] : '0';
    int d = 0;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    v = v * 16 + d;
  }
  return v;
}

int32_t wordField(std::string_view raw, int pos, bool isSigned) {
  auto byteAt = [&](int at) -> int32_t {
    return (at >= 1 && at <= static_cast<int>(raw.size())) ? static_cast<unsigned char>(raw[static_cast<std::size_t>(at - 1)])
                                                            : 0;
  };
  int32_t v = byteAt(pos) + 256 * byteAt(pos + 1);
  if (isSigned && v >= 32768) v -= 65536;
  return v;
}

std::string digitsField(double x, int n) {
  if (n <= 0) return {};
  double a = std::isfinite(x) ? std::fabs(x) : 0.0;
  if (a > 2.0e9) a = 2.0e9;
  long v = std::labs(roundEven(a));
  std::string out(static_cast<std::size_t>(n), '0');
  for (int i = n - 1; i >= 0 && v > 0; --i, v /= 10) out[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
  return out;
}

bool buildWeatherReport(Station& st, bool isReceived, const std::string& raw, std::string& report, float rainFactor,
                        int lengthCode) {
  const StationConfig& k = st.cfg;
  report.clear();
  const int L = static_cast<int>(raw.size());
  float direction = 0.0f, speed = 0.0f, pressure = 0.0f, humidity = -1.0f;
  long temperature = 0;
  int32_t counter = 0;
  bool hasPressure = false, scaleRain = false;
  std::string rainHour = "r...", rainDay = "p...", gustField, type;

  if (L == 15 && !isReceived && k.weatherStation < -3) {
    // Davis.
    type = "dDvs";
    temperature = roundEven(wordField(raw, 3, true) / 10.0);
    speed = static_cast<float>(static_cast<unsigned char>(raw[4]));
    direction = static_cast<float>(wordField(raw, 6, true));
    hasPressure = true;
    pressure = k.weatherStation == -4 ? static_cast<float>(roundEven(wordField(raw, 8, true) / 2.954)) : 0.0f;
    const int hum = static_cast<unsigned char>(raw[10]);
    if (hum < 101) humidity = static_cast<float>(hum);
    counter = wordField(raw, 12, false);
    scaleRain = true;
  } else if (L == 15) {
    // Ultimeter II.
    type = lengthCode == 14 ? "dUIIr" : "dUII";
    direction = std::floor(hexField(raw, 3, 1) * 22.5f);
    speed = static_cast<float>(hexField(raw, 4, 2));
    if (raw[1] == '#') speed = std::floor(speed / 1.6f);
    temperature = hexField(raw, 6, 2) - 56;
    counter = hexField(raw, 12, 4);
    if (counter != 0) rainHour = "#" + digitsField(counter, 4);
    scaleRain = true;
  } else if (L == 43 || L == 47 || L == 51 || L == 55) {
    // Ultimeter 2000.
    type = "dU2k";
    speed = static_cast<float>(roundEven(hexField(raw, 4, 4) / 16.0));
    direction = std::floor(hexField(raw, 10, 2) * 1.40625f);
    // The temperature field is a signed 16-bit number: FFCE is -5.0 F.
    int32_t t = hexField(raw, 12, 4);
    if (t >= 32768) t -= 65536;
    temperature = roundEven(t / 10.0);
    counter = hexField(raw, 16, 4);
    hasPressure = true;
    pressure = static_cast<float>(hexField(raw, 20, 4));
    int humidityAt = 28;
    if (lengthCode != 0) {
      rainHour.clear();
      type = "U2kr";
      rainDay = "#" + digitsField(counter, 4);
    }
    if (lengthCode == 49) {
      type = "Upkm";
      humidityAt = 36;
      // Rain since midnight and the one-minute wind average are the last two fields; a shorter
      // report keeps the peak wind as its speed and writes no rain-today field.
      if (L >= 51) rainHour = "P" + digitsField(hexField(raw, 48, 4), 3);
      gustField = "g" + digitsField(speed, 3);
      if (L >= 55) speed = static_cast<float>(roundEven(hexField(raw, 52, 4) / 16.0));
    }
    const float hum = static_cast<float>(hexField(raw, humidityAt, 4)) / 10.0f;
    if (hum > 0.0f && roundEven(hum) <= 100) humidity = hum;
  } else {
    return false;
  }

  // Pressure; the ground-level correction turns the own station's reading into sea level.
  std::string pressureField;
  if (hasPressure) {
    if (!isReceived) pressure *= 1.0f + k.groundLevel * 0.00004017f;
    pressureField = "b" + digitsField(pressure, 4);
  }
  // Humidity: last two of three digits (100 % is "h00").
  std::string humidityField;
  if (humidity >= 0.0f) humidityField = "h" + digitsField(humidity, 3).substr(1);
  // Gust estimate of the own station.
  WeatherState& w = st.weather;
  if (!isReceived) {
    w.gustEstimate = 0.9f * w.gustEstimate + 0.1f * speed;
    if (speed > w.gustEstimate && speed < 1.6f * w.gustEstimate) w.gustEstimate = speed;
    gustField = "g" + digitsField(w.gustEstimate, 3);
  }
  // Rain history of the own station.
  if (!isReceived && rainFactor != 0.0f) {
    if (scaleRain) counter = static_cast<int32_t>(std::floor(100.0 / rainFactor * counter));
    rainHistory(st, counter, rainHour, rainDay);
  }
  // The report text.
  std::string dir = digitsField(direction, 3);
  if (dir == "000") dir = "360";
  report = "_" + dir + "/" + digitsField(speed, 3) + temperatureField(temperature) + rainHour + rainDay +
           pressureField + humidityField + gustField + type;

  // A changed report or a strong wind goes out at once, unless the own position goes out
  // soon anyway. A wind limit of 0 switches the wind test off.
  if (!isReceived) {
    const float now = st.clock();
    const long windLimit = roundEven(k.wxWindLimit);
    const bool changed = mid(report, 10) != mid(w.lastWeatherReport, 10);
    const bool windy = windLimit != 0 && speed > k.wxWindLimit;
    if ((changed || windy) && std::fabs(st.tx.nextPositionTime - now) > k.gpsTransmitPeriod)
      st.tx.nextPositionTime = now;
    w.lastWeatherReport = report;
  }
  return true;
}

std::string formatWeatherDisplay(Station& st, const std::string& report, std::string& wind, std::string& temperature,
                                 std::string& rain, std::string& pressure, std::string& gust) {
  const bool metric = st.cfg.metric;
  // The speed, in mph or, with the metric switch, km/h.
  std::string speed = mid(report, 6, 3);
  std::string unit = "mph ";
  if (metric) {
    if (hasDigit(speed)) speed = right(" " + strNumber(std::floor(value(speed) * 1.61 + 0.5)), 3);
    unit = "kph ";
  }
  // Wind.
  wind.clear();
  if (mid(report, 5, 1) == "/") wind = mid(report, 2, 3) + ":" + speed + unit;
  // Temperature; a report without one (or with "t...") shows "...".
  const int T = findNoCase(report, 'T', 9);
  std::string t = T > 0 ? mid(report, T + 1, 3) : std::string();
  std::string tUnit = "F ";
  if (metric) tUnit = "C ";
  if (!hasDigit(t)) {
    t = "...";
  } else if (metric) {
    long c = floorInt(value(t) * 0.555 - 17.26);
    t = std::to_string(c);
  }
  temperature = t + kDegree + tUnit;
  // Rain.
  const int R = findNoCase(report, 'R', 9);
  const int P = findNoCase(report, 'P', 9);
  const int N = instr(report, "#", 9);
  if (R != 0 && R < 16)
    rain = "R0" + mid(report, R + 1, 1) + "." + mid(report, R + 2, 2) + "\" ";
  else if (P != 0 && P < 20)
    rain = "P0" + mid(report, P + 1, 1) + "." + mid(report, P + 2, 2) + "\" ";
  else if (N != 0 && N < 20)
    rain = "#" + mid(report, N + 1, 2) + "." + mid(report, N + 3, 2) + "\" ";
  else
    rain = std::string(8, ' ');
  // Pressure.
  pressure.clear();
  const int B = findNoCase(report, 'B', 9);
  if (B != 0 && B < 30) {
    std::string d = mid(report, B + 1, 4);
    for (char& c : d)
      if (c == '/') c = '0';
    pressure = left(d, 3) + "." + mid(d, 4, 1);
  }
  // Gust.
  const int G = findNoCase(report, 'G', 9);
  gust = G > 0 ? mid(report, G, 4) : std::string("....");
  return speed;
}

void showWeatherSummary(Station& st, const std::string& record) {
  if (st.core.screenOff) return;
  std::string wind, temperature, rain, pressure, gust;
  formatWeatherDisplay(st, mid(record, 37), wind, temperature, rain, pressure, gust);
  if (wind.empty()) return;
  showTopBox(st, left(record, 9) + wind + temperature + rain + pressure + gust, 9);
}

void showOwnWeather(Station& st) { showWeatherSummary(st, st.tables.records[0].str()); }
