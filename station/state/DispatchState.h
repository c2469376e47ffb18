// What the keyboard dispatcher keeps between commands: the latest-only choice of the JUST menu,
// the network-control (NETCON) switch, the random number drawn at every command and the time of
// the last new-bulletin notice. (The display filter text itself is the plotter's, PlotState, and
// the show-all flag beside it is MapView::displayFilterOff.)
#pragma once

#include <string>

struct DispatchState {
  // JUST Latest: only the stations of the LATEST list are plotted.
  bool latestOnly = false;

  // NETCON (Ctrl-N): while on, this station sets the cycle period for every station on the net.
  bool netconOn = false;
  float netconPeriod = 0.0f;

  // A number from 0 to 239, drawn at every command.
  int commandRandom = 0;

  // The new-bulletin / net-silence notice is repeated at most every 10 s.
  float lastBulletinNotice = -100.0f;
};
