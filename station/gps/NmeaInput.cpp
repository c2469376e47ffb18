// NMEA 0183 input.
//
// A receiver sends one sentence a line:
//
//     $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//     $GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A
//     $GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48
//
// "$", a two-letter talker ("GP" GPS, "GN" multi-constellation, "GL", "GA", "BD", "LC" LORAN ...)
// and a three-letter type, then fields separated by commas, and optionally "*" and two hex
// digits: the exclusive-or of every character between "$" and "*". Proprietary sentences
// ("$PGRMZ,1234,f,3" for a Garmin altitude) put "P" and a maker's code before the type, so the
// type is taken as the last three letters of the address. Fields are counted from the commas,
// never read at fixed offsets: receivers differ in how many decimals they send (older ones
// "4807.04", modern ones "4807.03812", speeds like "0.004" and courses like "133.4"), and an empty
// field ("$GPGGA,,,,,,0,00,,,M,,M,,") is how a receiver without a fix says "nothing".
//
// A sentence becomes a station line in the table's layout:
//
//     N0CALL-9  @151700z4807.03N/01131.00E>084/022/APRS/good RMC Fix
//     cols 1-9 name, 11-18 "@" DDHHMM "z" (UTC; "/" for other stations' raw sentences),
//     19-26 latitude, 27 symbol table, 28-36 longitude, 37 symbol, 38-44 course/speed,
//     45 on "/APRS" (own receiver) or "/raw*", a 13-character fix text, "/A=" altitude (col 63).
//
// GGA and GLL give a position without course and speed: the line is parked (core.pendingFix) and
// the main loop stores it 2.3 s later, with the course and speed of a VTG that arrived in between.
// RMC holds both and is stored at once. The own receiver's sentences are checked: a checksum that
// is present must match, and nothing but printable text is accepted. Only the own receiver sets
// the clock's offset (time lock) and the own heading; another station's sentence changes only
// that station's record.
#include "station/gps/NmeaInput.h"

#include <cmath>
#include <vector>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"
#include "station/stations/StationTable.h"
#include "station/tnc/TncLink.h"

