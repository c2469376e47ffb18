// A station with the fake TNC on its TNC port, the own station set, and a small main loop
// that runs the transmit job as the program's loop does (every 4.5 s and a bit) and reads away
// what the TNC prints.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "station/core/Wait.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Transmit.h"
#include "tests/support/FakeTnc.h"
#include "tests/support/TestStation.h"

struct TxStation {
  TestStation t;
  FakeTnc* tnc = nullptr;

  explicit TxStation(const std::string& clock = "2026-01-15 12:00:00") : t(clock) {
    auto e = std::make_unique<FakeTnc>(*t.pf->clock);
    tnc = e.get();
    tnc->dest = "APRS";
    tnc->path = "RELAY,WIDE";
    tnc->mycall = "N0CALL";
    t.st->tncPort = std::move(e);
    Station& s = *t.st;
    s.cfg.tncPortUsed = true;
    setStationRecord(s.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-Test station");
    setLatestLine(s.tables, 0, "N0CALL    010000 >010000zTesting");
    s.link.activePath = s.cfg.unprotoPath;
    s.core.currentPage = "MAP";
    float now = s.clock();
    s.tx.nextStatusTime = now + 8.0f;
    s.tx.nextPositionTime = now + 2.0f;
    s.link.lastTransmitTime = now - 3.5f;  // as the initialisation leaves it
    s.link.tncReady = true;
    s.core.transmitRefTime = now;
    s.core.channelLoadTime = now;
  }
  Station& st() { return *t.st; }
  float now() { return t.st->clock(); }
  // Runs the loop for `seconds` of simulated time.
  void run(double seconds) {
    Station& s = *t.st;
    double end = t.pf->clock->elapsed() + seconds;
    while (t.pf->clock->elapsed() < end) {
      if (std::fabs(s.clock() - s.core.transmitRefTime) > 4.5f) transmitJob(s);
      s.tncPort->read(s.tncPort->available());
      idle(s);
    }
  }
  // Packets whose information field starts with `c`, as (elapsed time, line).
  std::vector<FakeTnc::Packet> packets(char c) const {
    std::vector<FakeTnc::Packet> out;
    for (const auto& p : tnc->packets) {
      auto colon = p.line.find(':');
      if (colon != std::string::npos && colon + 1 < p.line.size() && p.line[colon + 1] == c) out.push_back(p);
    }
    return out;
  }
};
