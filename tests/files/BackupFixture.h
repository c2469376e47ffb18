// Stations with full tables for the backup tests.
#pragma once

#include <cstdio>
#include <string>

#include "platform/Text.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

namespace backuptest {

// Gives a different callsign for each i from 1 to 94 at a fixed width of 9 columns, on which the
// column positions in the lines rest: call(1) is "K0AB-1" and call(94) is "K9AB-4", each padded
// with three blanks.
inline std::string call(int i) {
  char b[32];
  std::snprintf(b, sizeof b, "K%dAB-%d", i / 10, i % 10);
  return padTo(b, 9);
}

// Own station N0CALL, and every table filled to its capacity with distinct entries.
inline void fillTables(Station& st) {
  StationTables& t = st.tables;
  setStationRecord(t, 0, padTo("N0CALL", 9) + " @251200z3854.00N/07702.00W-Own station");
  setLatestLine(t, 0, padTo("N0CALL", 9) + " 251200 >251200zOwn status");
  // An hourly count is held as one character, the count plus 32: 12 becomes ',' and 11 becomes
  // '+'.
  t.hourly[0].assign(std::string(1, static_cast<char>(12 + 32)) + std::string(1, static_cast<char>(11 + 32)));
  for (int i = 1; i <= 94; ++i) {
    char pos[64];
    // The fixed widths put '@' in column 11 and the comment in column 45. For i = 94 the text ends
    // in 3934.94N/07658.94W>282/094Comment 94 and has 54 characters, which fits the buffer.
    std::snprintf(pos, sizeof pos, "%s @25%02d%02dz39%02d.%02dN/076%02d.%02dW>%03d/%03dComment %d", call(i).c_str(),
                  i % 24, i % 60, i % 60, i % 100, (i * 7) % 60, i % 100, (i * 3) % 360, i, i);
    setStationRecord(t, static_cast<std::size_t>(i), pos);
    setLatestLine(t, static_cast<std::size_t>(i), call(i) + " 25" + std::to_string(1000 + i) + " >Status of " + std::to_string(i));
    t.latestHeader[static_cast<std::size_t>(i)].assign((i % 2 ? "*" : " ") + trimRight(call(i)) + ">APRS,WIDE2-1:");
    std::string counts;
    // Eight counts, in columns 1, 4, 7 and so on to 22; the remainder by 96 keeps each character
    // between 32 and 127.
    for (int h = 0; h < 23; h += 3) counts += std::string(1, static_cast<char>(32 + (i + h) % 96)) + "  ";
    t.hourly[static_cast<std::size_t>(i)].assign(counts);
    t.traffic[static_cast<std::size_t>(i)].assign(call(i) + " 25" + std::to_string(1000 + i) + " :BLN1     :Traffic " +
                                                  std::to_string(i));
  }
  t.stationCount = t.latestCount = t.trafficCount = 94;
  MessageState& m = st.messages;
  for (int i = 1; i <= 9; ++i) m.outgoing.lines[static_cast<std::size_t>(i)].assign("To W1XYZ    :Message " + std::to_string(i) + "{" + std::to_string(i));
  m.outgoing.count = 9;
  for (int i = 1; i <= 13; ++i) m.incoming.lines[static_cast<std::size_t>(i)].assign("W2ABC    :Hello " + std::to_string(i));
  // With the 9 outgoing messages this makes 22, the largest total the damaged-file test accepts.
  m.incoming.count = 13;
  // The three values have short binary fractions, so decimal text can carry them without rounding.
  st.map.centreLat = 39.25f;
  st.map.centreLon = 76.5f;
  st.map.range = 64.0f;
}

// A second station of the same callsign (its own file) or another (a foreign file).
inline void ownIdentity(Station& st, const std::string& name = "N0CALL") {
  setStationRecord(st.tables, 0, padTo(name, 9) + " @251200z3854.00N/07702.00W-Own station");
  setLatestLine(st.tables, 0, padTo(name, 9) + " 251200 >251200zOwn status");
}

}  // namespace backuptest
