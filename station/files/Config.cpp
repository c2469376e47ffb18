#include "station/files/Config.h"

#include <cctype>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/PortsTemplate.h"
#include "station/stations/StationTable.h"
#include "station/tnc/TncCommands.h"
#include "station/tnc/Transmit.h"

namespace {

// ---- writing ----

// A text kept on one line and inside its quotes, and free of control bytes (the reader takes a
// file holding them as damaged).
std::string lineSafe(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return out;
}

std::string qtext(std::string_view s) {
  std::string t = lineSafe(s);
  for (char& c : t)
    if (c == '"') c = '\'';
  return "\"" + t + "\"";
}

std::string num(double x) { return numberString(x); }
std::string flag(bool b) { return b ? "-1" : "0"; }

std::string list(std::initializer_list<std::string> items) {
  std::string s;
  for (const auto& i : items) {
    if (!s.empty()) s += ",";
    s += i;
  }
  return s;
}

// ---- reading ----

// A sequential reader over the file's lines: list items run on across line ends, a text line is
// the rest of the current line.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& lines) : lines_(lines) {}
  bool atEnd() const { return line_ >= lines_.size(); }
  // True once a read found the file at its end (the file is shorter than its layout).
  bool ranOut() const { return ranOut_; }
  // Values out of their range, replaced by their defaults, each with its line.
  std::vector<std::string> notes;

  // The rest of the current line; false at the end of the file.
  bool text(std::string& out) {
    if (atEnd()) return endReached();
    lastLine_ = static_cast<int>(line_) + 1;
    const std::string& l = lines_[line_];
    out = col_ < l.size() ? l.substr(col_) : std::string();
    nextLine();
    return true;
  }

  // The next list item (quotes removed); false at the end of the file.
  bool item(std::string& out) {
    for (;;) {
      if (atEnd()) return endReached();
      const std::string& l = lines_[line_];
      if (col_ >= l.size()) {
        nextLine();
        continue;
      }
      if (l[col_] == ' ' || l[col_] == '\t') {
        ++col_;
        continue;
      }
      break;
    }
    lastLine_ = static_cast<int>(line_) + 1;
    const std::string& l = lines_[line_];
    out.clear();
    if (l[col_] == '"') {
      std::size_t close = l.find('"', col_ + 1);
      if (close == std::string::npos) {
        out = l.substr(col_ + 1);
        nextLine();
        return true;
      }
      out = l.substr(col_ + 1, close - col_ - 1);
      // Anything between the closing quote and the next comma is dropped.
      std::size_t comma = l.find(',', close + 1);
      if (comma == std::string::npos)
        nextLine();
      else
        col_ = comma + 1;
      return true;
    }
    std::size_t comma = l.find(',', col_);
    if (comma == std::string::npos) {
      out = trimRight(l.substr(col_));
      nextLine();
    } else {
      out = trimRight(l.substr(col_, comma - col_));
      col_ = comma + 1;
    }
    return true;
  }

  // Past what is left of the current line (nothing when the last item ended it).
  void skipRestOfLine() {
    if (col_ > 0) nextLine();
  }

  // Typed items: a missing or unusable item leaves the value as it was.
  void textItem(std::string& v) {
    std::string s;
    if (item(s)) v = s;
  }
  void number(float& v) {
    std::string s;
    if (!item(s)) return;
    float x = value(s);
    if (std::isfinite(x)) v = x;
  }
  void integer(int& v) {
    std::string s;
    if (!item(s)) return;
    float x = value(s);
    if (!std::isfinite(x)) return;
    // The settings stored as whole numbers are 16-bit.
    if (x < -32768.0f) x = -32768.0f;
    if (x > 32767.0f) x = 32767.0f;
    v = static_cast<int>(x);
  }
  void flagItem(bool& v) {
    std::string s;
    if (!item(s)) return;
    float x = value(s);
    v = x != 0.0f;
  }
  // A period or a share: taken when it is a number from `lo` to `hi`, otherwise `fallback` (the
  // default), noted with its line. A period of 0 or less would send a packet at every pass of
  // the transmit job.
  void bounded(float& v, float lo, float hi, float fallback, const char* what) {
    std::string s;
    if (item(s)) boundedValue(v, s, lo, hi, fallback, what);
  }
  void boundedValue(float& v, const std::string& s, float lo, float hi, float fallback, const char* what) {
    float x = value(s);
    if (std::isfinite(x) && x >= lo && x <= hi) {
      v = x;
      return;
    }
    v = fallback;
    std::string shown = trim(printableOnly(left(s, 12)));
    notes.push_back("line " + std::to_string(lastLine_) + ": " + what + " " + (shown.empty() ? "(empty)" : shown) +
                    " not in " + numberString(lo) + "-" + numberString(hi) + "; " + numberString(fallback) + " used");
  }

