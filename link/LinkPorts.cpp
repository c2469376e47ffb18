// Opening a COM port: the packet-link kinds (kiss:, kiss-tcp:, aprs-is:) and the GPS daemon's
// gpsd: are built here over the platform's backends; every other device text goes to the platform as it is. The ports file's
// NAME.PASSCODE and NAME.FILTER lines are the side settings of an aprs-is: port.
#include "link/LinkPorts.h"

#include "platform/SerialBackends.h"

std::unique_ptr<SerialPort> openComDevice(const std::string& device, const PortSettings& settings,
                                          const Clock& clock, const Files& files, const PortOptions& options) {
  std::string d = device;
  while (!d.empty() && (d.front() == ' ' || d.front() == '\t')) d.erase(0, 1);
  while (!d.empty() && (d.back() == ' ' || d.back() == '\t')) d.pop_back();
  if (serial::deviceKindIs(d, "kiss:") || serial::deviceKindIs(d, "kiss-tcp:")) return makeKissPort(d, settings, clock);
  if (serial::deviceKindIs(d, "aprs-is:")) return makeAprsIsPort(d, options, clock);
  if (serial::deviceKindIs(d, "gpsd:")) return makeGpsdPort(d, clock);
  return openSerialDevice(d, settings, clock, files);
}

std::unique_ptr<SerialPort> openComPort(const PortsConfig& ports, std::string_view name,
                                        const PortSettings& settings, const Clock& clock,
                                        const Files& files) {
  std::string device = ports.device(name);
  if (device.empty()) return nullptr;
  PortOptions options;
  std::string key = PortsConfig::normalName(name);
  options.passcode = ports.device(key + ".PASSCODE");
  options.filter = ports.device(key + ".FILTER");
  return openComDevice(device, settings, clock, files, options);
}
