// The operator's own weather station on the second port.
//
// Two kinds are read:
//   Ultimeter (weatherStation -1): the station sends a text line by itself every few seconds,
//     ended by CR LF. Each line is read up to its CR, so the LF of the line before stays at its
//     front, which is where the record's positions count from. Only the newest complete line is
//     used; older ones waiting on the port are skipped.
//   Davis (weatherStation -4 with barometer, -5 without): polled. The LOOP command asks for one
//     block ("LOOP", the count 65535 as two bytes 255, CR); the station answers with an ACK, the
//     block start byte 1 and the 15 data bytes (WeatherReport.cpp tells them).
// Every read has a time-out: a station that stops in the middle of a line, never answers the
// poll or is unplugged is reported on the message line, and the main loop goes on.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/core/Wait.h"
#include "station/weather/Weather.h"

namespace {

// How long one character may take to arrive before the station counts as silent (s).
constexpr float kReadTimeout = 1.0f;
// Longest line taken from an Ultimeter (its longest record is 51 characters).
constexpr int kMaxLine = 200;
const char* const kSilent = " No data from the WX station";

// One character from the port, waiting at most kReadTimeout; false when none came.
bool readChar(Station& st, SerialPort& port, char& c) {
  const float start = st.clock();
  for (;;) {
    port.poll();
    if (port.available() > 0) {
      const std::string s = port.read(1);
      if (!s.empty()) {
        c = s[0];
        return true;
      }
    }
    if (!port.connected() || std::fabs(st.clock() - start) > kReadTimeout) return false;
    idle(st);
  }
}

// A line up to its CR (without it); false when the line did not end in time.
bool readLine(Station& st, SerialPort& port, std::string& line) {
  line.clear();
  char c = 0;
  while (static_cast<int>(line.size()) < kMaxLine) {
    if (!readChar(st, port, c)) return false;
    if (c == '\r') return true;
    line += c;
  }
  return true;
}

// The Ultimeter's newest line; false when the station went quiet in the middle of one.
bool readUltimeter(Station& st, SerialPort& port, std::string& record) {
  record.clear();
  std::string line;
  bool any = false;
  while (port.available() > 19) {
    if (!readLine(st, port, line)) return false;
    record = line;
    any = true;
  }
  if (!any || record.empty()) {
    if (!readLine(st, port, line)) return false;
    record = line;
  }
  return true;
}

// One Davis LOOP block; false when the station did not answer.
bool readDavis(Station& st, SerialPort& port, std::string& record) {
  record.clear();
  port.read(port.available());
  port.write(std::string("LOOP\xff\xff\r", 7));
  waitSeconds(st, 1.0f);
  char c = 0;
  bool start = false;
  for (int i = 0; i < 1000; ++i) {
    if (!readChar(st, port, c)) return false;
    if (c == '\x01') {
      start = true;
      break;
    }
  }
  if (!start) return true;  // 1000 bytes without a start byte: an empty record
  for (int i = 0; i < 15; ++i) {
    if (!readChar(st, port, c)) return false;
    record += c;
  }
  return true;
}

}  // namespace

void reportSilentStation(Station& st) {
  st.weather.silentReadings += 1;
  showMessageLine(st, kSilent, 12);
}

bool pollWeatherStation(Station& st) {
  StationRecord& rec = st.tables.updateRecord;
  showMessageLine(st, "    Getting WX station data", 13);
  if (!st.auxPort) return false;
  SerialPort& port = *st.auxPort;
  std::string record;
  const bool davis = isDavis(st.cfg);
  const bool answered = davis ? readDavis(st, port, record) : readUltimeter(st, port, record);
  if (!answered) {
    reportSilentStation(st);
    return false;
  }
  const int n = static_cast<int>(record.size());
  if (n != 15 && n != 43 && n != 47 && n != 51) {
    if (!record.empty()) showMessageLine(st, record, 13);
    return true;
  }
  std::string report;
  if (!buildWeatherReport(st, false, record, report, static_cast<float>(st.cfg.rainGauge), 0)) return true;
  // The whole weather part is replaced: nothing of an older, longer report may stay behind.
  // The store step of the table writes the update only as far as its text reaches, so the
  // stored record's columns past the new report are blanked here as well.
  rec.putField(37, 80, report);
  rec.put(12, left(st.core.utcStamp, 7));
  StationRecord& own = st.tables.records[0];
  const int end = 37 + static_cast<int>(report.size());
  if (end <= 80) own.putField(end, 80, "");
  return true;
}

bool readWeatherStation(Station& st) { return pollWeatherStation(st); }