 private:
  bool endReached() {
    ranOut_ = true;
    return false;
  }
  void nextLine() {
    ++line_;
    col_ = 0;
  }
  const std::vector<std::string>& lines_;
  std::size_t line_ = 0, col_ = 0;
  bool ranOut_ = false;
  int lastLine_ = 0;
};

// Sound ranges of the periods (seconds) and shares (percent) read from the file.
constexpr float kDay = 86400.0f;
constexpr float kMinBeaconPeriod = 60.0f;   // the longest time between own packets, at least
constexpr float kMinRefreshPeriod = 1.0f;   // reading the GPS/WX/DF port
constexpr float kMinTransmitPeriod = 10.0f; // the GPS/WX/DF packet, as its entry allows
constexpr float kMaxAltShare = 50.0f;       // an alternate path's share

// A callsign as the own record holds it in columns 1-9: letters and digits, 3 to 9 characters,
// with at most one "-" followed by a one- or two-character SSID; column 10 blank.
bool validOwnCallsign(const std::string& record) {
  if (record.size() > 9 && record[9] != ' ') return false;
  std::string call = trimRight(left(record, 9));
  if (call.size() < 3) return false;
  std::size_t dash = call.find('-');
  if (dash != std::string::npos && (dash == 0 || call.size() - dash - 1 < 1 || call.size() - dash - 1 > 2))
    return false;
  for (std::size_t i = 0; i < call.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(call[i]);
    if (i == dash) continue;
    if (!std::isalnum(c)) return false;
  }
  return true;
}

// The first sign of a damaged file: empty, a control byte (binary data, a file of CR bytes), an
// own record without a callsign, or a file that ends before its layout does.
void checkDamage(const std::vector<std::string>& lines, bool ranOut, ConfigReport& rep) {
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) {
    rep.damagedLine = 1;
    rep.damage = "empty file";
    return;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (char ch : lines[i]) {
      unsigned char c = static_cast<unsigned char>(ch);
      if ((c < 32 && c != '\t') || c == 127) {
        static const char* kHex = "0123456789ABCDEF";
        rep.damagedLine = static_cast<int>(i) + 1;
        rep.damage = std::string("control byte 0x") + kHex[c >> 4] + kHex[c & 15];
        return;
      }
    }
  }
  if (!validOwnCallsign(lines[0])) {
    rep.damagedLine = 1;
    rep.damage = "no valid callsign";
    return;
  }
  if (ranOut) {
    rep.damagedLine = static_cast<int>(lines.size()) + 1;
    rep.damage = "missing, the file ends early";
  }
}

bool beginsMaplist(const std::string& s) { return upper(left(s, 7)) == "MAPLIST"; }

int portNumber(const std::string& port) {
  if (upper(left(port, 3)) != "COM") return 0;
  float v = value(mid(port, 4));
  return (v >= 1.0f && v <= 4.0f) ? static_cast<int>(v) : 0;
}

bool portsConflict(int a, int b) {
  if (a == 0 || b == 0) return false;
  return a == b || (a == 1 && b == 3) || (a == 3 && b == 1) || (a == 2 && b == 4) || (a == 4 && b == 2);
}

// One first-run question; returns the answer (upper-cased, empty for Enter); `v` keeps its value
// on an empty answer.
std::string ask(Station& st, const std::string& text, float& v) {
  std::string answer;  // never "X": that would show the box without reading
  askLine(st, text, v, answer);
  return trim(answer);
}
std::string ask(Station& st, const std::string& text) {
  float v = 0.0f;
  return ask(st, text, v);
}

void notice(Station& st, const std::string& text, int colour, float seconds) {
  showMessageLine(st, text, colour);
  soundAlert(st, 2);
  pauseSeconds(st, seconds);
}

}  // namespace