namespace {

constexpr float kVtgWindow = 2.2f;   // a VTG completes a parked fix this young
constexpr float kFeetPerMetre = 3.2804f;
constexpr std::size_t kMaxSentence = 200;

struct Sentence {
  std::string text;                 // "$" up to the end of the checksum (or of the line)
  std::string talker;               // the address's first two letters
  std::string type;                 // the address's last three letters
  std::vector<std::string> fields;  // fields[0] is the address
  int checksum = -1;                // 1 right, 0 wrong or damaged, -1 none
  // Field k (1-based after the address); "" when missing.
  const std::string& field(std::size_t k) const {
    static const std::string none;
    return k < fields.size() ? fields[k] : none;
  }
  bool has(std::size_t k) const { return k < fields.size() && !fields[k].empty(); }
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the sentence that starts at `start`; false when there is none there.
bool splitSentence(const std::string& line, int start, Sentence& s) {
  if (start < 0 || static_cast<std::size_t>(start) >= line.size() || line[static_cast<std::size_t>(start)] != '$')
    return false;
  std::string t = line.substr(static_cast<std::size_t>(start), kMaxSentence);
  std::size_t end = t.find_first_of("\r\n");
  if (end != std::string::npos) t.erase(end);
  std::size_t star = t.find('*');
  std::string body = t.substr(1, star == std::string::npos ? std::string::npos : star - 1);
  if (star != std::string::npos) {
    int h1 = star + 1 < t.size() ? hexDigit(t[star + 1]) : -1;
    int h2 = star + 2 < t.size() ? hexDigit(t[star + 2]) : -1;
    if (h1 < 0 || h2 < 0) {
      s.checksum = 0;
    } else {
      unsigned sum = 0;
      for (char c : body) sum ^= static_cast<unsigned char>(c);
      s.checksum = static_cast<int>(sum) == h1 * 16 + h2 ? 1 : 0;
    }
    t.erase(std::min(t.size(), star + 3));
  }
  s.text = t;
  s.fields.clear();
  std::size_t from = 0;
  for (;;) {
    std::size_t comma = body.find(',', from);
    s.fields.push_back(body.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  const std::string& address = s.fields[0];
  if (address.size() < 5) return false;
  s.talker = address.substr(0, 2);
  s.type = address.substr(address.size() - 3);
  return true;
}

bool printable(const std::string& t) {
  for (char c : t)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
  return true;
}

// "ddmm.mm" + hemisphere (latitude, 2 degree digits) or "dddmm.mm" + hemisphere (longitude, 3):
// the minutes cut to two decimals as sent, a short degree part filled with zeros. "" when the
// field is missing, not a number or out of range.
std::string coordinate(const std::string& f, const std::string& hemi, int degreeDigits) {
  const char h = hemi.size() == 1 ? hemi[0] : ' ';
  const bool lat = degreeDigits == 2;
  if (lat ? (h != 'N' && h != 'S') : (h != 'E' && h != 'W')) return {};
  std::size_t dot = f.find('.');
  std::string whole = f.substr(0, dot), frac = dot == std::string::npos ? std::string() : f.substr(dot + 1);
  if (whole.size() < 3 || static_cast<int>(whole.size()) > degreeDigits + 2) return {};
  for (char c : whole)
    if (!isDigit(c)) return {};
  for (char c : frac)
    if (!isDigit(c)) return {};
  whole = repeatChar('0', degreeDigits + 2 - static_cast<int>(whole.size())) + whole;
  frac = left(frac + "00", 2);
  int degrees = std::stoi(whole.substr(0, static_cast<std::size_t>(degreeDigits)));
  int minutes = std::stoi(whole.substr(static_cast<std::size_t>(degreeDigits)));
  if (minutes > 59 || degrees > (lat ? 90 : 180)) return {};
  if (degrees == (lat ? 90 : 180) && (minutes > 0 || frac != "00")) return {};
  return whole + "." + frac + h;
}

// hhmm of a time field "hhmmss[.ss]"; false when it is not one. Seconds when present.
bool timeOfDay(const std::string& f, std::string& hhmm, float& seconds, bool& hasSeconds) {
  if (f.size() < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!isDigit(f[static_cast<std::size_t>(i)])) return false;
  int hh = std::stoi(f.substr(0, 2)), mm = std::stoi(f.substr(2, 2));
  if (hh > 23 || mm > 59) return false;
  hhmm = f.substr(0, 4);
  hasSeconds = f.size() >= 6 && isDigit(f[4]) && isDigit(f[5]);
  seconds = hasSeconds ? value(f.substr(4)) : 0.0f;
  if (seconds >= 60.0f || !std::isfinite(seconds)) hasSeconds = false;
  return true;
}

// A course, speed or heading field as its integer part, three digits with leading zeros (modern
// receivers send "0.004" and "133.4"); "" when the field is missing or not a number >= 0.
std::string threeDigits(const std::string& f, float& number) {
  if (f.empty()) return {};
  std::size_t i = 0;
  bool digit = false;
  for (; i < f.size() && (isDigit(f[i]) || f[i] == '.'); ++i) digit = digit || isDigit(f[i]);
  if (!digit || i != f.size()) return {};
  double v = std::floor(static_cast<double>(value(f)));
  if (!std::isfinite(v) || v < 0.0) return {};
  if (v > 999.0) v = 999.0;
  number = value(f);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(v));
  return buf;
}

// "/A=" + altitude in whole feet (six digits, or "-" and five), from a value and its unit.
std::string altitudeText(const std::string& valueField, const std::string& unit) {
  const std::string v = trim(valueField);
  if (v.empty()) return {};
  bool digit = false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    char c = v[i];
    if (isDigit(c)) digit = true;
    else if (!(c == '.' || (i == 0 && (c == '-' || c == '+')))) return {};
  }
  if (!digit) return {};
  double feet = value(v);
  if (upper(unit) == "M") feet *= kFeetPerMetre;
  long n = roundEven(feet);
  char buf[16];
  if (n < 0) {
    if (n < -99999) n = -99999;
    std::snprintf(buf, sizeof buf, "-%05ld", -n);
  } else {
    if (n > 999999) n = 999999;
    std::snprintf(buf, sizeof buf, "%06ld", n);
  }
  return std::string("/A=") + buf;
}

bool ownStation(const Station& st, const std::string& call9) { return call9 == st.tables.records[0].cols(1, 9); }

// Index of a station without disturbing the table's current index (-1 when not there).
int stationIndex(const Station& st, const std::string& call9) {
  const StationTables& t = st.tables;
  int n = t.stationCount;
  if (n > StationTables::kStations - 3) n = StationTables::kStations - 3;
  for (int i = 0; i <= n; ++i)
    if (t.records[static_cast<std::size_t>(i)].cols(1, 9) == call9) return i;
  return -1;
}

std::string utcDay(Station& st) {
  refreshTimeStamps(st);
  return left(st.core.utcStamp, 2);
}

void logSentence(Station& st, const std::string& call9, const Sentence& s) {
  GpsState& g = st.gps;
  if (!g.logOn || g.logName.empty()) return;
  std::string text;
  for (char c : s.text) text += (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) ? '.' : c;
  st.pf.files.appendLine(g.logName, trimRight(call9) + " " + text);
}

// The clock's minutes and seconds from the GPS; the hour stays (a PC on local time stays local),
// taking the nearer hour when the two clocks sit on either side of a full hour.
void lockClock(Station& st, const std::string& hhmm, float seconds) {
  Clock& clock = *st.pf.clock;
  const double now = clock.secondsSinceMidnight();
  const double hour = std::floor(now / 3600.0);
  double target = hour * 3600.0 + value(hhmm.substr(2, 2)) * 60.0 + seconds;
  double delta = target - now;
  if (delta > 1800.0) delta -= 3600.0;
  if (delta < -1800.0) delta += 3600.0;
  clock.setOffset(clock.offset() + delta);
  st.gps.timeSyncRequested = false;
  showTopBox(st, "* PC now locked to GPS mins *", 14);
  soundAlert(st, 1);
}

// The own speed at row 4, column 2, in a yellow box (nothing at speed 0).
void showOwnSpeed(Station& st, const std::string& courseText, float knots) {
  if (st.core.screenOff || !(knots > 0.0f)) return;
  float mph = knots * 1.151f;
  std::string text = courseText + " @";
  if (st.cfg.metric)
    text += std::to_string(roundEven(mph * 1.609f)) + "KPH ";
  else
    text += std::to_string(roundEven(mph)) + "MPH ";
  printAt(st, 4, 2, text);
  const double c = st.core.cellHeight;
  st.pf.screen.box(6, 3 * c - 1, 8.0 * (static_cast<double>(text.size()) + 1) + 1, 4 * c, 14);
}

struct Decoder {
  Station& st;
  const Sentence& s;
  std::string call9;
  bool own;
  int index;  // the station's table index (-1 not there yet)

