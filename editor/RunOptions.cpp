/*
 * Turns the command line into option fields, reading from left to right. The two plain flags stand
 * alone, while every other option takes the next word as its value, even one that begins with
 * dashes. The first error ends the parse, and fields set before it keep their new values.
 */
#include "editor/RunOptions.h"

#include <cstdlib>

namespace {

// The options that take a text, by name.
std::string* textOption(EditorRunOptions& o, const std::string& name) {
  // Pairs each name with a pointer to the member it fills; --dir and --home share one, so the
  // later of them wins.
  struct Entry {
    const char* name;
    std::string EditorRunOptions::*field;
  };
  static const Entry table[] = {
      {"--clock", &EditorRunOptions::clockStart},     {"--keys", &EditorRunOptions::keysFile},
      {"--dump-screen", &EditorRunOptions::dumpScreen}, {"--screenshot", &EditorRunOptions::screenshot},
      {"--dump-state", &EditorRunOptions::dumpState},   {"--sounds", &EditorRunOptions::soundsFile},
      {"--dir", &EditorRunOptions::dir},               {"--home", &EditorRunOptions::dir},
      {"--scale", &EditorRunOptions::scale},
  };
  for (const Entry& e : table)
    if (name == e.name) return &(o.*e.field);
  return nullptr;
}

}  // namespace

bool parseEditorOptions(const std::vector<std::string>& args, EditorRunOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless" || a == "--desktop") {
      (a == "--headless" ? o.headless : o.desktop) = true;
      continue;
    }
    const bool numeric = a == "--exit-after" || a == "--seed";
    std::string* text = textOption(o, a);
    if (!text && !numeric) {
      error = "unknown option " + a;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return false;
    }
    const std::string& v = args[++i];
    if (text) {
      *text = v;
      if (a == "--home") o.fillHome = true;
      if (a == "--scale" && v != "integer" && v != "smooth") {
        error = "--scale is integer or smooth";
        return false;
      }
    } else if (a == "--seed") {
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
      // Lets main tell a given seed of 1 from the default, which it replaces with a random one.
      o.seedGiven = true;
    } else {
      char* end = nullptr;
      o.exitAfter = std::strtod(v.c_str(), &end);
      // An unmoved end pointer means no number was found. The negated comparison refuses NaN as
      // well as negative values.
      if (end == v.c_str() || !(o.exitAfter >= 0)) {
        error = "--exit-after needs a number of seconds";
        return false;
      }
    }
  }
  return true;
}
