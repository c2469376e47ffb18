/*
 * Interprets a drawing string in one left-to-right pass and turns it into line calls on the
 * framebuffer. runDrawString takes a letter, lets the Reader pull the numbers after it, and hands
 * each displacement to move, the one place that draws and advances the pen. Loop and Reader share
 * one index, so whatever a command leaves unread is taken as the next command. Position, colour
 * and turn live in the caller's DrawPen and carry over to a later string run with it, while
 * pending b and n prefixes are local and lapse at the end.
 */
#include "station/symbols/DrawLanguage.h"

#include <cmath>
#include <cstddef>

#include "platform/Framebuffer.h"
#include "platform/Text.h"

namespace {

constexpr long kMaxNumber = 32767;

struct Reader {
  std::string_view s;
  std::size_t i = 0;

  bool done() const { return i >= s.size(); }
  void skipBlanks() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  bool digitNext() {
    skipBlanks();
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
  }
  // Digits only; `present` tells whether there were any.
  long digits(bool& present) {
    skipBlanks();
    long v = 0;
    present = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      present = true;
      // Growth stops at the cap, so v never exceeds 327669 and cannot overflow a 32-bit long; the
      // remaining digits are still consumed. "40000" gives 32767.
      if (v < kMaxNumber) v = v * 10 + (s[i] - '0');
      if (v > kMaxNumber) v = kMaxNumber;
      ++i;
    }
    return v;
  }
  // An optional sign, then digits; `sign` tells whether a sign was written.
  long signedNumber(bool& present, bool& sign) {
    skipBlanks();
    int neg = 0;
    sign = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      sign = true;
      neg = s[i] == '-';
      ++i;
    }
    long v = digits(present);
    return neg ? -v : v;
  }
};

// Moves (dx, dy), turned by the pen's angle, drawing unless `blank`; `back` returns the pen.
void move(Framebuffer& fb, DrawPen& pen, double dx, double dy, bool turned, bool blank, bool back) {
  // With turn 90, "u10" arrives as (0, -10) and becomes (-10, 0), a stroke to the left.
  if (turned && pen.turn % 360 != 0) {
    double c, s;
    // The second modulo brings negative turns into 0..359, so -90 takes the 270 case.
    switch (((pen.turn % 360) + 360) % 360) {  // exact values for the right angles
      case 90: c = 0, s = 1; break;
      case 180: c = -1, s = 0; break;
      case 270: c = 0, s = -1; break;
      default: {
        double a = pen.turn * 3.14159265358979323846 / 180.0;
        c = std::cos(a);
        s = std::sin(a);
      }
    }
    // Counter-clockwise on a screen whose y grows downwards.
    double nx = dx * c + dy * s;
    double ny = -dx * s + dy * c;
    dx = nx;
    dy = ny;
  }
  double x1 = pen.x + dx, y1 = pen.y + dy;
  if (!blank) {
    fb.line(static_cast<double>(roundEven(pen.x)), static_cast<double>(roundEven(pen.y)),
            static_cast<double>(roundEven(x1)), static_cast<double>(roundEven(y1)), pen.colour);
  }
  if (!back) {
    pen.x = x1;
    pen.y = y1;
  }
}

}  // namespace

void runDrawString(Framebuffer& fb, DrawPen& pen, std::string_view commands) {
  Reader r{commands};
  bool blank = false, back = false;
  while (!r.done()) {
    char ch = commands[r.i++];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    int sx = 0, sy = 0;
    switch (ch) {
      case 'u': sy = -1; break;
      case 'd': sy = 1; break;
      case 'l': sx = -1; break;
      case 'r': sx = 1; break;
      case 'e': sx = 1, sy = -1; break;
      case 'f': sx = 1, sy = 1; break;
      case 'g': sx = -1, sy = 1; break;
      case 'h': sx = -1, sy = -1; break;
      default: break;
    }
    if (sx != 0 || sy != 0) {
      bool present;
      long n = r.digits(present);
      if (!present) n = 1;
      move(fb, pen, static_cast<double>(sx * n), static_cast<double>(sy * n), true, blank, back);
      blank = back = false;
      continue;
    }
    switch (ch) {
      case 'm': {
        bool px, py, sgnx, sgny;
        long x = r.signedNumber(px, sgnx);
        long y = 0;
        r.skipBlanks();
        if (!r.done() && commands[r.i] == ',') {
          ++r.i;
          y = r.signedNumber(py, sgny);
        }
        // The sign on x alone decides: "m+4,7" is relative in both numbers, "m4,-7" goes to the
        // point (4, -7). The absolute form becomes a difference from the pen and is passed
        // unturned, or the angle would swing it off its target.
        if (sgnx) {
          move(fb, pen, static_cast<double>(x), static_cast<double>(y), true, blank, back);
        } else {
          move(fb, pen, static_cast<double>(x) - pen.x, static_cast<double>(y) - pen.y, false, blank, back);
        }
        blank = back = false;
        break;
      }
      case 'b': blank = true; break;
      case 'n': back = true; break;
      case 'c': {
        bool present;
        long n = r.digits(present);
        if (present) pen.colour = static_cast<int>(n);
        break;
      }
      case 't': {
        // A t without its a consumes nothing more, so "tu5" still draws up 5.
        if (r.done() || (commands[r.i] != 'a' && commands[r.i] != 'A')) break;
        ++r.i;
        bool present, sign;
        long n = r.signedNumber(present, sign);
        pen.turn = static_cast<int>(n);
        break;
      }
      default: {
        // Not a command: skip it with any digits that follow.
        bool present;
        if (r.digitNext()) r.digits(present);
        break;
      }
    }
  }
}
