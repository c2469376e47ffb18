// Runs the veldra program headless in a fresh installation directory (a copy of share/) and
// reads what it left: the screen dump, the state dump and the files it wrote.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/support/TempDir.h"

struct EditorRun {
  TempDir dir;
  int exitCode = -1;

  EditorRun() {
    std::string cmd = std::string("'") + SOURCE_DIR + "/scripts/make-install-dir.sh' '" + dir.str() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("make-install-dir failed");
  }
  int run(const std::string& keys, double exitAfter = 60.0, const std::string& shot = "screen.png") {
    dir.write("keys.txt", keys);
    std::string cmd = std::string("cd '") + dir.str() + "' && '" + VELDRA_BIN +
                      "' --headless --clock '2026-01-15 12:00:00' --exit-after " + std::to_string(exitAfter) +
                      " --keys keys.txt --dump-screen screen.txt --screenshot " + shot +
                      " --dump-state state --sounds sounds.txt --seed 3 >run.log 2>&1";
    int rc = std::system(cmd.c_str());
    exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return exitCode;
  }
  std::string screen() const { return dir.read("screen.txt"); }
  std::string file(const std::string& name) const { return dir.read(name); }
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    std::string cur;
    for (char c : file(name)) {
      if (c == '\n') {
        out.push_back(cur);
        cur.clear();
      } else if (c != '\r') {
        cur += c;
      }
    }
    return out;
  }
  // A value of the editor's own state dump ("name value").
  std::string state(const std::string& name) const {
    for (const std::string& l : lines("state/editor.txt"))
      if (l.rfind(name + " ", 0) == 0) return l.substr(name.size() + 1);
    return {};
  }
  Files files() const { return Files(dir.path); }
};
