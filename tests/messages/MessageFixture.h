// A station with the fake TNC on its TNC port and a small main loop: the transmit job every
// 4.5 s and a bit, the TNC reader when the fake TNC has printed something, the keyboard
// dispatcher. Packets the fake TNC "hears" are given in monitor form.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "station/core/Frame.h"
#include "station/core/Wait.h"
#include "station/decode/MonitorReader.h"
#include "station/messages/Messages.h"
#include "station/program/Dispatch.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Transmit.h"
#include "tests/support/FakeTnc.h"
#include "tests/support/TestStation.h"

struct MsgStation {
  TestStation t;
  FakeTnc* tnc = nullptr;
  std::size_t packetsSeen = 0;

  explicit MsgStation(const std::string& call = "N0CALL", const std::string& clock = "2026-01-15 12:00:00") : t(clock) {
    auto e = std::make_unique<FakeTnc>(*t.pf->clock);
    tnc = e.get();
    tnc->dest = "APRS";
    tnc->path = "RELAY,WIDE";
    tnc->mycall = call;
    t.st->tncPort = std::move(e);
    Station& s = *t.st;
    resetDispatchState(s);
    s.cfg.tncPortUsed = true;
    setStationRecord(s.tables, 0, padTo(call, 10) + "@010000z3854.00N/07702.00W-Test station");
    setLatestLine(s.tables, 0, padTo(call, 10) + "010000 >010000zTesting");
    s.link.activePath = s.cfg.unprotoPath;
    s.core.currentPage = "MAP";
    float now = s.clock();
    // Own position and status far off, so the message lines are what the TNC gets.
    s.tx.nextStatusTime = now + 20000.0f;
    s.tx.nextPositionTime = now + 20000.0f;
    s.link.lastTransmitTime = now - 10.0f;
    s.core.transmitRefTime = now;
    s.core.channelLoadTime = now;
    refreshTimeStamps(s);
  }
  ~MsgStation() { resetDispatchState(*t.st); }
  Station& st() { return *t.st; }
  double elapsed() const { return t.pf->clock->elapsed(); }

  // One pass of the loop.
  void pass() {
    Station& s = *t.st;
    if (std::fabs(s.clock() - s.core.transmitRefTime) > 4.5f) transmitJob(s);
    if (s.tncPort->available() > 0) readTncLines(s);
    dispatchKey(s);
    idle(s);
  }
  void run(double seconds) {
    double end = elapsed() + seconds;
    while (elapsed() < end) pass();
  }
  // Types a key script and runs until every key was taken.
  void type(const std::string& script) {
    t.keys(script);
    for (int guard = 0; guard < 10000 && (!t.pf->keyboard.scriptDone() || t.pf->keyboard.pending()); ++guard) pass();
  }
  // A packet heard: "W1XYZ>APRS,WIDE*:" + info.
  void hear(const std::string& from, const std::string& info) {
    tnc->hear(from + ">APRS,WIDE*:" + info);
    run(1.0);
  }
  // Converse-mode texts the station sent (the information fields of its packets), in order.
  std::vector<std::string> sent() const {
    std::vector<std::string> out;
    for (const auto& p : tnc->packets) {
      auto colon = p.line.find(':');
      if (colon != std::string::npos) out.push_back(p.line.substr(colon + 1));
    }
    return out;
  }
  // Times (elapsed) of the packets with exactly this information field.
  std::vector<double> sentAt(const std::string& info) const {
    std::vector<double> out;
    for (const auto& p : tnc->packets) {
      auto colon = p.line.find(':');
      if (colon != std::string::npos && p.line.substr(colon + 1) == info) out.push_back(p.at);
    }
    return out;
  }
  int count(const std::string& info) const { return static_cast<int>(sentAt(info).size()); }
  int tones(double frequency) const {
    int n = 0;
    for (const auto& tone : t.pf->sound->log())
      if (tone.frequency == frequency) ++n;
    return n;
  }
  std::string row(int r) const { return t.row(r); }
  // The rows of the message block at the foot of the page (rows above the status line).
  std::vector<std::string> block() const {
    const int n = t.st->messages.outgoing.count + t.st->messages.incoming.count;
    std::vector<std::string> rows;
    for (int r = 23 - n; r <= 22; ++r) rows.push_back(t.row(r));
    return rows;
  }
};
