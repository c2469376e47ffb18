// The SETUP menu (Alt-S) and its sub-menus: DF, formats, GPS and its modes, modes, other options,
// the position rate, saving and the full TNC initialisation.
//
// Every change takes effect at once: the status and control lines are drawn again, and the TNC is
// initialised again when a setting it holds changed (the destination, the path, the alias). The
// file is written only by SAVE. A typed value is checked before it is stored (SettingChecks.h);
// a refused one leaves the old value, and why is said on the message line once the menu closes.
#include <cmath>
#include <string>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/files/Config.h"
#include "station/files/SettingChecks.h"
#include "station/files/SetupInternal.h"
#include "station/gps/NmeaInput.h"
#include "station/gps/NmeaOutput.h"
#include "station/map/MapOps.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Paths.h"
#include "station/tnc/TncCommands.h"
#include "station/tnc/TncLink.h"
#include "station/tnc/Transmit.h"

std::string askSetting(Station& st, const std::string& text, float value) {
  std::string answer;
  askLine(st, text, value, answer);
  return trim(answer);
}

bool applyCheck(const SettingCheck& c, float& setting, MenuNotice& notice) {
  if (c.accepted) {
    setting = c.value;
    return true;
  }
  notice = {c.refusal, 12};
  return false;
}

namespace {

void dfMenu(Station& st, MenuNotice& notice) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, "DF SETUP:   DFSP,  dfJr,  MAGvar");
  if (key == "D") {
    k.dfMode = k.dfMode != 0 ? 0 : 55;
  } else if (key == "J") {
    k.dfMode = k.dfMode != 0 ? 0 : 66;
  } else if (key == "M") {
    std::string a = askSetting(st, "Enter your magnetic variation in degrees (W is -)", k.magneticVariation);
    if (a.empty()) return;
    if (applyCheck(checkMagneticVariation(a), k.magneticVariation, notice))
      notice = {"MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All APRS is TRUE!", 14};
  }
}

// A number typed for the meteor-scatter set-up; text instead becomes the notice (`kept` says
// what stays). False for both and for an empty answer.
bool typedOrNotice(const std::string& a, float& v, const std::string& what, const std::string& kept,
                   MenuNotice& notice) {
  if (typedNumber(a, v)) return true;
  if (!a.empty()) notice = {" " + what + " " + left(printableOnly(a), 12) + " is not a number; " + kept, 12};
  return false;
}

// FORMATS Mscatter: the beam, power and text of the status, the duty cycle, no path, and the
// quarter minute this station sends in.
void meteorScatterSetup(Station& st, MenuNotice& notice) {
  StationConfig& k = st.cfg;
  TransmitState& tx = st.tx;
  k.mscatterFormat = true;
  st.core.directFilter = true;

  std::string a = askSetting(st, "Enter beam heading", tx.mscatterHeading);
  float v = 0.0f;
  if (typedOrNotice(a, v, "Beam heading", "old heading kept", notice))
    tx.mscatterHeading = std::fmod(std::fmod(v, 360.0f) + 360.0f, 360.0f);
  a = askSetting(st, "Enter transmitter power", tx.mscatterPower);
  if (typedOrNotice(a, v, "Transmitter power", "old power kept", notice)) tx.mscatterPower = v < 0.0f ? 0.0f : v;

  std::string text;
  float none = 0.0f;
  askLine(st, "Enter any BText if any", none, text);
  refreshTimeStamps(st);
  setLatestLine(st.tables, 0, left(st.tables.records[0].view(), 10) + st.core.localStampSp + ">" + st.core.utcStamp);
  Record80& status = st.tables.latest[0];
  status.put(26, printableOnly(text) + "^" + beamCharacter(tx.mscatterHeading) + powerCharacter(tx.mscatterPower));

  a = askSetting(st, "Enter XMT duty cycle in percent (" + numberString(tx.mscatterDuty) + ")", tx.mscatterDuty);
  if (typedOrNotice(a, v, "Duty cycle", "old duty cycle kept", notice)) tx.mscatterDuty = clampDutyCycle(v);

  // Meteor trails carry no digipeaters.
  k.unprotoPath.clear();
  changePath(st, "");

  int sector = defaultSector(st.tables.records[0].view());
  a = askSetting(st, "NE=1, SE=2, SW=3 & NW=4.  Select transmit sector (" + std::to_string(sector) + ")",
                 static_cast<float>(sector));
  if (typedOrNotice(a, v, "Sector", "old sector kept", notice))
    tx.mscatterSector = clampSector(v);
  else if (a.empty())
    tx.mscatterSector = sector;
}

