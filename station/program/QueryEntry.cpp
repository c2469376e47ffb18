// The operator's query (OPERATIONS Q). Two forms go out:
//   "?APRS? 38.916,-77.033, 64"      every station within 64 miles of the map cursor answers
//                                    (latitude first 6 characters, longitude east positive as
//                                    the query convention has it, 7 characters, then the radius)
//   "N0CALL   :?APRSP"               a message to one station asking for one kind of report
//                                    (P position, M messages, O objects, S status, D direct
//                                    stations, "H CALL" the station's heard log of CALL, "?" all)
// An answer is a radius when it is empty or reads as a number of at least 10 x (length - 1):
// "100" and "5" are radii, "N0CALL" and "4X1AB" are callsigns. The text is left for the transmit
// job, which sends it once.
#include "station/program/QueryEntry.h"

#include <cmath>
#include <string>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"

namespace {
constexpr int kQueriesHourly = 97;  // the hourly entry that counts queries
}

std::string radiusQueryText(float cursorLat, float cursorLon, float radius) {
  return "?APRS?" + left(strNumber(cursorLat), 6) + "," + padTo(strNumber(-cursorLon), 7) + "," +
         strNumber(radius);
}

std::string stationQueryText(const std::string& callsign, const std::string& queryWord) {
  return padTo(callsign, 9) + ":?AP" + queryWord;
}

void queryEntry(Station& st) {
  float radius = st.cfg.hfMode ? 4096.0f : 64.0f;
  countPacket(st, kQueriesHourly);  // capped like every hourly count

  std::string answer;
  float v = radius;
  askLine(st, "Enter Query radius in miles (" + strNumber(radius) + ") or Callsign", v, answer);
  answer = trim(answer);
  const int len = static_cast<int>(answer.size());
  if (answer.empty() || v >= 10.0f * static_cast<float>(len - 1)) {
    // A radius that is no number the query can carry keeps the default.
    if (!answer.empty() && std::isfinite(v) && v >= 0.0f) radius = v;
    st.link.pendingQuery = radiusQueryText(st.map.cursorLat, st.map.cursorLon, radius);
  } else {
    const std::string callsign = answer;
    std::string key;
    askKey(st, key, "Query for:  All,  Directs,  Heard-other,  Msgs,  Objects,  Posit,  Status");
    std::string word = "RS?";
    if (key == "P" || key == "M" || key == "O" || key == "S" || key == "D") {
      word = "RS" + key;
    } else if (key == "H") {
      float ignored = 0.0f;
      std::string other;
      askLine(st, "Enter station or object to query " + callsign + " for", ignored, other);
      word = "RSH " + upper(trim(other));
    }
    st.link.pendingQuery = stationQueryText(callsign, word);
  }
  st.link.pendingQueryCount = 1;
}
