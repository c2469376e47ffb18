// The configuration file: its layout line by line, the round trip, the sequential reader and the
// fix-ups on reading, loading at start-up and SETUP SAVE.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Text.h"
#include "station/files/Config.h"
#include "station/stations/StationTable.h"
#include "tests/files/CfgStation.h"

namespace {

StationRecord ownRecord() { return StationRecord("W1ABC     @300130z4142.89N/07243.64W-Test station"); }
Record80 ownStatus() { return Record80("W1ABC     302130 >300130zOn the air"); }

std::vector<std::string> splitCrLf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t e = text.find("\r\n", pos);
    if (e == std::string::npos) e = text.size();
    out.push_back(text.substr(pos, e - pos));
    pos = e + 2;
  }
  return out;
}

// A configuration with every kind of field away from its default.
StationConfig unusualConfig() {
  StationConfig k;
  k.mapListFile = "MAPLIST.EUR";
  k.tncPort = "COM2:";
  k.tncType = 3;
  k.dualBand = 1;
  k.tncPortUsed = true;
  k.tncBaud = "9600";
  k.hfAlias = "GATE";
  k.homeLatitude = 41.5f;
  k.homeLongitude = -2.25f;
  k.homeRange = 64.0f;
  k.maxBeaconPeriod = 900.0f;
  k.unprotoPath = " VIA WIDE2-2";
  k.hfMode = true;
  k.gpsOnAux = true;
  k.auxPort = "COM4:";
  k.gpsOnTncPort = true;
  k.hspMode = true;
  k.auxBaud = "2400";
  k.weatherStation = -4;
  k.rainGauge = 100;
  k.weatherLog = true;
  k.dfUnit = 98;
  k.dfMode = 66;
  k.streetsOutput = true;
  k.nmeaOutput = true;
  k.autospace = true;
  k.spaceFormat = true;
  k.gpsRefreshPeriod = 15.0f;
  k.gpsTransmitPeriod = 180.0f;
  k.dgps = true;
  k.arnavMode = true;
  k.timeZone = 5.5f;
  k.pcClockUtc = true;
  k.otherBeacons = false;
  k.beeps = true;
  k.screenSaver = true;
  k.dxMode = true;
  k.cwSpeed = 20.0f;
  k.logOn = true;
  k.cwDxFrequency = true;
  k.dxSpotFilter = 2;
  k.redrawPeriod = 600.0f;
  k.magneticVariation = -12.0f;
  k.groundLevel = 350.0f;
  k.wxHighTemp = 95.0f;
  k.wxLowTemp = -10.0f;
  k.wxRainLimit = 20.0f;
  k.wxWindLimit = 45.0f;
  k.metric = true;
  k.wxAlarmRange = 0.125f;
  k.vhfAlias = "WIDE";
  k.altNetTo = "TEST, \"ME\"";  // a comma inside quotes, and quotes that cannot be written
  k.statusLock = true;
  k.redrawOn = true;
  k.wxDisplayKind = 2;
  k.wxJustWx = true;
  k.stationRole = -1;
  k.networkPeriod = 1200.0f;
  k.networkDirectory = "F:\\NET";
  k.mapOffsetUp = -2000.0f;
  k.mapOffsetLeft = 150.0f;
  k.nmeaOutNew = true;
  k.deadReckoning = false;
  k.junkFilter = true;
  k.twoPort = true;
  k.hfGate = true;
  k.nmeaSentences = -7;
  k.printMask = 65;
  k.savedPaths[0] = "W2 VIA WIDE2-2";
  k.savedPaths[8] = "LN " + std::string(80, 'X');  // cut to 64
  k.altPaths[0] = {"RW", 50.0f};
  k.altPaths[3] = {"WW", 12.5f};
  k.savedViews[0] = {39.25f, 77.5f, 16.0f};
  k.savedViews[6] = {-33.875f, -151.25f, 0.25f};
  return k;
}

}  // namespace

