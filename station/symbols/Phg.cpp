// PHG range circles, DFS signal discs and the PHG/DFS entry (see DfPhg.h).
//
// The reach of a station is taken as R = sqrt(2 H sqrt(P G / 20)) miles: the radio horizon of an
// antenna H feet up, scaled by the effective power. A DFS report sizes its disc the other way
// round, P = 10 / s², so the strongest signal draws the smallest disc: where the discs shrink the
// hidden transmitter is near.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"

namespace {

// The largest radius drawn: far beyond the screen in every direction.
constexpr double kMaxRadius = 32000.0;

int digitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

std::string ask(Station& st, const std::string& question, bool& given) {
  float v = 0.0f;
  std::string a;
  askLine(st, question, v, a);
  a = trim(a);
  given = !a.empty();
  return a;
}

int clampDigit(double v, int high) {
  if (!std::isfinite(v) || v < 0.0) return 0;
  return static_cast<int>(std::min<double>(std::floor(v), high));
}

}  // namespace

PhgValues phgValues(const std::string& text, int phgMode) {
  PhgValues out;
  if (text.size() < 7) return out;
  const int p = digitOf(text[3]), h = digitOf(text[4]), g = digitOf(text[5]), d = digitOf(text[6]);
  if (p < 0 || h < 0 || g < 0 || d < 0) return out;
  out.valid = true;
  out.signalReport = text.compare(0, 3, "DFS") == 0;
  float power = static_cast<float>(p * p);
  if (power < 1.0f) power = 0.8f;
  if (out.signalReport) power = phgMode == 2 ? 10.0f / power : 10.0f;
  out.power = power;
  out.height = 10.0f * std::exp2(static_cast<float>(h));
  out.gain = std::pow(10.0f, static_cast<float>(g) / 10.0f);
  out.direction = std::min(static_cast<float>(d) * 45.0f, 360.0f);
  out.rangeMiles = std::sqrt(2.0f * out.height * std::sqrt(out.power * out.gain / 20.0f));
  return out;
}

int signalColour(int signal) {
  static const int kColours[10] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
  return kColours[std::clamp(signal, 0, 9)];
}

void phgCircle(Station& st, const StationRecord& record, const ExtensionFields& ext, float x, float y, int colour,
               int signal) {
  const int mode = phgMode(st);
  const PhgValues v = phgValues(ext.phgText, mode);
  if (!v.valid) return;
  // A directional antenna reaches furthest its way: the circle's centre moves a third of the
  // reach along it (from wherever the station was drawn, dead reckoning included).
  if (v.direction != 0.0f) {
    const float lat = recordLatitude(record), lon = recordLongitude(record);
    const ScreenPoint c = projectAlong(st, v.direction, v.rangeMiles / 3.0f, lon, lat);
    x += c.x - toScreenX(st, lon);
    y += c.y - toScreenY(st, lat);
  }
  const double radius = std::min<double>(v.rangeMiles * st.map.pixelsPerDegree / 51.0, kMaxRadius);
  Framebuffer& s = st.pf.screen;
  if (mode == 2) {
    const int disc = signalColour(signal);
    s.circle(x, y, radius, disc);
    s.paint(x, y, disc, disc);
  } else if (!(mode == 3 && v.signalReport)) {
    s.circle(x, y, radius, colour);
  }
}

void phgEntry(Station& st, char kind, StationRecord& record) {
  bool given = false;
  int p = 3;
  if (kind == 'S') {
    const std::string a = ask(st, "Enter relative signal strength 0-9 (0 means not heard)", given);
    if (given) p = clampDigit(value(a), 9);
  } else {
    const std::string a = ask(st, "Enter your transmitter power in watts (10)", given);
    if (given) p = clampDigit(std::sqrt(std::max(0.0f, value(a))), 9);
  }
  int h = 1;
  std::string a = ask(st, "Enter your antenna Height-Above-Average-Terrain in feet (20)", given);
  if (given) {
    const double feet = value(a);
    h = feet > 0.0 ? clampDigit(std::floor(std::log2(feet / 10.0) + 0.5), 9) : 0;
  }
  int g = 3;
  a = ask(st, "Enter your antenna GAIN in dB (3)", given);
  if (given) g = clampDigit(value(a), 9);
  int d = 0;
  a = ask(st, "Enter the direction of your best horizon (0=omni, 360=north, etc)", given);
  if (given) d = clampDigit(std::floor(value(a) / 45.0 + 0.5), 8);

  // An area's columns 38-44 hold its shape code: it takes no PHG.
  if (record.at(27) == '\\' && record.at(37) == 'l') return;
  const std::string key = record.cols(38, 40);
  if (key != "PHG" && key != "DFS" && record.at(41) != '/') {
    // No extension yet: the comment moves out of the way first.
    const std::string comment = record.cols(38, 80);
    record.putField(46, 80, comment);
  }
  const std::string text = std::string(kind == 'S' ? "DFS" : "PHG") + std::to_string(p) + std::to_string(h) +
                           std::to_string(g) + std::to_string(d) + "/";
  record.put(38, text);
}
