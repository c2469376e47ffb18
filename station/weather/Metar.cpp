// METAR import: a file of airport observations (Metar.h tells the groups) written into the
// records of the weather stations they name, and their remaining groups into the latest list.
//
// The reports are read group by group, not by column: "AUTO", a gust or a three-digit speed
// shift every later group, and a station may leave any group out. The record gets only what
// the report holds, built from the numbers read; the text after the wind group is what the
// latest list shows.
#include "station/weather/Metar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/ErrorTrap.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "station/symbols/Plot.h"
#include "station/weather/Weather.h"

namespace {

constexpr float kMphPerKnot = 1.1508f;
constexpr float kMphPerMetrePerSecond = 2.2369f;
constexpr float kKmhPerMph = 1.6093f;

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
int number(std::string_view s) { return static_cast<int>(value(s)); }

std::vector<std::string_view> groups(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  // The end-of-report mark.
  while (!out.empty() && !out.back().empty() && out.back().back() == '=') {
    out.back().remove_suffix(1);
    if (out.back().empty()) out.pop_back();
  }
  return out;
}

// A wind group; true when `g` is one (also a missing "/////KT"), with `r` filled when it holds
// a speed.
bool readWind(std::string_view g, MetarReport& r) {
  float toMph = 0.0f;
  std::string_view body;
  if (g.ends_with("KT")) {
    toMph = kMphPerKnot;
    body = g.substr(0, g.size() - 2);
  } else if (g.ends_with("MPS")) {
    toMph = kMphPerMetrePerSecond;
    body = g.substr(0, g.size() - 3);
  } else if (g.ends_with("KMH")) {
    toMph = 1.0f / kKmhPerMph;
    body = g.substr(0, g.size() - 3);
  } else {
    return false;
  }
  if (body.size() >= 5 && body.find_first_not_of('/') == std::string_view::npos) return true;  // not measured
  if (body.size() < 5) return false;
  const std::string_view dir = body.substr(0, 3);
  if (!(dir == "VRB" || allDigits(dir))) return false;
  std::string_view rest = body.substr(3);
  std::string_view gust;
  const std::size_t gpos = rest.find('G');
  if (gpos != std::string_view::npos) {
    gust = rest.substr(gpos + 1);
    rest = rest.substr(0, gpos);
    if (!allDigits(gust) || gust.size() < 2 || gust.size() > 3) return false;
  }
  if (!allDigits(rest) || rest.size() < 2 || rest.size() > 3) return false;
  const int d = dir == "VRB" ? 0 : number(dir);
  if (d > 360) return false;
  r.wind = true;
  r.variable = dir == "VRB";
  r.direction = d;
  r.speed = static_cast<int>(std::min(999L, roundEven(static_cast<float>(number(rest)) * toMph)));
  if (!gust.empty()) r.gust = static_cast<int>(std::min(999L, roundEven(static_cast<float>(number(gust)) * toMph)));
  return true;
}

// Whole degrees C ("15", "M02") to degrees F, the fraction of the conversion dropped.
bool readCelsius(std::string_view s, int& fahrenheit) {
  const bool minus = !s.empty() && s[0] == 'M';
  if (minus) s.remove_prefix(1);
  if (s.size() != 2 || !allDigits(s)) return false;
  const int c = minus ? -number(s) : number(s);
  fahrenheit = static_cast<int>(floorInt(static_cast<double>(c) * 9.0 / 5.0)) + 32;
  return true;
}

bool readTemperatures(std::string_view g, MetarReport& r) {
  const std::size_t slash = g.find('/');
  if (slash == std::string_view::npos || slash < 2 || slash > 3) return false;
  int t = 0, d = 0;
  if (!readCelsius(g.substr(0, slash), t)) return false;
  const std::string_view dew = g.substr(slash + 1);
  const bool hasDew = readCelsius(dew, d);
  if (!hasDew && dew.find_first_not_of('/') != std::string_view::npos) return false;
  r.temperature = true;
  r.temperatureF = t;
  r.dewPoint = hasDew;
  r.dewPointF = d;
  return true;
}

// Pressure groups in tenths of a millibar; -1 when `g` is none of them.
int readPressure(std::string_view g, bool& sealevel) {
  sealevel = false;
  if (g.size() == 6 && g.starts_with("SLP") && allDigits(g.substr(3))) {
    sealevel = true;
    // The hundreds are left out: a first digit above 5 is 9xx.x, any other 10xx.x.
    return (g[3] > '5' ? 9000 : 10000) + number(g.substr(3));
  }
  if (g.size() == 5 && allDigits(g.substr(1))) {
    if (g[0] == 'Q') return number(g.substr(1)) * 10;
    if (g[0] == 'A') return static_cast<int>(roundEven(static_cast<double>(number(g.substr(1))) * 3.38639));
  }
  return -1;
}

// A temperature field: "t" and three digits, below zero "-" and two.
std::string temperatureField(char letter, int f) {
  if (f < 0) return std::string(1, letter) + "-" + digitsField(f, 2);
  return std::string(1, letter) + digitsField(f, 3);
}

// Text from a file shown and stored as it is, but never as a control code.
std::string withoutControls(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return out;
}

}  // namespace

