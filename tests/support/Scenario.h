// Runs the trelvane program as an operator would, headless, in an installation directory, and
// reads what it left: the screen dump, the state dump and the files written.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Serial.h"
#include "platform/Text.h"
#include "station/files/Config.h"
#include "tests/support/TempDir.h"

// One write to a script: port, as its OUT file records it.
struct PortWrite {
  double at;
  std::string text;  // unescaped
};

struct ScenarioRun {
  TempDir dir;  // the installation directory
  int exitCode = -1;
  // The program's TZ: the machine's zone, which the first-run questions offer as their defaults
  // (EST all year, so runs are the same on every machine).
  std::string timeZone = "EST5";
  // The generator's seed (--seed); empty runs without the option.
  std::string seed = "7";

  // A copy of share/ (the tree a new installation starts with); `demo` adds share/demo.
  void installShare(bool demo = false) const {
    std::string cmd = std::string("'") + SOURCE_DIR + "/scripts/make-install-dir.sh' '" + dir.str() + "'" +
                      (demo ? " --demo" : "") + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("make-install-dir failed");
  }
  // The demo's configuration without its last line, the declutter setting: every label is then
  // drawn as by default.
  void dropDemoDeclutter() const {
    std::string cfg = dir.read("CFIG790.APR");
    const std::size_t line = cfg.find("-1, Declutter station labels");
    if (line == std::string::npos) throw std::runtime_error("no declutter line in the demo configuration");
    dir.write("CFIG790.APR", cfg.erase(line));
  }
  // A configuration file, so the run starts without the first-run questions.
  void writeConfig(const StationConfig& cfg = StationConfig(), const std::string& call = "N0CALL") const {
    StationRecord own(padTo(call, 9) + " @010000z3854.00N/07702.00W-Test station");
    Record80 status(padTo(call, 9) + " 010000 >010000zTesting");
    Files(dir.path).writeLines(configFileName(cfg.extension), writeConfigLines(cfg, own, status));
  }
  // A new installation whose TNC is a script: port on COM1 fed from tnc-in.txt (`in`); what the
  // station writes to it lands in tnc-out.txt.
  void scriptedTnc(const std::string& in, const std::string& call = "N0CALL") const {
    installShare();
    StationConfig cfg;
    cfg.tncPort = "COM1:";
    cfg.tncPortUsed = true;
    writeConfig(cfg, call);
    dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
    dir.write("tnc-in.txt", in);
  }
  // Runs trelvane with the scenario options; `keys` goes to a key script file.
  int run(const std::string& clock, double exitAfter, const std::string& keys = "",
          const std::vector<std::string>& extra = {}) {
    std::string cmd = std::string("cd '") + dir.str() + "' && TZ='" + timeZone + "' '" + TRELVANE_BIN +
                      "' --headless --clock '" +
                      clock + "' --exit-after " + std::to_string(exitAfter) +
                      " --dump-screen screen.txt --screenshot screen.png --dump-state state --sounds sounds.txt";
    if (!seed.empty()) cmd += " --seed " + seed;
    if (!keys.empty()) {
      dir.write("keys.txt", keys);
      cmd += " --keys keys.txt";
    }
    for (const auto& e : extra) cmd += " '" + e + "'";
    cmd += " >run.log 2>&1";
    int rc = std::system(cmd.c_str());
    exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return exitCode;
  }
  std::string screen() const { return dir.read("screen.txt"); }
  std::vector<std::string> screenRows() const {
    std::vector<std::string> rows;
    std::string s = screen(), cur;
    for (char c : s) {
      if (c == '\n') {
        rows.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    return rows;
  }
  std::string file(const std::string& name) const { return dir.read(name); }
  // What the program wrote to a script: port whose OUT file is `name`, in order.
  std::vector<PortWrite> portWrites(const std::string& name) const {
    std::vector<PortWrite> out;
    std::istringstream in(file(name));
    std::string line;
    while (std::getline(in, line)) {
      std::size_t sp = line.find(' ');
      if (sp == std::string::npos) continue;
      out.push_back({std::stod(line.substr(0, sp)), unescapePortText(line.substr(sp + 1))});
    }
    return out;
  }
  // The station records of the state dump, by their 9-character name.
  std::map<std::string, std::string> records() const {
    std::map<std::string, std::string> out;
    std::string text = file("state/stations.txt"), line;
    for (char c : text) {
      if (c == '\n') {
        if (line.size() >= 9) out[line.substr(0, 9)] = line;
        line.clear();
      } else if (c != '\r') {
        line += c;
      }
    }
    return out;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
};
