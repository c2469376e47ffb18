// Fuzz target for the configuration file reader: any bytes, read as the file's lines, must read
// without fault, and what is written from the result must read back to the same text.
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
  if (!readConfigLines(lines, cfg, own, status)) return 0;
  std::vector<std::string> once = writeConfigLines(cfg, own, status);

  StationConfig again;
  StationRecord own2;
  Record80 status2;
  readConfigLines(once, again, own2, status2);
  std::vector<std::string> twice = writeConfigLines(again, own2, status2);
  if (twice != once) {
    for (std::size_t i = 0; i < once.size(); ++i)
      if (once[i] != twice[i]) fprintf(stderr, "line %zu: [%s] vs [%s]\n", i + 1, once[i].c_str(), twice[i].c_str());
    std::abort();
  }
  return 0;
}