  PendingFixState& pending() { return st.core.pendingFix; }
  bool pendingIsMine() { return pending().index >= 0 && pending().index == index; }

  std::string stamp(const std::string& timeField, const std::string& day) {
    const char mark = own ? '@' : '/';
    std::string hhmm;
    float secs = 0.0f;
    bool hasSecs = false;
    if (!timeOfDay(timeField, hhmm, secs, hasSecs)) {
      refreshTimeStamps(st);
      return mark + padTo(st.core.utcStamp, 7);
    }
    if (own && st.gps.timeSyncRequested && hasSecs) lockClock(st, hhmm, secs);
    return mark + (day.empty() ? utcDay(st) : day) + hhmm + "z";
  }

  // The position part "ddmm.mmN/dddmm.mmW"; "" (and the own receiver's complaint) when missing.
  std::string position(std::size_t latField) {
    std::string lat = coordinate(s.field(latField), s.field(latField + 1), 2);
    std::string lon = lat.empty() ? std::string() : coordinate(s.field(latField + 2), s.field(latField + 3), 3);
    if (lat.empty() || lon.empty()) {
      if (own) showMessageLine(st, padTo("BAD NMEA L/L: " + lat, 19), 11);
      return {};
    }
    return lat + "/" + lon;
  }

  std::string symbol() {
    if (own) {
      const StationRecord& r = st.tables.records[0];
      return std::string(1, r.at(27)) + r.at(37);
    }
    return stationSymbol(st, call9);
  }

  Record80 build(const std::string& time, const std::string& pos, const std::string& courseSpeed,
                 const std::string& fixText, const std::string& altitude) {
    const std::string sym = symbol();
    Record80 r;
    r.put(1, call9);
    r.put(11, time);
    r.put(19, pos);
    r.set(27, sym[0]);
    r.set(37, sym[1]);
    r.put(38, left(courseSpeed + "       ", 7));
    r.put(45, (own ? "/APRS" : "/raw*") + fixText + altitude);
    if (sym == "/\\") r.putField(45, 80, "");
    return r;
  }

