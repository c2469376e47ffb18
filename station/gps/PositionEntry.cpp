// Own position and heading entry (see PositionEntry.h).
#include "station/gps/PositionEntry.h"

#include <cmath>

#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/stations/ListPages.h"

namespace {

constexpr int kEntryRounds = 3;
constexpr float kReminderPeriod = 180.0f;

bool digitAt(const std::string& s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
// std::stoi throws on text without digits, so callers must check the characters first, as
// coordinateValid does.
int number(const std::string& s, std::size_t from, std::size_t n) { return std::stoi(s.substr(from, n)); }

// "DDMM.mmH" (width 8) or "DDDMM.mmH" (width 9): digits, the point, the hemisphere letter.
bool coordinateValid(const std::string& s, std::size_t degreeDigits, const char* hemispheres, int maxDegrees) {
  // The six beyond the degrees are two minute digits, the point, two decimals and the hemisphere
  // letter.
  if (s.size() != degreeDigits + 6) return false;
  for (std::size_t i = 0; i < degreeDigits + 2; ++i)
    if (!digitAt(s, i)) return false;
  if (s[degreeDigits + 2] != '.' || !digitAt(s, degreeDigits + 3) || !digitAt(s, degreeDigits + 4)) return false;
  const char h = s.back();
  if (h != hemispheres[0] && h != hemispheres[1]) return false;
  const int degrees = number(s, 0, degreeDigits), minutes = number(s, degreeDigits, 2);
  if (minutes > 59 || degrees > maxDegrees) return false;
  // At the limit itself only zero minutes pass: "9000.00N" is valid, "9000.01N" is not.
  return degrees < maxDegrees || s.substr(degreeDigits, 5) == "00.00";
}

std::string ask(Station& st, const std::string& question) {
  float v = 0.0f;
  std::string a;
  askLine(st, question, v, a);
  return trim(a);
}

bool ownPositionSet(const Station& st) {
  const StationRecord& own = st.tables.records[0];
  // One non-zero coordinate is enough, so a station on the equator or the zero meridian counts as
  // set.
  return recordLatitude(own) != 0.0f || recordLongitude(own) != 0.0f;
}

// The own record takes `position` (keeping its own symbol table) and goes out at once.
void storeOwnPosition(Station& st, const std::string& position) {
  // Tested before anything is changed, so a locked record stays as it was and nothing is sent.
  if (st.cfg.statusLock) {
    showMessageLine(st, " Own data is locked (OTHER Lock): position kept", 14);
    return;
  }
  StationRecord up = st.tables.records[0];
  // An unchanged position ends here without a new transmission.
  if (up.cols(19, 36) == position) return;
  // putField overwrites column 27 along with the coordinates, so the own table character is saved
  // and put back.
  const char table = up.at(27);
  up.putField(19, 36, position);
  up.set(27, table);
  // commitEdit is handed only the station state, so the new record and index 0 must be in place
  // before the call.
  st.tables.updateRecord = up;
  st.core.currentPositIndex = 0;
  commitEdit(st);
  showMessageLine(st, " Own position now " + position, 10);
}

}  // namespace

bool positionTextValid(const std::string& p) {
  // The size test comes first so that the substr calls stay in range. The character between the
  // two coordinates is not checked.
  return p.size() == 18 && coordinateValid(p.substr(0, 8), 2, "NS", 90) &&
         coordinateValid(p.substr(9, 9), 3, "EW", 180);
}

void positionEntry(Station& st, std::string& position) {
  // Padding to 18 keeps the fixed offsets below valid even for a short or empty position.
  const std::string old = padTo(position, 18);
  for (int round = 0; round < kEntryRounds; ++round) {
    // The defaults come from the old text in every round, so a rejected answer is not offered
    // again.
    std::string lat = old.substr(0, 8), lon = old.substr(9, 9);
    std::string a = ask(st, "Latitude (" + lat + ")");
    if (!a.empty()) lat = a;
    a = ask(st, "Longitude (" + lon + ")");
    if (!a.empty()) lon = a;
    const std::string p = lat + old.substr(8, 1) + lon;
    if (positionTextValid(p)) {
      position = p;
      return;
    }
    showMessageLine(st, "BAD FORMAT! Pse include leading zeros...", 14);
    soundAlert(st, 1);
    pauseSeconds(st, 4.0f);
  }
  // This may itself be malformed, for instance blank, which is why both callers test the result
  // again before storing it.
  position = old;
}

int headingFromAnswer(const std::string& answer, float current, float magneticVariation) {
  std::string a = trim(answer);
  const char last = a.empty() ? ' ' : a.back();
  if (last == 'M' || last == 'R') a.pop_back();
  // A lone "M" or "R" has no number left and is refused.
  if (a.empty()) return -1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char ch = a[i];
    if (!((ch >= '0' && ch <= '9') || ch == '.' || (i == 0 && ch == '-'))) return -1;
  }
  double h = value(a);
  if (last == 'M') h += magneticVariation;
  if (last == 'R') h += current;
  // The bound keeps the rounded value well inside the range of long and int.
  if (!std::isfinite(h) || std::fabs(h) > 1.0e6) return -1;
  // Negative headings get 360 added; above 360 they are reduced (360 itself is north).
  long whole = roundEven(h);
  // Subtracting 1 before the remainder keeps full turns at 360 instead of 0: 365 gives 5, 720
  // gives 360. Below zero, -10 gives 350.
  if (whole > 360) whole = (whole - 1) % 360 + 1;
  if (whole < 0) whole = whole % 360 + 360;
  return static_cast<int>(whole);
}

