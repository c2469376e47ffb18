// Where the plotter's state lives until the station context carries it as a member: one entry
// per context, made fresh the first time a context asks.
#include <map>

#include "station/core/Station.h"
#include "station/symbols/PlotState.h"

PlotState& plotState(Station& st) {
  static std::map<const Station*, PlotState> states;
  return states[&st];
}