std::string configExtension(const std::string& given) {
  std::string s = trim(given);
  if (!s.empty() && s[0] == '/') s.erase(0, 1);
  std::string out;
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      out += ch;
    if (out.size() == 3) break;
  }
  out = upper(out);
  return out.empty() ? "APR" : out;
}

std::string configFileName(const std::string& extension) { return "\\CFIG790." + configExtension(extension); }

bool timeZoneAccepted(float zone) { return zone > -12.0f && zone < 12.0f; }

std::vector<std::string> writeConfigLines(const StationConfig& k, const StationRecord& own, const Record80& status) {
  std::vector<std::string> l;
  l.push_back(trimRight(lineSafe(own.view())));
  l.push_back(trimRight(lineSafe(status.view())));
  l.push_back(lineSafe(k.mapListFile));
  l.push_back(list({qtext(k.tncPort), qtext(k.tncDevice)}));
  l.push_back(list({num(k.tncType), num(k.dualBand), flag(k.tncPortUsed), qtext(k.tncBaud), qtext(k.hfAlias)}));
  l.push_back(list({num(k.homeLatitude), num(k.homeLongitude), num(k.homeRange)}));
  l.push_back(printNumber(k.maxBeaconPeriod) + ", Maximum seconds between packets");
  l.push_back(lineSafe(k.unprotoPath));
  l.push_back(flag(k.hfMode));
  l.push_back(list({flag(k.gpsOnAux), qtext(k.auxPort)}));
  l.push_back(list({flag(k.gpsOnTncPort), flag(k.hspMode), qtext(k.auxBaud)}));
  l.push_back(list({num(k.weatherStation), num(k.rainGauge), flag(k.weatherLog), num(k.dfUnit), num(k.dfMode),
                    flag(k.streetsOutput), flag(k.nmeaOutput), flag(k.autospace), flag(k.spaceFormat),
                    num(k.gpsRefreshPeriod), num(k.gpsTransmitPeriod)}));
  l.push_back(list({flag(k.dgps), flag(k.arnavMode)}));
  l.push_back(list({num(k.timeZone), flag(k.pcClockUtc), flag(k.otherBeacons), flag(k.beeps), flag(k.screenSaver),
                    flag(k.dxMode), num(k.cwSpeed), flag(k.logOn), flag(k.cwDxFrequency), num(k.dxSpotFilter),
                    num(k.redrawPeriod), num(k.magneticVariation), num(k.groundLevel), num(k.wxHighTemp),
                    num(k.wxLowTemp), num(k.wxRainLimit), num(k.wxWindLimit), flag(k.metric), num(k.wxAlarmRange),
                    qtext(k.vhfAlias), qtext(k.altNetTo)}));
  l.push_back(list({flag(k.statusLock), flag(k.redrawOn), num(k.wxDisplayKind), flag(k.wxJustWx), num(k.stationRole),
                    num(k.networkPeriod), qtext(k.networkDirectory)}));
  l.push_back(list({num(k.mapOffsetUp), num(k.mapOffsetLeft), qtext(""), flag(k.nmeaOutNew), flag(k.deadReckoning),
                    flag(k.junkFilter), flag(k.twoPort), flag(k.hfGate), num(k.nmeaSentences), num(k.printMask)}));
  for (const auto& p : k.savedPaths) l.push_back(trimRight(lineSafe(left(p, 64))));
  for (const auto& a : k.altPaths) l.push_back(list({qtext(a.name), num(a.usage)}));
  for (const auto& v : k.savedViews) l.push_back(list({num(v.latitude), num(v.longitude), num(v.range)}));
  const FeatureFlags& f = k.features;
  const bool featuresChanged = !(f == FeatureFlags{});
  if (k.declutterLabels || k.netControlCheck != 0 || featuresChanged)
    l.push_back(flag(k.declutterLabels) + ", Declutter station labels");
  if (k.netControlCheck != 0 || featuresChanged)
    l.push_back(num(static_cast<double>(k.netControlCheck)) + ", Network control check value");
  if (featuresChanged)
    l.push_back(list({flag(f.all), flag(f.brdrs), flag(f.calls), flag(f.dim), flag(f.headings), flag(f.labels),
                      flag(f.roads), flag(f.starRR), flag(f.water)}));
  return l;
}

