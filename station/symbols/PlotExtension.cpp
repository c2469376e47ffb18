// The arithmetic of the plotter: the course/speed and data-extension field of a record, the age
// of a time stamp, and the point a station reaches along its course.
//
// The field in columns 38-44 is "CCC/SSS" (course degrees true, speed knots) when column 41 is
// "/"; "@" marks the same layout and "1" a speed of a thousand knots and more (space objects).
// Anything else there is data or comment. The PHG text ("PHGphgd": power, height, gain,
// directivity digits) may stand anywhere after column 38; a DF report (symbol "\") carries
// "DFSshgd" instead, with its bearing and number/range/quality in columns 46-52.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/symbols/Plot.h"

namespace {

// The 7 characters of a PHG/DFS text at column p, or "" when the record ends before its digits.
std::string phgAt(const StationRecord& r, int p) {
  std::string t = r.cols(p, p + 6);
  if (static_cast<int>(t.size()) < 7) return {};
  for (int k = 3; k < 7; ++k)
    if (t[static_cast<std::size_t>(k)] == ' ') return {};
  return t;
}

}  // namespace

ExtensionFields decodeExtension(const StationRecord& r, char symbol) {
  ExtensionFields e;
  const char c = r.at(41);
  if (c == '/' || c == '@' || c == '1') {
    e.courseText = r.cols(38, 40);
    e.speedText = r.cols(42, 44);
    e.course = e.courseText.find('%') != std::string::npos ? 0.0f : value(e.courseText);
    e.speed = e.speedText.find('%') != std::string::npos ? 0.0f : value(e.speedText);
    if (c == '1') e.speed = 1000.0f + e.speed;
    e.commentStart = 46;
    e.phgText = "PHG3020";
  } else {
    e.course = e.speed = 0.0f;
    e.commentStart = 38;
    e.phgText = "PHG3130";
  }
  std::string key = "PHG";
  if (symbol != '\\') {
    if (symbol == '_' || symbol == 'W') e.phgText = "PHG3130";
  } else {
    e.bearingText = r.cols(46, 48);
    e.nrqText = r.cols(50, 52);
    e.commentStart = 46;
    e.phgText = "PHG5230";
    key = "DFS";
  }
  const int p = instr(r.view(), key, 38);
  if (p > 0) {
    e.commentStart = p + 8;
    const std::string t = phgAt(r, p);
    if (!t.empty()) e.phgText = t;
  }
  if (e.course == 0.0f) e.courseText = "000";
  if (e.speed == 0.0f) e.speedText = "000";
  return e;
}

float hoursSince(const Station& st, std::string_view stamp) {
  const std::string& u = st.core.utcStamp;
  const float now = value(mid(u, 1, 2)) * 24.0f + value(mid(u, 3, 2)) + value(mid(u, 5, 2)) / 60.0f;
  const std::string s = padTo(stamp, 8);
  const char last = s[7];
  float t;
  if (last == 'h') {
    t = value(mid(u, 1, 2)) * 24.0f + value(mid(s, 2, 2)) + value(mid(s, 4, 2)) / 60.0f;
  } else {
    t = value(mid(s, 2, 2)) * 24.0f + value(mid(s, 4, 2)) + value(mid(s, 6, 2)) / 60.0f;
    if (last == '/') t -= st.cfg.timeZone;
  }
  float age = now - t;
  if (age < -59.0f) age += 744.0f;
  if (!(age > 0.0f)) age = 0.0f;  // also a stamp that is no number
  if (age > 48.0f) age = 48.0f;
  return age;
}

ScreenPoint projectAlong(const Station& st, float bearing, float distance, float lon, float lat) {
  float dlat = 0.0f, dlon = 0.0f;
  if (bearing != 0.0f) {
    distance = std::fmin(distance, 8.0f * st.map.range);
    const float a = (90.0f - bearing) / 57.3f;
    dlat = std::sin(a) * distance / 60.0f;
    dlon = std::cos(a) * distance / (st.map.cosLat * 60.0f);
  }
  return {toScreenX(st, lon - dlon), toScreenY(st, lat + dlat)};
}
