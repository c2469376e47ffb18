// The SETUP and CONTROLS menus on a station with the fake TNC: what each entry changes, what the
// TNC is told at once, and answers that are refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/files/Config.h"
#include "tests/tnc/TxFixture.h"

namespace {

bool sent(const FakeTnc& tnc, const std::string& command) {
  return std::find(tnc.commands.begin(), tnc.commands.end(), command) != tnc.commands.end();
}

}  // namespace

TEST(SetupMenu, RefusedAnswersKeepTheOldValueAndSayWhy) {
  TxStation f;
  Station& s = f.st();
  struct Case {
    const char* keys;
    float StationConfig::*setting;
    float before, after;
    const char* message;  // row 24 as the menu closes ("": the control line is back)
  };
  const Case cases[] = {
      {"OZ-8{ENTER}", &StationConfig::timeZone, -5, -8, ""},
      {"OZ12{ENTER}", &StationConfig::timeZone, -5, -5, " Time zone 12 is not between -12 and 12; old value kept"},
      {"OZEST{ENTER}", &StationConfig::timeZone, -5, -5,
       " Time zone EST is not a number: must be between -12 and 12; old value kept"},
      {"OZ{ENTER}", &StationConfig::timeZone, -5, -5, ""},
      {"OZ3{ESC}", &StationConfig::timeZone, -5, -5, ""},  // outside a command Esc is an empty answer
      {"OA900{ENTER}", &StationConfig::groundLevel, 0, 900, ""},
      {"OA99999{ENTER}", &StationConfig::groundLevel, 0, 0,
       " Ground level 99999 is not from -1500 to 30000; old value kept"},
      {"DM-7.5{ENTER}", &StationConfig::magneticVariation, 0, -8,
       "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All APRS is TRUE!"},
      {"DM200{ENTER}", &StationConfig::magneticVariation, 0, 0,
       " Magnetic variation 200 is not from -180 to 180; old value kept"},
      {"OR0{ENTER}", &StationConfig::redrawPeriod, 0, 0, " Re-draw period 0 is not from 1 to 86400; old value kept"},
  };
  for (const auto& c : cases) {
    s.cfg.*c.setting = c.before;
    s.cfg.redrawOn = false;
    f.t.keys(c.keys);
    setupMenu(s);
    EXPECT_FLOAT_EQ(s.cfg.*c.setting, c.after) << c.keys;
    if (*c.message)
      EXPECT_EQ(f.t.row(24), c.message) << c.keys;
    else
      EXPECT_EQ(f.t.row(24), trimRight(controlLineText(s))) << c.keys;
  }
  // The zone taken shows on the status line and in the stamps (12:00 local is 17:00Z at -5).
  f.t.keys("OZ-8{ENTER}");
  setupMenu(s);
  EXPECT_NE(f.t.row(23).find("| 4800  -8"), std::string::npos) << f.t.row(23);
  EXPECT_EQ(s.core.utcStamp, "152000z");
}

