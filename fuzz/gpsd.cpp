// Fuzzes the GPS daemon's reports: the gpsd: port over an in-process link fed the input in
// chunks (byte 0 sets the chunk size), and every input line through the JSON reader.
// Checked: a fix is in range; every sentence the port gives is "$GPGGA" or "$GPRMC", printable,
// at most 82 characters with its line end, with a correct checksum and well-formed coordinates;
// the port holds no more than its input bound.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzPlatform.h"
#include "link/GpsdJson.h"
#include "link/LinkPorts.h"
#include "platform/Clock.h"

#define check(ok) FUZZ_CHECK("gpsd", ok)

namespace {

bool digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

void checkSentence(const std::string& line) {
  check(line.size() + 2 <= 82);
  check(line.rfind("$GPGGA,", 0) == 0 || line.rfind("$GPRMC,", 0) == 0);
  const std::size_t star = line.rfind('*');
  check(star != std::string::npos && star + 3 == line.size());
  unsigned sum = 0;
  for (std::size_t k = 1; k < star; ++k) {
    check(line[k] >= 32 && line[k] < 127);
    sum ^= static_cast<unsigned char>(line[k]);
  }
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  check(line.compare(star + 1, 2, hex) == 0);
  // The latitude and longitude fields follow the time (and RMC's status).
  std::size_t at = line.find(',', 7) + 1;
  if (line[3] == 'R') at = line.find(',', at) + 1;
  const std::string_view rest(line.data() + at, star - at);
  check(rest.size() > 24);
  check(digits(rest.substr(0, 4)) && rest[4] == '.' && digits(rest.substr(5, 4)));
  check((rest[10] == 'N' || rest[10] == 'S') && rest.substr(0, 2) <= "90" && rest.substr(2, 2) < "60");
  check(digits(rest.substr(12, 5)) && rest[17] == '.' && digits(rest.substr(18, 4)));
  check((rest[23] == 'E' || rest[23] == 'W') && rest.substr(12, 3) <= "180" && rest.substr(15, 2) < "60");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static std::unique_ptr<Clock> clock = makeManualClock("2026-05-01 12:00:00");
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const std::string& line : fuzzLines(text)) {
    GpsdFix fix;
    if (parseGpsdReport(line, fix) != GpsdReport::Fix) continue;
    check(fix.hasPosition && std::fabs(fix.lat) <= 90.0 && std::fabs(fix.lon) <= 180.0);
    check(fix.mode >= 2 && fix.mode <= 3);
  }

  MemoryPort* link = nullptr;
  LinkMaker maker = [&link] {
    auto l = std::make_unique<MemoryPort>();
    link = l.get();
    return l;
  };
  auto port = makeGpsdPortOver("gpsd:fuzz", maker, *clock);
  const std::size_t chunk = 1 + data[0];
  std::string got;
  for (std::size_t i = 0; i < text.size(); i += chunk) {
    link->feed(std::string_view(text).substr(i, chunk));
    port->poll();
    check(port->available() <= (1 << 16));
    got += port->read(port->available());
  }
  std::size_t at = 0;
  while (at < got.size()) {
    const std::size_t end = got.find("\r\n", at);
    check(end != std::string::npos);
    checkSentence(got.substr(at, end - at));
    at = end + 2;
  }
  return 0;
}