TEST(ConfigFile, DefaultsGiveTheLayoutLineByLine) {
  std::vector<std::string> expected = {
      "W1ABC     @300130z4142.89N/07243.64W-Test station",
      "W1ABC     302130 >300130zOn the air",
      "MAPLIST.USA",
      "\"COM1:\",\"TNC\"",
      "0,0,0,\"4800\",\"ECHO\"",
      "0,0,8192",
      " 1800 , Maximum seconds between packets",
      " VIA RELAY,WIDE",
      "0",
      "0,\"NONE\"",
      "0,0,\"4800\"",
      "0,0,0,0,0,0,0,0,0,30,540",
      "0,0",
      "-5,0,-1,0,0,0,15,0,0,0,0,0,0,999,-99,99,99,0,1024,\"RELAY\",\"\"",
      "0,0,0,0,0,0,\"\"",
      "0,0,\"\",0,-1,0,0,0,0,0",
      "*", "*", "*", "*", "*", "*", "*", "*", "*",
      "NO VIA NONE",
      "RW VIA RELAY,WIDE",
      "WW VIA WIDE,WIDE",
      "\"\",0", "\"\",0", "\"\",0", "\"\",0",
      "0,0,0", "0,0,0", "0,0,0", "0,0,0", "0,0,0", "0,0,0", "0,0,0",
  };
  auto lines = writeConfigLines(StationConfig{}, ownRecord(), ownStatus());
  ASSERT_EQ(lines.size(), 39u);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(ConfigFile, DeclutterSettingIsALineAfterTheOlderLayout) {
  // Off: the 39 lines stay as they were. On: a 40th line, which a reader of 39 lines never
  // reaches; every other setting reads the same either way.
  StationConfig on = unusualConfig();
  on.declutterLabels = true;
  auto lines = writeConfigLines(on, ownRecord(), ownStatus());
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[39], "-1, Declutter station labels");
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 39),
            writeConfigLines(unusualConfig(), ownRecord(), ownStatus()));
  StationConfig back;
  StationRecord own;
  Record80 status;
  ASSERT_TRUE(readConfigLines(lines, back, own, status));
  EXPECT_TRUE(back.declutterLabels);
  EXPECT_EQ(writeConfigLines(back, own, status), lines);
  // A file of the older layout means off, whatever was held before, and is whole.
  lines.pop_back();
  ConfigReport report;
  ASSERT_TRUE(readConfigLines(lines, back, own, status, &report));
  EXPECT_FALSE(report.damaged()) << report.damage;
  EXPECT_FALSE(back.declutterLabels);
  EXPECT_EQ(writeConfigLines(back, own, status), lines);
}

TEST(ConfigFile, NetControlCheckValueIsTheLineAfterTheDeclutterLine) {
  // With a check value, line 40 is written whatever the declutter setting, so the value is always
  // line 41; the 39 lines before stay as they were.
  for (bool declutter : {false, true}) {
    StationConfig k = unusualConfig();
    k.declutterLabels = declutter;
    k.netControlCheck = 246;
    auto lines = writeConfigLines(k, ownRecord(), ownStatus());
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[39], std::string(declutter ? "-1" : "0") + ", Declutter station labels");
    EXPECT_EQ(lines[40], "246, Network control check value");
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 39),
              writeConfigLines(unusualConfig(), ownRecord(), ownStatus()));
    StationConfig back;
    StationRecord own;
    Record80 status;
    ConfigReport report;
    ASSERT_TRUE(readConfigLines(lines, back, own, status, &report));
    EXPECT_FALSE(report.damaged()) << report.damage;
    EXPECT_EQ(back.declutterLabels, declutter);
    EXPECT_EQ(back.netControlCheck, 246);
    EXPECT_EQ(writeConfigLines(back, own, status), lines);
  }
  // Older files: 39 lines, or 40 with only the declutter line (with or without its label), read
  // as no check value, whatever was held before.
  auto older = writeConfigLines(unusualConfig(), ownRecord(), ownStatus());
  for (const char* line40 : {"", "-1, Declutter station labels", "-1"}) {
    auto lines = older;
    if (*line40) lines.push_back(line40);
    StationConfig back;
    back.netControlCheck = 99;
    StationRecord own;
    Record80 status;
    ASSERT_TRUE(readConfigLines(lines, back, own, status));
    EXPECT_EQ(back.netControlCheck, 0) << line40;
    EXPECT_EQ(back.declutterLabels, *line40 != 0) << line40;
  }
  // A value no two three-digit numbers give is not taken.
  for (const char* bad : {"-5", "998002", "2.5", "abc"}) {
    auto lines = older;
    lines.push_back("0, Declutter station labels");
    lines.push_back(std::string(bad) + ", Network control check value");
    StationConfig back;
    StationRecord own;
    Record80 status;
    ASSERT_TRUE(readConfigLines(lines, back, own, status));
    EXPECT_EQ(back.netControlCheck, 0) << bad;
  }
}

