// A station whose tables were filled the way the program fills them: the monitor lines of a
// recorded afternoon (tests/fixtures/intake.log) fed through the monitor-line reader. The lines
// are "SECONDS TEXT" with \r, \n and \xNN escapes; the clock is advanced to each line's time.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Keyboard.h"
#include "platform/Png.h"
#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "tests/support/IntakeLog.h"
#include "tests/support/TestStation.h"

struct ListFixture {
  TestStation t;
  Station& st;

  explicit ListFixture(bool feed = true) : st(*t) {
    st.core.utcStamp = "231700z";
    st.core.localStamp = "231200";
    st.core.localStampSp = "231200 ";
    setStationRecord(st.tables, 0, "W3OWN     @231700z3854.00N/07702.00W-Test station");
    setLatestLine(st.tables, 0, "W3OWN     231200 >own status text");
    st.tables.hourly[0].assign(std::string(1, static_cast<char>(12 + 32)) + static_cast<char>(11 + 32) +
                               static_cast<char>(10 + 32) + static_cast<char>(0 + 32) + static_cast<char>(23 + 32));
    st.tx.nextPositionTime = 90000.0f;  // nothing of ours falls due while the lines come in
    st.tx.nextStatusTime = 90000.0f;
    if (feed)
      for (const auto& line : intakeLines()) handleTncLine(st, line);
  }
  std::string row(int r) const { return t.row(r); }
  std::string rawRow(int r) const { return t.pf->screen.rowText(t.pf->screen.visualPage(), r); }
  void keys(const std::string& script) { t.keys(script); }
  int find(const std::string& name) { return findStation(st, padTo(name, 9)); }
  // Puts the ring on list line `line` of the page on the screen (first shown `first`).
  void ringOn(int line, int first) {
    st.lists.ringY = (4.5f + static_cast<float>(line - first + 1)) * st.core.cellHeight;
  }
};
