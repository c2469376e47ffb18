// Stand-in until the TNC terminal exists: the connect notice is only shown as the label.
#include "station/core/Station.h"
#include "station/tnc/TerminalHooks.h"

#define WEAK __attribute__((weak))

WEAK void tncTerminal(Station& st, const std::string&, const std::string&) { st.core.heardLabel = "CON:"; }
