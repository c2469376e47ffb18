// Raw weather-station reports heard on the air: stations whose weather station is wired straight
// to the TNC put its output into the information field ("#..." Ultimeter II, "!!..." Ultimeter
// 2000 data-logger mode, "$ULTW..." packet mode; the decoder recognises them by their first
// characters and length). They carry no position: a new station keeps the table's placeholder
// position until it sends one.
#include "platform/Text.h"
#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "station/weather/Weather.h"

namespace {

// The sender of the line being processed: the text before the first ">" (from the 4th
// character on), without a digipeated mark, as the header split takes it.
std::string senderOf(const std::string& line) {
  const int gt = instr(line, ">", 4);
  if (gt < 4 || gt > 11) return {};
  std::string src = left(line, gt - 1);
  if (!src.empty() && src.back() == '*') src.pop_back();
  return src;
}

}  // namespace

void receiveRawWeather(Station& st, const std::string& packet, int /*start*/, int lengthCode) {
  st.core.errorSite = "rawuii";
  st.core.heardLabel = "WX:";
  std::string report;
  if (!buildWeatherReport(st, true, packet, report, 0.0f, lengthCode)) return;
  const std::string source = senderOf(st.core.currentLine);
  if (trim(source).empty()) return;
  int idx = findStation(st, source);
  if (idx < 0) {
    addStation(st, source);
    idx = st.core.currentPositIndex;
  }
  if (idx < 1 || idx >= StationTables::kStations) return;  // never the own record
  StationRecord& rec = st.tables.records[static_cast<std::size_t>(idx)];
  // The new report replaces the whole weather part: nothing of a longer older one stays.
  rec.putField(37, 80, report);
  rec.put(11, "@" + left(st.core.utcStamp, 7));
}
