// The first-run questions, answered through the keyboard with key scripts and the manual clock.
#include <gtest/gtest.h>

#include "station/files/Config.h"
#include "tests/files/CfgStation.h"

namespace {

// Answers for the questions up to the other port: callsign, TNC port, speed, band, type, dual
// band, clock, time zone, then the other port's answers.
std::string answers(const std::string& call, const std::string& tncPort, const std::string& zone,
                    const std::string& rest) {
  std::string s = call + "{ENTER}" + tncPort + "{ENTER}";
  if (tncPort.empty() || (tncPort[0] != 'N' && tncPort[0] != 'n')) s += "{ENTER}{ENTER}{ENTER}{ENTER}";
  return s + "{ENTER}" + zone + "{ENTER}" + rest;
}

}  // namespace

TEST(FirstRun, CallsignAndOwnTexts) {
  const std::pair<std::string, std::string> cases[] = {
      {"AB", "NOCALL   "}, {"", "NOCALL   "}, {"w1abc", "W1ABC    "}, {"KB1ABCDEF-15", "KB1ABCDEF"},
  };
  for (const auto& [typed, want] : cases) {
    CfgStation t;  // 21:30 local on 30 April, zone -5
    t.keys(answers(typed, "", "", "{ENTER}"));
    firstRunQuestions(*t.st);
    const StationRecord& own = t.st->tables.records[0];
    EXPECT_EQ(own.cols(1, 9), want) << typed;
    EXPECT_EQ(own.trimmed(), want + " @010230z0000.00N/00000.00W/NewUser-793-") << typed;
    EXPECT_EQ(t.st->tables.latest[0].trimmed(), want + " 302130 >010230zStartup.") << typed;
  }
}

TEST(FirstRun, DefaultsAndTheMapView) {
  CfgStation t;
  t.st->cfg.homeLatitude = 40;
  t.st->cfg.homeRange = 16;
  t.keys(answers("W1ABC", "", "", "{ENTER}"));
  firstRunQuestions(*t.st);
  const StationConfig& k = t.st->cfg;
  EXPECT_EQ(k.tncPort, "COM1:");
  EXPECT_EQ(k.tncBaud, "4800");
  EXPECT_EQ(k.auxBaud, "4800");
  EXPECT_EQ(k.tncDevice, "TNC");
  EXPECT_EQ(k.tncType, 0);
  EXPECT_FALSE(k.hfMode);
  EXPECT_FLOAT_EQ(k.timeZone, -5);
  EXPECT_EQ(k.auxPort, "NONE");
  EXPECT_EQ(k.mapName, "MAP");
  EXPECT_TRUE(k.firstRun);
  EXPECT_FLOAT_EQ(k.homeLatitude, 0);
  EXPECT_FLOAT_EQ(k.homeRange, 8192);
  EXPECT_EQ(t.st->link.pendingQueryCount, 1);
  EXPECT_EQ(t.st->link.pendingQuery, "?APRS?");
  EXPECT_TRUE(t.st->core.transmitEnabled);
}

TEST(FirstRun, TimeZoneIsTakenOnlyStrictlyInsideTwelveHours) {
  const std::pair<std::string, float> cases[] = {
      {"12", -5}, {"-12", -5}, {"-8", -8}, {"11.5", 11.5f}, {"", -5}, {"EST", 0}, {"99", -5},
  };
  for (const auto& [typed, want] : cases) {
    CfgStation t;
    t.keys(answers("W1ABC", "", typed, "{ENTER}"));
    firstRunQuestions(*t.st);
    EXPECT_FLOAT_EQ(t.st->cfg.timeZone, want) << typed;
  }
}

TEST(FirstRun, TncAnswers) {
  CfgStation t;
  t.keys("W1ABC{ENTER}2{ENTER}1200{ENTER}hf{ENTER}kantronics{ENTER}K{ENTER}Z{ENTER}-6{ENTER}{ENTER}");
  firstRunQuestions(*t.st);
  const StationConfig& k = t.st->cfg;
  EXPECT_EQ(k.tncPort, "COM2:");
  EXPECT_EQ(k.tncBaud, "1200");
  EXPECT_TRUE(k.hfMode);
  EXPECT_EQ(k.unprotoPath, "");
  EXPECT_EQ(k.tncType, 3);
  EXPECT_EQ(k.dualBand, 1);
  EXPECT_TRUE(k.pcClockUtc);
  EXPECT_FLOAT_EQ(k.timeZone, -6);

  CfgStation none;
  none.keys(answers("W1ABC", "none", "", "{ENTER}"));
  firstRunQuestions(*none.st);
  EXPECT_EQ(none.st->cfg.tncPort, "NONE");
  EXPECT_FALSE(none.st->core.transmitEnabled);
}

