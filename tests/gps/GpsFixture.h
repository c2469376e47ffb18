// A fresh station for the NMEA tests: own station N0CALL (symbol "/-") at a known place, the
// local clock at 2026-01-15 12:00:00 (UTC 17:00, zone -5), and helpers that feed own sentences
// the way the aux reading cycle does and store a parked fix the way the main loop does.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "station/core/Station.h"
#include "station/gps/NmeaInput.h"
#include "station/gps/NmeaOutput.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

// "$" + body + "*" + its checksum.
inline std::string nmea(const std::string& body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "*%02X", sum);
  return "$" + body + buf;
}

struct GpsFixture {
  TestStation t;
  Station& st;

  GpsFixture() : st(*t) {
    setStationRecord(st.tables, 0, "N0CALL    @151200z3854.00N/07702.00W-Test station");
    setLatestLine(st.tables, 0, "N0CALL    150700 >own status");
    st.tables.stationCount = 0;
    st.tables.latestCount = 0;
    st.cfg.gpsOnAux = true;
  }

  std::string own() const { return st.tables.records[0].trimmed(); }

  // One sentence from the own receiver on the aux port, stored as the main loop does.
  void aux(const std::string& line) {
    if (readGpsSentence(st, line)) {
      st.core.currentPositIndex = 0;
      applyUpdate(st);
    }
  }
  // The next aux reading cycle (the main loop moves its reference time after each).
  void nextCycle() { st.core.gpsRefTime = st.clock() + 0.001f; }

  void advance(double seconds) { st.pf.clock->advance(seconds); }

  // The main loop's parked-fix step: stored once older than 2.3 s.
  bool applyParked() {
    CoreState& c = st.core;
    if (c.pendingFix.index < 0 || std::fabs(st.clock() - c.pendingFix.time) <= 2.3f) return false;
    c.currentPositIndex = c.pendingFix.index;
    c.pendingFix.index = -1;
    st.tables.updateRecord = c.pendingFix.record;
    c.pendingFix.time = 0.0f;
    applyUpdate(st);
    return true;
  }
  void settle() {
    advance(2.5);
    applyParked();
  }
};
