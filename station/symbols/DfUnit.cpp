// The DF unit on the second port (see DfPhg.h).
//
// A Doppler unit (and a DFjr on the aux port) sends one relative bearing per line, a number of
// degrees after "%" ("%123", or the number alone); 361 and above mean no bearing. The generic
// unit sends one character per reading, the sixteen points of the compass as "@".."O" clockwise
// from ahead, or "`".."o" counter-clockwise. The readings of one refresh are averaged as unit
// vectors: the mean direction is the bearing, the length of the mean vector (1 when all agree)
// the quality. Bearings are relative to the vehicle, so no own heading means no fix.
//
// The unit talks without being asked, so a backlog is read away first, a line at a time and never
// more than 255 characters for one line; the reading stops after 2 s or when the port runs dry.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Serial.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/symbols/DfPhg.h"

namespace {

constexpr int kBacklog = 254;
constexpr std::size_t kMaxLine = 255;
constexpr int kLineWaiting = 6;
constexpr int kFewWaiting = 8;
constexpr float kReadWindow = 2.0f;
constexpr double kHalfPi = 1.5707963267948966, kDegree = 57.29577951308232;
// Readings kept from one refresh (a Doppler unit sends a few a second).
constexpr std::size_t kMaxReadings = 512;

// Reads up to and including a line end, at most kMaxLine characters. False when the port ran dry
// first (the part read waits in `line` for the rest).
bool readLine(SerialPort& port, std::string& line) {
  while (port.available() > 0) {
    const std::string c = port.read(1);
    if (c.empty()) return false;
    if (c[0] == '\r' || c[0] == '\n') {
      if (!line.empty()) return true;
      continue;
    }
    line += c[0];
    if (line.size() >= kMaxLine) return true;
  }
  return false;
}

bool headingMissing(Station& st) {
  if (st.gps.ownHeading != 0.0f) return false;
  soundAlert(st, 1);
  float v = 0.0f;
  std::string shown = "X";
  askLine(st, "No Vehicle Heading. DF fix IGNORED.", v, shown);
  return true;
}

// The reading of a Doppler line: the number after "%" (or at the start); none when the text
// there is not a number.
bool dopplerReading(const std::string& line, float& reading) {
  const std::size_t pct = line.find('%');
  std::string text = trim(pct == std::string::npos ? line : line.substr(pct + 1));
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return false;
  reading = value(text);
  return std::isfinite(reading) && reading >= 0.0f && reading < 361.0f;
}

// The report from the readings of one refresh.
void report(Station& st, const std::vector<float>& readings, int hits, const std::string& tag) {
  if (readings.empty()) return;
  const float period = st.cfg.gpsRefreshPeriod > 0.0f ? st.cfg.gpsRefreshPeriod : 1.0f;
  const int n = std::clamp(static_cast<int>(std::floor(static_cast<float>(hits) / period)), 0, 8);
  const DfMean mean = dfMeanBearing(readings.data(), static_cast<int>(readings.size()));
  makeDfReport(st, static_cast<float>(mean.bearing), n, mean.quality, tag, st.tables.updateRecord);
  // A bearing after a long quiet goes out at once.
  DfState& df = st.plot.df;
  const float now = st.clock();
  if (df.lastReadingTime < 0.0f || std::fabs(now - df.lastReadingTime) > st.cfg.gpsTransmitPeriod)
    st.tx.nextPositionTime = now - 1.0f;
  df.lastReadingTime = now;
}

}  // namespace

DfMean dfMeanBearing(const float* readings, int count) {
  DfMean out;
  if (count <= 0) return out;
  double sn = 0.0, cs = 0.0;
  for (int i = 0; i < count; ++i) {
    const double a = kHalfPi - readings[i] / kDegree;
    sn += std::sin(a);
    cs += std::cos(a);
  }
  const double n = count;
  out.quality = std::clamp(static_cast<int>(std::floor((sn * sn + cs * cs) / (n * n) * 8.0 + 1e-9)), 0, 8);
  double bearing;
  if (cs == 0.0)
    bearing = sn >= 0.0 ? 0.0 : 180.0;
  else
    bearing = (cs > 0.0 ? 90.0 : 270.0) - std::atan(sn / cs) * kDegree;
  // To the nearest degree: readings that all say 310 give 310, not 309.99... cut down to 309.
  out.bearing = std::clamp(static_cast<int>(std::nearbyint(bearing)), 0, 360);
  return out;
}

void readDfUnit(Station& st) {
  if (!st.auxPort) return;
  SerialPort& aux = *st.auxPort;
  aux.poll();
  // A flood is read away a line at a time.
  std::string junk;
  while (aux.available() > kBacklog) {
    junk.clear();
    readLine(aux, junk);
    aux.poll();
  }
  if (aux.available() < kFewWaiting) pauseSeconds(st, 1.0f);
  aux.poll();
  if (headingMissing(st)) {
    st.plot.df.line.clear();
    return;
  }
  std::vector<float> readings;
  int hits = 0;
  if (st.cfg.dfUnit == 99 || st.cfg.dfUnit == 98) {
    const float start = st.clock();
    std::string& line = st.plot.df.line;
    while (std::fabs(st.clock() - start) <= kReadWindow && aux.available() >= kLineWaiting) {
      if (!readLine(aux, line)) break;
      float r = 0.0f;
      if (dopplerReading(line, r) && readings.size() < kMaxReadings) readings.push_back(r);
      line.clear();
      aux.poll();
    }
    hits = 4 * static_cast<int>(readings.size());
    report(st, readings, hits, "/DSInc DF");
  } else {
    const std::string data = aux.read(aux.available());
    for (char ch : data) {
      const int code = static_cast<unsigned char>(ch);
      if (readings.size() >= kMaxReadings) break;
      if (code >= '@' && code <= 'O')
        readings.push_back(static_cast<float>(code - 64) * 22.5f);
      else if (code >= '`' && code <= 'o')
        readings.push_back(static_cast<float>(112 - code) * 22.5f);
    }
    hits = static_cast<int>(readings.size());
    report(st, readings, hits, "/Kibrx DF");
  }
}

void readDfSwitch(Station& st) {
  if (headingMissing(st)) return;
  const std::vector<float> ahead{0.0f};
  report(st, ahead, 1, "/DFSP");
}

void dfJrReading(Station& st, float bearing, float quality, const std::string& tag) {
  if (headingMissing(st)) return;
  if (!std::isfinite(bearing) || bearing < 0.0f || bearing >= 361.0f) return;
  const int q = std::isfinite(quality) ? std::clamp(static_cast<int>(quality), 0, 9) : 0;
  makeDfReport(st, bearing, 1, q, tag, st.tables.updateRecord);
}
