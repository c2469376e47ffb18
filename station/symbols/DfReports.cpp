// DF reports: the bearing entry, the report text, fix objects, fade points and the bearing line
// (see DfPhg.h).
//
// A report is written from column 45 as "/" + bearing + "/" + N R Q + tag, for example
// "/270/923/DFreport": bearing 270 true, 9 hits, a line 2² = 4 nautical miles long, quality 3.
// The line's dash pattern shows the quality: 4^Q - 1 sets Q pairs of pixels, so a poor bearing is
// a faint dotted line and quality 8 or 9 is solid. A quality that is not a digit ("?") and a
// bearing of 000 draw no line.
#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"

namespace {

// Fix objects are named by the last three characters of the own callsign and this counter: at
// most six digits, so the name stays within its nine columns.
constexpr int kMaxFix = 999999;

bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string threeDigits(int n) {
  std::string d = std::to_string(std::clamp(n, 0, 999));
  return std::string(3 - d.size(), '0') + d;
}

// The last three characters of the own callsign before its SSID.
std::string ownShortCall(const Station& st) {
  std::string call = trim(st.tables.records[0].cols(1, 9));
  const std::size_t dash = call.find('-');
  if (dash != std::string::npos) call.erase(dash);
  return right(call, 3);
}

// A record the station makes itself (fix object, fade point) enters the table through the
// update path and goes out on the own-object schedule. The update in progress is left as it was.
void enterOwnRecord(Station& st, const StationRecord& rec) {
  StationTables& t = st.tables;
  const StationRecord saved = t.updateRecord;
  const int savedIndex = st.core.currentPositIndex;
  const std::string name = rec.cols(1, 9);
  int i = findStation(st, name);
  if (i < 0) {
    addStation(st, name);
    i = findStation(st, name);
  }
  if (i > 0) {
    t.updateRecord = rec;
    st.core.currentPositIndex = i;
    applyUpdate(st);
    if (rec.at(11) == '+' && i < 96) {
      t.sendInterval[static_cast<std::size_t>(i)] = 5;
      t.nextSendTime[static_cast<std::size_t>(i)] = st.clock();
    }
  }
  t.updateRecord = saved;
  st.core.currentPositIndex = savedIndex;
}

// A bearing answer: digits with an optional point, then "R" (relative) or "M" (magnetic).
bool bearingAnswer(const std::string& a, float& number, char& kind) {
  kind = a.empty() ? ' ' : a.back();
  std::string digits = (kind == 'R' || kind == 'M') ? a.substr(0, a.size() - 1) : a;
  if (kind != 'R' && kind != 'M') kind = ' ';
  if (digits.empty() || digits.size() > 7) return false;
  int points = 0;
  for (char c : digits) {
    if (c == '.')
      ++points;
    else if (c < '0' || c > '9')
      return false;
  }
  if (points > 1 || digits == ".") return false;
  number = value(digits);
  return true;
}

}  // namespace

int dfRangeDigit(float range) {
  if (!(range > 0.0f) || !std::isfinite(range)) return 0;
  const double r = std::floor(std::log(range) / std::log(2.0) + 0.00001);
  return static_cast<int>(std::clamp(r, 0.0, 9.0));
}

void dfBearingLine(Station& st, const StationRecord& record, const ExtensionFields&, float x, float y, float lon,
                   float lat) {
  if (!st.cfg.features.headings) return;
  const std::string bearingText = record.cols(46, 48), nrq = record.cols(50, 52);
  if (!allDigits(bearingText) || !allDigits(nrq)) return;
  const int bearing = std::stoi(bearingText);
  if (bearing <= 0) return;
  const int range = nrq[1] - '0', quality = nrq[2] - '0';
  if (quality == 0) return;  // style 0: nothing to see
  const uint16_t style = quality < 8 ? static_cast<uint16_t>((1u << (2 * quality)) - 1u) : 0xFFFF;
  const ScreenPoint end = projectAlong(st, static_cast<float>(bearing), std::exp2(static_cast<float>(range)), lon, lat);
  st.pf.screen.line(x, y, end.x, end.y, 14, style);
}

