// The plotter's state lives in the station context.
#include "station/core/Station.h"
#include "station/state/PlotState.h"

PlotState& plotState(Station& st) { return st.plot; }