bool readConfigLines(const std::vector<std::string>& lines, StationConfig& k, StationRecord& own, Record80& status,
                     ConfigReport* report) {
  if (lines.empty()) {
    if (report) checkDamage(lines, true, *report);
    return false;
  }
  const StationConfig d;  // the defaults of values out of range
  Reader r(lines);
  std::string s;
  if (r.text(s)) own.assign(s);
  if (r.text(s)) status.assign(s);
  if (r.text(s)) k.mapListFile = s;
  r.textItem(k.tncPort);
  r.textItem(k.tncDevice);
  r.integer(k.tncType);
  r.integer(k.dualBand);
  r.flagItem(k.tncPortUsed);
  r.textItem(k.tncBaud);
  r.textItem(k.hfAlias);
  r.number(k.homeLatitude);
  r.number(k.homeLongitude);
  r.number(k.homeRange);
  if (r.text(s)) {
    // The number, then ", Maximum seconds between packets".
    std::size_t comma = s.find(',');
    r.boundedValue(k.maxBeaconPeriod, comma == std::string::npos ? s : s.substr(0, comma), kMinBeaconPeriod, kDay,
                   d.maxBeaconPeriod, "maximum period");
  }
  if (r.text(s)) k.unprotoPath = s;
  r.flagItem(k.hfMode);
  r.flagItem(k.gpsOnAux);
  r.textItem(k.auxPort);
  r.flagItem(k.gpsOnTncPort);
  r.flagItem(k.hspMode);
  r.textItem(k.auxBaud);
  r.integer(k.weatherStation);
  r.integer(k.rainGauge);
  r.flagItem(k.weatherLog);
  r.integer(k.dfUnit);
  r.integer(k.dfMode);
  r.flagItem(k.streetsOutput);
  r.flagItem(k.nmeaOutput);
  r.flagItem(k.autospace);
  r.flagItem(k.spaceFormat);
  r.bounded(k.gpsRefreshPeriod, kMinRefreshPeriod, kDay, d.gpsRefreshPeriod, "GPS/WX/DF refresh period");
  r.bounded(k.gpsTransmitPeriod, kMinTransmitPeriod, kDay, d.gpsTransmitPeriod, "GPS/WX/DF transmit period");
  r.flagItem(k.dgps);
  r.flagItem(k.arnavMode);
  float zone = k.timeZone;
  r.number(zone);
  if (timeZoneAccepted(zone)) k.timeZone = zone;
  r.flagItem(k.pcClockUtc);
  r.flagItem(k.otherBeacons);
  r.flagItem(k.beeps);
  r.flagItem(k.screenSaver);
  r.flagItem(k.dxMode);
  r.number(k.cwSpeed);
  r.flagItem(k.logOn);
  r.flagItem(k.cwDxFrequency);
  r.integer(k.dxSpotFilter);
  r.bounded(k.redrawPeriod, 0.0f, kDay, d.redrawPeriod, "redraw period");
  r.number(k.magneticVariation);
  r.number(k.groundLevel);
  r.number(k.wxHighTemp);
  r.number(k.wxLowTemp);
  r.number(k.wxRainLimit);
  r.number(k.wxWindLimit);
  r.flagItem(k.metric);
  r.number(k.wxAlarmRange);
  r.textItem(k.vhfAlias);
  r.textItem(k.altNetTo);
  r.flagItem(k.statusLock);
  r.flagItem(k.redrawOn);
  r.integer(k.wxDisplayKind);
  r.flagItem(k.wxJustWx);
  r.integer(k.stationRole);
  r.bounded(k.networkPeriod, 0.0f, kDay, d.networkPeriod, "network period");
  r.textItem(k.networkDirectory);
  r.number(k.mapOffsetUp);
  r.number(k.mapOffsetLeft);
  r.item(s);  // the empty text item
  r.flagItem(k.nmeaOutNew);
  r.flagItem(k.deadReckoning);
  r.flagItem(k.junkFilter);
  r.flagItem(k.twoPort);
  r.flagItem(k.hfGate);
  r.integer(k.nmeaSentences);
  r.integer(k.printMask);
  for (auto& p : k.savedPaths)
    if (r.text(s)) p = trimRight(left(s, 64));
  for (std::size_t e = 0; e < k.altPaths.size(); ++e) {
    AltPathEntry& a = k.altPaths[e];
    r.textItem(a.name);
    // Entry 0's share is what the alternates leave; it is worked out, never used as read.
    if (e == 0)
      r.number(a.usage);
    else
      r.bounded(a.usage, 0.0f, kMaxAltShare, d.altPaths[e].usage, "alternate path share");
  }
  for (auto& v : k.savedViews) {
    r.number(v.latitude);
    r.number(v.longitude);
    r.number(v.range);
  }
  // Written only when on: a file without it (the older layout's 39 lines) means off, and is
  // whole.
  k.declutterLabels = false;
  k.netControlCheck = 0;
  if (!r.atEnd()) {
    r.flagItem(k.declutterLabels);
    r.skipRestOfLine();  // its label
  }
  if (!r.atEnd()) {
    float check = 0.0f;
    r.number(check);
    if (check >= 0.0f && check <= 998001.0f && check == std::floor(check)) k.netControlCheck = static_cast<long>(check);
    r.skipRestOfLine();  // its label
  }
  k.features = FeatureFlags{};
  if (!r.atEnd()) {
    FeatureFlags& f = k.features;
    for (bool* b : {&f.all, &f.brdrs, &f.calls, &f.dim, &f.headings, &f.labels, &f.roads, &f.starRR, &f.water})
      if (!r.atEnd()) r.flagItem(*b);
  }

  // Fix-ups.
  if (!beginsMaplist(k.mapListFile)) k.mapListFile = "MAPLIST.USA";
  if (std::fabs(k.mapOffsetUp) > 2000.0f) k.mapOffsetUp = 0.0f;
  if (std::fabs(k.mapOffsetLeft) > 2000.0f) k.mapOffsetLeft = 0.0f;
  if (report) {
    report->replaced = std::move(r.notes);
    checkDamage(lines, r.ranOut(), *report);
  }
  return true;
}

