// The CONTROLS menu (C) and its sub-menus: bands, CW, filters, and the switches for dead
// reckoning, metric units, the log, transmission and object transmission. Each switch shows at
// once on the status or control line.
#include <string>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/dx/Dx.h"
#include "station/files/Config.h"
#include "station/files/SettingChecks.h"
#include "station/files/SetupInternal.h"
#include "station/tnc/TncLink.h"

namespace {

// HF takes the path off a "RELAY" digipeater (VHF only), VHF gives an empty path one. The TNC is
// initialised again for the new band's alias and settings, and for a changed path.
void bandsMenu(Station& st) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, "BANDS:  2PORT,  HF,  VHF");
  if (key == "2") {
    k.twoPort = !k.twoPort;
    return;
  }
  if (key != "H" && key != "V") return;
  const bool hfBefore = k.hfMode;
  const std::string pathBefore = k.unprotoPath;
  if (key == "H") {
    k.hfMode = true;
    if (mid(k.unprotoPath, 6, 5) == "RELAY") k.unprotoPath.clear();
  } else {
    k.hfMode = false;
    if (k.unprotoPath.empty()) k.unprotoPath = " VIA RELAY";
  }
  const bool pathChanged = k.unprotoPath != pathBefore;
  if (pathChanged) st.link.activePath = k.unprotoPath;
  if (k.dualBand != 0 || k.tncType != -1 || pathChanged || k.hfMode != hfBefore) initTnc(st, false);
}

void cwMenu(Station& st, MenuNotice& notice) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test");
  if (key == "E") {
    st.core.cwAnnounce = true;
  } else if (key == "D") {
    // Also the announcements DX mode switched on: Disable silences every Morse announcement.
    st.core.cwAnnounce = false;
    st.core.dxAnnounce = false;
  } else if (key == "F") {
    if (k.dxMode) k.cwDxFrequency = !k.cwDxFrequency;
  } else if (key == "T") {
    sendCw(st, "test de " + trimRight(st.tables.records[0].cols(1, 9)));
  } else if (key == "S") {
    std::string a = askSetting(st, "Speed in WPM", k.cwSpeed);
    if (!a.empty()) applyCheck(checkCwSpeed(a), k.cwSpeed, notice);
  }
}

void filtersMenu(Station& st, MenuNotice& notice) {
  StationConfig& k = st.cfg;
  CoreState& c = st.core;
  std::string key;
  askKey(st, key, "FILTERS:  Direct, Fade-gray,  HFgate, Junk, PosFltr, Other/BCNS, dX");
  if (key == "D") {
    c.directFilter = !c.directFilter;
  } else if (key == "F") {
    c.fadeGray = !c.fadeGray;
    c.fadeGrayOffTime = c.fadeGray ? -1.0f : st.clock();
  } else if (key == "H") {
    k.hfGate = !k.hfGate;
  } else if (key == "J") {
    k.junkFilter = !k.junkFilter;
    if (k.junkFilter) notice = {"The JUNK filter will slow packet processing.  May be a problem on slow PC's...", 14};
  } else if (key == "P") {
    c.positionFilter = !c.positionFilter;
  } else if (key == "O") {
    k.otherBeacons = !k.otherBeacons;
    if (k.otherBeacons) {
      k.dxMode = false;
      c.dxAnnounce = false;
    } else {
      k.logOn = false;
    }
  } else if (key == "X") {
    std::string band;
    askKey(st, band, "Select DX-CLUSTR spot filter for HF, VHF, or ALL freqs");
    k.dxSpotFilter = band == "H" ? 1 : band == "V" ? 2 : 0;
  }
}

}  // namespace

std::string controlsMenu(Station& st) {
  StationConfig& k = st.cfg;
  CoreState& c = st.core;
  std::string key;
  askKey(st, key, "CONTROLS:  Bands>,  Cw,  DR,  Filters>,  Metric,  Log,  Xmt,  Uplnks");
  MenuNotice notice;
  if (key == "B") {
    bandsMenu(st);
  } else if (key == "C") {
    cwMenu(st, notice);
  } else if (key == "D") {
    k.deadReckoning = !k.deadReckoning;
  } else if (key == "F") {
    filtersMenu(st, notice);
  } else if (key == "L") {
    k.logOn = !k.logOn;
  } else if (key == "M") {
    k.metric = !k.metric;
  } else if (key == "U") {
    c.objectTransmission = !c.objectTransmission;
  } else if (key == "X") {
    c.transmitEnabled = !c.transmitEnabled;
    // The operator's word overrides a net-minimise silence.
    if (c.transmitEnabled) st.queries.netSilenceTime = -1.0f;
  }
  closeMenu(st, notice);
  return key;
}