bool readMetar(std::string_view line, MetarReport& r) {
  r = MetarReport();
  if (!line.starts_with("METAR ")) return false;
  const std::vector<std::string_view> g = groups(line);
  std::size_t i = 1;
  if (i < g.size() && g[i] == "COR") ++i;
  if (i >= g.size() || g[i].size() != 4 ||
      !std::all_of(g[i].begin(), g[i].end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
    return false;
  r.name = std::string(g[i].substr(1)) + " ";
  ++i;
  std::size_t restFrom = i;
  if (i < g.size() && g[i].size() == 7 && g[i][6] == 'Z' && allDigits(g[i].substr(0, 6))) {
    r.time = std::string(g[i].substr(0, 6));
    restFrom = ++i;
  }
  bool remarks = false, windSeen = false, slp = false;
  for (; i < g.size(); ++i) {
    const std::string_view x = g[i];
    if (x == "RMK") {
      remarks = true;
      continue;
    }
    if (!remarks && !windSeen && readWind(x, r)) {
      windSeen = true;
      restFrom = i + 1;
      continue;
    }
    if (!remarks && !r.temperature && readTemperatures(x, r)) continue;
    bool sealevel = false;
    const int p = readPressure(x, sealevel);
    if (p >= 0 && (sealevel || (!remarks && r.pressure < 0)) && !slp) {
      r.pressure = p;
      slp = sealevel;
    }
  }
  std::string rest;
  for (std::size_t k = restFrom; k < g.size(); ++k) {
    if (!rest.empty()) rest += ' ';
    rest.append(g[k]);
  }
  r.rest = withoutControls(left(rest, 62));
  return true;
}

std::string metarWeatherText(const MetarReport& r) {
  std::string t;
  if (r.wind)
    t = (r.variable ? std::string("...") : digitsField(r.direction, 3)) + "/" + digitsField(r.speed, 3);
  else
    t = ".../...";
  t += r.temperature ? temperatureField('t', r.temperatureF) : std::string("t...");
  if (r.dewPoint) t += temperatureField('d', r.dewPointF);
  if (r.pressure >= 0) t += "b" + digitsField(r.pressure % 10000, 4);
  if (r.gust >= 0) t += "g" + digitsField(r.gust, 3);
  return t + "/METAR";
}

void importMetar(Station& st) {
  CoreState& c = st.core;
  StationTables& t = st.tables;
  c.openName = "METAR.TXT";
  float unused = 0.0f;
  std::string answer;
  askLine(st, "Enter filename for METAR text if other than METAR.TXT", unused, answer);
  if (!trim(answer).empty()) c.openName = trim(answer);
  const auto lines = st.pf.files.readLines(c.openName);
  if (!lines) {
    trapError(st, errFileNotFound, 0);  // "<name>-NotFound" at the top, which the status soon covers
    showMessageLine(st, " " + c.openName + "-NotFound: no METAR reports imported", 12);
    return;
  }
  const int count = std::clamp(t.stationCount, 0, StationTables::kStations - 3);
  // Observations go to the records from the first weather-service symbol on; never the own one.
  int first = 1;
  while (first <= count && t.records[static_cast<std::size_t>(first)].at(37) != 'W') ++first;
  if (first > count) first = 1;
  int updated = 0;
  MetarReport r;
  for (const std::string& line : *lines) {
    if (!readMetar(line, r) || !r.hasWeather()) continue;
    int i = first;
    while (i <= count && t.records[static_cast<std::size_t>(i)].cols(1, 4) != r.name) ++i;
    if (i > count) continue;
    ++updated;
    StationRecord& rec = t.records[static_cast<std::size_t>(i)];
    if (!r.time.empty()) rec.put(12, r.time + "z");
    // The whole weather part is replaced: nothing of a longer earlier text stays behind it. An
    // object keeps the tag of its sender ("<NWS>" from column 75).
    rec.putField(38, rec.at(75) == '<' ? 74 : 80, metarWeatherText(r));
    if (c.currentPage == "MAP") {
      eraseStationSymbol(st, i);
      bool visible = false;
      plotStation(st, 0, i, std::string(), 0, 0, visible);
    }
    const std::string name = rec.cols(1, 9);
    int li = findLatest(st, name);
    if (li <= 0) {
      addLatest(st, name);
      li = c.currentLatestIndex;
    }
    if (li > 0 && li < StationTables::kLatest) t.latest[static_cast<std::size_t>(li)].putField(18, 80, r.rest);
  }
  showMessageLine(st, "Updated" + strNumber(updated) + " stations on P-List.", 10);
}
