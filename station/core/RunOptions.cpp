/*
 * Reads the command line from left to right into the run options, then picks the generator's seed
 * from them. Parsing stops at the first bad option, with the reason in the error text and the
 * fields set so far left as they are. The seed choice depends on parsed fields, so it must come
 * after.
 */
#include "station/core/RunOptions.h"

#include <cstdlib>

bool parseRunOptions(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advancing the loop's own index makes the loop skip the value, which is taken even when it
    // starts with "--".
    auto next = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--clock") {
      if (!next(o.clockStart)) return false;
    } else if (a == "--keys") {
      if (!next(o.keysFile)) return false;
    } else if (a == "--exit-after") {
      if (!next(v)) return false;
      char* end = nullptr;
      o.exitAfter = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || o.exitAfter < 0) {
        error = "--exit-after needs a number of seconds";
        return false;
      }
    } else if (a == "--dump-screen") {
      if (!next(o.dumpScreen)) return false;
    } else if (a == "--screenshot") {
      if (!next(o.screenshot)) return false;
    } else if (a == "--dump-state") {
      if (!next(o.dumpState)) return false;
    } else if (a == "--sounds") {
      if (!next(o.soundsFile)) return false;
    } else if (a == "--seed") {
      if (!next(v)) return false;
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
      o.seedGiven = true;
    } else if (a == "--dir" || a == "--home") {
      if (!next(o.dir)) return false;
      // The last of the two options wins: "--home a --dir b" leaves b and no filling.
      o.fillHome = a == "--home";
    } else if (a == "--desktop") {
      o.desktop = true;
    } else if (a == "--list-ports") {
      o.listPorts = true;
    } else if (a == "--scale") {
      if (!next(o.scale)) return false;
      if (o.scale != "integer" && o.scale != "smooth") {
        error = "--scale is integer or smooth";
        return false;
      }
    } else if (a.rfind("--", 0) == 0) {
      error = "unknown option " + a;
      return false;
    } else {
      // Without a leading "--", words such as "/B" land here in order.
      o.programArgs.push_back(a);
    }
  }
  return true;
}

uint64_t runSeed(const RunOptions& o, uint64_t fresh) {
  if (o.seedGiven) return o.seed;
  // With --clock alone this is 1, the field's initial value.
  return o.clockStart.empty() ? fresh : o.seed;
}