void makeDfReport(Station& st, float bearing, int hits, int quality, const std::string& tag, StationRecord& record) {
  const int range = dfRangeDigit(st.map.range);
  float b = bearing + st.gps.ownHeading;
  if (!std::isfinite(b)) b = 0.0f;
  if (b > 360.0f || b < 0.0f) b = std::fmod(b, 360.0f);
  if (b < 0.0f) b += 360.0f;
  int whole = static_cast<int>(std::floor(b));
  if (whole == 0) whole = 1;  // 000 would mean no bearing
  const std::string text = threeDigits(whole) + "/" + std::to_string(std::clamp(hits, 0, 9)) +
                           std::to_string(range) + std::to_string(std::clamp(quality, 0, 9));
  record.set(37, '\\');
  record.putField(45, 80, "/" + text + tag);
  showTopBox(st, "DF Bearing and Hits-Quality = " + text, 13);

  // A moving station leaves each fix behind as an object at the place it was taken.
  const std::string speed = record.cols(42, 44);
  if (value(speed) != 0.0f) {
    DfState& df = st.plot.df;
    df.fixCounter = df.fixCounter >= kMaxFix ? 1 : df.fixCounter + 1;
    StationRecord fix = record;
    fix.put(1, padTo(ownShortCall(st) + std::to_string(df.fixCounter), 9));
    fix.set(10, ' ');
    fix.set(11, st.core.objectTransmission ? '+' : '*');
    fix.put(42, "000");
    enterOwnRecord(st, fix);
  }
}

void dfBearingEntry(Station& st, StationRecord& record) {
  float v = 0.0f;
  std::string a;
  askLine(st, "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)", v, a);
  a = trim(a);
  if (a.empty()) return;
  if (a == "0") {
    phgEntry(st, 'S', record);
    record.put(45, "/       /");
    return;
  }
  float number = 0.0f;
  char kind = ' ';
  if (!bearingAnswer(a, number, kind)) {
    showMessageLine(st, " DF bearing must be a number of degrees: nothing changed", 14);
    soundAlert(st, 1);
    return;
  }
  if (kind == 'R') {
    if (st.gps.ownHeading == 0.0f) {
      std::string shown = "X";
      askLine(st, "Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!", v, shown);
      soundAlert(st, 1);
      number = 0.0f;
    } else {
      number += st.gps.ownHeading;
    }
  } else if (kind == 'M') {
    number += st.cfg.magneticVariation;
  }
  if (number != 0.0f) {
    number = std::fmod(number, 360.0f);
    if (number <= 0.0f) number += 360.0f;
  }
  const std::string bearing = threeDigits(static_cast<int>(std::nearbyint(number)));
  if (bearing == "000") return;

  std::string q;
  askKey(st, q, "Enter Quality (1 to 8) [8]");
  if (q.empty()) q = "8";
  if (q.size() != 1 || q[0] < '0' || q[0] > '9') q = "?";
  record.set(37, '\\');
  record.putField(45, 80, "/" + bearing + "/9" + std::to_string(dfRangeDigit(st.map.range)) + q + "/DFreport");
  st.tx.nextPositionTime = st.clock();
  st.tables.beamHeadingTime = st.clock();
}

void makeFadePoint(Station& st, const std::string& positionText) {
  float v = 0.0f;
  std::string a;
  askLine(st, "New Antenna or Rcvr configuration (Y/N)?  (N)", v, a);
  DfState& df = st.plot.df;
  if (trim(a) == "Y") {
    df.fadeSeries = df.fadeSeries + 1 >= 26 ? 1 : df.fadeSeries + 1;
    df.fadePoint = 0;
  }
  df.fadePoint = df.fadePoint + 1 > 9 ? 0 : df.fadePoint + 1;
  const std::string name = "(" + ownShortCall(st) + ")" + std::string(1, static_cast<char>('A' + df.fadeSeries)) +
                           std::to_string(df.fadePoint);
  refreshTimeStamps(st);
  StationRecord rec(padTo(padTo(name, 9) + " +" + padTo(st.core.utcStamp, 7) + padTo(positionText, 19) + "/Fade point", 80));
  enterOwnRecord(st, rec);
}