namespace {

// A damaged file is moved aside, never overwritten: name + ".BAD", or ".BAD2" ... when that is
// taken. The name it got; empty when it could not be moved.
std::string keepDamagedFile(Station& st, const std::string& name) {
  for (int n = 1; n <= 99; ++n) {
    std::string kept = name + ".BAD" + (n > 1 ? std::to_string(n) : "");
    if (st.pf.files.exists(kept)) continue;
    return st.pf.files.rename(name, kept) ? kept : std::string();
  }
  return {};
}

// "\CFIG790.APR" as the operator sees it in the directory.
std::string shownName(const std::string& dosName) {
  return !dosName.empty() && dosName[0] == '\\' ? dosName.substr(1) : dosName;
}

// The values replaced on reading, one notice each (the first few; then how many more).
void reportReplaced(Station& st, const std::string& name, const std::vector<std::string>& notes) {
  constexpr std::size_t kShown = 3;
  for (std::size_t i = 0; i < notes.size() && i < kShown; ++i) notice(st, " " + shownName(name) + " " + notes[i], 12, 2.0f);
  if (notes.size() > kShown)
    notice(st,
           " " + shownName(name) + ": " + std::to_string(notes.size() - kShown) + " more values out of range set to defaults",
           12, 2.0f);
}

// The answers of a first run are written at once: left to SETUP SAVE, a station quit before it
// would ask them all again at the next start.
void keepFirstRunAnswers(Station& st, const std::string& name) {
  if (st.pf.files.writeLines(name, writeConfigLines(st.cfg, st.tables.records[0], st.tables.latest[0])))
    notice(st, " Your answers are kept in " + shownName(name) + "; SETUP SAVE keeps later changes", 10, 2.0f);
  else
    notice(st, " Could not write " + shownName(name) + ": the questions come again at the next start", 12, 3.0f);
}

}  // namespace

void loadConfig(Station& st) {
  std::string name = configFileName(st.cfg.extension);
  st.cfg.extension = configExtension(st.cfg.extension);
  st.core.openName = name;
  auto lines = st.pf.files.readLines(name);
  if (!lines) {
    printAt(st, 1, 52, name + "-NotFound");
    firstRunQuestions(st);
    keepFirstRunAnswers(st, name);
    return;
  }
  // Read into copies: nothing of a damaged file reaches the settings.
  StationConfig k = st.cfg;
  StationRecord own = st.tables.records[0];
  Record80 status = st.tables.latest[0];
  ConfigReport report;
  readConfigLines(*lines, k, own, status, &report);
  if (report.damaged()) {
    std::string kept = keepDamagedFile(st, name);
    printAt(st, 1, 52, name + "-Damaged");
    notice(st,
           " " + shownName(name) + " line " + std::to_string(report.damagedLine) + ": " + report.damage +
               (kept.empty() ? "; not moved" : "; kept as " + shownName(kept)),
           12, 3.0f);
    firstRunQuestions(st);
    // The damaged file is never written over; once it is kept aside the answers take its place.
    if (!kept.empty()) keepFirstRunAnswers(st, name);
    return;
  }
  st.cfg = std::move(k);
  setStationRecord(st.tables, 0, own.view());
  setLatestLine(st.tables, 0, status.view());
  reportReplaced(st, name, report.replaced);
  refreshTimeStamps(st);
  st.tables.records[0].put(11, "@" + st.core.utcStamp);
}