TEST(ConfigFile, FeatureSwitchesAreTheLineAfterTheCheckValue) {
  // A switch off its default: lines 40 and 41 are written too, the switches are line 42 and come
  // back as they were; the 39 lines before stay as they were.
  StationConfig k = unusualConfig();
  k.features.roads = false;
  k.features.dim = true;
  auto lines = writeConfigLines(k, ownRecord(), ownStatus());
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[40], "0, Network control check value");
  EXPECT_EQ(lines[41], "-1,-1,-1,-1,-1,-1,0,0,-1");
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 39),
            writeConfigLines(unusualConfig(), ownRecord(), ownStatus()));
  StationConfig back;
  StationRecord own;
  Record80 status;
  ConfigReport report;
  ASSERT_TRUE(readConfigLines(lines, back, own, status, &report));
  EXPECT_FALSE(report.damaged()) << report.damage;
  EXPECT_TRUE(back.features == k.features);
  EXPECT_EQ(back.netControlCheck, 0);
  EXPECT_EQ(writeConfigLines(back, own, status), lines);
  // Files of 39, 40 or 41 lines mean the default switches, whatever was held before.
  for (std::size_t n : {39u, 40u, 41u}) {
    StationConfig older;
    older.features.water = false;
    ASSERT_TRUE(readConfigLines(std::vector<std::string>(lines.begin(), lines.begin() + n), older, own, status));
    EXPECT_TRUE(older.features == FeatureFlags{}) << n;
  }
}

TEST(ConfigFile, RoundTripKeepsEverySetting) {
  StationConfig k = unusualConfig();
  auto lines = writeConfigLines(k, ownRecord(), ownStatus());
  EXPECT_EQ(lines[13].substr(0, 16), "5.5,-1,0,-1,-1,-");  // flags as -1/0
  StationConfig back;
  StationRecord own;
  Record80 status;
  ASSERT_TRUE(readConfigLines(lines, back, own, status));
  EXPECT_EQ(writeConfigLines(back, own, status), lines);
  EXPECT_EQ(own, ownRecord());
  EXPECT_EQ(status, ownStatus());
  // Spot checks of what the comparison of the texts could hide.
  EXPECT_EQ(back.tncType, 3);
  EXPECT_EQ(back.stationRole, -1);
  EXPECT_EQ(back.nmeaSentences, -7);
  EXPECT_FLOAT_EQ(back.timeZone, 5.5f);
  EXPECT_FLOAT_EQ(back.wxAlarmRange, 0.125f);
  EXPECT_FLOAT_EQ(back.mapOffsetUp, -2000.0f);  // at the limit: kept
  EXPECT_FALSE(back.deadReckoning);
  EXPECT_TRUE(back.hfGate);
  EXPECT_EQ(back.altNetTo, "TEST, 'ME'");
  EXPECT_EQ(back.unprotoPath, " VIA WIDE2-2");
  EXPECT_EQ(back.savedPaths[8].size(), 64u);
  EXPECT_EQ(back.altPaths[3].name, "WW");
  EXPECT_FLOAT_EQ(back.altPaths[3].usage, 12.5f);
  EXPECT_FLOAT_EQ(back.savedViews[6].longitude, -151.25f);
}

