// What the TNC link keeps between commands: the destination command and path last given to the
// TNC, the hybrid-single-port (HSP) switch position and its times, the time of the last packet,
// and the state of the two keyboard terminals.
#pragma once

#include <string>

// The TNC link as the status line shows it: no TNC port configured, up, still connecting (a TCP
// TNC, a device that is coming back), or down (not mapped to a device, gone, refused).
enum class TncLinkStatus { None, Up, Connecting, Down };

struct TncLinkState {
  // "UN " + destination, as the last initialisation built it; reused by the command-mode check.
  std::string unprotoCommand = "UN APRS";
  // The path last given to the TNC (starts as the configured path; path changes move it).
  std::string activePath;
  // The 6-character Maidenhead locator used as the destination in the grid and scatter formats.
  std::string locator;

  // The TNC holds the station's settings on the port's current connection: an initialisation
  // ran while it was connected and the port has not been lost since. Until then nothing is sent.
  bool tncReady = false;
  // The full initialisation (with the type's file) is still owed: asked for while the port was
  // not connected. A TNC that comes back after the full one ran gets the short one.
  bool fullInitWanted = false;
  // A TNC port is configured but the ports file maps it to no device: the link is down for good.
  bool tncPortUnmapped = false;
  // The link state last shown; a change is shown and reported by watchTncLink.
  TncLinkStatus shownStatus = TncLinkStatus::None;
  // What the message line last said about the link going down (shown again after start-up).
  std::string downReport;

  // Seconds since midnight of the last packet handed to the TNC.
  float lastTransmitTime = 0.0f;

  // The HSP cable: DTR dropped connects the TNC port to the GPS receiver.
  bool hspOnGps = false;
  float lastHspReturn = 0.0f;  // port last returned to the TNC
  float lastHspToggle = 0.0f;  // port last switched to the GPS

  // The aux channel was opened (a GPS, weather station, DF unit or NMEA receiver is configured).
  bool auxPortUsed = false;

  // Terminals: running, and whether the TNC terminal was entered for the GPS ("G").
  bool inTncTerminal = false;
  bool inAuxTerminal = false;
  bool terminalForGps = false;
  // The TNC terminal set up a connection and was left with Alt-X, without the disconnect: the
  // session may still be open until the terminal is next left the ordinary way.
  bool sessionLeftOpen = false;

  // The query the first-run questions queue ("?APRS?" once); the transmit job sends it.
  std::string pendingQuery = "?APRS?";
  int pendingQueryCount = 0;
};
