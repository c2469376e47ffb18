// Fuzz target for the configuration file reader: any bytes, read as the file's lines, must read
// without fault, every period and share must come out inside its range, the damage found must
// name a line of the file (or the one after its end), and what is written from the result must
// read back to the same text and be judged sound.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzPlatform.h"
#include "platform/Text.h"
#include "station/files/Config.h"

namespace {

// Numbers are written with 7 significant digits. Just below a power of ten a float can print as
// the next decade ("1E+28") and read back as a neighbour that prints "9.999999E+27": the same
// value within the printed precision, not a fault of the reader.
bool sameWithinPrintedPrecision(const std::string& a, const std::string& b) {
  std::size_t pa = 0, pb = 0;
  for (;;) {
    std::size_t ea = a.find(',', pa), eb = b.find(',', pb);
    std::string ia = a.substr(pa, ea == std::string::npos ? std::string::npos : ea - pa);
    std::string ib = b.substr(pb, eb == std::string::npos ? std::string::npos : eb - pb);
    if (ia != ib) {
      if (ia.empty() || ib.empty() || ia[0] == '"' || ib[0] == '"') return false;
      double x = value(ia), y = value(ib);
      if (std::fabs(x - y) > 2e-7 * std::max(std::fabs(x), std::fabs(y))) return false;
    }
    if ((ea == std::string::npos) != (eb == std::string::npos)) return false;
    if (ea == std::string::npos) return true;
    pa = ea + 1;
    pb = eb + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = fuzzLines(text);

  StationConfig cfg;
  StationRecord own;
  Record80 status;
  ConfigReport report;
  bool read = readConfigLines(lines, cfg, own, status, &report);
  if (report.damagedLine < 0 || static_cast<std::size_t>(report.damagedLine) > lines.size() + 1) std::abort();
  if (!read) return 0;
  auto inside = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
  if (!inside(cfg.maxBeaconPeriod, 60, 86400) || !inside(cfg.gpsRefreshPeriod, 1, 86400) ||
      !inside(cfg.gpsTransmitPeriod, 10, 86400) || !inside(cfg.redrawPeriod, 0, 86400) ||
      !inside(cfg.networkPeriod, 0, 86400))
    std::abort();
  for (std::size_t e = 1; e < cfg.altPaths.size(); ++e)
    if (!inside(cfg.altPaths[e].usage, 0, 50)) std::abort();
  std::vector<std::string> once = writeConfigLines(cfg, own, status);

  StationConfig again;
  StationRecord own2;
  Record80 status2;
  ConfigReport report2;
  readConfigLines(once, again, own2, status2, &report2);
  // What the station writes is never taken for a damaged file, unless the own record it was
  // given holds no callsign.
  if (report2.damaged() && report2.damagedLine != 1) {
    fprintf(stderr, "written file judged damaged at line %d: %s\n", report2.damagedLine, report2.damage.c_str());
    std::abort();
  }
  if (!report2.replaced.empty()) std::abort();
  std::vector<std::string> twice = writeConfigLines(again, own2, status2);
  if (twice.size() != once.size()) std::abort();
  for (std::size_t i = 0; i < once.size(); ++i) {
    if (once[i] == twice[i] || sameWithinPrintedPrecision(once[i], twice[i])) continue;
    fprintf(stderr, "line %zu: [%s] vs [%s]\n", i + 1, once[i].c_str(), twice[i].c_str());
    std::abort();
  }
  return 0;
}
