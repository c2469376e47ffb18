// The own weather station on the second port, with the whole program running headless: the
// station's readings must reach the own record, the top box of the screen and the position
// packets sent to the TNC.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/Serial.h"
#include "tests/support/Scenario.h"
#include "tests/weather/DavisBlock.h"

namespace {

// Ultimeter 2000 data-logger record after "!!": wind 16.0 km/h (10 mph), direction 96/256
// (135 degrees), 75.0 F, rain counter 18, 1013.2 mbar, indoor 76.0 F, humidity 45.0 %, indoor
// 40.0 %, date, time, rain today 5, one-minute wind 16.0 km/h.
const std::string kU2k = "00A0" "0060" "02EE" "0012" "2794" "02F8" "01C2" "0190" "0105" "02D0" "0005" "00A0";

// A weather station of the given kind on COM2, the TNC on COM1; `wx` is COM2's script.
void setUp(ScenarioRun& r, int kind, const std::string& wx) {
  r.installShare();
  StationConfig cfg;
  cfg.tncPort = "COM1:";
  cfg.tncPortUsed = true;
  cfg.weatherStation = kind;
  cfg.auxPort = "COM2:";
  cfg.auxBaud = "2400";
  cfg.gpsRefreshPeriod = 15.0f;
  cfg.rainGauge = 100;
  r.writeConfig(cfg);
  r.dir.write("PORTS.CFG", "COM1=script:tnc-in.txt,tnc-out.txt\nCOM2=script:wx.txt,wxout.txt\n");
  r.dir.write("tnc-in.txt", "");
  r.dir.write("wx.txt", wx);
}

// The script of an Ultimeter 2000 in data-logger mode: a "!!" record every two seconds, each
// ended by CR LF, from 3 s to `until`; the rain counter (18 at first) goes up by 3 after 200 s and
// the temperature (75 F) rises to 78.8 F after 300 s. The first text is the end of a record the
// station was sending when the port opened.
std::string ultimeterScript(int until) {
  std::string wx = "1 02D00005\\r\\n\n";
  for (int t = 3; t < until; t += 2) {
    std::string f = kU2k;
    if (t > 200) f.replace(12, 4, "0015");
    if (t > 300) f.replace(8, 4, "0314");
    wx += std::to_string(t) + " !!" + f + "\\r\\n\n";
  }
  return wx;
}

// The converse-mode texts sent to the TNC that hold `needle`.
std::vector<PortWrite> sentWith(const ScenarioRun& r, const std::string& needle) {
  std::vector<PortWrite> out;
  for (const auto& w : r.portWrites("tnc-out.txt"))
    if (w.text.find(needle) != std::string::npos) out.push_back(w);
  return out;
}

const std::string kPosition = "3854.00N/07702.00W";

// The own record, trimmed, from the state dump.
std::string ownRecord(const ScenarioRun& r) {
  auto rec = r.records();
  auto it = rec.find("N0CALL   ");
  return it == rec.end() ? std::string() : trimRight(it->second);
}

// A minute of an Ultimeter: the readings (one every refresh period) replace the own symbol and
// comment with the weather report, and the top box shows the summary; the report is not yet due
// on the air (the first position went out before any reading, the next is minutes away).
// Ten minutes: the report follows the station (rain, temperature) and goes out in the own
// position packet when the schedule comes round (about 520 s in: with a device on the second
// port the position period starts at half of gpsTransmitPeriod, and a changed report only pulls
// the next position forward when that is more than gpsTransmitPeriod away).
TEST(WeatherScenario, UltimeterReadingsReachTheRecordTheScreenAndTheAir) {
  ScenarioRun r;
  setUp(r, -1, ultimeterScript(60));
  ASSERT_EQ(r.run("2026-01-15 17:00:00", 60), 0) << r.file("run.log");
  // Local 17:00 is 22:00 UTC (time zone -5).
  const std::string rec = ownRecord(r);
  ASSERT_GE(rec.size(), 36u) << rec;
  EXPECT_EQ(rec.substr(0, 15), "N0CALL    @1522") << rec;
  EXPECT_EQ(rec[17], 'z') << rec;
  EXPECT_EQ(rec.substr(18), kPosition + "_135/010t075r000p000b0132h45g003dU2k") << rec;
  EXPECT_EQ(rec.find("Test station"), std::string::npos);
  const std::string top = r.screenRows().at(0);
  EXPECT_NE(top.find("N0CALL   135:010mph 075"), std::string::npos) << top;
  EXPECT_NE(top.find("F R00.00\" 013.2"), std::string::npos) << top;
  EXPECT_EQ(sentWith(r, "_135/010").size(), 0u) << r.file("tnc-out.txt");
  EXPECT_EQ(sentWith(r, kPosition + "-Test station").size(), 1u) << r.file("tnc-out.txt");
  EXPECT_EQ(r.file("wxout.txt"), "") << "an Ultimeter is never polled";

  ScenarioRun r2;
  setUp(r2, -1, ultimeterScript(600));
  ASSERT_EQ(r2.run("2026-01-15 17:00:00", 600), 0) << r2.file("run.log");
  const std::string rec2 = ownRecord(r2);
  ASSERT_GE(rec2.size(), 36u) << rec2;
  EXPECT_EQ(rec2.substr(18), kPosition + "_135/010t079r003p003b0132h45g010dU2k") << rec2;
  const std::string top2 = r2.screenRows().at(0);
  EXPECT_NE(top2.find("N0CALL   135:010mph 079"), std::string::npos) << top2;
  EXPECT_NE(top2.find("F R00.03\" 013.2"), std::string::npos) << top2;
  auto wx = sentWith(r2, kPosition + "_135/010t");
  ASSERT_EQ(wx.size(), 1u) << r2.file("tnc-out.txt");
  EXPECT_EQ(wx[0].text.substr(0, 5), "@1522");
  EXPECT_EQ(wx[0].text.substr(7), "z" + kPosition + "_135/010t079r003p003b0132h45g010dU2k") << wx[0].text;
}

// A Davis station answers a LOOP poll with ACK, the start byte and the block. The script port
// cannot answer on demand, so the answer is on the line every second and the poll's own flush of
// the port throws away what came before it: the first answer after the poll is the one read.
// 75.5 F, 8 mph from 225 degrees, 30.050 inHg, 62 %, rain counter 1200 (hundredths); after 300 s
// 5 counts of rain and 9 mph.
std::string davisScript(int until) {
  std::string wx;
  for (int t = 1; t < until; ++t) {
    const std::string block = t > 300 ? davisBlock(755, 9, 225, 30050, 62, 1205) : davisBlock(755, 8, 225, 30050, 62, 1200);
    wx += std::to_string(t) + " " + escapePortText(std::string("\x06\x01", 2) + block) + "\n";
  }
  return wx;
}

// The LOOP polls go out once per refresh period (four readings in the first minute: the gust
// estimate has grown to 3); the answers reach the own record, the top box
// and, when the position is next due, the air. The barometer is 30.050 inHg in thousandths
// divided by 2.954: 1017.3 mbar.
TEST(WeatherScenario, DavisPolledWithLoopReachesTheRecordTheScreenAndTheAir) {
  ScenarioRun r;
  setUp(r, -4, davisScript(60));
  ASSERT_EQ(r.run("2026-01-15 17:00:00", 60), 0) << r.file("run.log");
  const std::string rec = ownRecord(r);
  ASSERT_GE(rec.size(), 36u) << rec;
  EXPECT_EQ(rec.substr(0, 15), "N0CALL    @1522") << rec;
  EXPECT_EQ(rec.substr(18), kPosition + "_225/008t076r000p000b0173h62g003dDvs") << rec;
  const std::string top = r.screenRows().at(0);
  EXPECT_NE(top.find("N0CALL   225:008mph 076"), std::string::npos) << top;
  EXPECT_NE(top.find("F R00.00\" 017.3"), std::string::npos) << top;
  EXPECT_EQ(sentWith(r, "_225/008").size(), 0u) << r.file("tnc-out.txt");

  ScenarioRun r2;
  setUp(r2, -4, davisScript(600));
  ASSERT_EQ(r2.run("2026-01-15 17:00:00", 600), 0) << r2.file("run.log");
  auto polls = r2.portWrites("wxout.txt");
  ASSERT_GE(polls.size(), 35u) << r2.file("wxout.txt");
  for (std::size_t i = 0; i < polls.size(); ++i) {
    EXPECT_EQ(polls[i].text, std::string("LOOP\xff\xff\r", 7)) << i;
    if (i > 0) {
      EXPECT_GT(polls[i].at - polls[i - 1].at, 15.0) << i;
      EXPECT_LT(polls[i].at - polls[i - 1].at, 17.0) << i;
    }
  }
  const std::string rec2 = ownRecord(r2);
  ASSERT_GE(rec2.size(), 36u) << rec2;
  EXPECT_EQ(rec2.substr(18), kPosition + "_225/009t076r005p005b0173h62g009dDvs") << rec2;
  const std::string top2 = r2.screenRows().at(0);
  EXPECT_NE(top2.find("N0CALL   225:009mph 076"), std::string::npos) << top2;
  EXPECT_NE(top2.find("F R00.05\" 017.3"), std::string::npos) << top2;
  auto wx = sentWith(r2, kPosition + "_225/00");
  ASSERT_EQ(wx.size(), 1u) << r2.file("tnc-out.txt");
  EXPECT_EQ(wx[0].text.substr(0, 5), "@1522");
  EXPECT_EQ(wx[0].text.substr(7), "z" + kPosition + "_225/009t076r005p005b0173h62g009dDvs") << wx[0].text;
}

// A station that sends nothing (an Ultimeter that stopped, a Davis that never answers its poll)
// is told on the screen; the own record keeps what it had: the position, and the weather of the
// last reading if there was one.
TEST(WeatherScenario, ASilentStationIsToldOnTheScreen) {
  struct Case {
    int kind;
    std::string script;
    double runFor;
    bool hadWeather;
  };
  const Case cases[] = {
      {-1, "", 40, false},                      // an Ultimeter that never sends
      {-1, ultimeterScript(20), 60, true},      // one that stops after 20 s
      {-4, "", 40, false},                      // a Davis that never answers its poll
  };
  for (const Case& c : cases) {
    ScenarioRun r;
    setUp(r, c.kind, c.script);
    ASSERT_EQ(r.run("2026-01-15 17:00:00", c.runFor), 0) << r.file("run.log");
    EXPECT_NE(r.screen().find(" No data from the WX station"), std::string::npos) << c.kind << "\n" << r.screen();
    const std::string rec = ownRecord(r);
    EXPECT_NE(rec.find(kPosition), std::string::npos) << c.kind << " " << rec;
    EXPECT_EQ(rec.find(kPosition + "_") != std::string::npos, c.hadWeather) << c.kind << " " << rec;
  }
}

}  // namespace
