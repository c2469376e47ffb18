// The weather-alarm check of a station report.
//
// The text is read in the station-record layout: latitude 19-26, longitude 28-36, the weather
// symbol at 37, wind direction 38-40, "/" at 41, speed 42-44 and the other weather fields from
// 45 on. The packet decoders hand over 16 blanks and the information field from its colon;
// that field always carries its 7-character time stamp ("!" reports get the reception time), so
// the position stands 7 columns later than in a record. That form is recognised (16 blanks, ":"
// at 17, the latitude's point at 30) and read 7 columns on, so received weather alarms the
// same way a stored record does.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/weather/Weather.h"
#include "station/weather/WeatherText.h"

void weatherAlarmCheck(Station& st, const std::string& text, int& code) {
  std::string_view t = text;
  if (t.size() >= 30 && t.substr(0, 16) == std::string_view("                ") && t[16] == ':' && t[29] == '.')
    t.remove_prefix(7);
  const StationRecord rec(t);
  const StationConfig& k = st.cfg;
  // Only stations inside the alarm area around the map centre.
  const float a = k.wxAlarmRange / 60.0f;
  if (!(std::fabs(recordLatitude(rec) - st.map.centreLat) < a && std::fabs(recordLongitude(rec) - st.map.centreLon) < a))
    return;
  const std::string_view r = rec.view();
  // Temperature: the first "t" of the weather fields; a missing one ("t...") never alarms.
  const int T = findNoCase(r, 'T', 45);
  if (T > 44 && T < 78) {
    const std::string_view v = midView(r, T + 1, 3);
    if (hasDigit(v)) {
      const float temp = value(v);
      if (temp >= k.wxHighTemp || temp < k.wxLowTemp) code = 12;
    }
  }
  // Wind; a limit of 0 switches the test off.
  if (rec.at(41) == '/' && roundEven(k.wxWindLimit) != 0) {
    const std::string_view v = midView(r, 42, 3);
    if (hasDigit(v) && value(v) >= k.wxWindLimit) code = 12;
  }
  // Rain of the last hour: two digits of the hundredths field give tenths of an inch.
  const int R = findNoCase(r, 'R', 45);
  if (R > 44 && R < 78) {
    const std::string_view v = midView(r, R + 1, 2);
    if (hasDigit(v) && value(v) >= k.wxRainLimit) code = 12;
  }
}
