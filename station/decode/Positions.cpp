// Position reports: the information field of a packet that carries a position becomes the new
// 80-column record of its sender in tables.updateRecord, and the position-changed flag tells the
// reader to apply it.
//
// Every plain position is first brought into the time-stamped form
//
//   col  1      kind: "!" "=" (no stamp) "/" "@" (stamped) "*" object, "-" killed
//   col  2-8    DDHHMMz / HHMMSSh / DDHHMM/  (the reception time for "!" and "=")
//   col  9-16   DDMM.mmN             col 17  symbol table
//   col 18-26   DDDMM.mmW            col 27  symbol code
//   col 28-34   ccc/sss or another data extension      col 35-  comment
//
// and stored behind the 9-character name and a marker column, so information column k is record
// column k + 10. Peers' habits this copes with:
// - plain TNC beacons put free text before the "!" ("MYTOWN DIGI !4903.50N/07201.75W#"); a "!"
//   within the first 23 characters starts the position then. The search is made only when the
//   field does not start with "=", "@", "/", "*" (or "-"), because there the position is at its
//   fixed place and a "!" symbol ("=4903.50N\07201.75W!Police") is not a marker.
// - most trackers and digipeaters send the 13-character compressed form after "!", "=", "/" or
//   "@" (Compressed.cpp expands it into the plain form first).
// - grid-square reports "[FN42ab]" of meteor-scatter and space stations (decodeGrid).
// Text from the air is handled range-safe throughout: every column outside the field reads as a
// blank, and every record is cut at column 80 and blank-padded.
#include <algorithm>
#include <cmath>

#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"
#include "station/dx/Dx.h"
#include "station/gps/NmeaInput.h"
#include "station/stations/StationTable.h"
#include "station/weather/Weather.h"

void setReportLabel(Station& st, HeardPacket& p, std::string_view label) {
  p.label = label;
  st.core.heardLabel = label;
}

void syncReportLabel(Station& st, HeardPacket& p) { p.label = st.core.heardLabel; }

void replaceInfo(HeardPacket& p, std::string_view info) {
  // The header stays in place; the new field replaces the old one (never a view into p.line).
  p.line.resize(leftView(p.line, p.infoStart).size());
  p.line.append(info);
  p.length = static_cast<int>(p.line.size());
}

