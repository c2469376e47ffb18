// The satellites page "SATS" (see NmeaOutput.h).
//
// Left, a polar plot of the sky: rings at 30, 60 and 90 degrees from the zenith, each satellite
// of a GSV sentence a dot at (90 - elevation) from the centre in the direction of its azimuth,
// red when it is heard (signal above 0), yellow when not. Right, one signal bar per satellite
// number at x = 352 + 8 x number, 3.33 pixels per dB, against scale lines every 10 dB. A GSV
// sentence carries four satellites in groups of four fields after its three header fields:
//   $GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74
// with the elevation, azimuth or signal empty when the receiver has none. Every sentence of a
// known type is also shown whole on a row of its own.
//
// The receiver's text is outside input: numbers are taken only when they are digits, satellite
// numbers whose bar would lie beyond the bar area are left out, and the sentence rows show
// control characters as pictures.
#include <algorithm>
#include <cmath>

#include "platform/Serial.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"
#include "station/stations/ListPages.h"
#include "station/tnc/TncLink.h"

namespace {

// The polar plot: centre, pixels per degree of zenith distance (the rings are drawn round on
// the 4:3 picture, so the vertical scale is the screen's aspect).
constexpr float kPlotX = 160.0f, kPlotY = 120.0f, kPlotScale = 1.1f;
// The signal bars: base line, pixels per dB, the highest pixel a bar reaches (below the titles:
// about 50 dB), the satellite numbers that have room on the page.
constexpr float kBarBase = 196.0f, kBarScale = 3.33f, kBarCeiling = 30.0f;
constexpr int kFirstSatellite = 1, kLastSatellite = 35;
// Rows: three rows of bar labels (two-digit labels of neighbouring bars would run together on
// one), the sentence rows (one per type, ending above the message line).
constexpr int kLabelRow = 15, kLabelRows = 3, kSentenceRow = 17;
// The longest line kept while its end has not arrived.
constexpr std::size_t kMaxLine = 255;

float plotAspect(const Station& st) { return static_cast<float>(st.pf.screen.defaultAspect()); }

bool digits(const std::string& s) {
  if (s.empty() || s.size() > 3) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

int fieldValue(const std::string& s) { return digits(s) ? std::stoi(s) : -1; }

// The fields of a sentence after "$..." up to the checksum, split at commas.
std::vector<std::string> fields(const std::string& sentence) {
  std::string body = sentence;
  const std::size_t star = body.find('*');
  if (star != std::string::npos) body.erase(star);
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = body.find(',', from);
    out.push_back(body.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return out;
}

void filledDot(Framebuffer& s, float x, float y, int colour) {
  for (int dy = -3; dy <= 3; ++dy) {
    const float half = std::floor(std::sqrt(9.0f - static_cast<float>(dy * dy)));
    s.line(x - half, y + static_cast<float>(dy), x + half, y + static_cast<float>(dy), colour);
  }
}

// One satellite of a GSV sentence: its bar (redrawn from the base) and its dot on the sky plot.
void showSatellite(Station& st, int number, int elevation, int azimuth, int signal) {
  if (number < kFirstSatellite || number > kLastSatellite) return;
  Framebuffer& s = st.pf.screen;
  const float x = 352.0f + 8.0f * static_cast<float>(number);
  const float height = std::min(static_cast<float>(std::max(signal, 0)) * kBarScale, kBarBase - kBarCeiling);
  s.fillBox(x, kBarCeiling, x + 5.0f, kBarBase - 1.0f, 0);
  if (height > 0.0f) s.fillBox(x, kBarBase - height, x + 5.0f, kBarBase - 1.0f, 12);
  // The scale lines show again where the bar left them.
  for (int k = 1; k <= 6; ++k) {
    const float y = std::round(kBarBase - static_cast<float>(k * 10) * kBarScale);
    for (int px = static_cast<int>(x); px <= static_cast<int>(x) + 5; ++px)
      if (y >= kBarCeiling && s.point(px, static_cast<int>(y)) == 0) s.pset(px, y, 8);
  }
  s.color(12, 0);
  printAt(st, kLabelRow + (number % kLabelRows), static_cast<int>(x / 8.0f) + 1, right("0" + std::to_string(number), 2));

  if (elevation < 0 || elevation > 90 || azimuth < 0 || azimuth > 360) return;
  const float distance = static_cast<float>(90 - elevation) * kPlotScale;
  const float a = static_cast<float>(azimuth) / 57.29578f;
  const float dx = kPlotX + distance * std::sin(a), dy = kPlotY - distance * std::cos(a) * plotAspect(st);
  const int colour = signal > 0 ? 12 : 14;
  filledDot(s, dx, dy, colour);
  s.color(colour, 0);
  const int row = static_cast<int>(dy / st.core.cellHeight) + 1, col = static_cast<int>(dx / 8.0f) + 2;
  printAt(st, row, col, std::to_string(number));
}

// A line from the aux port, once its end has arrived (a leading line feed is dropped).
bool auxLine(Station& st, std::string& line) {
  if (!st.auxPort) return false;
  SerialPort& aux = *st.auxPort;
  aux.poll();
  std::string& buffer = st.gps.satellitesBuffer;
  const int waiting = aux.available();
  if (waiting > 0) buffer += aux.read(waiting);
  const std::size_t end = buffer.find('\r');
  if (end == std::string::npos) {
    // A receiver talking without line ends fills nothing beyond one sentence's worth.
    if (buffer.size() > kMaxLine) buffer.clear();
    return false;
  }
  line = buffer.substr(0, end);
  buffer.erase(0, end + 1);
  if (!line.empty() && line[0] == '\n') line.erase(0, 1);
  return true;
}

}  // namespace

void satellitesPage(Station& st, int mode) {
  if (mode == 2) {
    std::string line;
    if (auxLine(st, line)) satellitesPageLine(st, line);
    return;
  }
  if (mode != 0) return;
  CoreState& c = st.core;
  clearScreen(st);
  c.currentPage = "SATS";
  st.gps.satellitesBuffer.clear();
  if (st.cfg.hspMode) hspSwitch(st, true);
  Framebuffer& s = st.pf.screen;
  for (float r : {30.0f, 60.0f, 90.0f}) s.circle(kPlotX, kPlotY, r * kPlotScale, 15);
  s.color(15, 0);
  printAt(st, 2, 15, "AZ-EL DISPLAY");
  printAt(st, 2, 60, "SIGNAL");
  s.color(14, 0);
  printAt(st, kLabelRow, 3, "APRS is suspended.  Any KEY to exit.");
  // The scale: lines at 10 dB steps, labelled at their left (as far up as the page has room).
  for (int k = 1; k <= 6; ++k) {
    const float y = std::round(kBarBase - static_cast<float>(k * 10) * kBarScale);
    if (y < kBarCeiling) break;
    s.line(356.0f, y, 639.0f, y, 8);
    s.color(7, 0);
    printAt(st, static_cast<int>(y / c.cellHeight) + 1, 42, std::to_string(k * 10));
  }
  s.line(356.0f, kBarBase, 639.0f, kBarBase, 7);
}

void satellitesPageLine(Station& st, const std::string& line) {
  if (line.size() < 6 || st.core.currentPage != "SATS") return;
  static const std::string kTypes = "000,GSA,RME,VTG,RMC,GGA,GSV";
  const std::size_t at = kTypes.find(line.substr(3, 3));
  if (at == std::string::npos || at % 4 != 0 || at == 0) return;
  const int type = static_cast<int>(at / 4);
  st.pf.screen.color(10, 0);
  printAt(st, kSentenceRow + type, 1, padTo(left(line, 80), 80));
  if (type != 6) return;
  const std::vector<std::string> f = fields(line);
  // f[0] is "$GPGSV", then the sentence count, its number and the satellites in view.
  for (std::size_t i = 4; i < f.size(); i += 4) {
    const int number = fieldValue(f[i]);
    const int elevation = i + 1 < f.size() ? fieldValue(f[i + 1]) : -1;
    const int azimuth = i + 2 < f.size() ? fieldValue(f[i + 2]) : -1;
    const int signal = i + 3 < f.size() ? fieldValue(f[i + 3]) : -1;
    showSatellite(st, number, elevation, azimuth, signal);
  }
}

void endSatellitesPage(Station& st) {
  st.core.currentPage = "none";
  st.gps.satellitesBuffer.clear();
  if (st.cfg.hspMode) hspSwitch(st, false);
  redrawCurrentPage(st);
}
