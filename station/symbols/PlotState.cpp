// The plotter's state lives in the station context.
#include "station/core/Station.h"
#include "station/state/PlotState.h"
#include "station/symbols/Plot.h"

PlotState& plotState(Station& st) { return st.plot; }