TEST(FirstRun, OtherPortDevicesAndConflicts) {
  struct Case {
    std::string tnc, rest;
    std::string auxPort;
    int weather, df;
    bool gps, nmeaOut;
    std::string auxBaud;
    float refresh, transmit;
  };
  const Case cases[] = {
      // COM1 and COM3 share an interrupt: no device.
      {"1", "3{ENTER}", "NONE", 0, 0, false, false, "4800", 30, 540},
      {"3", "1{ENTER}", "NONE", 0, 0, false, false, "4800", 30, 540},
      {"2", "4{ENTER}", "NONE", 0, 0, false, false, "4800", 30, 540},
      {"2", "2{ENTER}", "NONE", 0, 0, false, false, "4800", 30, 540},
      {"1", "2{ENTER}G{ENTER}{ENTER}{ENTER}{ENTER}", "COM2:", 0, 0, true, false, "4800", 30, 180},
      {"1", "2{ENTER}W{ENTER}10{ENTER}D{ENTER}Y{ENTER}{ENTER}{ENTER}{ENTER}", "COM2:", -4, 0, false, false, "2400", 15,
       540},
      {"1", "2{ENTER}W{ENTER}{ENTER}D{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}", "COM2:", -5, 0, false, false, "2400", 15,
       540},
      {"2", "1{ENTER}D{ENTER}J{ENTER}{ENTER}{ENTER}{ENTER}", "COM1:", 0, 98, false, false, "4800", 10, 20},
      {"2", "1{ENTER}D{ENTER}D{ENTER}{ENTER}{ENTER}{ENTER}", "COM1:", 0, 99, false, false, "300", 10, 20},
      {"2", "1{ENTER}O{ENTER}9600{ENTER}{ENTER}{ENTER}", "COM1:", 0, 0, false, true, "9600", 30, 20},
      {"2", "1{ENTER}X{ENTER}", "NONE", 0, 0, false, false, "4800", 30, 540},
  };
  for (const auto& c : cases) {
    CfgStation t;
    t.keys(answers("W1ABC", c.tnc, "", c.rest));
    firstRunQuestions(*t.st);
    const StationConfig& k = t.st->cfg;
    std::string what = c.tnc + " / " + c.rest;
    EXPECT_EQ(k.auxPort, c.auxPort) << what;
    EXPECT_EQ(k.weatherStation, c.weather) << what;
    EXPECT_EQ(k.dfUnit, c.df) << what;
    EXPECT_EQ(k.gpsOnAux, c.gps) << what;
    EXPECT_EQ(k.nmeaOutput, c.nmeaOut) << what;
    EXPECT_EQ(k.auxBaud, c.auxBaud) << what;
    EXPECT_FLOAT_EQ(k.gpsRefreshPeriod, c.refresh) << what;
    EXPECT_FLOAT_EQ(k.gpsTransmitPeriod, c.transmit) << what;
    EXPECT_TRUE(t.pf->keyboard.scriptDone()) << what;  // every question asked was answered
  }
}

TEST(FirstRun, LoadConfigAsksWhenThereIsNoFile) {
  CfgStation t;
  t.keys(answers("W1XYZ", "", "", "{ENTER}"));
  loadConfig(*t.st);
  EXPECT_EQ(t.st->tables.records[0].cols(1, 9), "W1XYZ    ");
  EXPECT_TRUE(t.st->cfg.firstRun);
  // The answers are kept at once: the next start reads them and asks nothing.
  ASSERT_TRUE(t.exists("CFIG790.APR"));
  CfgStation next;
  next.writeFile("CFIG790.APR", t.readFile("CFIG790.APR"));
  loadConfig(*next.st);
  EXPECT_FALSE(next.st->cfg.firstRun);
  EXPECT_EQ(next.st->tables.records[0].cols(1, 9), "W1XYZ    ");
  // Saved with an extension given as "/HF", a restart with "/HF" reads the same settings back.
  t.keys("S/HF{ENTER}");
  setupMenu(*t.st);
  ASSERT_TRUE(t.exists("CFIG790.HF"));
  CfgStation again;
  again.writeFile("CFIG790.HF", t.readFile("CFIG790.HF"));
  again.st->cfg.extension = "HF";
  loadConfig(*again.st);
  EXPECT_EQ(writeConfigLines(again.st->cfg, again.st->tables.records[0], again.st->tables.latest[0]),
            writeConfigLines(t.st->cfg, t.st->tables.records[0], t.st->tables.latest[0]));
}