TEST(ConfigFile, ReaderTakesItemsAcrossLineBreaksAndStopsAtTheEnd) {
  auto lines = writeConfigLines(unusualConfig(), ownRecord(), ownStatus());
  // Line 12 split in two: the items run on into the next line, the rest is unchanged.
  std::vector<std::string> split = lines;
  split[11] = "-4,100,-1,98,66";
  split.insert(split.begin() + 12, "-1 , -1 ,-1,  -1,15,180");
  StationConfig a, b;
  StationRecord own;
  Record80 status;
  readConfigLines(lines, a, own, status);
  readConfigLines(split, b, own, status);
  // The inserted line shifts the text lines at the end by one: compare up to the paths.
  auto wa = writeConfigLines(a, own, status), wb = writeConfigLines(b, own, status);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(wa[i], wb[i]) << "line " << i + 1;

  // A file that ends after line 5 keeps the defaults for the rest.
  StationConfig c;
  std::vector<std::string> shortFile(lines.begin(), lines.begin() + 5);
  ASSERT_TRUE(readConfigLines(shortFile, c, own, status));
  EXPECT_EQ(c.tncBaud, "9600");
  EXPECT_FLOAT_EQ(c.maxBeaconPeriod, 1800.0f);
  EXPECT_EQ(c.savedPaths[11], "WW VIA WIDE,WIDE");

  StationConfig d;
  EXPECT_FALSE(readConfigLines({}, d, own, status));
}

TEST(ConfigFile, FixUpsOnReading) {
  struct Case {
    std::string mapList;
    float up, left;
    float zone;
    std::string wantList;
    float wantUp, wantLeft, wantZone;
  };
  const Case cases[] = {
      {"MAPLIST.EUR", 2000, -2000, -8, "MAPLIST.EUR", 2000, -2000, -8},
      {"maplist.aus", 2000.5f, -2001, 11.5f, "maplist.aus", 0, 0, 11.5f},
      {"MAPS.USA", -99999, 1e30f, 12, "MAPLIST.USA", 0, 0, -5},
      {"", 0, 0, -12, "MAPLIST.USA", 0, 0, -5},
  };
  for (const auto& c : cases) {
    StationConfig k;
    k.mapListFile = c.mapList;
    k.mapOffsetUp = c.up;
    k.mapOffsetLeft = c.left;
    k.timeZone = c.zone;
    auto lines = writeConfigLines(k, ownRecord(), ownStatus());
    StationConfig back;
    StationRecord own;
    Record80 status;
    readConfigLines(lines, back, own, status);
    EXPECT_EQ(back.mapListFile, c.wantList) << c.mapList;
    EXPECT_FLOAT_EQ(back.mapOffsetUp, c.wantUp) << c.mapList;
    EXPECT_FLOAT_EQ(back.mapOffsetLeft, c.wantLeft) << c.mapList;
    EXPECT_FLOAT_EQ(back.timeZone, c.wantZone) << c.mapList;
  }
}

TEST(ConfigFile, GarbageItemsStayInRange) {
  std::vector<std::string> lines = {
      "", "", "MAPLIST.USA", "\"COM1:", "1e99,-1e99,\"x\"\"junk\",,\"4800",
      "nan,inf,-inf", "abc", "",
  };
  StationConfig k;
  StationRecord own;
  Record80 status;
  ASSERT_TRUE(readConfigLines(lines, k, own, status));
  EXPECT_EQ(k.tncPort, "COM1:");
  EXPECT_EQ(k.tncDevice, "1e99");
  EXPECT_TRUE(k.tncType == 0 || k.tncType == -32768) << k.tncType;  // 16-bit, never overflowed
  EXPECT_EQ(k.dualBand, 0);
  EXPECT_FALSE(k.tncPortUsed);
  EXPECT_EQ(k.tncBaud, "4800");
  EXPECT_EQ(k.hfAlias, "nan");
  EXPECT_FLOAT_EQ(k.maxBeaconPeriod, 1800.0f);  // "abc" is no period: the default
}