TEST(SetupMenu, MeteorScatterSetUpBuildsItsStatusAndDropsThePath) {
  TxStation f;
  Station& s = f.st();
  // Own position 38 54 N, 077 02 W: east of 095, not north of 38 (compared as text): sector 2.
  f.t.keys("FM270{ENTER}50{ENTER}Hi there{ENTER}250{ENTER}{ENTER}");
  setupMenu(s);
  EXPECT_TRUE(s.cfg.mscatterFormat);
  EXPECT_TRUE(s.core.directFilter);
  EXPECT_EQ(s.tables.latest[0].cols(26, 36), "HI THERE^R1");
  EXPECT_EQ(s.tables.latest[0].cols(1, 17), "N0CALL    151200 ");
  EXPECT_FLOAT_EQ(s.tx.mscatterDuty, 100.0f);  // clamped
  EXPECT_EQ(s.tx.mscatterSector, 2);
  EXPECT_EQ(s.cfg.unprotoPath, "");
  EXPECT_EQ(f.tnc->path, "");
  // The initialisation after FORMATS gives the locator as the destination.
  EXPECT_EQ(f.tnc->dest, "FM18LV");
  EXPECT_TRUE(sent(*f.tnc, "FULL ON"));

  // Again with headings past 360, a sector typed out of range and nonsense for the power: the
  // power given before stays.
  f.t.keys("FM725{ENTER}WATTS{ENTER}{ENTER}{ENTER}9{ENTER}");
  setupMenu(s);
  EXPECT_EQ(s.tables.latest[0].cols(26, 28), "^01");
  EXPECT_EQ(s.tx.mscatterSector, 4);
  EXPECT_EQ(f.t.row(24), " Transmitter power WATTS is not a number; old power kept");
  // A sector that is no number keeps the one in force; ENTER takes the one the position gives.
  f.t.keys("FM{ENTER}{ENTER}{ENTER}{ENTER}NE{ENTER}");
  setupMenu(s);
  EXPECT_EQ(s.tx.mscatterSector, 4);
  EXPECT_EQ(f.t.row(24), " Sector NE is not a number; old sector kept");
  f.t.keys("FM{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}");
  setupMenu(s);
  EXPECT_EQ(s.tx.mscatterSector, 2);
}

TEST(SetupMenu, FullInitWithoutItsFileIsTheShortOneAndSaysSo) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("T");
  setupMenu(s);
  EXPECT_EQ(f.t.row(24), " SYSTEM\\initTAPR.TNC not found: short TNC initialisation only");
  EXPECT_TRUE(sent(*f.tnc, "MYCALL N0CALL"));
  EXPECT_TRUE(sent(*f.tnc, "conv"));
  EXPECT_FALSE(s.link.fullInitWanted);

  f.t.pf->files.makeDirectory("SYSTEM");
  f.t.pf->files.writeLines("SYSTEM\\initTAPR.TNC", {"* comment", "BEACON EVERY 0"});
  f.t.keys("T");
  setupMenu(s);
  EXPECT_EQ(f.t.row(24), trimRight(controlLineText(s)));
  EXPECT_TRUE(sent(*f.tnc, "BEACON EVERY 0"));
}

TEST(SetupMenu, AltNetKeepsOnlyAddressCharactersAndReachesTheTnc) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("MNmy net;X{ENTER}");
  setupMenu(s);
  EXPECT_EQ(s.cfg.altNetTo, "MYNETX");
  EXPECT_EQ(f.tnc->dest, "MYNETX");
  f.t.keys("MN{ENTER}");  // empty: kept
  setupMenu(s);
  EXPECT_EQ(s.cfg.altNetTo, "MYNETX");
  f.t.keys("MNNONE{ENTER}");
  setupMenu(s);
  EXPECT_EQ(s.cfg.altNetTo, "");
  EXPECT_EQ(f.tnc->dest, "APRS");
}

TEST(SetupMenu, MasterAndSlaveAskTheNetControlCheckValue) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("MM246{ENTER}");
  setupMenu(s);
  EXPECT_EQ(s.cfg.stationRole, 1);
  EXPECT_EQ(s.cfg.netControlCheck, 246);
  f.t.keys("MM");  // back to 0: nothing asked
  setupMenu(s);
  EXPECT_EQ(s.cfg.stationRole, 0);
  f.t.keys("MV1000000{ENTER}");
  setupMenu(s);
  EXPECT_EQ(s.cfg.stationRole, -1);
  EXPECT_EQ(s.cfg.netControlCheck, 246);
  EXPECT_EQ(f.t.row(24), " Check value 1000000 is not from 0 to 998001; old value kept");
  f.t.keys("MM");  // from slaVe, Master leaves the role alone
  setupMenu(s);
  EXPECT_EQ(s.cfg.stationRole, -1);
}