void formatsMenu(Station& st, MenuNotice& notice) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, "FORMATS:   Grid-in-to, Mscatter,  NORMALaprs,  Space");
  if (key == "G") {
    k.gridFormat = !k.gridFormat;
  } else if (key == "S") {
    k.spaceFormat = !k.spaceFormat;
    if (k.spaceFormat)
      st.tx.success = false;
    else
      k.autospace = false;
  } else if (key == "N") {
    k.spaceFormat = k.mscatterFormat = k.autospace = false;
    st.core.directFilter = false;
    statusEntry(st);
  } else if (key == "M") {
    meteorScatterSetup(st, notice);
  }
}

void gpsModesMenu(Station& st) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, "GPS MODES:  ARNAV, BothGGA/RMC, DGPS, GGA, HSP, Klynas, NMEAlog, RMC, SPM");
  if (key == "A") {
    k.arnavMode = true;
  } else if (key == "B") {
    k.nmeaSentences = 0;
  } else if (key == "D") {
    k.dgps = !k.dgps;
  } else if (key == "G") {
    k.nmeaSentences = 7;
  } else if (key == "H") {
    k.hspMode = k.gpsOnTncPort = true;
    st.core.gpsOff = false;
    k.gpsTransmitPeriod = 180.0f;
  } else if (key == "K") {
    k.streetsOutput = true;
  } else if (key == "N") {
    nmeaLogToggle(st);
  } else if (key == "R") {
    k.nmeaSentences = -7;
  } else if (key == "S") {
    k.gpsOnTncPort = true;
    k.gpsTransmitPeriod = 180.0f;
  }
}

void gpsMenu(Station& st, MenuNotice& notice) {
  std::string key;
  askKey(st, key, "GPS:  Modes>, Off/On-GPS, Plot, Timesync, Waypoints");
  if (key == "M") {
    gpsModesMenu(st);
  } else if (key == "O") {
    st.core.gpsOff = !st.core.gpsOff;
  } else if (key == "P") {
    st.core.currentPage = "SATS";
    satellitesPage(st, 0);
  } else if (key == "T") {
    requestGpsTimeSync(st);
  } else if (key == "W") {
    if (st.cfg.gpsOnAux) {
      uploadWaypoints(st);
      notice.keepLine = true;  // its information line stays
    } else {
      notice = {" Waypoints go to a GPS on the other port: none is set up", 12};
    }
  }
}

// DX mode on: CW announcements, no Other/BCNS, the world view. Off: back to the home view, and the
// DX lines kept in the latest-header table are blanked.
void setDxMode(Station& st, bool on) {
  StationConfig& k = st.cfg;
  k.dxMode = on;
  st.core.dxAnnounce = on;
  k.otherBeacons = !on;
  if (on) {
    st.map.centreLat = 15.0f;
    st.map.centreLon = 0.0f;
    st.map.range = 8192.0f;
    st.map.labelRange = st.map.range;
    st.map.cursorLat = st.map.centreLat;
    st.map.cursorLon = st.map.centreLon;
    drawMapView(st);
  } else {
    QueryState& q = st.queries;
    for (int i = 1; i <= q.dxLineCount && i < StationTables::kLatest; ++i)
      st.tables.latestHeader[static_cast<std::size_t>(i)] = Record80();
    q.dxLineCount = 0;
    goHome(st);
  }
}

// The check value the net-minimise message must carry. It is asked without showing the value
// held, so it stays off the screen.
void netControlEntry(Station& st, MenuNotice& notice) {
  std::string a = askSetting(st, "Network control check value (0 accepts none, ENTER keeps it)", 0.0f);
  if (a.empty()) return;
  float v = 0.0f;
  if (applyCheck(checkNetControlValue(a), v, notice)) st.cfg.netControlCheck = static_cast<long>(v);
}

void modesMenu(Station& st, MenuNotice& notice) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, "MODES:  Autospace, altNet, DX, Master, OutNEWgga, Special, slaVe");
  if (key == "A") {
    if (k.autospace) {
      k.autospace = false;
    } else {
      k.autospace = k.spaceFormat;
      st.tx.success = false;
    }
  } else if (key == "N") {
    std::string a = askSetting(st, "Enter AltNet TO address", 0.0f);
    if (a.empty()) return;
    // NONE goes back to the normal net.
    k.altNetTo = a == "NONE" ? std::string() : safeCallsignList(a);
    initTnc(st, false);
  } else if (key == "D") {
    setDxMode(st, !k.dxMode);
  } else if (key == "M" || key == "V") {
    int before = k.stationRole;
    if (key == "M")
      k.stationRole = before == 0 ? 1 : before == 1 ? 0 : before;
    else
      k.stationRole = before == 0 ? -1 : 0;
    if (k.stationRole != 0 && k.stationRole != before) netControlEntry(st, notice);
  } else if (key == "O") {
    if (k.nmeaOutput)
      k.nmeaOutNew = !k.nmeaOutNew;
    else
      notice = {" OutNEWgga needs an NMEA output device on the other port", 12};
  } else if (key == "S") {
    k.specialMode = !k.specialMode;
    if (k.specialMode) {
      k.dxMode = false;
      st.core.dxAnnounce = false;
      k.otherBeacons = true;
    }
    initTnc(st, false);
  }
}

