// Beacon and status texts: the station's line on the LATEST page and, for new status texts, the
// traffic list (the ALL page).
//
// A text counts as already seen when it equals the stored one, both compared without trailing
// blanks and as far as the line holds them (from column 18 to 80): a long status is stored cut,
// and Mic-E texts end in blanks, so comparing the raw ends would never recognise a repeat.
#include <cstring>

#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/decode/Decoders.h"
#include "station/decode/ReportSteps.h"
#include "station/dx/Dx.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "station/weather/Weather.h"

void beaconText(Station& st, HeardPacket& p, ReportState& r) {
  st.core.errorSite = "doltst";
  int li = st.core.currentLatestIndex;
  if (li <= 0 || li >= StationTables::kLatest || !r.beaconChanged || r.objectFlag) return;
  Record80& line = st.tables.latest[static_cast<std::size_t>(li)];
  const std::string& text = r.beaconText;
  bool seen = trimRightView(leftView(text, 63)) == trimRightView(line.view().substr(17));

  setReportLabel(st, p, "BCN:");
  // Name, a blank, the local time in 7 columns, the text (cut at column 80).
  char stored[80];
  std::memset(stored, ' ', sizeof stored);
  leftView(p.source, 9).copy(stored, 9);
  leftView(st.core.localStampSp, 7).copy(stored + 10, 7);
  leftView(text, 63).copy(stored + 17, 63);
  setLatestLine(st.tables, li, std::string_view(stored, sizeof stored));

  if (!seen && !st.cfg.dxMode) {
    bool format = st.cfg.mscatterFormat || st.cfg.spaceFormat;
    std::string traffic = format ? p.line : line.str();
    char kind = format ? '>' : r.kind;
    if (kind == '@' || kind == ':' || kind == '_' || kind == 'T') kind = '>';
    if (kind == '>' || !st.cfg.otherBeacons) {
      addTraffic(st, traffic);
      syncReportLabel(st, p);
      if (cwAnnouncing(st)) sendCw(st, "de " + left(traffic, 9) + mid(traffic, 25));
      soundAlert(st, 6);
    }
    setReportLabel(st, p, "New:");
    soundAlert(st, 6);
  }
  if (!seen) refreshListLine(st, li, " Bcn");
  int tc = st.tables.trafficCount;
  if (tc > 0 && tc < StationTables::kTraffic && st.tables.traffic[static_cast<std::size_t>(tc)].cols(18, 19) == "T#" &&
      st.core.currentPage == "TLM")
    showTelemetryPage(st, false);
}
