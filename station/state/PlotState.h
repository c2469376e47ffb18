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

struct PlotMarks {
  float symbolX = 0.0f, symbolY = 0.0f;  // where the last symbol was drawn
  float vectorX = 0.0f, vectorY = 0.0f;  // the end of its course vector (= the symbol when none)
};

// DF: the plot's selection and mode, the DF unit's part line, the counters that name fix objects
// and fade points, and when the last DF reading came.
struct DfState {
  // The DF plot's selection: 'H' stations heard, 'N' not heard, anything else all.
  char selection = 'A';
  // The PHG mode while the DF plot is on: 2 while the signal discs are drawn, 3 after them (PHG
  // circles for the stations that report no signal).
  int phgMode = 3;
  // A line from the DF unit still waiting for its end.
  std::string line;
  // Fix objects of a moving DF station are numbered 1..kMaxFix.
  int fixCounter = 0;
  // Fade points: series 0..25 ("A".."Z"), point 0..9.
  int fadeSeries = 0;
  int fadePoint = 0;
  float lastReadingTime = -1.0f;
};

struct PlotState {
  PlotMarks marks;
  DfState df;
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
