// The own GPS receiver on the second port, read once per refresh period by the main loop.
//
// A receiver sends its sentences without pause, so the port is only read when a refresh is due
// and enough characters wait for a sentence. A backlog beyond what a fix needs is stale and is
// thrown away first; the read then stops at the first complete fix, after a short window, or
// when the port runs dry, so the loop is never held for long.
#include <cmath>
#include <string>

#include "platform/Serial.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/NmeaInput.h"
#include "station/gps/NmeaOutput.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Transmit.h"

namespace {

// Characters that must wait on the port before a read is worth starting (about one sentence).
constexpr int kSentenceWaiting = 40;
// A backlog above this is stale: it is read away in chunks of kDiscardChunk first.
constexpr int kStaleBacklog = 500;
constexpr int kDiscardChunk = 250;
// The longest a refresh may read sentences looking for a complete fix (s).
constexpr float kFixWindow = 3.0f;

// Reads sentences until a fix is complete, the window has passed or the port runs dry; each new
// own position is applied to record 0.
void readFix(Station& st, SerialPort& aux) {
  const float windowStart = st.clock();
  std::string buffer;
  bool fix = false;
  while (!fix && std::fabs(st.clock() - windowStart) <= kFixWindow && aux.available() >= kSentenceWaiting) {
    buffer += aux.read(aux.available());
    std::size_t cr;
    while (!fix && (cr = buffer.find_first_of("\r\n")) != std::string::npos) {
      std::string line = buffer.substr(0, cr);
      buffer.erase(0, cr + 1);
      // A line may start with the other line end or a stray control character.
      if (!line.empty() && static_cast<unsigned char>(line[0]) < 32) line.erase(0, 1);
      if (line.empty()) continue;
      if (readGpsSentence(st, line)) {
        st.core.currentPositIndex = 0;
        applyUpdate(st);
      }
      fix = gpsFixComplete(st);
    }
    aux.poll();
  }
}

}  // namespace

void readGpsOnAux(Station& st) {
  CoreState& c = st.core;
  SerialPort& aux = *st.auxPort;
  aux.poll();
  if (aux.available() > kSentenceWaiting && std::fabs(st.clock() - c.gpsRefTime) > st.cfg.gpsRefreshPeriod) {
    showTopRight(st, " Getting NMEA fix... ", 0);
    underlineRow(st, 1, 404, 639, 10);
    while (aux.available() > kStaleBacklog) aux.read(kDiscardChunk);
    readFix(st, aux);
    c.gpsRefTime = st.clock();
    // A fresh own position goes out at once.
    c.transmitJobRuns++;
    transmitJob(st);
  } else if (c.currentPage == "SATS") {
    satellitesPage(st, 2);
    c.pendingKey.clear();
  }
}

void refreshDeviceDisplay(Station& st) {
  if (st.gps.fixTaken && std::fabs(st.clock() - st.decode.lastLineTime) > 9.0f) st.gps.fixTaken = false;
}
