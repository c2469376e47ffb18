// The station's one wait step, the busy waits built on it and the watch on the TNC link that
// every wait runs.
#pragma once

#include "station/state/LinkState.h"

struct Station;

// The one wait step of the station: polls the TNC and aux ports (so every wait keeps draining
// them), then the platform's idle(), which ends the run by throwing RunEnded when the window is
// closed or --exit-after is reached.
void idle(Station& st);

// Busy delay around TNC commands. `sendCr` sends a carriage return to the TNC first.
void waitSeconds(Station& st, float seconds, bool sendCr = false);

// The TNC link's state now (see TncLinkStatus).
TncLinkStatus tncLinkStatus(const Station& st);
// Run by every idle step: when the link's state changed since it was last shown, the status line
// shows the new state, and a link that went down is reported on the message line at once (with
// the port's own words) and in the top box, whatever the station is doing. A TNC whose port was
// lost may have lost its settings too: it is initialised again before anything is sent.
void watchTncLink(Station& st);
