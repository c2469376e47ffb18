// The one platform a fuzz target's inputs share: headless, a manual clock, and a fresh
// installation directory of its own in /tmp.
#pragma once

#include <cstdlib>
#include <memory>

#include "platform/Platform.h"

inline Platform& fuzzPlatform() {
  static std::unique_ptr<Platform> pf = [] {
    char tmpl[] = "/tmp/trelvane-fuzz-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return Platform::forTests(dir ? dir : "/tmp");
  }();
  return *pf;
}