  // "ccc/sss" from course and speed fields, with the own heading and the QRT switch.
  std::string courseSpeed(const std::string& courseField, const std::string& speedField, const std::string& missing,
                          float& knots, std::string& courseText) {
    float course = 0.0f;
    knots = 0.0f;
    courseText = threeDigits(courseField, course);
    std::string speed = threeDigits(speedField, knots);
    if (courseText.empty() || speed.empty()) {
      knots = 0.0f;
      return missing;
    }
    if (own) {
      if (knots > 2.0f) st.gps.ownHeading = std::floor(course);
      if (st.core.qrt) speed = "QRT";
    }
    return courseText + "/" + speed;
  }

  void gotFix(const std::string& type) {
    if (!own) return;
    GpsState& g = st.gps;
    g.awaitingFirstFix = false;
    g.lastFixTime = st.clock();
    g.lastFixType = type;
    showTopRight(st, " Got good " + type + " fix...", 10);
  }

  // A complete own fix: the shared port goes back to the TNC.
  void completed(const std::string& type) {
    if (!own) return;
    st.gps.fixComplete = true;
    if (st.cfg.hspMode && st.link.hspOnGps) {
      hspSwitch(st, false);
      showTopRight(st, " Got complete " + type + " fix...", 10);
      st.gps.seenHspReturn = st.link.lastHspReturn;
      st.gps.fixTaken = false;
    }
  }

  // A GGA or GLL line waits for its VTG; a parked fix of another station is set aside for the
  // reader to store after this line.
  void park(const Record80& r) {
    if (index < 0) {
      addStation(st, call9);  // a station heard first through its raw sentences
      index = st.tables.addedIndex;
      if (index < 0) return;
    }
    PendingFixState& p = pending();
    if (p.index >= 0 && p.index != index) {
      st.decode.flushedFixIndex = p.index;
      st.decode.flushedFixRecord = p.record;
    }
    p.index = index;
    p.record = r;
    p.time = st.clock();
  }

  bool gga() {
    if (own && (st.gps.fixTaken || st.cfg.nmeaSentences == -7)) return false;
    if (own) {
      st.gps.fixTaken = true;
      pauseSeconds(st, 0.2f);
    }
    const std::string time = stamp(s.field(1), "");
    const std::string pos = position(2);
    if (pos.empty()) {
      if (own) st.gps.fixTaken = false;  // "/Bad Lat/Long": the fix is dropped
      return false;
    }
    std::string fixText = s.field(6) == "1" ? "/good GGA FIX" : "/Last gps fix";
    std::string altitude;
    if (s.fields.size() <= 10)
      fixText = "/PACCOMM  3.1";
    else
      altitude = altitudeText(s.field(9), s.field(10));
    park(build(time, pos, "GGA/NUL", fixText, altitude));
    logSentence(st, call9, s);
    gotFix("GGA");
    return false;
  }

  bool gll() {
    if (own && (st.gps.fixTaken || st.cfg.nmeaSentences == -7)) return false;
    if (own) {
      st.gps.fixTaken = true;
      pauseSeconds(st, 0.2f);
    }
    const std::string time = stamp(s.field(5), "");
    const std::string pos = position(1);
    if (pos.empty()) {
      if (own) st.gps.fixTaken = false;
      return false;
    }
    std::string fixText = "/Last GLL fix";
    if (s.talker == "LC") {
      fixText = "/Last LOR fix";
      st.core.heardLabel = "LOR:";
    }
    park(build(time, pos, "GLL/NUL", fixText, ""));
    logSentence(st, call9, s);
    gotFix("GLL");
    return false;
  }

  bool vtg() {
    if (own && (!st.gps.fixTaken || st.cfg.nmeaSentences == -7)) return false;
    if (!own && !pendingIsMine()) return false;
    float knots = 0.0f;
    std::string courseText;
    if (pendingIsMine() && std::fabs(st.clock() - pending().time) < kVtgWindow) {
      std::string cs = courseSpeed(s.field(1), s.field(5), "VTG/ERR", knots, courseText);
      pending().record.put(38, cs);
      if (own && cs != "VTG/ERR") showOwnSpeed(st, courseText, knots);
      // Through the TNC port the fix is complete now: the reader stores it after this line.
      if (!st.gps.readingAux) st.decode.applyFixNow = true;
    }
    logSentence(st, call9, s);
    completed("VTG");
    return false;
  }