// Periods and shares read from the file stay in a sound range: anything else becomes the default,
// noted with the line it stood on. (A maximum period of 0 sent a packet at every transmit job.)
TEST(ConfigFile, PeriodsAndSharesOutOfRangeTakeTheirDefaults) {
  struct Case {
    int line;           // 1-based
    std::string text;   // the whole line
    float StationConfig::*field;
    int alt;            // alternate entry, or -1 for `field`
    float want;
    bool noted;
  };
  const std::string def12 = "0,0,0,0,0,0,0,0,0,";
  const std::string head14 = "-5,0,-1,0,0,0,15,0,0,0,", tail14 = ",0,0,999,-99,99,99,0,1024,\"RELAY\",\"\"";
  const Case cases[] = {
      {7, " 0 , Maximum seconds between packets", &StationConfig::maxBeaconPeriod, -1, 1800, true},
      {7, " -30 , Maximum seconds between packets", &StationConfig::maxBeaconPeriod, -1, 1800, true},
      {7, "nan , Maximum seconds between packets", &StationConfig::maxBeaconPeriod, -1, 1800, true},
      {7, "inf", &StationConfig::maxBeaconPeriod, -1, 1800, true},
      {7, "", &StationConfig::maxBeaconPeriod, -1, 1800, true},
      {7, " 59.5 , Maximum seconds between packets", &StationConfig::maxBeaconPeriod, -1, 1800, true},
      {7, " 1e9 , Maximum seconds between packets", &StationConfig::maxBeaconPeriod, -1, 1800, true},
      {7, " 60 , Maximum seconds between packets", &StationConfig::maxBeaconPeriod, -1, 60, false},
      {7, " 900", &StationConfig::maxBeaconPeriod, -1, 900, false},
      {12, def12 + "0,540", &StationConfig::gpsRefreshPeriod, -1, 30, true},
      {12, def12 + "15,-1", &StationConfig::gpsTransmitPeriod, -1, 540, true},
      {12, def12 + "15,9", &StationConfig::gpsTransmitPeriod, -1, 540, true},
      {12, def12 + "15,20", &StationConfig::gpsTransmitPeriod, -1, 20, false},
      {14, head14 + "-1" + tail14, &StationConfig::redrawPeriod, -1, 0, true},
      {14, head14 + "600" + tail14, &StationConfig::redrawPeriod, -1, 600, false},
      {15, "0,0,0,0,0,-1e30,\"\"", &StationConfig::networkPeriod, -1, 0, true},
      {30, "\"WW\",70", nullptr, 1, 0, true},
      {31, "\"WW\",-5", nullptr, 2, 0, true},
      {32, "\"WW\",50", nullptr, 3, 50, false},
  };
  StationRecord own("W1ABC     @300130z4142.89N/07243.64W-Test station");
  Record80 status("W1ABC     302130 >300130zOn the air");
  for (const auto& c : cases) {
    auto lines = writeConfigLines(StationConfig{}, own, status);
    lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    StationConfig k;
    ConfigReport rep;
    readConfigLines(lines, k, own, status, &rep);
    float got = c.alt < 0 ? k.*c.field : k.altPaths[static_cast<std::size_t>(c.alt)].usage;
    EXPECT_FLOAT_EQ(got, c.want) << c.text;
    EXPECT_FALSE(rep.damaged()) << c.text;
    if (c.noted) {
      ASSERT_EQ(rep.replaced.size(), 1u) << c.text;
      EXPECT_EQ(rep.replaced[0].rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << rep.replaced[0];
    } else {
      EXPECT_TRUE(rep.replaced.empty()) << c.text << ": " << (rep.replaced.empty() ? "" : rep.replaced[0]);
    }
  }
  // The note says what was read and what is used.
  auto lines = writeConfigLines(StationConfig{}, own, status);
  lines[6] = " 0 , Maximum seconds between packets";
  StationConfig k;
  ConfigReport rep;
  readConfigLines(lines, k, own, status, &rep);
  ASSERT_EQ(rep.replaced.size(), 1u);
  EXPECT_EQ(rep.replaced[0], "line 7: maximum period 0 not in 60-86400; 1800 used");
}

// A damaged file is recognised and its first fault named by line: empty, control bytes (binary
// data, a file of CR bytes), an own record without a valid callsign, a file ending early.
TEST(ConfigFile, DamagedFilesAreRecognisedByLine) {
  StationRecord own("W1ABC     @300130z4142.89N/07243.64W-Test station");
  Record80 status("W1ABC     302130 >300130zOn the air");
  const auto good = writeConfigLines(StationConfig{}, own, status);
  auto with = [&](std::size_t line, const std::string& text) {
    auto l = good;
    l[line - 1] = text;
    return l;
  };
  struct Case {
    std::vector<std::string> lines;
    int line;
    std::string damage;
  };
  const Case cases[] = {
      {good, 0, ""},
      {with(1, "NOCALL    @300130z0000.00N/00000.00W/NewUser-793-"), 0, ""},
      {with(1, "KB1ABC-15 @300130z4142.89N/07243.64W-"), 0, ""},
      {with(1, "w1abc-k"), 0, ""},
      {with(2, "W1ABC     302130 >300130z\tTabbed"), 0, ""},
      {{std::string(69, '\r')}, 1, "control byte 0x0D"},
      {{}, 1, "empty file"},
      {{""}, 1, "empty file"},
      {with(20, std::string("*\0\x01", 3)), 20, "control byte 0x00"},
      {with(14, "-5,0,-1\x7f"), 14, "control byte 0x7F"},
      {with(1, ""), 1, "no valid callsign"},
      {with(1, "AB        @300130z4142.89N/07243.64W-"), 1, "no valid callsign"},
      {with(1, "W1ABC@300130z4142.89N/07243.64W-"), 1, "no valid callsign"},
      {with(1, "W1ABC-123 @300130z"), 1, "no valid callsign"},
      {with(1, "-W1ABC    @300130z"), 1, "no valid callsign"},
      {with(1, "W1A*C     @300130z"), 1, "no valid callsign"},
      {std::vector<std::string>(good.begin(), good.begin() + 22), 23, "missing, the file ends early"},
      {with(39, "0,0"), 40, "missing, the file ends early"},
  };
  for (const auto& c : cases) {
    StationConfig k;
    StationRecord o;
    Record80 s;
    ConfigReport rep;
    readConfigLines(c.lines, k, o, s, &rep);
    std::string what = c.lines.empty() ? "(no lines)" : c.lines[0].substr(0, 20);
    EXPECT_EQ(rep.damagedLine, c.line) << what;
    EXPECT_EQ(rep.damage, c.damage) << what;
  }
}

TEST(ConfigFile, ExtensionAndFileName) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "APR"}, {"gps", "GPS"}, {"/MOB", "MOB"}, {"/HFXY", "HFX"},
      {"../", "APR"}, {"a/b\\c", "ABC"}, {"W X", "WX"},
  };
  for (const auto& [given, want] : cases) EXPECT_EQ(configExtension(given), want) << given;
  EXPECT_EQ(configFileName("wx"), "\\CFIG790.WX");
}

