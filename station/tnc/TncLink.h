// The TNC link: opening the TNC and aux ports, TNC initialisation, the command-mode check before
// a scheduled status, the hybrid single port (HSP) switch, the keyboard terminals and leaving the
// TNC in a known state at quit.
//
// The TNC is kept in converse mode: each line written to it is sent as one unconnected packet to
// the destination and path of its UNPROTO command, and every packet it hears comes back as a
// monitor line. It leaves converse mode only inside initTnc, tncCommandCheck, the connected-mode
// set-up and the terminal exit, each of which ends with "conv".
//
// The initialisation files (SYSTEM\initTAPR.TNC, initAEA.tnc, initKAN.TNC, initPICO.tnc, chosen
// by the TNC type) and SYSTEM\RESTORE.TNC hold one TNC command a line; a line beginning with "*"
// is a comment and never sent; an empty line is sent as a bare carriage return.
//
// The HSP cable connects the TNC port to the TNC while DTR and RTS are both asserted and to the
// GPS receiver while DTR is dropped; the port goes to the GPS once per refresh period and comes
// back after a complete fix, or after 2.2 s at the latest.
#pragma once

#include <string>

#include "station/state/LinkState.h"

struct Station;

// "initTAPR.TNC" etc. for a TNC type (any unknown type takes the TAPR file).
std::string initFileName(int tncType);
// The destination command the settings give ("UN APRS", "UN SPCL", "UN " + alternate net, the
// locator in the grid formats, "UN GAME"); the last rule that applies wins.
std::string buildUnprotoCommand(Station& st);

// Start-up: first transmit times, the TNC port (then full initialisation), the aux port.
void openPorts(Station& st);
// Full (with the initialisation file) or short initialisation. A port that is still connecting
// (a TCP TNC, a device that is back) is given up to 5 s; when it is not connected by then,
// nothing is written and the initialisation is owed until it is (tncLinkReady).
void initTnc(Station& st, bool full);
// Before anything is sent: true when the TNC port is connected and the TNC initialised on this
// connection, initialising it first when it is not (full when the full one is owed, otherwise
// short: a TNC that was unplugged or whose server restarted may have lost its settings). False
// while the port is not connected. With no TNC port, true (every write does nothing).
bool tncLinkReady(Station& st);
// Before a scheduled status: checks for the "cmd:" prompt and leaves an off-the-air beacon text.
void tncCommandCheck(Station& st);

void hspSwitch(Station& st, bool toGps);
void hspCheck(Station& st);

// The direct terminal to the TNC (device "G": entered for the GPS on the shared port); `text` is
// what caused the entry ("*** CONNECTED to ..." or "Entering CMD: mode...").
void tncTerminal(Station& st, const std::string& device, const std::string& text);
void auxTerminal(Station& st);

// The quit question: asks, and on Q restores the TNC and returns true; otherwise resumes.
bool confirmQuit(Station& st);
void restoreTncOnExit(Station& st);

// The TNC port's device is the built-in TNC-2 in front of a KISS TNC or an APRS-IS server (read
// from the port's device text), and the APRS-IS case alone.
bool builtInTnc(const Station& st);
bool aprsIsTnc(const Station& st);

// True when a device is configured on the aux port.
bool auxDeviceConfigured(const Station& st);
// Start-up: the serial ports and the TNC.
void openPortsAndInitTnc(Station& st);
// One step of the HSP cycle (GPS and TNC on one port), run by the main loop.
void hspServiceStep(Station& st);
// A connected session on the TNC may still be open.
bool sessionMayBeConnected(Station& st);