// OTHER EGA: the display in another graphics mode with 25 text lines, for trying a screen.
void screenModeTest(Station& st, MenuNotice& notice) {
  std::string a = askSetting(st, "CRASH TEST!  Graphics mode 2, 8 or 9 (ENTER aborts)", 0.0f);
  if (a.empty()) return;
  float mode = 0.0f;
  if (!applyCheck(checkScreenTestMode(a), mode, notice)) return;
  CoreState& c = st.core;
  int m = static_cast<int>(mode);
  if (!st.pf.screen.setMode(m)) {
    st.pf.screen.setMode(c.screenMode);
    notice = {" This screen has no mode " + std::to_string(m) + "; mode " + std::to_string(c.screenMode) + " kept", 12};
    return;
  }
  c.screenMode = m;
  c.verticalScale = m == 9 ? 1.0f : 0.5714286f;
  c.centreRow = m == 9 ? 175.0f : 100.0f;
  c.cellHeight = 14.0f * c.verticalScale;
  c.screenRows = 25;
  c.maxScreenRows = 25;
  if (m == 9 && st.pf.screen.setTextRows(43)) c.maxScreenRows = 43;
  setRowGeometry(st);
  c.redrawWanted = true;
}

void otherMenu(Station& st, MenuNotice& notice) {
  StationConfig& k = st.cfg;
  std::string key;
  askKey(st, key, "OTHER:  AvgGndLvl, Beeps,  EGA, Game, Lock, Redraw, ScrnSavr, Zone");
  if (key == "A") {
    std::string a = askSetting(st, "Enter your average ground level above sea level in Feet", k.groundLevel);
    if (!a.empty()) applyCheck(checkGroundLevel(a), k.groundLevel, notice);
  } else if (key == "B") {
    k.beeps = !k.beeps;
  } else if (key == "E") {
    screenModeTest(st, notice);
  } else if (key == "G") {
    k.gameMode = !k.gameMode;
    if (k.gameMode) {
      st.queries.gameOwnMove = 0;
      st.queries.gameTheirMove.clear();
    }
    // The destination becomes (or stops being) GAME.
    initTnc(st, false);
  } else if (key == "L") {
    k.statusLock = !k.statusLock;
  } else if (key == "R") {
    k.redrawOn = !k.redrawOn;
    if (k.redrawOn) {
      std::string a = askSetting(st, "Enter Re-draw period in seconds", k.redrawPeriod);
      if (!a.empty()) applyCheck(checkRedrawPeriod(a), k.redrawPeriod, notice);
    }
  } else if (key == "S") {
    k.screenSaver = !k.screenSaver;
  } else if (key == "Z") {
    std::string a = askSetting(st, "Enter new time zone (-5 = EST)", k.timeZone);
    if (!a.empty() && applyCheck(checkTimeZone(a), k.timeZone, notice)) refreshTimeStamps(st);
  }
}

// SETUP TNC: the full initialisation. Without its command file the TNC gets the short one, and
// the operator is told.
void fullTncInit(Station& st, MenuNotice& notice) {
  const std::string name = "SYSTEM\\" + initFileName(st.cfg.tncType);
  bool present = st.pf.files.exists(name);
  initTnc(st, present);
  if (!present) notice = {" " + name + " not found: short TNC initialisation only", 12};
}

}  // namespace

void closeMenu(Station& st, const MenuNotice& notice) {
  // The message line lies over the control line: the control line comes back unless a notice
  // is to stay there.
  if (notice.keepLine) {
    printAt(st, st.core.screenRows - 2, 1, statusLineText(st));
    return;
  }
  drawStatusLine(st);
  if (notice.text.empty()) return;
  showMessageLine(st, notice.text, notice.colour);
  if (notice.colour == 12) soundAlert(st, 2);
}

void setupMenu(Station& st) {
  std::string key;
  askKey(st, key, "SETUP:  DF>, Formats>, GPS>, Modes>, Other>, POSrate, SAVE, TNC");
  MenuNotice notice;
  if (key == "D") {
    dfMenu(st, notice);
  } else if (key == "F") {
    formatsMenu(st, notice);
    initTnc(st, false);
  } else if (key == "G") {
    gpsMenu(st, notice);
  } else if (key == "M") {
    modesMenu(st, notice);
  } else if (key == "O") {
    otherMenu(st, notice);
  } else if (key == "P") {
    positionRateEntry(st);
  } else if (key == "S") {
    saveConfig(st);
  } else if (key == "T") {
    fullTncInit(st, notice);
  }
  closeMenu(st, notice);
}
