// The telemetry page ("TLM"): the newest reports of the traffic list as a table, each channel
// scaled by its equation and each bit named when it is on, under the names and units of the
// definitions in force. Nothing is kept between drawings: the page is built from the lists each
// time (Telemetry.h tells the formats).
#include "station/weather/Telemetry.h"

#include <algorithm>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/messages/Bulletins.h"
#include "station/weather/Weather.h"
#include "station/weather/WeatherText.h"

namespace {

constexpr int kHeadingColumn = 17;
constexpr int kFirstRow = 7;

bool isDefinitionKey(std::string_view key) {
  return key == "BITS" || key == "PARM" || key == "UNIT" || key == "EQNS";
}

void takeDefinition(TelemetryDefinitions& d, std::string_view key, std::string_view text) {
  std::string t = withoutMessageId(text);
  if (key == "BITS")
    d.bits = std::move(t);
  else if (key == "PARM")
    d.names = std::move(t);
  else if (key == "UNIT")
    d.units = std::move(t);
  else if (key == "EQNS")
    d.equations = std::move(t);
}

// A scaled value in its cell of `width` characters: a blank and the printed number (which has
// its own blank or "-" in front) when it fits, else with fewer blanks; a value still too wide
// loses decimals, never digits before its point ("#" marks a value that cannot be shown).
std::string valueCell(float v, int width) {
  const std::string printed = " " + trimRight(printNumber(static_cast<double>(v)));
  const std::string s = trim(printed);
  for (std::string_view t : {std::string_view(printed), std::string_view(printed).substr(1), std::string_view(s)})
    if (static_cast<int>(t.size()) <= width) return padTo(t, width);
  const std::size_t point = s.find('.');
  if (point != std::string::npos && static_cast<int>(point) <= width) {
    std::string cut = left(s, width);
    if (cut.back() == '.') cut.pop_back();
    return padTo(cut, width);
  }
  return repeatChar('#', width);
}

}  // namespace

std::string withoutMessageId(std::string_view text) {
  std::string_view t = trimRightView(text);
  // A message id: "{" and one to five characters, none of them a comma or a blank.
  const std::size_t brace = t.rfind('{');
  if (brace != std::string_view::npos && t.size() - brace >= 2 && t.size() - brace <= 6 &&
      t.substr(brace + 1).find_first_of(", ") == std::string_view::npos)
    t = trimRightView(t.substr(0, brace));
  return std::string(t);
}

bool nextField(std::string_view text, int& position, std::string& field) {
  field.clear();
  const std::string whole = withoutMessageId(text);
  const int n = static_cast<int>(whole.size());
  if (position < 1) position = 1;
  if (position > n) return false;
  const int comma = instr(whole, ",", position);
  if (comma == 0) {
    field = mid(whole, position);
    position = n + 1;
  } else {
    field = mid(whole, position, comma - position);
    position = comma + 1;
  }
  return true;
}

TelemetryDefinitions gatherTelemetryDefinitions(Station& st) {
  TelemetryDefinitions d;
  // Received definitions, in the ring's storage order (not by age), then the own ones, which win.
  for (int k = 1; k <= 23; ++k) {
    const std::string line = mailRingLine(st, k);
    const std::string_view key = midView(line, 13, 4);
    if (isDefinitionKey(key)) takeDefinition(d, key, midView(line, 18));
  }
  const OutgoingMessages& out = st.messages.outgoing;
  const int count = std::clamp(out.count, 0, OutgoingMessages::kMax);
  for (int k = 1; k <= count; ++k) {
    const std::string_view line = out.lines[static_cast<std::size_t>(k)].view();
    const std::string_view key = midView(line, 14, 4);
    if (isDefinitionKey(key)) takeDefinition(d, key, midView(line, 19));
  }
  return d;
}