std::string zeroPad(float number, int width) {
  if (width <= 0) return {};
  double x = std::isfinite(number) ? std::fabs(static_cast<double>(number)) : 0.0;
  if (x > 2.0e9) x = 2.0e9;
  long v = std::labs(roundEven(x));
  // The last `width` digits, zeros in front.
  std::string out(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0 && v > 0; --i, v /= 10) out[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
  return out;
}

namespace {

bool isOneOf(char c, const char* set) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

// The extra precision some trackers append to a plain position: "!DAO!" in the comment, D the
// datum letter, A the latitude's and O the longitude's next digit of minutes. An upper-case datum
// ("!W17!") carries decimal digits, thousandths of a minute (a blank counts 0); a lower-case one
// ("!wAB!") base-91 characters, 1/91 of a hundredth each. The record keeps hundredths, so the
// extra digit rounds the stored minutes: 11516.66W with "!W17!" is 115 16.667 W, stored 11516.67W.
// True when the extra character `c` rounds its number up to the next hundredth.
bool daoRoundsUp(char datum, char c) {
  if (datum >= 'A' && datum <= 'Z') return c >= '5' && c <= '9';
  return (static_cast<unsigned char>(c) - 33) * 2 >= 91;  // at least half a hundredth
}

bool daoDigit(char datum, char c) {
  if (datum >= 'A' && datum <= 'Z') return c == ' ' || (c >= '0' && c <= '9');
  return datum >= 'a' && datum <= 'z' && c >= '!' && c <= '{';
}

// Adds one hundredth of a minute to the DDMM.mm (or DDDMM.mm) text at `col` of the record,
// carrying into the minutes and degrees. A text that is not all digits (position ambiguity
// blanks) is left alone, and so is one whose degrees would overflow.
void addHundredth(Record80& rec, int col, int degreeDigits) {
  const int len = degreeDigits + 5;
  long v = 0;
  for (int k = 0; k < len; ++k) {
    const char c = rec.at(col + k);
    if (k == degreeDigits + 2) {
      if (c != '.') return;
      continue;
    }
    if (c < '0' || c > '9') return;
    v = v * 10 + (c - '0');
  }
  long deg = v / 10000, minutes = v % 10000 + 1;  // hundredths of a minute
  if (minutes >= 6000) {
    minutes -= 6000;
    deg += 1;
  }
  if (deg >= (degreeDigits == 2 ? 100 : 1000)) return;
  v = deg * 10000 + minutes;
  for (int k = len - 1; k >= 0; --k) {
    if (k == degreeDigits + 2) continue;  // the decimal point stays
    rec.set(col + k, static_cast<char>('0' + v % 10));
    v /= 10;
  }
}

// Reads "!DAO!" from the report's text after its symbol and rounds the record's position by it.
void applyDao(Record80& rec, std::string_view text) {
  for (std::size_t k = 0; k + 4 < text.size(); ++k) {
    if (text[k] != '!' || text[k + 4] != '!') continue;
    const char datum = text[k + 1];
    if (!daoDigit(datum, text[k + 2]) || !daoDigit(datum, text[k + 3])) continue;
    if (daoRoundsUp(datum, text[k + 2])) addHundredth(rec, 19, 2);
    if (daoRoundsUp(datum, text[k + 3])) addHundredth(rec, 28, 3);
    return;
  }
}

// The source's station record, NMEA sentence in a packet: "$GPRMC,..." sent as the information
// field. The GPS reader builds the record; it is stored like any other position.
void nmeaForStation(Station& st, HeardPacket& p) {
  std::string positionLine;
  if (!decodeNmea(st, p.line, p.infoStart, p.source, positionLine) || positionLine.empty()) return;
  int idx = findStation(st, p.source);
  st.tables.updateRecord.assign(positionLine);
  if (idx < 0) {
    addStation(st, p.source);
    syncReportLabel(st, p);  // the new station stores the record whole (addStation notes it)
  }
  st.tables.positionChanged = true;
}

// Grid-square forms, tried when the field is no plain position: true when a position was stored.
bool gridReport(Station& st, HeardPacket& p, ReportState& r, char kind) {
  const std::string info = p.info();
  bool format = st.cfg.mscatterFormat || st.cfg.spaceFormat;
  if (!(kind == '[' || kind == ']' || format)) return false;
  int gridLength = charAt(info, 8) == ']' ? 9 : charAt(info, 6) == ']' ? 7 : 0;
  int shift = 0;
  int at = 0;  // column of the locator's opening bracket in p.line
  if (charAt(info, 1) == ']' && charAt(info, 3) == '[') {
    // "]" + symbol + "[": the locator is the destination address; the ">" before it stands in
    // for the opening bracket.
    shift = 3;
    at = p.sourceEnd + 1;
  } else if (format) {
    at = p.sourceEnd + 1;
  } else if (gridLength > 0) {
    at = p.infoStart + 1;
  }
  if (at <= 0) return false;
  GridResult g = decodeGrid(st, p.line, at, p.source);
  if (g.position.empty()) return false;
  std::string rec = p.source + " " + padTo(mid(p.line, at, 8), 8) + g.position + "/" + mid(info, shift ? 5 : 2);
  st.tables.updateRecord.assign(rec);
  st.tables.updateRecord.set(10, '%');  // replaces the stored report whole
  if (shift) st.tables.updateRecord.set(37, charAt(info, 2));
  finish(st, p, r, charAt(rec, 11), "", 0);
  return true;
}

}  // namespace

GridResult decodeGrid(Station& st, const std::string& text, int offset, const std::string& name) {
  st.core.errorSite = "Inside parseGdSq";
  GridResult g;
  std::string t = "[JJ55LL]";
  std::string got = upper(mid(text, offset, 8));
  for (std::size_t i = 0; i < got.size() && i < t.size(); ++i) t[i] = got[i];
  auto asc = [](char c) { return static_cast<float>(static_cast<unsigned char>(c)); };
  std::string n = padTo(name, 4);
  float lon = 1480.0f - 20.0f * asc(t[1]);
  float lat = 10.0f * asc(t[2]) - 740.0f;
  bool valid = false;
  if (t[3] >= '0' && t[3] <= '9' && t[4] >= '0' && t[4] <= '9') {
    lon -= 2.0f * static_cast<float>(t[3] - '0');
    lat += static_cast<float>(t[4] - '0');
    valid = true;
  }
  if (t[5] != ']') {
    lon -= (5.0f * asc(t[5]) - 325.0f) / 60.0f;
    lon -= 0.02f;
    lat += (asc(t[6]) - 65.0f) * 2.5f / 60.0f + 0.01f;
    lon -= (asc(n[3]) + asc(n[2]) - 110.0f) / 1200.0f;
    lat += (asc(n[0]) + asc(n[1]) - 110.0f) / 2400.0f;
    int len = static_cast<int>(text.size());
    if (charAt(text, len - 2) != '^') {
      g.comment = "G" + mid(text, offset + 9);
    } else {
      int h = static_cast<unsigned char>(charAt(text, len - 1)) - 48;
      if (h > 16) h -= 7;
      float heading = (h > 0 && h < 37) ? 10.0f * static_cast<float>(h) : 0.0f;
      int pw = static_cast<unsigned char>(charAt(text, len)) - 48;
      float power = (pw > 0 && pw < 10) ? 100.0f * static_cast<float>(pw * pw) : 0.0f;
      g.comment = "G" + zeroPad(heading, 3) + "/" + zeroPad(power, 3) + " watts Meteor Scatter!";
    }
    g.precision = 8;
  } else {
    lon += -0.5f - (asc(n[3]) + asc(n[2]) - 96.0f) / 32.0f;
    lat += (asc(n[0]) + asc(n[1]) - 110.0f) / 96.0f;
    g.comment = "q" + mid(text, offset + 8);
    g.precision = 128;
  }
  if (valid && std::fabs(lat) < 90.0f && std::fabs(lon) < 180.0f) {
    g.position = formatLatlong(lat, lon);
    if (cwAnnouncing(st)) sendCw(st, t.substr(1, 4));
    if (g.precision == 8) {
      g.position[6] = ' ';
      g.position[16] = ' ';
    } else if (g.precision == 128) {
      g.position.replace(4, 3, ".  ");
      g.position.replace(14, 3, ".  ");
    }
    g.comment = padTo(g.comment, 36);
    for (std::size_t i = g.comment.size(); i-- > 0 && g.comment[i] == ' ';) g.comment[i] = '.';
  } else {
    g.position.clear();
    g.comment = "c";
  }
  st.core.errorSite = "GS done";
  return g;
}

void finish(Station& st, HeardPacket& p, ReportState& r, char kind, const std::string& timeText, int commentOffset) {
  st.core.errorSite = "finish";
  r.beaconChanged = false;
  int idx = findStation(st, p.source);
  if (kind == '-' && idx < 0) {
    setReportLabel(st, p, "Kll:");
    return;
  }
  setReportLabel(st, p, "Pos:");
  st.tables.positionChanged = true;
  int n = p.length - p.infoStart - commentOffset + 1;
  // The latest text is timeText + the rest of the field from the comment on.
  const std::string_view rest = midView(p.line, p.infoStart + commentOffset, n < 0 ? 0 : n);
  if (idx < 0) {
    addStation(st, p.source);
    syncReportLabel(st, p);
    idx = st.core.currentPositIndex;  // applyUpdate stores the record whole for it
  }
  bool micEAlarm = st.queries.micEAlarm && !st.queries.micELine.empty();
  if (idx >= 0 && idx < StationTables::kStations && (r.alarmCode == 12 || micEAlarm)) {
    st.core.alarmIndex = idx;
    st.tables.records[static_cast<std::size_t>(idx)].set(10, 'A');
  }
  if (idx >= 0 && idx == st.core.weatherIndex) showWeatherSummary(st, st.tables.updateRecord.str());
  int li = st.core.currentLatestIndex;
  if (li > 0 && li < StationTables::kLatest && !r.objectFlag) {
    Record80& line = st.tables.latest[static_cast<std::size_t>(li)];
    const std::string_view stored = trimRightView(line.view());
    if (stored.ends_with("NEW")) {
      r.beaconText = timeText;
      r.beaconText.append(rest);
      r.beaconChanged = true;
    }
    // Heard again: the stored line ends in the same text (both without trailing blanks).
    const std::string_view restTrimmed = trimRightView(rest);
    bool again;
    if (!restTrimmed.empty()) {
      again = stored.ends_with(restTrimmed) &&
              stored.substr(0, stored.size() - restTrimmed.size()).ends_with(timeText);
    } else {
      const std::string_view t = trimRightView(timeText);
      again = !t.empty() && stored.ends_with(t);
    }
    if (again) line.put(11, leftView(st.core.utcStamp, 7));
  }
}

void decodePosition(Station& st, HeardPacket& p) {
  if (p.infoStart <= 0 || p.infoStart > static_cast<int>(p.line.size())) return;
  st.core.errorSite = "report";
  p.length = static_cast<int>(p.line.size());
  p.source.resize(9, ' ');  // cut or blank-padded to 9, in place
  ReportState r;
  // The sender's latest line (the object and Mic-E steps below keep it).
  findLatest(st, p.source);
  bool micE = !st.queries.micELine.empty() && p.line == st.queries.micELine;
  if (!micE) {
    st.queries.micELine.clear();
    st.queries.micEAlarm = false;
  }

  if (objectStep(st, p, r)) return;
  std::string info = p.info();
  char kind = charAt(info, 1);
  r.kind = kind;
  int idx = findStation(st, p.source);

  // NMEA sentence of a station; weather without a position from a known station.
  if (kind == '$') {
    nmeaForStation(st, p);
    return;
  }
  if (kind == '_' && idx > 0) {
    // Weather without a position ("_" MMDDhhmm "c" ddd "s" sss ...) from a station in the table:
    // its record keeps its position, symbol, time and data; nothing is stored.
    return;
  }

  // The field is the station's beacon text (a Mic-E packet's own text instead, when it had
  // one); it is taken over below, once the field as received is no longer needed.
  r.beaconChanged = true;
  setReportLabel(st, p, "APR:");

  // 3.-4. Where the position starts; untimed positions get the reception time.
  int posAt = 0;  // column of the "!" or "=" in p.line
  if (!isOneOf(kind, "=@/*-")) {
    int k = instr(p.line, "!", p.infoStart);
    if (k > 0 && k - p.infoStart <= 23) {
      kind = '!';
      posAt = k;
    }
  }
  if (kind == '=') posAt = p.infoStart + 1;
  std::string stamp = left(st.core.utcStamp, 7);
  if (posAt > 0) {
    if (charAt(p.line, posAt + 5) == '.' && charAt(p.line, posAt + 15) == '.') {
      // The field becomes kind, stamp and the text from the position on, rewritten in place
      // (the header before column infoStart + 1 stays).
      const char head[1] = {kind};
      std::string_view pre(head, 1);
      p.line.replace(static_cast<std::size_t>(p.infoStart), static_cast<std::size_t>(posAt - p.infoStart), pre);
      p.line.insert(static_cast<std::size_t>(p.infoStart) + 1, stamp);
      p.length = static_cast<int>(p.line.size());
    } else if (isCompressedPosition(p.line, posAt + 1)) {
      std::string plain = expandCompressed(p.line, posAt + 1);
      if (!plain.empty()) {
        r.compressed = true;
        p.line.resize(leftView(p.line, p.infoStart).size());
        p.line += kind;
        p.line += stamp;
        p.line += plain;
        p.length = static_cast<int>(p.line.size());
      }
    }
  } else if ((kind == '/' || kind == '@') && isCompressedPosition(info, 9)) {
    std::string plain = expandCompressed(info, 9);
    if (!plain.empty()) {
      r.compressed = true;
      p.line.resize(leftView(p.line, p.infoStart).size());
      p.line.append(leftView(info, 8));
      p.line += plain;
      p.length = static_cast<int>(p.line.size());
    }
  }
  if (micE && !st.queries.micEText.empty()) {
    info.assign(st.queries.micEText);  // the copy of the field has room for it
    r.beaconText = std::move(info);
    r.micEText = true;
  } else {
    r.beaconText = std::move(info);
  }
  // From here on the field is read where it stands (p.line does not change below).
  const std::string_view field = p.infoStart > 0 ? midView(p.line, p.infoStart + 1) : std::string_view();

  // The form check, then the record.
  char ns = static_cast<char>(charAt(field, 16) & ~0x20);
  char ew = static_cast<char>(charAt(field, 26) & ~0x20);
  char term = charAt(field, 8);
  if ((ns == 'N' || ns == 'S') && (ew == 'E' || ew == 'W') && isOneOf(term, "/zh") && isOneOf(kind, "@=*-/!")) {
    Record80& rec = st.tables.updateRecord;
    rec.clear();  // name (9 columns), a blank marker, the kind, the rest of the field
    rec.put(1, p.source);
    rec.set(11, kind);
    rec.put(12, midView(field, 2));
    int commentOffset = rec.at(41) == '/' ? 36 : 28;
    if (!r.compressed) applyDao(rec, midView(field, 28));
    // A report heard replaces the stored one whole (columns 11-80; the marker stays), except a
    // known weather station's plain weather report, which brings only time, position and symbol.
    bool whole = true;
    char code = rec.at(37);
    if (code == '_' || code == 'W') {
      if (idx < 1 || rec.view().substr(44, 2) == "/T") {
        weatherAlarmCheck(st, rec.str(), r.alarmCode);  // the new record, in the record layout
      } else {
        std::fill(rec.c.begin() + 37, rec.c.end(), ' ');  // the stored weather data stay
        whole = false;
      }
    }
    if (whole) rec.set(10, '%');
    finish(st, p, r, kind, left(field, 8), commentOffset);
    if (r.micEText) {  // the Mic-E text is the latest text all the same
      r.beaconText = st.queries.micEText;
      r.beaconChanged = true;
    }
  } else if (!gridReport(st, p, r, kind)) {
    // not a position: the status step below takes the text
  }

  // DX mode: the report may be a cluster spot.
  if (st.cfg.dxMode) {
    std::string positionLine;
    if (processClusterLine(st, p, positionLine)) {  // its station is the current one
      st.tables.updateRecord.assign(positionLine);
      st.tables.positionChanged = true;
    }
    syncReportLabel(st, p);
  }

  // Latest text and traffic list.
  beaconText(st, p, r);
}
