// Positions: a record's coordinates, their text forms and the map projection.
#include "station/core/Coordinates.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Station.h"

namespace {

// Degrees as DDMM.mm (2 degree digits) or DDDMM.mm (3), from hundredths of a minute rounded half
// to even, so 59.996' becomes the next whole degree instead of "60.00".
// Writes degreeDigits + 5 characters at `out`.
void degreesMinutes(char* out, double degrees, int degreeDigits) {
  // A non-finite input becomes zero, and the cap keeps whole degrees within three digits.
  double a = std::isfinite(degrees) ? std::fabs(degrees) : 0.0;
  if (a > 999.0) a = 999.0;
  // 49.5 gives 297000, which splits into 49 and 3000 and is written as 4930.00.
  long h = roundEven(a * 6000.0);
  long deg = h / 6000, rem = h % 6000;
  // The last digits of each number, zeros in front (deg is at most 999).
  auto digits = [](char* at, long v, int width) {
    for (int i = width - 1; i >= 0; --i, v /= 10) at[i] = static_cast<char>('0' + v % 10);
  };
  digits(out, deg, degreeDigits);
  digits(out + degreeDigits, rem / 100, 2);
  out[degreeDigits + 2] = '.';
  digits(out + degreeDigits + 3, rem % 100, 2);
}

}  // namespace

// Whole degrees plus minutes: 4930.00 followed by S gives -49.5, and any letter but S or s leaves
// the value positive.
float recordLatitude(const StationRecord& r) {
  float lat = value(r.cols(19, 20)) + value(r.cols(21, 25)) / 60.0f;
  char h = r.at(26);
  return (h == 'S' || h == 's') ? -lat : lat;
}

float recordLongitude(const StationRecord& r) {
  float lon = value(r.cols(28, 30)) + value(r.cols(31, 35)) / 60.0f;
  char h = r.at(36);
  // West is positive here, so east is the side negated.
  return (h == 'E' || h == 'e') ? -lon : lon;
}

std::string formatLatlong(float latitude, float longitude) {
  char text[18];  // DDMM.mmN/DDDMM.mmW
  formatLatlongTo(text, latitude, longitude);
  return std::string(text, sizeof text);
}

// Writes exactly 18 characters and no terminator, so the caller must know the length.
void formatLatlongTo(char* text, float latitude, float longitude) {
  double lat = std::isfinite(latitude) ? latitude : 0.0;
  double lon = std::isfinite(longitude) ? longitude : 0.0;
  char ns = lat >= 0 ? 'N' : 'S';
  char ew;
  // Past 180 degrees the position is named from the other side: 190 becomes 170 E, and -190
  // becomes 170 W.
  if (lon > 180.0) {
    lon = 360.0 - lon;
    ew = 'E';
  } else if (lon < -180.0) {
    lon = 360.0 + lon;
    ew = 'W';
  } else {
    ew = lon >= 0 ? 'W' : 'E';
  }
  degreesMinutes(text, lat, 2);
  text[7] = ns;
  text[8] = '/';
  degreesMinutes(text + 9, lon, 3);
  text[17] = ew;
}

std::string maidenheadLocator(float latitude, float longitudeWest) {
  double x = -static_cast<double>(longitudeWest) + 180.0;
  double y = static_cast<double>(latitude) + 90.0;
  if (!std::isfinite(x)) x = 180.0;
  if (!std::isfinite(y)) y = 90.0;
  // Staying just under the upper limits keeps the north pole inside the last square.
  x = std::clamp(x, 0.0, 359.999999);
  y = std::clamp(y, 0.0, 179.999999);
  auto idx = [](double v, int max) { return std::clamp(static_cast<int>(std::floor(v)), 0, max); };
  std::string s(6, ' ');
  // Each pair subdivides the square before it: 49.5 north, 100.25 west gives x 79.75 and y 139.5,
  // hence DN99vm.
  s[0] = static_cast<char>('A' + idx(x / 20.0, 17));
  s[1] = static_cast<char>('A' + idx(y / 10.0, 17));
  s[2] = static_cast<char>('0' + idx(std::fmod(x, 20.0) / 2.0, 9));
  s[3] = static_cast<char>('0' + idx(std::fmod(y, 10.0), 9));
  s[4] = static_cast<char>('a' + idx(std::fmod(x, 2.0) * 12.0, 23));
  s[5] = static_cast<char>('a' + idx(std::fmod(y, 1.0) * 24.0, 23));
  return s;
}

// Must run again after the centre latitude or range changes, since the screen transforms use the
// factors stored here.
void updateProjection(Station& st) {
  MapView& m = st.map;
  // The negated test also replaces NaN; range is a divisor here and in toScreenX and toScreenY.
  if (!(m.range > 0.0f)) m.range = 1.0f;
  m.cosLat = std::cos(m.centreLat / 57.296f);
  m.pixelsPerDegree = 10000.0f / m.range;
  m.lonFactor = 1.3714286f * m.cosLat;
}

float toScreenXRaw(const Station& st, float lon) {
  const MapView& m = st.map;
  return (m.centreLon - lon) * m.pixelsPerDegree * m.lonFactor + 320.0f;
}

float toScreenYRaw(const Station& st, float lat) {
  const MapView& m = st.map;
  return (m.centreLat - lat) * m.pixelsPerDegree * st.core.verticalScale + st.core.centreRow;
}

float toScreenX(const Station& st, float lon) {
  float d = st.map.centreLon - lon;
  // Two ranges come to 20000 pixels before the scale factors, so farther points get a fixed
  // off-screen value.
  if (d / st.map.range > 2.0f) return 20000.0f;
  if (d / st.map.range < -2.0f) return -20000.0f;
  return toScreenXRaw(st, lon);
}

float toScreenY(const Station& st, float lat) {
  float d = st.map.centreLat - lat;
  if (d / st.map.range > 2.0f) return 20000.0f;
  if (d / st.map.range < -2.0f) return -20000.0f;
  return toScreenYRaw(st, lat);
}

// Rows follow a reciprocal curve, and x is scaled about 320 by e / A - 1. With v 1 and A 175, y
// 350 stays at 350 with full width, while y 0 moves to 262.5 at half width.
void perspectiveWarp(const Station& st, float& x, float& y) {
  const float v = st.core.verticalScale;
  const float A = st.core.centreRow;
  const float K = 61250.0f * v * v;
  const float D = 700.0f * v;
  const float W = 320.0f / A;
  float yp = std::min(y, 360.0f);
  float e = K / (D - yp) + A;
  x = 640.0f - e * W + (e - A) * x / A;
  y = e;
}
