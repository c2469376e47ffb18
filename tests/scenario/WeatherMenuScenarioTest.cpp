// The WX menu and the telemetry page with the whole program running headless: a METAR file
// imported into a weather station's record, a weather alarm raised by a report heard and
// cleared from the menu, and the telemetry page following a station's reports under its
// definitions.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Serial.h"
#include "tests/support/Scenario.h"

namespace {

// The tones of the run, as --sounds writes them: seconds since the start and frequency.
std::vector<std::pair<double, double>> tones(const ScenarioRun& r) {
  std::vector<std::pair<double, double>> out;
  std::istringstream in(r.file("sounds.txt"));
  double at = 0, f = 0, ticks = 0;
  while (in >> at >> f >> ticks) out.emplace_back(at, f);
  return out;
}

std::string sent(const ScenarioRun& r) {
  std::string all;
  for (const auto& w : r.portWrites("tnc-out.txt")) all += w.text + "\n";
  return all;
}

// A weather-service object for Reagan National heard at 15 s: its record is the one the METAR
// reports of KDCA go to.
const std::string kAirport = "15 KB3NWS>APRS:;DCA      *261200z3851.00N/07702.00WWReagan National\\r\\n\n";

}  // namespace

TEST(WeatherMenuScenario, MetarFileGoesIntoTheWeatherRecord) {
  ScenarioRun r;
  r.scriptedTnc(kAirport);
  r.dir.write("METAR.TXT",
              "000\r\nSAUS70 KWBC 261700\r\n"
              "METAR KDCA 261652Z 31015G24KT 10SM FEW045 M03/M11 A3021 RMK AO2 SLP231 T10281106\r\n"
              "METAR KBWI 261654Z 30012KT 10SM CLR M04/M12 A3019\r\n");
  // G: the file's name is the default; then the query for weather goes out.
  ASSERT_EQ(r.run("2026-12-26 12:00:00", 30, "{WAIT 20}WG{ENTER}{WAIT 3}WQ"), 0) << r.file("run.log");
  const auto rec = r.records();
  ASSERT_TRUE(rec.count("DCA      ")) << r.file("state/stations.txt");
  EXPECT_EQ(trimRight(rec.at("DCA      ").substr(9)), padTo(" *261652z3851.00N/07702.00WW310/017t026d012b0231g028/METAR", 65) + "<3NWS>");
  EXPECT_NE(r.file("state/latest.txt").find("10SM FEW045 M03/M11 A3021 RMK AO2 SLP231 T10281106"), std::string::npos)
      << r.file("state/latest.txt");
  EXPECT_NE(r.screen().find("Updated 1 stations on P-List."), std::string::npos) << r.screen();
  EXPECT_NE(sent(r).find("?WX?"), std::string::npos) << sent(r);
}

TEST(WeatherMenuScenario, AMissingMetarFileIsTold) {
  ScenarioRun r;
  r.scriptedTnc(kAirport);
  ASSERT_EQ(r.run("2026-12-26 12:00:00", 30, "{WAIT 20}WGNONE.TXT{ENTER}"), 0) << r.file("run.log");
  EXPECT_NE(r.screen().find("NONE.TXT-NotFound: no METAR reports imported"), std::string::npos) << r.screen();
  EXPECT_EQ(trimRight(r.records().at("DCA      ").substr(9)), padTo(" *261200z3851.00N/07702.00WWReagan National", 65) + "<3NWS>");
}

// A report at or above the high-temperature limit makes its station the alarm station: the
// alarm sounds (alert 14, 2000 Hz) on every pass of the transmit job until the alarm menu's
// CLEAR; the station keeps its "A" mark.
TEST(WeatherMenuScenario, AWeatherAlarmSoundsUntilCleared) {
  ScenarioRun r;
  r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncPortUsed = true;
  cfg.wxHighTemp = 95.0f;
  cfg.wxAlarmRange = 3000.0f;  // the map is the whole country, centred far west of the stations
  r.writeConfig(cfg);
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\n");
  r.dir.write("tnc-in.txt",
              "12 KB1WX>APRS:@261200z3855.00N/07705.00W_270/010g015t088r000p000h50b10132\\r\\n\n"
              "20 KB1HOT>APRS:@261201z3853.00N/07700.00W_180/005g008t097r000p000h30b10120\\r\\n\n");
  ASSERT_EQ(r.run("2026-12-26 12:00:00", 90, "{WAIT 50}WA{ENTER}"), 0) << r.file("run.log");
  const auto rec = r.records();
  EXPECT_EQ(rec.at("KB1HOT   ")[9], 'A') << rec.at("KB1HOT   ");
  EXPECT_EQ(rec.at("KB1WX    ")[9], ' ') << "88 F is below the limit";
  double first = -1, last = -1;
  for (const auto& [at, f] : tones(r)) {
    if (f != 2000.0) continue;
    if (first < 0) first = at;
    last = at;
  }
  EXPECT_GE(first, 20.0) << r.file("sounds.txt");
  EXPECT_LT(first, 30.0) << r.file("sounds.txt");
  EXPECT_GT(last, 40.0) << "it sounds again and again";
  EXPECT_LT(last, 52.0) << "and stops once cleared";
}

