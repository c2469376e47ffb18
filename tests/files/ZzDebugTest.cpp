/*
 * Types a callsign into a fresh station, lets askLine consume it, and prints the answer and cursor
 * position.
 */
#include <gtest/gtest.h>
#include "station/core/Frame.h"
#include "tests/files/TestStation.h"
TEST(ZzDebug, Line) {
  TestStation t;
  t.keys("w1abc{ENTER}");
  float v = 0; std::string a;
  askLine(*t.st, "Enter your radio CALLSIGN", v, a);
  printf("answer=[%s] rows=%d cur=%d,%d\n", a.c_str(), t.st->core.screenRows, t.pf->screen.cursorRow(), t.pf->screen.cursorCol());
}
