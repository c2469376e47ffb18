// The recorded afternoon (tests/fixtures/intake.log): lines "SECONDS TEXT" in the script port's
// escapes, as a script: TNC plays them, or as the monitor lines the reader is handed.
#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Serial.h"

// The file as it stands, for a script: port.
inline std::string intakeLogText() {
  std::ifstream in(std::string(SOURCE_DIR) + "/tests/fixtures/intake.log", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each line's text unescaped, without its line ends (they are not part of a monitor line).
inline std::vector<std::string> intakeLines() {
  std::ifstream in(std::string(SOURCE_DIR) + "/tests/fixtures/intake.log");
  std::vector<std::string> lines;
  std::string l;
  while (std::getline(in, l)) {
    const std::size_t sp = l.find(' ');
    if (sp == std::string::npos) continue;
    std::string text = unescapePortText(l.substr(sp + 1));
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
    lines.push_back(text);
  }
  return lines;
}