  bool rmc(std::string& out) {
    if (own && st.cfg.nmeaSentences == 7) return false;
    // The date field (ddmmyy) names the UTC day of the time field.
    std::string day;
    const std::string& date = s.field(9);
    if (date.size() == 6 && isDigit(date[0]) && isDigit(date[1]) && date.substr(0, 2) >= "01" &&
        date.substr(0, 2) <= "31")
      day = date.substr(0, 2);
    const std::string time = stamp(s.field(1), day);
    const std::string pos = position(3);
    if (pos.empty()) return false;
    const std::string fixText = s.field(2) == "V" ? "/old RMC fix" : "/good RMC Fix";
    float knots = 0.0f;
    std::string courseText;
    const std::string cs = courseSpeed(s.field(8), s.field(7), "NUL/NUL", knots, courseText);
    Record80 r = build(time, pos, cs, fixText, "");
    // A GGA of the same station still parked is older than this line: it is dropped, its altitude
    // kept.
    if (index >= 0 && pendingIsMine()) {
      if (pending().record.cols(63, 65) == "/A=" && r.at(45) == '/') r.put(63, pending().record.cols(63, 71));
      pending().index = -1;
      pending().time = 0.0f;
    }
    out = r.trimmed();
    logSentence(st, call9, s);
    gotFix("RMC");
    if (own && cs != "NUL/NUL") showOwnSpeed(st, courseText, knots);
    completed("RMC");
    return true;
  }

  bool hdm() {
    if (own && st.cfg.nmeaSentences != 7) return false;
    float heading = 0.0f;
    const std::string h = threeDigits(s.field(1), heading);
    if (h.empty()) return false;
    if (own) st.gps.ownHeading = std::floor(heading);
    if (pendingIsMine()) pending().record.put(38, h);
    return false;
  }

