// A fresh station with fixed time stamps and a small stand-in for the dispatch, so the decoder
// tests feed monitor lines and read the 80-column records, latest lines and traffic lines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

struct DecodeFixture {
  TestStation t;
  Station& st;

  DecodeFixture() : st(*t) {
    st.core.utcStamp = "151200z";
    st.core.localStamp = "150700";
    st.core.localStampSp = "150700 ";
    setStationRecord(st.tables, 0, "OWN       @151200z4200.00N/07100.00W-");
    setLatestLine(st.tables, 0, "OWN       150700 >own status");
    st.tables.stationCount = 0;
    st.tables.latestCount = 0;
    st.tables.trafficCount = 0;
  }

  // The header split as the monitor-line reader does it for a well-formed line.
  static HeardPacket split(const std::string& line) {
    HeardPacket p;
    p.line = line;
    p.length = static_cast<int>(line.size());
    int gt = instr(line, ">", 4);
    p.sourceEnd = gt - 1;
    p.source = padTo(left(line, p.sourceEnd), 9);
    p.infoStart = instr(line, ":", 7);
    p.dest2 = mid(line, gt + 1, 2);
    p.kind = 1;
    int f = static_cast<unsigned char>(mid(line, p.infoStart + 1, 1).empty() ? ' ' : line[p.infoStart]);
    if (f == 96 || f == 39 || f == 28 || f == 29) p.kind = 99;
    return p;
  }

  static std::string destination(const HeardPacket& p) {
    std::string d = mid(p.line, p.sourceEnd + 2, p.infoStart - p.sourceEnd - 2);
    int cut = static_cast<int>(d.find_first_of(",:"));
    return cut >= 0 ? d.substr(0, static_cast<std::size_t>(cut)) : d;
  }

  // The dispatch steps the decoders rely on: Mic-E, queries, raw weather, the latest line,
  // the report, then the position-update step.
  HeardPacket feed(const std::string& line) {
    HeardPacket p = split(line);
    st.tables.positionChanged = false;
    findStation(st, p.source);
    if (p.kind == 99) {
      std::string text = decodeMicE(st, p, destination(p));
      telemetry = text;
      if (p.kind == 0) return p;  // dropped, as the dispatch does
    }
    if (handleQuery(st, p)) return p;
    if (handleRawWeather(st, p)) return p;
    bool killMark = mid(p.line, p.infoStart + 10, 1) == "_";
    if (killMark) p.line[static_cast<std::size_t>(p.infoStart + 9)] = '-';
    if (findLatest(st, p.source) < 0 && !killMark) addLatest(st, p.source);
    decodePosition(st, p);
    if (st.tables.positionChanged && st.core.currentPositIndex >= 0) applyUpdate(st);
    return p;
  }

  // The stored record of a station (80 columns), "" when it is not in the table.
  std::string record(const std::string& name) {
    int i = findStation(st, padTo(name, 9));
    return i < 0 ? std::string() : st.tables.records[static_cast<std::size_t>(i)].str();
  }
  std::string latest(const std::string& name) {
    int i = findLatest(st, padTo(name, 9));
    return i < 0 ? std::string() : st.tables.latest[static_cast<std::size_t>(i)].trimmed();
  }
  std::string lastTraffic() const {
    return st.tables.trafficCount > 0 ? st.tables.traffic[static_cast<std::size_t>(st.tables.trafficCount)].trimmed()
                                      : std::string();
  }
  std::size_t tones() const { return t.pf->sound->log().size(); }

  std::string telemetry;
};

inline std::string rec80(const std::string& s) { return padTo(s, 80); }
