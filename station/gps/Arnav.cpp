// ARNAV navigation data through the TNC.
//
// The unit sends a block framed by STX (character 2) and ETX (character 3), one item a line, the
// first character naming the item (columns counted from 1):
//
//     AN 49 0350     latitude: hemisphere col 2, degrees 4-5, minutes 7-8, hundredths 9-10
//     BW 072 0175    longitude: hemisphere col 2, degrees 4-6, minutes 8-9, hundredths 10-11
//     C123           course, cols 2-4
//     D045           speed in knots, cols 2-4 ("-" when standing)
//     bb 01234       altitude in feet, cols 4-8
//
// The monitor line holds the STX and the first item; the others follow on the port. Items that
// are not digits where digits belong are ignored, so a damaged block gives no position.
#include <cmath>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/gps/NmeaInput.h"
#include "station/gps/NmeaOutput.h"
#include "station/stations/StationTable.h"

namespace {

constexpr int kMaxLines = 40;

bool digits(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

int tncWaiting(Station& st) {
  if (!st.tncPort) return 0;
  st.tncPort->poll();
  return st.tncPort->available() + static_cast<int>(st.decode.receiveBuffer.size());
}

}  // namespace

std::string parseArnav(Station& st, const std::string& info, int start, std::string& positionLine) {
  positionLine.clear();
  if (start < 0 || static_cast<std::size_t>(start) >= info.size()) return {};
  showTopRight(st, " PARSING ARNAV DATA", 11);
  const std::string header = left(info, start);
  const int gt = instr(header, ">");
  const std::string call9 = name9(gt > 1 ? left(header, gt - 1) : std::string());
  std::string sym;
  if (call9 == st.tables.records[0].cols(1, 9)) {
    sym = std::string(1, st.tables.records[0].at(27)) + st.tables.records[0].at(37);
  } else {
    sym = stationSymbol(st, call9);
  }
  if (sym == "/.") sym = "/'";
  pauseSeconds(st, 0.3f);

  std::string lat, lon, course = "000", speed = "000", altitude;
  std::string item = mid(info, start + 2);
  for (int n = 0; n < kMaxLines; ++n) {
    while (!item.empty() && static_cast<unsigned char>(item[0]) < 32) item.erase(0, 1);
    const char kind = item.empty() ? ' ' : item[0];
    if (kind == 'A') {
      std::string d = mid(item, 4, 2), m = mid(item, 7, 2), h = mid(item, 9, 2), hemi = mid(item, 2, 1);
      if (digits(d) && d.size() == 2 && digits(m) && m.size() == 2 && m < "60" && digits(h) && h.size() == 2 &&
          (hemi == "N" || hemi == "S"))
        lat = d + m + "." + h + hemi;
    } else if (kind == 'B') {
      std::string d = mid(item, 4, 3), m = mid(item, 8, 2), h = mid(item, 10, 2), hemi = mid(item, 2, 1);
      if (digits(d) && d.size() == 3 && digits(m) && m.size() == 2 && m < "60" && digits(h) && h.size() == 2 &&
          (hemi == "E" || hemi == "W"))
        lon = d + m + "." + h + hemi;
    } else if (kind == 'C') {
      std::string c = mid(item, 2, 3);
      if (digits(c) && c.size() == 3) course = c;
    } else if (kind == 'D') {
      std::string s = mid(item, 2, 3);
      if (instr(s, "-") > 0)
        speed = "000";
      else if (digits(s) && s.size() == 3)
        speed = s;
    } else if (kind == 'b' && mid(item, 2, 1) == "b") {
      std::string a = mid(item, 4, 5);
      if (digits(a) && a.size() == 5) altitude = "/A=0" + a;
    }
    if (tncWaiting(st) < 4) break;
    item = readTncLine(st, 1.0f);
  }
  // What is left of the block is dropped.
  pauseSeconds(st, 0.3f);
  if (st.tncPort) {
    st.decode.receiveBuffer.clear();
    for (int k = 0; k < 64 && st.tncPort->available() > 0; ++k) {
      int n = st.tncPort->available();
      st.tncPort->read(n < 200 ? n : 200);
    }
  }
  if (lat.empty() || lon.empty() || trimRight(call9).empty()) return {};
  refreshTimeStamps(st);
  Record80 r;
  r.put(1, call9);
  r.put(11, "@" + padTo(st.core.utcStamp, 7));
  r.put(19, lat);
  r.set(27, sym[0]);
  r.put(28, lon);
  r.set(37, sym[1]);
  r.put(38, course + "/" + speed);
  r.put(45, altitude + "/ARNAV data");
  positionLine = r.trimmed();
  return {};
}