TEST(ConfigLoad, ReadsTheFileAndStampsTheOwnRecord) {
  CfgStation t;
  StationConfig k = unusualConfig();
  k.pcClockUtc = false;
  k.timeZone = -5;
  auto lines = writeConfigLines(k, ownRecord(), ownStatus());
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  t.writeFile("CFIG790.HF", text);
  t.st->cfg.extension = "HF";
  loadConfig(*t.st);
  EXPECT_EQ(t.st->cfg.tncBaud, "9600");
  EXPECT_EQ(t.st->cfg.mapListFile, "MAPLIST.EUR");
  // 21:30 local on 30 April at -5 is 02:30 UTC on 1 May.
  EXPECT_EQ(t.st->tables.records[0].cols(1, 18), "W1ABC     @010230z");
  EXPECT_EQ(t.st->tables.records[0].cols(19, 37), "4142.89N/07243.64W-");
  EXPECT_EQ(t.st->tables.latest[0], ownStatus());
}

TEST(ConfigSave, ExtensionAnswersAndTheFileWritten) {
  struct Case {
    std::string keys;
    std::string file;
  };
  const Case cases[] = {
      {"{ENTER}", "CFIG790.APR"},
      {"/gps{ENTER}", "CFIG790.GPS"},
      {"/mobile{ENTER}", "CFIG790.MOB"},
      {"../../x{ENTER}", "CFIG790.X"},
  };
  for (const auto& c : cases) {
    CfgStation t;
    setStationRecord(t.st->tables, 0, ownRecord());
    setLatestLine(t.st->tables, 0, ownStatus());
    t.st->cfg.hfMode = true;
    t.keys(c.keys);
    saveConfig(*t.st);
    ASSERT_TRUE(t.exists(c.file)) << c.keys;
    auto lines = splitCrLf(t.readFile(c.file));
    EXPECT_EQ(lines, writeConfigLines(t.st->cfg, ownRecord(), ownStatus())) << c.keys;
    EXPECT_EQ(lines[8], "-1");
    EXPECT_EQ(t.st->cfg.extension, c.file.substr(8));
  }
}