void saveConfig(Station& st) {
  if (st.core.lastErrorCode != 0) return;
  Framebuffer& s = st.pf.screen;
  int r = st.core.screenRows, c = static_cast<int>(st.core.cellHeight);
  printAt(st, r - 5, 1, padTo(" You may specify a 3 char extension to your CFIG filename so that when you", 80));
  printAt(st, r - 4, 1, padTo(" invoke APRS from DOS, you can use a /XXX switch to choose your CFIG file.", 80));
  if (!st.core.screenOff) s.box(0, c * (r - 6), 639, c * (r - 4) - 1, 14);
  std::string answer = ask(st, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (APR)");
  st.cfg.extension = configExtension(answer);
  std::string name = configFileName(st.cfg.extension);
  st.core.openName = name;
  showMessageLine(st, " Saving Config to " + name + "...", 14);
  bool ok = st.pf.files.writeLines(name, writeConfigLines(st.cfg, st.tables.records[0], st.tables.latest[0]));
  // The screen as it was: the notice and its box go.
  printAt(st, r - 5, 1, std::string(80, ' '));
  printAt(st, r - 4, 1, std::string(80, ' '));
  if (!st.core.screenOff) s.box(0, c * (r - 6), 639, c * (r - 4) - 1, st.cfg.background);
  if (!ok) {
    st.core.errorCount++;
    soundAlert(st, 3);
    printAt(st, 1, 52, name + "-Bad#");
    return;
  }
  showMessageLine(st, "", 0);
  drawStatusLine(st);
}

void firstRunQuestions(Station& st) {
  StationConfig& k = st.cfg;
  float v = 0.0f;

  // The callsign (at least three characters).
  std::string call = upper(ask(st, "Enter your radio CALLSIGN"));
  if (call.size() < 3) call = "NOCALL";
  call = padTo(call, 9);

  // Speeds and the TNC channel's use.
  k.tncBaud = "4800";
  k.auxBaud = "4800";
  k.tncDevice = "TNC";

  // The TNC.
  std::string a = ask(st, "Enter TNC COM port (1,2,3,4 or None) [1]");
  if (a.empty()) a = "1";
  // The ports file says which device a port is: a new installation gets one of examples.
  writePortsTemplate(st);
  int tncNumber = 0;
  if (upper(left(a, 1)) == "N") {
    k.tncPort = "NONE";
    st.core.transmitEnabled = false;
  } else {
    k.tncPort = "COM" + a + ":";
    tncNumber = portNumber(k.tncPort);
    showMessageLine(st, " COM" + a + " is mapped to its device (serial, KISS, Dire Wolf, APRS-IS) in PORTS.CFG", 14);
    a = ask(st, "TNC baud rate (4800)");
    if (!a.empty()) k.tncBaud = a;
    a = ask(st, "Band HF or VHF (VHF)");
    if (left(a, 1) == "H") {
      k.hfMode = true;
      k.unprotoPath = "";
    }
    a = ask(st, "Type of TNC (AEA, Dual-pico, KANTRONICS, PacComm or OTHER");
    if (left(a, 1) == "A") k.tncType = -1;
    if (left(a, 1) == "K") k.tncType = 3;
    if (left(a, 1) == "D") k.tncType = 9;
    a = ask(st, "Dual band KAM (K),  AEA PK-900/2232 (A) or Neither [N]");
    if (left(a, 1) == "K") k.dualBand = 1;
    if (left(a, 1) == "A") k.dualBand = 2;
  }

  // Clock. The defaults are the machine's own, so that taking them gives right UTC stamps: the
  // clock reads the machine's local time, which is Zulu only where the zone is UTC all year, and
  // the zone is the machine's offset now (the -5 of old stays for an offset the station cannot
  // take).
  DateTime now = st.pf.clock->now();
  bool zulu = systemZoneIsUtc(now.year);
  a = ask(st, std::string("PC clock in (Z)ulu or (L)ocal? (") + (zulu ? "Z" : "L") + ")");
  k.pcClockUtc = a.empty() ? zulu : left(a, 1) == "Z";
  float machineZone = static_cast<float>(systemUtcOffsetHours(now));
  if (timeZoneAccepted(machineZone)) k.timeZone = machineZone;
  v = k.timeZone;
  a = ask(st, "Enter Time Zone (-5 if EST, -8 if PST etc) [" + numberString(k.timeZone) + "]", v);
  if (!a.empty() && timeZoneAccepted(v)) k.timeZone = v;

  // The other port.
  a = ask(st, "Will your other COMM port be used?  Which one? (1,2,3,4 or None) [N]");
  int auxNumber = 0;
  float n = value(a);
  if (n >= 1.0f && n <= 4.0f && n == std::floor(n)) auxNumber = static_cast<int>(n);
  if (auxNumber != 0) {
    k.auxPort = "COM" + std::to_string(auxNumber) + ":";
    if (portsConflict(tncNumber, auxNumber)) {
      k.auxPort = "NONE";
      notice(st, "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!", 12, 2.0f);
    } else {
      a = ask(st, "Type of device on " + k.auxPort + " (Wx, Df, Gps, Loran, OutGGA)");
      std::string d = left(a, 1);
      bool device = true;
      if (d == "W") {
        k.weatherStation = -1;
        k.auxBaud = "2400";
        k.gpsRefreshPeriod = 15.0f;
        v = static_cast<float>(k.rainGauge);
        a = ask(st, "RainGuage in 100ths, 10ths or none (100,10, or 0)", v);
        if (!a.empty()) k.rainGauge = (v == 100.0f || v == 10.0f) ? static_cast<int>(v) : 0;
        a = ask(st, "Davis or Ultimeter [U]");
        if (left(a, 1) == "D") {
          a = ask(st, "With Barometer(Y/N) [N]");
          k.weatherStation = left(a, 1) == "Y" ? -4 : -5;
        }
      } else if (d == "D") {
        k.dfUnit = -1;
        k.auxBaud = "2400";
        k.gpsRefreshPeriod = 10.0f;
        k.gpsTransmitPeriod = 20.0f;
        a = ask(st, "DF unit: Doppler Systems (D), DFjr (J) or Neither [N]");
        if (left(a, 1) == "D") {
          k.dfUnit = 99;
          k.auxBaud = "300";
        } else if (left(a, 1) == "J") {
          k.dfUnit = 98;
          k.auxBaud = "4800";
        }
      } else if (d == "G" || d == "L") {
        k.gpsOnAux = true;
        k.gpsTransmitPeriod = 180.0f;
      } else if (d == "O") {
        k.nmeaOutput = true;
        k.gpsTransmitPeriod = 20.0f;
      } else {
        k.auxPort = "NONE";
        device = false;
      }
      if (device) {
        a = ask(st, " Enter device baudrate (" + k.auxBaud + ")");
        if (!a.empty()) k.auxBaud = a;
        positionRateEntry(st);
      }
    }
  }
  if (tncNumber > 2 || auxNumber > 2) {
    showMessageLine(st, "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!", 12);
    for (int i = 0; i < 3; ++i) {
      soundAlert(st, 1);
      pauseSeconds(st, 1.0f);
    }
  }

  // The map view: centred from the map list; one query asks who is around.
  k.mapName = "MAP";
  k.homeLatitude = 0.0f;
  k.homeLongitude = 0.0f;
  k.homeRange = 8192.0f;
  k.firstRun = true;
  st.link.pendingQuery = "?APRS?";
  st.link.pendingQueryCount = 1;

  // The own record and status.
  refreshTimeStamps(st);
  setStationRecord(st.tables, 0, call + " @" + st.core.utcStamp + "0000.00N/00000.00W/NewUser-" + st.core.versionText + "-");
  const StationRecord& own = st.tables.records[0];
  setLatestLine(st.tables, 0, left(own.view(), 10) + st.core.localStampSp + ">" + st.core.utcStamp + "Startup.");
  showMessageLine(st, "", 0);
}
