// COM ports with a packet link behind a built-in TNC-2, and the choice of a COM port's backend.
//
// To the station every port is a serial line to a text-mode TNC. Three kinds of device speak
// something else, and a built-in TNC-2 (Tnc2Emulation.h) stands between the station and them:
//   kiss:DEVICE@BAUD    a KISS TNC on a tty (a USB TNC: kiss:/dev/ttyACM0@9600; without @BAUD the
//                       port's speed);
//   kiss-tcp:HOST:PORT  a KISS TNC on TCP (Dire Wolf: kiss-tcp:127.0.0.1:8001);
//   aprs-is:HOST:PORT   an APRS-IS server (aprs-is:rotate.aprs2.net:14580): its packets come in
//                       as monitor lines; the station's own packets go out only with a passcode.
//                       The settings kept beside the port are the ports-file lines
//                       NAME.PASSCODE=12345 and NAME.FILTER=r/39/-77/100 (see PortOptions).
// A fourth kind gives a GPS receiver's sentences rather than a TNC's text:
//   gpsd:HOST:PORT      a GPS shared by a GPS daemon (gpsd:localhost:2947): its JSON position
//                       reports arrive as the NMEA sentences of a receiver (GpsdJson.h).
// Every other device text (a tty path, tcp:, replay:, script:) is the platform's (platform/Serial.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Serial.h"

// Settings of a port beside its device, from the ports-file lines NAME.KEY=VALUE (COM1.PASSCODE=...,
// COM1.FILTER=...). Only aprs-is: uses them. The passcode is never shown, logged or dumped: no
// port's device() or error text holds it.
struct PortOptions {
  std::string passcode;  // the APRS-IS passcode of the callsign; "" or "-1": receive only
  std::string filter;    // the APRS-IS server filter ("r/39/-77/100"); "" for none
};

// What passed through a port with a packet link, for the screen and for tests.
struct LinkCounters {
  std::uint64_t heard = 0;     // packets delivered to the station as monitor lines
  std::uint64_t invalid = 0;   // frames or lines dropped as malformed or too long
  std::uint64_t notUi = 0;     // well-formed frames that are not APRS UI frames (not shown)
  std::uint64_t sent = 0;      // packets sent
  std::uint64_t unsent = 0;    // own packets not sent (no connection; receive-only)
  std::uint64_t connects = 0;  // connections made (first one included)
  std::uint64_t lost = 0;      // bytes for the station dropped, oldest first, because it did not read them
};
// The counters of a kiss:/kiss-tcp:/aprs-is: port; nullptr for any other port.
const LinkCounters* linkCounters(const SerialPort* port);

// Opens the COM port `name` ("COM1" or "COM1:") as the ports file maps it, with its side
// settings. nullptr when the name has no device; a device that fails to open still gives a port,
// which reports the failure and retries.
std::unique_ptr<SerialPort> openComPort(const PortsConfig& ports, std::string_view name,
                                        const PortSettings& settings, const Clock& clock,
                                        const Files& files);
// Opens one device text directly (every kind, the packet links included).
std::unique_ptr<SerialPort> openComDevice(const std::string& device, const PortSettings& settings,
                                          const Clock& clock, const Files& files,
                                          const PortOptions& options = PortOptions());

std::unique_ptr<SerialPort> makeKissPort(const std::string& device, const PortSettings& settings,
                                         const Clock& clock);
std::unique_ptr<SerialPort> makeAprsIsPort(const std::string& device, const PortOptions& options,
                                           const Clock& clock);
std::unique_ptr<SerialPort> makeGpsdPort(const std::string& device, const Clock& clock);
// The same ports over links the caller makes (tests and fuzzing run them over an in-process
// port); the APRS-IS port makes a new link for each new login.
using LinkMaker = std::function<std::unique_ptr<SerialPort>()>;
std::unique_ptr<SerialPort> makeKissPortOver(const std::string& device, const LinkMaker& makeLink,
                                             const Clock& clock);
std::unique_ptr<SerialPort> makeGpsdPortOver(const std::string& device, const LinkMaker& makeLink,
                                             const Clock& clock);
std::unique_ptr<SerialPort> makeAprsIsPortOver(const std::string& device, LinkMaker makeLink,
                                               const PortOptions& options, const Clock& clock);
