// A fresh station over a temporary installation directory, with the manual clock and a key
// script, for the configuration and TNC link tests.
#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "station/core/Station.h"

// (Its own namespace: the core tests have a TestStation of their own.)
namespace cfgtest {

struct CfgStation {
  std::filesystem::path dir;
  std::unique_ptr<Platform> pf;
  std::unique_ptr<Station> st;

  // The machine's zone, which the first-run questions offer as their defaults: EST all year
  // unless a test sets another (setZone).
  explicit CfgStation(const std::string& clockStart = "2026-04-30 21:30:00") {
    setZone("EST5");
    std::string tmpl = (std::filesystem::temp_directory_path() / "trelvane-cfg-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    dir = ::mkdtemp(buf.data());
    std::filesystem::create_directories(dir / "SYSTEM");
    pf = Platform::forTests(dir.string(), clockStart);
    st = std::make_unique<Station>(*pf);
    // A question the test did not answer ends the run instead of waiting for ever.
    st->run.exitAfter = 3600.0;
    pf->endAfter = 3600.0;
  }
  ~CfgStation() {
    st.reset();
    pf.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static void setZone(const char* tz) {
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  void keys(const std::string& script) { pf->keyboard.attachScript(parseKeyScript(script), pf->clock.get()); }
  void writeFile(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  float now() const { return st->clock(); }
};

}  // namespace cfgtest

using cfgtest::CfgStation;