TEST(ConfigSave, NotWhileAnErrorIsPending) {
  CfgStation t;
  t.st->core.lastErrorCode = 53;
  t.keys("{ENTER}");
  saveConfig(*t.st);
  EXPECT_FALSE(t.exists("CFIG790.APR"));
}

TEST(ConfigSave, SetupMenuSaveReplacesTheOldFileWhole) {
  CfgStation t;
  t.writeFile("CFIG790.APR", std::string(5000, 'x'));
  setStationRecord(t.st->tables, 0, ownRecord());
  t.keys("S{ENTER}");
  setupMenu(*t.st);
  auto lines = splitCrLf(t.readFile("CFIG790.APR"));
  ASSERT_EQ(lines.size(), 39u);
  EXPECT_EQ(lines[0], ownRecord().trimmed());
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(t.dir))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 1);
}

// The configuration is written to a temporary file and renamed over the old one: a writer killed
// at any moment leaves the old file or the new one, whole.
TEST(ConfigSave, KilledWhileWritingLeavesAWholeFile) {
  CfgStation t;
  StationConfig a, b = unusualConfig();
  a.unprotoPath = " VIA " + std::string(3000, 'A');  // long lines make the write take a while
  b.unprotoPath = " VIA " + std::string(3000, 'B');
  auto linesA = writeConfigLines(a, ownRecord(), ownStatus());
  auto linesB = writeConfigLines(b, ownRecord(), ownStatus());
  const std::string name = configFileName("APR");
  ASSERT_TRUE(t.pf->files.writeLines(name, linesA));
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) t.pf->files.writeLines(name, i % 2 ? linesA : linesB);
    }
    usleep(2000 + 1500 * round);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    auto got = t.pf->files.readLines(name);
    ASSERT_TRUE(got) << round;
    EXPECT_TRUE(*got == linesA || *got == linesB) << "round " << round << ": " << got->size() << " lines";
  }
}
