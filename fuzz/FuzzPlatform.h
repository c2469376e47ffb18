// The one platform a fuzz target's inputs share: headless, a manual clock, and a fresh
// installation directory of its own in /tmp.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

inline Platform& fuzzPlatform() {
  static std::unique_ptr<Platform> pf = [] {
    char tmpl[] = "/tmp/trelvane-fuzz-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return Platform::forTests(dir ? dir : "/tmp");
  }();
  return *pf;
}

// The input cut into lines at LF, a CR before the LF dropped, as the file readers see a file.
inline std::vector<std::string> fuzzLines(const std::string& text) {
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
  return lines;
}
