// The own-object editor (see ObjectEditor.h for the record and the area code).
//
// Every typed answer is checked before it reaches the record: a course, speed, colour,
// half-width or time that is not a plain number in its range keeps the old value and says so on
// the message line. The edit works on a copy; the record is replaced only when the operator
// answers Y to the last question, which never accepts by default.
#include "station/tnc/ObjectEditor.h"

#include <cmath>

#include "platform/Errors.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Symbols.h"
#include "station/tnc/Transmit.h"

namespace {

constexpr int kMaxAcceptanceAsks = 99;

bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// A whole number of at most `digits` digits within 0..max.
std::optional<int> wholeAnswer(const std::string& answer, int digits, int max) {
  const std::string a = trim(answer);
  if (!allDigits(a) || static_cast<int>(a.size()) > digits) return std::nullopt;
  const int v = std::stoi(a);
  if (v > max) return std::nullopt;
  return v;
}

std::string threeDigits(int v) {
  std::string s = std::to_string(v);
  return std::string(3 - std::min<std::size_t>(3, s.size()), '0') + s;
}

// The area symbol is "l" of the alternate table (a "/l" is a laptop).
bool isArea(const StationRecord& r) { return r.at(27) == '\\' && r.at(37) == 'l'; }

bool isCourseSpeed(const StationRecord& r) {
  const std::string cs = r.cols(38, 44);
  return allDigits(cs.substr(0, 3)) && cs[3] == '/' && allDigits(cs.substr(4, 3));
}

// The record shown above the prompts, repeated after each step.
void showRecord(Station& st, const StationRecord& r) {
  if (st.core.screenOff) return;
  const int row = st.core.screenRows - 3;
  const float c = st.core.cellHeight;
  printAt(st, row, 1, padTo(" POS: " + r.cols(1, 74), 80));
  st.pf.screen.box(0, c * (row - 1) - 1, 639, c * row, 11);
}

void clearRecord(Station& st) {
  if (st.core.screenOff) return;
  const int row = st.core.screenRows - 3;
  const float c = st.core.cellHeight;
  printAt(st, row, 1, std::string(80, ' '));
  st.pf.screen.box(0, c * (row - 1) - 1, 639, c * row, st.cfg.background);
}

std::string ask(Station& st, const std::string& question) {
  float v = 0.0f;
  std::string a;
  askLine(st, question, v, a);
  return a;
}

void refuse(Station& st, const std::string& what) {
  showMessageLine(st, " " + what + ": old value kept", 14);
  soundAlert(st, 1);
}

// Steps 3: course and speed. A course or speed given alone fills the other with zeros, so that
// columns 38-45 always read "ccc/sss/" once either was set.
void courseAndSpeed(Station& st, StationRecord& r) {
  const bool had = isCourseSpeed(r);
  std::string course = had ? r.cols(38, 40) : "000";
  std::string speed = had ? r.cols(42, 44) : "000";
  bool changed = false;
  std::string a = ask(st, "Enter new COURSE (" + trimRight(r.cols(38, 40)) + ")");
  if (!a.empty()) {
    if (auto v = courseAnswer(a)) {
      course = threeDigits(*v);
      changed = true;
    } else {
      refuse(st, "COURSE must be 0 to 360");
    }
  }
  a = ask(st, "Enter new SPEED  (" + trimRight(r.cols(42, 44)) + ")");
  if (!a.empty()) {
    if (auto v = speedAnswer(a)) {
      speed = threeDigits(*v);
      changed = true;
    } else {
      refuse(st, "SPEED must be 0 to 999");
    }
  }
  if (changed) r.put(38, course + "/" + speed + "/");
}

// An area object's shape, fill, half-width and colour. Gives the half-width text that goes in
// front of the comment ("{05}", or empty).
std::string areaShape(Station& st, StationRecord& r) {
  const float dLat = st.map.centreLat - recordLatitude(r);
  const float dLon = st.map.centreLon - recordLongitude(r);
  if (areaSize(dLat) >= 99 || areaSize(dLon) >= 99) {
    showMessageLine(st, "WARNING:  Size truncated to 400 miles. ", 14);
    soundAlert(st, 1);
  }
  std::optional<AreaShape> shape;
  for (int i = 0; i < kMaxAcceptanceAsks && !shape; ++i) {
    std::string k;
    askKey(st, k, "Type of AREA:  Box, Circle, Line, or Triangle");
    if (k == "B") shape = AreaShape::Box;
    if (k == "C") shape = AreaShape::Circle;
    if (k == "L") shape = AreaShape::Line;
    if (k == "T") shape = AreaShape::Triangle;
    if (!shape) soundAlert(st, 1);
  }
  if (!shape) return {};
  bool filled = false;
  std::string width;
  if (*shape != AreaShape::Line) {
    std::string k;
    askKey(st, k, "Fill it with color [N]");
    filled = k == "Y";
  } else {
    const std::string a = ask(st, "Enter half-width if box either-side-of-line or ENTER if none");
    if (!a.empty()) {
      if (auto w = halfWidthAnswer(a)) {
        width = "{" + std::string(*w < 10 ? "0" : "") + std::to_string(*w) + "}";
      } else {
        refuse(st, "Half-width must be 0 to 99");
      }
    }
  }
  int colour = 5;
  const std::string a = ask(st, "Select color.  (0 to 8 are dim, 9 to 15 are bright)");
  if (!a.empty()) {
    if (auto c = colourAnswer(a))
      colour = *c;
    else
      refuse(st, "Colour must be 0 to 15");
  }
  r.put(38, areaCode(*shape, filled, colour, dLat, dLon));
  r.set(45, '/');
  return width;
}

// A half-width "{dd}" at the start of an old comment, kept apart so that it is not doubled.
std::string dropHalfWidth(const std::string& comment) {
  if (comment.size() >= 4 && comment[0] == '{' && comment[3] == '}') return comment.substr(4);
  return comment;
}

// The comment.
void comment(Station& st, StationRecord& r, const std::string& halfWidth, bool own) {
  const bool df = r.at(37) == '\\';
  const bool area = isArea(r);
  // Without a course/speed or an area code the comment takes columns 38 on.
  const bool fromCourse = !df && !area && !isCourseSpeed(r);
  std::string tail = df ? "for  this Direction Finder" : fromCourse ? "(or ENTER)" : "(or ENTER if same)";
  std::string a = ask(st, "Enter new/modified  comments " + tail);
  int col = df ? 54 : fromCourse ? 38 : 46;
  if (a.empty()) {
    if (halfWidth.empty()) return;
    a = dropHalfWidth(trimRight(r.cols(col, 80)));
  } else if (left(a, 3) == "PHG") {
    col = 38;
  }
  // The comment with its half-width is cut at column 80 and the rest blank-filled; the own
  // station's version tail is kept whole at its end.
  const int room = 80 - col + 1 - static_cast<int>(halfWidth.size());
  if (own) {
    const std::string tail = "-" + st.core.versionText + "-";
    a = left(a, room - static_cast<int>(tail.size())) + tail;
  }
  r.putField(col, 80, halfWidth + a);
}

// The time.
void dayTime(Station& st, StationRecord& r) {
  const std::string a = ask(st, "Enter DAY-TIME (DDHHMM). ENTER if now, S if SAME, (End with z if ZULU)");
  if (a == "S") return;
  if (a.empty()) {
    refreshTimeStamps(st);
    r.putField(12, 18, st.core.utcStamp);
  } else if (auto t = timeAnswer(a)) {
    r.put(12, *t);  // without "z" column 18 keeps its mark
  } else {
    refuse(st, "DAY-TIME must be DDHHMM or DDHHMMz");
  }
}

// The acceptance question, until Y or N; wrong keys sound alert 1 and ask again, and after many the old record
// stays (the question never accepts by default).
bool accepted(Station& st) {
  for (int i = 0; i < kMaxAcceptanceAsks; ++i) {
    std::string k;
    askKey(st, k, "New position report correct and accurate (y/n)");
    if (k == "Y") return true;
    if (k == "N") return false;
    soundAlert(st, 1);
  }
  return false;
}

// Game mode: the edit is one move. The move number goes into the record and every active own
// object is marked in its time column.
void countMove(Station& st, StationRecord& r) {
  ++st.queries.gameOwnMove;
  r.putField(45, 80, "Move #" + std::to_string(st.queries.gameOwnMove));
  const int count = std::min(st.tables.stationCount, 95);
  for (int i = 1; i <= count; ++i) {
    StationRecord& o = st.tables.records[static_cast<std::size_t>(i)];
    if (o.at(11) == '+') o.set(18, '*');
  }
  if (r.at(11) == '+') r.set(18, '*');
}

}  // namespace