// A damaged file is named with its line, moved aside (never overwritten, not even by a later
// save), and the first-run questions run as for a missing file.
TEST(FirstRun, DamagedFileIsKeptAsideAndTheQuestionsRun) {
  CfgStation t;
  const std::string crs(70, '\r');
  t.writeFile("CFIG790.APR", crs);
  t.writeFile("CFIG790.APR.BAD", "an older damaged file");
  t.keys(answers("W1XYZ", "", "", "{ENTER}"));
  loadConfig(*t.st);
  EXPECT_EQ(t.st->tables.records[0].cols(1, 9), "W1XYZ    ");
  EXPECT_TRUE(t.st->cfg.firstRun);
  EXPECT_EQ(t.readFile("CFIG790.APR.BAD"), "an older damaged file");
  EXPECT_EQ(t.readFile("CFIG790.APR.BAD2"), crs);
  // Once kept aside, the damaged file's place takes the new answers.
  EXPECT_EQ(t.readFile("CFIG790.APR").substr(0, 5), "W1XYZ");
  EXPECT_EQ(t.pf->screen.rowText(t.pf->screen.visualPage(), 1).substr(51, 20), "\\CFIG790.APR-Damaged");
  // The new settings saved beside it.
  t.keys("S{ENTER}");
  setupMenu(*t.st);
  EXPECT_EQ(t.readFile("CFIG790.APR.BAD2"), crs);
  EXPECT_EQ(t.readFile("CFIG790.APR").substr(0, 5), "W1XYZ");

  // Values out of range are no damage: the file is used, the value replaced.
  CfgStation u;
  StationConfig k;
  k.maxBeaconPeriod = 0.0f;
  std::string text;
  for (const auto& l : writeConfigLines(k, StationRecord("W1ABC     @300130z4142.89N/07243.64W-"), Record80()))
    text += l + "\r\n";
  u.writeFile("CFIG790.APR", text);
  loadConfig(*u.st);
  EXPECT_FALSE(u.st->cfg.firstRun);
  EXPECT_FLOAT_EQ(u.st->cfg.maxBeaconPeriod, 1800.0f);
  EXPECT_EQ(u.readFile("CFIG790.APR"), text);
}

// The clock questions offer the machine's own zone: taking the defaults gives the right UTC
// stamp wherever the machine is (an empty zone answer used to mean -5 everywhere).
TEST(FirstRun, ClockDefaultsFollowTheMachinesZone) {
  struct Case {
    const char* tz;
    const char* clock;
    float zone;
    bool zulu;
    const char* stamp;  // own record columns 11-18
  };
  const Case cases[] = {
      {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-04-30 21:30:00", 2, false, "@301930z"},  // summer time
      {"CET-1CEST,M3.5.0,M10.5.0/3", "2026-01-15 12:00:00", 1, false, "@151100z"},
      {"EST5EDT,M3.2.0,M11.1.0", "2026-04-30 21:30:00", -4, false, "@010130z"},
      {"IST-5:30", "2026-04-30 21:30:00", 5.5f, false, "@301600z"},
      {"UTC0", "2026-04-30 21:30:00", 0, true, "@302130z"},
      // +13 is beyond what the station takes: the old default stays (and the stamp is off).
      {"NZST-12NZDT,M9.5.0,M4.1.0/3", "2026-01-15 12:00:00", -5, false, "@151700z"},
  };
  for (const auto& c : cases) {
    CfgStation t(c.clock);
    CfgStation::setZone(c.tz);
    t.keys(answers("W1ABC", "", "", "{ENTER}"));
    firstRunQuestions(*t.st);
    EXPECT_FLOAT_EQ(t.st->cfg.timeZone, c.zone) << c.tz;
    EXPECT_EQ(t.st->cfg.pcClockUtc, c.zulu) << c.tz;
    EXPECT_EQ(t.st->tables.records[0].cols(11, 18), c.stamp) << c.tz;
  }
  // An answer still wins over the default.
  CfgStation t;
  CfgStation::setZone("UTC0");
  t.keys("W1ABC{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}L{ENTER}-6{ENTER}{ENTER}");
  firstRunQuestions(*t.st);
  EXPECT_FALSE(t.st->cfg.pcClockUtc);
  EXPECT_FLOAT_EQ(t.st->cfg.timeZone, -6);
}
