// The INPUTS menu, the own status text and the GPS/WX/DF refresh and transmit periods.
#include <cmath>
#include <string>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/PositionEntry.h"
#include "station/stations/ListPages.h"
#include "station/stations/StationTable.h"
#include "station/symbols/DfPhg.h"
#include "station/tnc/Transmit.h"

namespace {

// An entry that rewrites the own record works on a copy; a changed record is applied through the
// update path, so the map, the lists and the outputs follow.
template <class Entry>
void ownRecordEntry(Station& st, Entry entry) {
  // Record 0 is the own station. The entry edits this copy, so the comparison below can tell
  // whether anything changed.
  StationRecord own = st.tables.records[0];
  entry(own);
  // An unchanged record skips the update; with statusLock on, the edit is dropped after the
  // questions were asked.
  if (own == st.tables.records[0] || st.cfg.statusLock) return;
  st.tables.updateRecord = own;
  st.core.currentPositIndex = 0;
  applyUpdate(st);
}

}  // namespace

void statusEntry(Station& st) {
  showStatusText(st);
  float v = 0.0f;
  std::string a;
  askLine(st, "Enter your STATUS text (or NONE)", v, a);
  showMessageLine(st, "", 0);
  if (a.empty() || st.cfg.statusLock) return;
  // An empty answer means "keep the old text", so NONE is stored as one blank to clear the status.
  if (a == "NONE") a = " ";
  // Both stamps go into the line built next, so they must be renewed first.
  refreshTimeStamps(st);
  setLatestLine(st.tables, 0, left(st.tables.records[0].view(), 10) + st.core.localStampSp + ">" + st.core.utcStamp + a);
  // The interval restarts at 8 and the next time is now, making the new text due at once.
  st.tx.statusInterval = 8.0f;
  st.tx.nextStatusTime = st.clock();
  refreshListLine(st, 0, " Bcn");
  if (!st.cfg.dxMode) addTraffic(st, st.tables.latest[0].str());
}

void positionRateEntry(Station& st) {
  StationConfig& k = st.cfg;
  if (k.gpsOnTncPort && !k.hspMode) return;
  float v = k.gpsRefreshPeriod;
  std::string a;
  askLine(st, "Enter desired GPS/LORAN/WX/DF screen refresh period in secs (" + numberString(v) + ") ", v, a);
  // An empty, negative or non-finite answer keeps the old period.
  if (!a.empty() && std::isfinite(v) && v >= 0.0f) k.gpsRefreshPeriod = v;
  // These minimums apply even when the answer was empty: 0.5 with a DF unit becomes 1, and then 5
  // if a weather station is also set.
  if (k.dfUnit != 0 && k.gpsRefreshPeriod < 1.0f) k.gpsRefreshPeriod = 1.0f;
  if ((k.weatherStation != 0 || k.gpsOnAux || k.nmeaOutput) && k.gpsRefreshPeriod < 5.0f) k.gpsRefreshPeriod = 5.0f;
  v = k.gpsTransmitPeriod;
  a.clear();
  askLine(st, "Enter transmit period for your GPS/WX/DF packet in secs (" + numberString(v) + ") ", v, a);
  if (!a.empty() && std::isfinite(v)) {
    // Unlike the refresh period, a negative entry is raised, not refused: -3 gives 10, and
    // positionInterval becomes 5.
    if (v < 10.0f) v = 10.0f;
    k.gpsTransmitPeriod = v;
    st.tx.positionInterval = v / 2.0f;
    st.tx.nextPositionTime = st.clock();
  }
}

void inputsMenu(Station& st) {
  std::string key;
  askKey(st, key, "INPUTS:  AddOBJ, DF, MYdata>, PwrHtGain, Save-pos");
  if (key == "A") {
    if (addObjectEntry(st)) {
      // Index 0 is the own station and the object slots end at 95, so other values schedule
      // nothing.
      int i = st.core.currentPositIndex;
      if (i >= 1 && i < 96) {
        st.tables.sendInterval[static_cast<std::size_t>(i)] = 5;
        // Due now, so the new object need not wait out its first interval.
        st.tables.nextSendTime[static_cast<std::size_t>(i)] = st.clock();
      }
    }
  } else if (key == "D") {
    ownRecordEntry(st, [&](StationRecord& own) { dfBearingEntry(st, own); });
  } else if (key == "M") {
    std::string my;
    askKey(st, my, "INPUT MY:  Heading,  Posit,  Status");
    if (my == "H")
      headingEntry(st);
    else if (my == "P")
      ownPositionEntry(st);
    else if (my == "S")
      statusEntry(st);
  } else if (key == "P") {
    ownRecordEntry(st, [&](StationRecord& own) { phgEntry(st, 'P', own); });
  } else if (key == "S") {
    savePositionEntry(st);
  }
}