  bool altitude(std::string& out, bool glb) {
    std::string v = s.field(1);
    // Some units put three characters before the number.
    if (glb && !v.empty() && !isDigit(v[0]) && v[0] != '-' && v[0] != '.') v = mid(v, 4);
    const std::string a = altitudeText(v, s.field(2));
    if (a.empty()) return false;
    if (pendingIsMine()) {
      pending().record.putField(63, 71, a);
      return false;
    }
    if (index < 0) return false;  // no position yet to add it to
    Record80 r = st.tables.records[static_cast<std::size_t>(index)];
    if (std::string(1, r.at(27)) + r.at(37) == "/\\" || r.cols(19, 36) == "0000.00N/00000.00W") return false;
    r.putField(63, 71, a);
    out = r.trimmed();
    return true;
  }
};

}  // namespace

int nmeaChecksum(const std::string& sentence) {
  Sentence s;
  std::size_t dollar = sentence.find('$');
  if (dollar == std::string::npos || !splitSentence(sentence, static_cast<int>(dollar), s)) return 0;
  return s.checksum;
}

std::string stationSymbol(Station& st, const std::string& callsign) {
  // A symbol in braces in the station's status text.
  const std::string call9 = name9(callsign);
  const StationTables& t = st.tables;
  int n = t.latestCount;
  if (n > StationTables::kLatest - 3) n = StationTables::kLatest - 3;
  for (int i = 1; i <= n; ++i) {
    const Record80& l = t.latest[static_cast<std::size_t>(i)];
    if (l.cols(1, 9) != call9) continue;
    const std::string text = l.cols(18, 80);
    int open = instr(text, "{");
    if (open > 0 && mid(text, open + 3, 1) == "}") {
      std::string sym = mid(text, open + 1, 2);
      if (sym[0] > ' ' && sym[1] > ' ' && static_cast<unsigned char>(sym[0]) < 127 &&
          static_cast<unsigned char>(sym[1]) < 127)
        return sym;
    }
    break;
  }
  const std::string name = trimRight(call9);
  const std::size_t dash = name.rfind('-');
  if (dash != std::string::npos) {
    const std::string ssid = name.substr(dash + 1);
    bool digits = !ssid.empty() && ssid.size() <= 2;
    for (char c : ssid) digits = digits && isDigit(c);
    const int k = digits ? std::stoi(ssid) : 0;
    const std::string& table = st.core.ssidSymbolTable;
    if (k >= 1 && k <= 15 && static_cast<std::size_t>(k) <= table.size()) return std::string("/") + table[static_cast<std::size_t>(k - 1)];
  }
  return "//";
}

bool decodeNmea(Station& st, const std::string& line, int start, const std::string& callsign,
                std::string& positionLine) {
  positionLine.clear();
  Sentence s;
  if (!splitSentence(line, start, s)) return false;
  // The own receiver's lines (offset 0: the aux port or the TNC port) belong to the own station,
  // whatever station a parked fix belongs to; a packet's sentence to the station that sent it.
  const bool fromReceiver = start == 0;
  std::string call9 = name9(callsign);
  if (fromReceiver) call9 = st.tables.records[0].cols(1, 9);
  const bool own = fromReceiver || (ownStation(st, call9) && st.cfg.stationRole == 0);
  GpsState& g = st.gps;
  if (own) {
    if (!printable(s.text) || s.checksum == 0) {
      g.badChecksums += s.checksum == 0 ? 1 : 0;
      return false;
    }
    // The shared port went back to the TNC since the last sentence: a new reading cycle.
    if (st.link.lastHspReturn != g.seenHspReturn) {
      g.seenHspReturn = st.link.lastHspReturn;
      g.fixTaken = false;
      g.fixComplete = false;
    }
    // The parked own fix was stored (or set aside): the next position may be taken.
    if (g.fixTaken && st.core.pendingFix.index != 0) g.fixTaken = false;
  }
  Decoder d{st, s, call9, own, own ? 0 : stationIndex(st, call9)};
  const std::string& type = s.type;
  if (type == "GGA") return d.gga();
  if (type == "GLL") return d.gll();
  if (type == "VTG") return d.vtg();
  if (type == "RMC") return d.rmc(positionLine);
  if (type == "HDM") return d.hdm();
  if (type == "RMZ") return d.altitude(positionLine, false);
  if (type == "GLB") return d.altitude(positionLine, true);
  return false;
}

bool readGpsSentence(Station& st, const std::string& line) {
  GpsState& g = st.gps;
  // The main loop moves its GPS reference time once per reading cycle, at the cycle's end.
  if (!g.cycleSeen || g.cycleRef != st.core.gpsRefTime) {
    g.cycleSeen = true;
    g.cycleRef = st.core.gpsRefTime;
    g.fixTaken = false;
    g.fixComplete = false;
  }
  std::string position;
  g.readingAux = true;
  bool got = false;
  try {
    got = decodeNmea(st, line, 0, st.tables.records[0].cols(1, 9), position);
  } catch (...) {
    g.readingAux = false;
    throw;
  }
  g.readingAux = false;
  // A parked fix of another station that this one replaced is stored now (the monitor reader
  // does the same after a line from the TNC).
  if (st.decode.flushedFixIndex >= 0) {
    st.tables.updateRecord = st.decode.flushedFixRecord;
    st.core.currentPositIndex = st.decode.flushedFixIndex;
    st.decode.flushedFixIndex = -1;
    applyUpdate(st);
  }
  if (!got || position.empty()) return false;
  st.tables.updateRecord.assign(position);
  st.core.currentPositIndex = 0;
  return true;
}

bool gpsFixComplete(Station& st) { return st.gps.fixComplete; }

void nmeaLogToggle(Station& st) {
  GpsState& g = st.gps;
  if (!g.logOn) {
    refreshTimeStamps(st);
    const std::string& local = st.core.localStamp;  // DDHHMM
    g.logName = "logs\\NMEA" + mid(local, 3, 4) + "." + left(local, 2);
    showTopBox(st, "OPENING NMEA FILE: " + g.logName, 14);
    soundAlert(st, 2);
    st.pf.files.makeDirectory("LOGS");
    st.pf.files.writeAll(g.logName, "");
    g.logOn = true;
  } else {
    showTopBox(st, "CLOSING FILE " + g.logName, 14);
    g.logOn = false;
  }
}

void requestGpsTimeSync(Station& st) {
  st.gps.timeSyncRequested = true;
  showTopBox(st, "WAITING FOR NEXT GPS TIME...", 14);
}