TEST(ControlsMenu, EverySwitchShowsOnTheStatusOrControlLine) {
  struct Case {
    const char* keys;
    int row;            // 23 the status line, 24 the control line
    const char* off;    // the mark before
    const char* on;     // the mark after
  };
  const Case cases[] = {
      {"X", 24, " XMT ", " xmt "},
      {"U", 24, "| UP ", "| up "},
      {"D", 24, "| DR ", "| dr "},
      {"L", 24, "| log ", "| LOG "},
      {"CE", 24, "| cw ", "| CW "},
      {"FP", 24, "|PFL", "|pfl"},
      {"FO", 24, "| BCNS ", "| OTHR "},
      {"FF", 24, "|fade", "|FADE"},
      {"B2", 24, "|   VHF ", "| 2*VHF "},
      {"BH", 24, "VHF ", "HF  "},
      {"FD", 23, "|filtrs", "|DIRECT"},
      {"FJ", 23, "|filtrs", "| JUNK "},
      {"FH", 23, "|   |filtrs", "|GFL|filtrs"},
  };
  for (const auto& c : cases) {
    TxStation f;
    Station& s = f.st();
    drawStatusLine(s);
    EXPECT_NE(f.t.row(c.row).find(c.off), std::string::npos) << c.keys << ": " << f.t.row(c.row);
    f.t.keys(c.keys);
    controlsMenu(s);
    EXPECT_NE(f.t.row(c.row).find(c.on), std::string::npos) << c.keys << ": " << f.t.row(c.row);
  }
}

TEST(ControlsMenu, BandsSetThePathAndInitialiseTheTnc) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("BH");
  controlsMenu(s);
  EXPECT_TRUE(s.cfg.hfMode);
  EXPECT_EQ(s.cfg.unprotoPath, "");
  EXPECT_EQ(f.tnc->path, "");
  EXPECT_TRUE(sent(*f.tnc, "MYA ECHO"));
  f.t.keys("BV");
  controlsMenu(s);
  EXPECT_EQ(s.cfg.unprotoPath, " VIA RELAY");
  EXPECT_EQ(f.tnc->path, "RELAY");
  EXPECT_TRUE(sent(*f.tnc, "MYA RELAY"));

  // An AEA TNC with a path that stays: the band still reaches the TNC.
  TxStation a;
  Station& t = a.st();
  t.cfg.tncType = -1;
  t.cfg.unprotoPath = t.link.activePath = " VIA WIDE";
  a.t.keys("BH");
  controlsMenu(t);
  EXPECT_EQ(t.cfg.unprotoPath, " VIA WIDE");
  EXPECT_TRUE(sent(*a.tnc, "HBAUD 300"));
}

TEST(ControlsMenu, XmtOverridesANetMinimiseSilenceAndFadeGrayComesBack) {
  TxStation f;
  Station& s = f.st();
  s.core.transmitEnabled = false;
  s.queries.netSilenceTime = s.clock();
  f.t.keys("X");
  controlsMenu(s);
  EXPECT_TRUE(s.core.transmitEnabled);
  EXPECT_LT(s.queries.netSilenceTime, 0.0f);

  s.core.fadeGray = true;
  f.t.keys("FF");
  controlsMenu(s);
  EXPECT_FALSE(s.core.fadeGray);
  f.run(9000);
  EXPECT_FALSE(s.core.fadeGray);
  f.run(1100);
  EXPECT_TRUE(s.core.fadeGray);
}

TEST(ControlsMenu, OtherBeaconsAndDxSpotFilter) {
  TxStation f;
  Station& s = f.st();
  s.cfg.logOn = true;
  f.t.keys("FO");
  controlsMenu(s);
  EXPECT_FALSE(s.cfg.otherBeacons);
  EXPECT_FALSE(s.cfg.logOn);
  s.cfg.dxMode = true;
  f.t.keys("FO");
  controlsMenu(s);
  EXPECT_TRUE(s.cfg.otherBeacons);
  EXPECT_FALSE(s.cfg.dxMode);
  for (auto [key, filter] : {std::pair{"H", 1}, {"V", 2}, {"A", 0}, {"", 0}}) {
    s.cfg.dxSpotFilter = 7;
    f.t.keys(std::string("FX") + (*key ? key : "{ENTER}"));
    controlsMenu(s);
    EXPECT_EQ(s.cfg.dxSpotFilter, filter) << key;
  }
}