TelemetryLayout telemetryLayout(const TelemetryDefinitions& d) {
  TelemetryLayout L;
  for (int k = 0; k < TelemetryDefinitions::kColumns; ++k)
    L.width[static_cast<std::size_t>(k)] = d.widths[static_cast<std::size_t>(k)] - '0';
  int pn = 1, pu = 1, pe = 1;
  std::string field;
  for (std::size_t k = 0; k < L.name.size(); ++k) {
    nextField(d.names, pn, L.name[k]);
    nextField(d.units, pu, L.unit[k]);
  }
  // A missing coefficient keeps its default, so a short equation list leaves the later channels
  // as they came; a field without a number counts as 0.
  for (float& c : L.coefficient)
    if (nextField(d.equations, pe, field)) c = value(field);
  for (std::size_t j = 0; j < L.sense.size(); ++j)
    L.sense[j] = static_cast<int>(value(midView(d.bits, static_cast<int>(j) + 1, 1)));
  L.title = mid(d.bits, 10);
  return L;
}

std::string telemetryRow(const TelemetryLayout& L, std::string_view line) {
  if (midView(line, 18, 2) != "T#" || midView(line, 23, 1) != ",") return {};
  std::string row = padTo(midView(line, 1, 6), 6) + " " + padTo(midView(line, 20, 3), 3) + " " +
                    padTo(midView(line, 13, 4), 4);
  // The values after the serial, by their commas: five channels, then the bits.
  const std::string report = trimRight(midView(line, 24));
  int pos = 1;
  std::string field;
  for (int c = 0; c < 5; ++c) {
    const int w = L.width[static_cast<std::size_t>(c)];
    nextField(report, pos, field);
    if (hasDigit(field)) {
      const float x = value(field);
      const float* k = &L.coefficient[static_cast<std::size_t>(3 * c)];
      row += valueCell(k[0] * x * x + k[1] * x + k[2], w + 1);
    } else {
      row += padTo("", w + 1);
    }
  }
  row += " ";
  nextField(report, pos, field);
  for (int j = 0; j < 8; ++j) {
    const int w = L.width[static_cast<std::size_t>(5 + j)];
    const char bit = j < static_cast<int>(field.size()) ? field[static_cast<std::size_t>(j)] : ' ';
    const bool on = (bit == '0' || bit == '1') && bit - '0' == L.sense[static_cast<std::size_t>(j)];
    row += padTo(on ? L.name[static_cast<std::size_t>(5 + j)] : std::string("...    "), w + 1);
  }
  return left(row, 80);
}

void showTelemetryPage(Station& st, bool clear) {
  CoreState& c = st.core;
  if (clear) clearScreen(st);
  c.currentPage = "TLM";
  const float h = c.cellHeight;
  st.pf.screen.fillBox(0, 0, 639, 2.3f * h, 5);
  st.pf.screen.fillBox(5, 5, 634, 2.3f * h - 5.0f, 14);

  const TelemetryLayout L = telemetryLayout(gatherTelemetryDefinitions(st));
  printAt(st, 2, 3, left(" APRS TELEMETRY FOR " + L.title, 76));
  printAt(st, 4, 1, "CALL   SER TIME ");
  printAt(st, 6, 1, "------ --- ----");
  int col = kHeadingColumn;
  for (std::size_t k = 0; k < L.width.size(); ++k) {
    const int w = L.width[k];
    printAt(st, 4, col, padTo(L.name[k], w + 1));
    printAt(st, 5, col, padTo(L.unit[k], w + 1));
    printAt(st, 6, col, padTo(repeatChar('-', w), w + 1));
    col += w + 1;
  }

  // The newest reports first, as many as the page holds above the prompt rows.
  const int capacity = std::min(TelemetryDefinitions::kRows, c.screenRows - kFirstRow - 2);
  int shown = 0;
  const int newest = std::clamp(st.tables.trafficCount, 0, StationTables::kTraffic - 1);
  for (int i = newest; i >= 1 && shown < capacity; --i) {
    const std::string row = telemetryRow(L, st.tables.traffic[static_cast<std::size_t>(i)].view());
    if (row.empty()) continue;
    printAt(st, kFirstRow + shown, 1, padTo(row, 80));
    ++shown;
  }
  // Redrawn without clearing: rows a longer list left below are blanked.
  for (int r = shown; r < capacity; ++r) printAt(st, kFirstRow + r, 1, std::string(80, ' '));
}
