// Fuzzes the ports-file reader and the port-text escapes: any bytes must parse without a fault,
// every name kept must be normalised, and escaping then unescaping must give the bytes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Serial.h"
#include "platform/SerialBackends.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  PortsConfig ports;
  ports.parse(text);
  for (const auto& [name, device] : ports.entries()) {
    if (name.empty() || PortsConfig::normalName(name) != name) std::abort();
    if (ports.device(name + ":") != device) std::abort();
  }

  std::string raw = unescapePortText(text);
  if (raw.size() > text.size()) std::abort();  // an escape never grows
  if (unescapePortText(escapePortText(text)) != text) std::abort();
  std::string esc = escapePortText(raw);
  for (char c : esc)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) std::abort();

  double seconds = 0.0;
  std::string line;
  serial::parseTimedLine(text, seconds, line);
  return 0;
}