void headingEntry(Station& st) {
  const std::string a = ask(st, "Your Vehicle heading (End with M for magnetic)");
  if (a.empty()) return;
  // A relative answer needs a heading to start from, and 0 is taken as none entered yet.
  if (a.back() == 'R' && st.gps.ownHeading == 0.0f) {
    showMessageLine(st, "Current Vehicle HEADING is ZERO!  Use INPUT-HEADING command first!", 14);
    soundAlert(st, 1);
    return;
  }
  const int h = headingFromAnswer(a, st.gps.ownHeading, st.cfg.magneticVariation);
  if (h < 0) {
    showMessageLine(st, " Heading must be a number of degrees: old heading kept", 14);
    soundAlert(st, 1);
    return;
  }
  std::string digits = std::to_string(h);
  // headingFromAnswer returns at most 360, so there are never more than three digits and the
  // unsigned subtraction cannot wrap; 5 becomes "005" for columns 38-40.
  digits = std::string(3 - digits.size(), '0') + digits;
  // Written straight into record 0 without commitEdit, unlike a new position. ownHeading is kept
  // in step because the next "R" answer adds to it.
  st.tables.records[0].put(38, digits);
  st.gps.ownHeading = static_cast<float>(h);
}

void ownPositionEntry(Station& st) {
  // Works on a copy; the record changes only through storeOwnPosition.
  std::string position = st.tables.records[0].cols(19, 36);
  positionEntry(st, position);
  if (positionTextValid(position)) storeOwnPosition(st, position);
}

void savePositionEntry(Station& st) {
  std::string position = cursorPositionText(st);
  // The cursor text takes the own table character, so the comparison in storeOwnPosition turns on
  // the coordinates alone.
  position[8] = st.tables.records[0].at(27);
  positionEntry(st, position);
  if (positionTextValid(position)) storeOwnPosition(st, position);
}

void ownPositionReminder(Station& st) {
  if (ownPositionSet(st) || st.core.screenOff || st.core.currentPage == "SCRNSVR") return;
  // A reference, so the assignment below is remembered between calls.
  float& last = st.gps.positionReminderTime;
  const float now = st.clock();
  // A negative time means no reminder yet, so the first one shows at once. The absolute difference
  // copes with a clock that jumps back: from 86390 to 10 is 86380 seconds apart, and the reminder
  // is not held up.
  if (last >= 0.0f && std::fabs(now - last) < kReminderPeriod) return;
  last = now;
  showMessageLine(st, " No position set: move the cursor to your QTH, then I S (INPUTS Save-pos)", 14);
}