int areaSize(float deltaDegrees) {
  const double s = std::floor(std::sqrt(std::fabs(static_cast<double>(deltaDegrees)) * 1500.0 + 1.0));
  if (!std::isfinite(s) || s > 99.0) return 99;
  return static_cast<int>(s);
}

std::string areaCode(AreaShape shape, bool filled, int colour, float deltaLat, float deltaLon) {
  int type = static_cast<int>(shape);
  if (shape == AreaShape::Line) {
    if (deltaLon < 0.0f) type = 6;
  } else if (filled) {
    type += 5;
  }
  auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  const std::string c = colour < 10 ? "/" + std::to_string(colour) : std::to_string(colour);
  return std::to_string(type) + two(areaSize(deltaLat)) + c + two(areaSize(deltaLon));
}

std::optional<int> courseAnswer(const std::string& answer) { return wholeAnswer(answer, 3, 360); }
std::optional<int> speedAnswer(const std::string& answer) { return wholeAnswer(answer, 3, 999); }
std::optional<int> colourAnswer(const std::string& answer) { return wholeAnswer(answer, 2, 15); }
std::optional<int> halfWidthAnswer(const std::string& answer) { return wholeAnswer(answer, 2, 99); }

std::optional<std::string> timeAnswer(const std::string& answer) {
  std::string a = trim(answer);
  const bool zulu = !a.empty() && (a.back() == 'Z' || a.back() == 'z');
  if (zulu) a.pop_back();
  if (!allDigits(a) || a.size() > 6) return std::nullopt;
  a = std::string(6 - a.size(), '0') + a;
  const int day = std::stoi(a.substr(0, 2)), hour = std::stoi(a.substr(2, 2)), minute = std::stoi(a.substr(4, 2));
  if (day < 1 || day > 31 || hour > 23 || minute > 59) return std::nullopt;
  return zulu ? a + "z" : a;
}

