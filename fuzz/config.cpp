// Fuzz target for the configuration file reader: any bytes, read as the file's lines, must read
// without fault, every period and share must come out inside its range, the damage found must
// name a line of the file (or the one after its end), and what is written from the result must
// read back to the same text and be judged sound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "station/files/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t e = text.find('\n', pos);
    if (e == std::string::npos) e = text.size();
    std::string l = text.substr(pos, e - pos);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
    pos = e + 1;
  }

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
  if (twice != once) {
    for (std::size_t i = 0; i < once.size(); ++i)
      if (once[i] != twice[i]) fprintf(stderr, "line %zu: [%s] vs [%s]\n", i + 1, once[i].c_str(), twice[i].c_str());
    std::abort();
  }
  return 0;
}
