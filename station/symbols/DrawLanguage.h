// The turtle language in which the symbols and the overlay characters are written.
//
// A drawing string is a run of one-letter commands, each with an optional number; upper and lower
// case mean the same and blanks (and any other character that is not a command) are skipped:
//
//   u n  d n  l n  r n     draw n pixels (default 1) up, down, left, right
//   e n  f n  g n  h n     draw n pixels diagonally: up-right, down-right, down-left, up-left
//   m x,y                  draw to the screen point (x, y); with a sign on x ("m-6,-10", "m+4,7")
//                          the move is relative to the pen
//   b                      prefix: the next move only moves the pen
//   n                      prefix: the next move draws, then the pen goes back to where it was
//   c n                    pen colour := n
//   ta n                   turn angle := n degrees; every later move (relative m included) is
//                          turned n degrees counter-clockwise as seen on the screen; "ta0" ends it
//
// Numbers are digits only (a sign only on the two numbers of m and on ta), never exponents or
// fractions. A stroke of n pixels runs from the pen to the pen moved n steps, both ends drawn. The
// pen is kept in reals and each end is rounded half to even when drawn, so an outline that turns
// through an angle closes on itself, and the framebuffer's 4-connected paint cannot leak out of
// the 8-connected strokes.
//
// A missing number means 1 for the moves, leaves the colour as it is for c, and means 0 (no
// turn) for ta. Numbers are capped at 32767. A prefix waits for the next move, across c and ta.
// The text comes partly from a file the operator may edit (the overlay characters), so any byte
// sequence is safe: unknown letters are skipped with their number.
#pragma once

#include <string_view>

class Framebuffer;

struct DrawPen {
  double x = 0.0;
  double y = 0.0;
  int colour = 15;
  int turn = 0;  // degrees, counter-clockwise as seen on the screen
};

// Runs `commands` from the pen's state and leaves the pen where the string ends.
void runDrawString(Framebuffer& fb, DrawPen& pen, std::string_view commands);