namespace {

// A telemetry station's reports: one every 20 s from 10 s on.
std::string telemetryReports(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    const int v = 100 + 10 * i;
    s += std::to_string(10 + 20 * i) + " N0TLM>APRS:T#" + std::string(i < 9 ? "00" : "0") + std::to_string(i + 1) + "," +
         std::to_string(v) + ",050,200,010,005,10000000\\r\\n\n";
  }
  return s;
}

}  // namespace

// The operator's own definitions (messages to the own call) name and scale the reports heard;
// the open page takes each new report as it comes.
TEST(WeatherMenuScenario, TelemetryPageScalesAndNamesTheReports) {
  ScenarioRun r;
  r.scriptedTnc(telemetryReports(3));
  const std::string keys =
      "{WAIT 2}SN0CALL{ENTER}PARM.Vbat,Vsol,Temp,Wind,Lux,Door{ENTER}"
      "SN0CALL{ENTER}UNIT.volts,volts,deg F,mph,lx{ENTER}"
      "SN0CALL{ENTER}EQNS.0,0.1,0,0,0.1,0,0,0.5,-40,0,1,0,0,10,0{ENTER}"
      "SN0CALL{ENTER}BITS.10000000,Cellar Monitor{ENTER}"
      "{WAIT 30}{CTRL-T}";
  ASSERT_EQ(r.run("2026-12-26 12:00:00", 60, keys), 0) << r.file("run.log");
  const auto rows = r.screenRows();
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(trimRight(rows[1]), "   APRS TELEMETRY FOR Cellar Monitor") << r.screen();
  EXPECT_EQ(trimRight(rows[3]), "CALL   SER TIME Vbat    Vsol   Temp  Wind  Lux  Door") << r.screen();
  EXPECT_EQ(trimRight(rows[4]), "                volts   volts  deg F mph   lx") << r.screen();
  // The report at 50 s came in while the page was open: it heads the list.
  EXPECT_EQ(trimRight(rows[6]), "N0TLM  003 1200  12      5      60    10    50  Door") << r.screen();
  EXPECT_EQ(trimRight(rows[7]), "N0TLM  002 1200  11      5      60    10    50  Door") << r.screen();
  EXPECT_EQ(trimRight(rows[8]), "N0TLM  001 1200  10      5      60    10    50  Door") << r.screen();
  EXPECT_EQ(trimRight(rows[9]), "") << r.screen();
}

// WX Displays JustWXalways: the redraws show the weather stations of the demo's afternoon only
// (weather symbols, the EOC's "E" among them) until it is switched off and Space shows them all.
TEST(WeatherMenuScenario, JustWxAlwaysShowsTheWeatherStationsOnly) {
  ScenarioRun r;
  r.installShare(true);
  ASSERT_EQ(r.run("2026-05-01 14:50:00", 20, "WDJ", {"/B"}), 0) << r.file("run.log");
  const std::string onlyWx = r.screen();
  for (const char* call : {"KB3WX", "W3BAY", "EOC"}) EXPECT_NE(onlyWx.find(call), std::string::npos) << call << onlyWx;
  for (const char* call : {"N3FRD", "N4FFX", "KC3ANP", "W3CMP-7"})
    EXPECT_EQ(onlyWx.find(call), std::string::npos) << call << onlyWx;

  ASSERT_EQ(r.run("2026-05-01 14:50:00", 20, "WDJ{WAIT 2}WDJ{WAIT 2}{SPACE}", {"/B"}), 0) << r.file("run.log");
  const std::string all = r.screen();
  for (const char* call : {"KB3WX", "W3BAY", "N3FRD", "N4FFX", "KC3ANP"})
    EXPECT_NE(all.find(call), std::string::npos) << call << all;
}
