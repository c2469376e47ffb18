/*
 * Turns typed answers into values fit to store, without touching any setting itself. The range
 * checks read the text through typedNumber and inRange and hand back a SettingCheck, holding
 * either the value or the refusal to show; some then round or narrow the accepted value further.
 * The functions after them take numbers already parsed and bend them into range instead of
 * refusing.
 */
#include "station/files/SettingChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Text.h"
#include "station/files/Config.h"
#include "station/tnc/TncCommands.h"

bool typedNumber(std::string_view answer, float& out) {
  std::string s = trim(std::string(answer));
  if (s.empty()) return false;
  // Digits with at most one point, after an optional sign: no exponents, hex or "inf".
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // The digit flag refuses a lone sign or point, such as "-" or ".", which the loop itself lets
  // through.
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digit = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  float v = std::strtof(s.c_str(), nullptr);
  // A very long row of digits passes the loop but overflows to infinity; out is still untouched
  // then.
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

namespace {

// A number within lo..hi (both included unless `open`), else refused with what it must be.
SettingCheck inRange(std::string_view answer, float lo, float hi, bool open, const std::string& what) {
  SettingCheck c;
  float v = 0.0f;
  bool number = typedNumber(answer, v);
  // With `open` the bounds themselves are refused: 12 fails for -12 to 12, while 180 passes for a
  // closed -180 to 180.
  bool inside = number && (open ? (v > lo && v < hi) : (v >= lo && v <= hi));
  if (inside) {
    c.accepted = true;
    c.value = v;
    return c;
  }
  // The answer is echoed, so it is cut to 12 characters and stripped to printable ones to fit the
  // message line.
  std::string shown = trim(printableOnly(left(std::string(answer), 12)));
  c.refusal = " " + what + " " + shown + (number ? " is not " : " is not a number: must be ") +
              (open ? "between " + numberString(lo) + " and " + numberString(hi)
                    : "from " + numberString(lo) + " to " + numberString(hi)) +
              "; old value kept";
  return c;
}

}  // namespace

SettingCheck checkTimeZone(std::string_view answer) {
  SettingCheck c = inRange(answer, -12.0f, 12.0f, true, "Time zone");
  // The rule the file reader applies, so a zone saved is a zone read back.
  if (c.accepted && !timeZoneAccepted(c.value)) c.accepted = false;
  return c;
}

SettingCheck checkMagneticVariation(std::string_view answer) {
  SettingCheck c = inRange(answer, -180.0f, 180.0f, false, "Magnetic variation");
  // Rounds towards minus infinity: 2.5 becomes 2 and -2.5 becomes -3.
  if (c.accepted) c.value = std::floor(c.value);
  return c;
}

SettingCheck checkGroundLevel(std::string_view answer) {
  return inRange(answer, -1500.0f, 30000.0f, false, "Ground level");
}

SettingCheck checkRedrawPeriod(std::string_view answer) {
  return inRange(answer, 1.0f, 86400.0f, false, "Re-draw period");
}

SettingCheck checkCwSpeed(std::string_view answer) { return inRange(answer, 5.0f, 60.0f, false, "CW speed"); }

SettingCheck checkScreenTestMode(std::string_view answer) {
  SettingCheck c;
  float v = 0.0f;
  // Compared as numbers, so "8.0" and "+8" pass too.
  if (typedNumber(answer, v) && (v == 2.0f || v == 8.0f || v == 9.0f)) {
    c.accepted = true;
    c.value = v;
    return c;
  }
  c.refusal = " Screen mode " + trim(printableOnly(left(std::string(answer), 12))) + " is not 2, 8 or 9; mode kept";
  return c;
}

SettingCheck checkNetControlValue(std::string_view answer) {
  SettingCheck c = inRange(answer, 0.0f, 998001.0f, false, "Check value");
  // A float holds whole numbers of this size exactly, so the comparison with floor is reliable.
  if (c.accepted && c.value != std::floor(c.value)) {
    c.accepted = false;
    c.refusal = " Check value " + trim(std::string(answer)) + " is not a whole number; old value kept";
  }
  return c;
}

char beamCharacter(float heading) {
  if (!std::isfinite(heading)) heading = 0.0f;
  float h = std::fmod(heading, 360.0f);
  // fmod keeps the sign of the heading: -90 stays -90 and becomes 270 here.
  if (h < 0.0f) h += 360.0f;
  int code = 48 + static_cast<int>(h / 10.0f);
  // Skips the seven characters between "9" and "A": heading 100 gives 58, then 65, which is "A";
  // 350 gives "Z". A tiny negative heading can round up to 360, which the min below holds at "Z".
  if (code > '9') code += 7;
  return static_cast<char>(std::min(code, static_cast<int>('Z')));
}

char powerCharacter(float watts) {
  if (!std::isfinite(watts) || watts < 0.0f) watts = 0.0f;
  // 400 watts give 2; 50 watts give 0, raised to 1 by the clamp.
  int digit = static_cast<int>(std::sqrt(watts / 100.0f));
  return static_cast<char>('0' + std::clamp(digit, 1, 9));
}

float clampDutyCycle(float percent) {
  if (!std::isfinite(percent)) return 0.0f;
  return std::clamp(percent, 0.0f, 100.0f);
}

int clampSector(float sector) {
  if (!std::isfinite(sector)) return 1;
  // Clamped before the cast, so a huge number cannot overflow the int; 2.7 gives 2.
  return static_cast<int>(std::clamp(std::floor(sector), 1.0f, 4.0f));
}

int defaultSector(std::string_view ownRecord) {
  std::string r(ownRecord);
  std::string lat = mid(r, 19, 2), lon = mid(r, 28, 3);
  // Text order equals number order here because the digits have a fixed width: latitude 39 with
  // longitude 077 gives 1, 34 with 118 gives 3.
  bool east = lon <= "095";
  bool north = lat > "38";
  if (east) return north ? 1 : 2;
  return north ? 4 : 3;
}
