// What the station plotter keeps between calls, and the display filter it reads.
//
// PlotMarks: the pixel point of the last symbol drawn and the end of its course vector, so that
// the next call with the erase flag (the track replay) can wipe that vector before drawing the
// station at its new place.
//
// displayFilter: the text the JUST command sets ("" none, "DoD", "DoL", "DoM", "DoW", "DoN", or a
// two-character symbol); it is only in force while MapView::displayFilterOff is clear.
#pragma once

#include <array>
#include <string>

struct Station;

struct PlotMarks {
  float symbolX = 0.0f, symbolY = 0.0f;  // where the last symbol was drawn
  float vectorX = 0.0f, vectorY = 0.0f;  // the end of its course vector (= the symbol when none)
};

struct PlotState {
  PlotMarks marks;
  std::string displayFilter;
  bool replayDots = false;  // the replay draws small dots instead of the symbols
  // The dead-reckoning age (hours) each record was last drawn with, so that erasing it finds the
  // symbol and label where they were drawn, not where the clock would put them now.
  std::array<float, 97> drawnAge{};
  std::array<bool, 97> drawnAgeValid{};
  // Whether each record's label was printed when it was last drawn: with labels decluttered an
  // erase blanks only a label that was printed (the cells may hold another station's label).
  std::array<bool, 97> labelShown{};
};

// The plotter's state of this station context.
PlotState& plotState(Station& st);
