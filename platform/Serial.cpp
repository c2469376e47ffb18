// Opening a port: the ports file names the device, the device text picks the backend
// ("tcp:", "replay:", "script:", otherwise a tty path). The in-process MemoryPort lives here too.
#include "platform/Serial.h"

#include "platform/SerialBackends.h"

std::string MemoryPort::read(int max) {
  // The sign is tested before the cast below, since a negative count would turn into a huge size
  // and drain the whole buffer.
  if (max <= 0) return {};
  std::size_t n = std::min(in_.size(), static_cast<std::size_t>(max));
  std::string out = in_.substr(0, n);
  in_.erase(0, n);
  return out;
}

// Only the device side is folded to lower case, so "TCP:host:23" matches "tcp:" but a prefix
// holding capitals matches nothing. The length test keeps the index inside a short device text.
bool serial::deviceKindIs(std::string_view device, std::string_view prefix) {
  if (device.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = device[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

std::unique_ptr<SerialPort> openSerialDevice(const std::string& device, const PortSettings& settings,
                                             const Clock& clock, const Files& files) {
  // Trimmed in a copy, because a leading blank would defeat the prefix tests; the backend gets the
  // trimmed text with its kind and letter case intact.
  std::string d = device;
  while (!d.empty() && (d.front() == ' ' || d.front() == '\t')) d.erase(0, 1);
  while (!d.empty() && (d.back() == ' ' || d.back() == '\t')) d.pop_back();
  if (d.empty()) return nullptr;
  if (serial::deviceKindIs(d, "tcp:")) return serial::makeTcpPort(d, clock);
  if (serial::deviceKindIs(d, "script:")) return serial::makeScriptPort(d, clock, files);
  if (serial::deviceKindIs(d, "replay:")) return serial::makeReplayPort(d, clock, files);
  // Whatever matches no kind is taken as a tty path, a mistyped kind included. Only this backend
  // receives the line settings.
  return serial::makeTtyPort(d, settings, clock);
}

std::unique_ptr<SerialPort> openSerialPort(const PortsConfig& ports, std::string_view name,
                                           const PortSettings& settings, const Clock& clock,
                                           const Files& files) {
  std::string device = ports.device(name);
  if (device.empty()) return nullptr;
  return openSerialDevice(device, settings, clock, files);
}
