// The mouse as the old driver services showed it: presence, position in screen pixels and the
// button state (bit 0 left, bit 1 right).
#pragma once

struct Mouse {
  bool present = false;  // set by the presenter when a pointer exists
  int x = 320, y = 175;
  int buttons = 0;
  // Buttons pressed since the last look, held or not: a click whose press and release arrive
  // between two looks still counts once.
  int pressed = 0;
  int takeButtons() {
    const int b = buttons | pressed;
    pressed = 0;
    return b;
  }
  void setPosition(int nx, int ny) {
    x = nx;
    y = ny;
    warpRequested = true;
  }
  bool warpRequested = false;  // the presenter moves the real pointer
};