void editObject(Station& st, StationRecord& record, std::string& answer) {
  answer.clear();
  StationRecord r = record;
  if (st.cfg.gameMode) {
    countMove(st, r);
    record = r;
    answer = "Y";
    return;
  }
  const bool own = st.core.currentPositIndex == 0 && r.cols(1, 9) == st.tables.records[0].cols(1, 9);
  showRecord(st, r);

  // The symbol, picked from the symbol names.
  std::string symbol;
  try {
    if (pickSymbol(st, symbol) && symbol.size() >= 2) {
      r.set(27, symbol[0]);
      r.set(37, symbol[1]);
    }
  } catch (const TrappedError& e) {
    // Without the symbol names the object keeps its symbol; the rest of the edit goes on.
    showMessageLine(st, std::string(" ") + e.what() + ": symbol kept", 14);
    soundAlert(st, 1);
  }
  showRecord(st, r);

  // Course and speed for a mover, the shape for an area, a bearing for a DF object.
  std::string halfWidth;
  if (isArea(r)) {
    halfWidth = areaShape(st, r);
  } else if (r.at(37) == '\\') {
    dfBearingEntry(st, r);
  } else {
    courseAndSpeed(st, r);
  }
  showRecord(st, r);

  // The comment, and the mark that has the whole record replace the stored one.
  comment(st, r, halfWidth, own);
  r.set(10, '%');
  showRecord(st, r);

  // The time, then the operator accepts the record or keeps the old one.
  dayTime(st, r);
  showRecord(st, r);
  const bool yes = accepted(st);
  clearRecord(st);
  if (!yes) {
    answer = "N";
    return;
  }
  record = r;
  answer = "Y";
}
