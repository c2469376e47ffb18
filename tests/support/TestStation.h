// A fresh station in-process for unit tests: manual clock, headless, a temporary installation
// directory, and helpers to read the screen's text grid.
#pragma once

#include <memory>
#include <string>

#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "platform/Text.h"
#include "station/core/Station.h"
#include "station/files/Config.h"
#include "tests/support/TempDir.h"

struct TestStation {
  TempDir dir;
  std::unique_ptr<Platform> pf;
  std::unique_ptr<Station> st;

  explicit TestStation(const std::string& clock = "2026-01-15 12:00:00") {
    pf = Platform::forTests(dir.str(), clock);
    st = std::make_unique<Station>(*pf);
    // A wait that nothing will ever answer ends the test instead of hanging it.
    pf->endAfter = 4 * 3600.0;
  }
  // Writes a configuration file with the current settings, so start-up reads it instead of
  // asking the first-run questions.
  void writeConfig(const std::string& call = "N0CALL") {
    StationRecord own(padTo(call, 9) + " @010000z3854.00N/07702.00W-Test station");
    Record80 status(padTo(call, 9) + " 010000 >010000zTesting");
    pf->files.writeLines(configFileName(st->cfg.extension), writeConfigLines(st->cfg, own, status));
  }
  Station& operator*() { return *st; }
  Station* operator->() { return st.get(); }
  // Text row r (1-based) of the visible page, trailing blanks removed.
  std::string row(int r) const { return trimRight(pf->screen.rowText(pf->screen.visualPage(), r)); }
  void keys(const std::string& script) { pf->keyboard.attachScript(parseKeyScript(script), pf->clock.get()); }
};
