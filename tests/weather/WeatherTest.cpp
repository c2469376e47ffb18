// Weather reports: the raw records of the weather stations, the report text, its display
// strings, the alarm check, and the own station read from the second port.
#include <gtest/gtest.h>

#include "platform/Serial.h"
#include "station/core/Station.h"
#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Transmit.h"
#include "station/weather/Weather.h"
#include "tests/support/TestStation.h"
#include "tests/weather/DavisBlock.h"

namespace {

// Checks weather handling from raw station record to report text, stored record, display and
// alarm. The table tests call the report, display and alarm functions directly on fresh stations,
// while the port tests feed bytes into an in-memory port and run one main loop reading. Own
// readings leave a rain history, a gust estimate and the last report in the Station, so where a
// test makes several readings, their order decides the expected text. Own reports carry the gust
// estimate and the r and p rain fields; received ones show the raw rain counter after # unless it
// is zero.
const std::string kDeg(1, static_cast<char>(248));

// Ultimeter 2000 data-logger fields: wind 16.0 km/h (10 mph), direction 96/256 (135 degrees),
// 75.0 F, rain counter 18, 1013.2 mbar, indoor 76.0 F, humidity 45.0 %, indoor 40.0 %, date,
// time, rain today 5, one-minute wind 16.0 km/h.
std::string u2kFields(const std::string& temp = "02EE", const std::string& humidity = "01C2") {
  // Adjacent literals join before any + is applied, giving twelve fields of four hex digits, 48
  // characters in all. Tests cut this text by length, so a changed field width would move it into
  // another record format.
  return "00A0" "0060" + temp + "0012" "2794" "02F8" + humidity + "0190" "0105" "02D0" "0005" "00A0";
}
// Ultimeter 2000 packet mode after "$ULTW": peak 32.0 km/h (20 mph) at 128/256 (180 degrees),
// 75.0 F, rain 18, 1013.2 mbar, change and correction, humidity 45.0 %, date, time, rain today
// 7, one-minute wind 16.0 km/h (10 mph).
const std::string kUlt = "0140" "0080" "02EE" "0012" "2794" "0000" "0000" "0000" "01C2" "0105" "02D0" "0007" "00A0";

// Accepts just records that must decode, since a false result fails the test. Repeated calls with
// the same Station build on its rain history and gust estimate, so use a new Station where a first
// reading is expected.
std::string own(Station& st, const std::string& raw) {
  std::string report;
  EXPECT_TRUE(buildWeatherReport(st, false, raw, report, static_cast<float>(st.cfg.rainGauge), 0));
  return report;
}
// The code must match the kind of record: these tests pair 42 with !!, 49 with LTW and 14 with #
// or *. The gauge is passed as 0 because a received counter is reported as it stands.
std::string heard(Station& st, const std::string& raw, int code) {
  std::string report;
  EXPECT_TRUE(buildWeatherReport(st, true, raw, report, 0.0f, code));
  return report;
}

// A Davis station on the second port: each LOOP poll is answered with ACK, the start byte and
// the next block.
class DavisPort : public MemoryPort {
 public:
  // Answers still to be given, first one next. Once the list is empty a poll gets no reply, which
  // is how a test makes the station fall silent.
  std::vector<std::string> blocks;
  // The base class records the bytes first, so a test can still inspect the poll. The answer is
  // queued during the write and is therefore waiting when the reader starts to listen; anything
  // but LOOP gets none.
  void write(std::string_view data) override {
    MemoryPort::write(data);
    if (data.substr(0, 4) == "LOOP" && !blocks.empty()) {
      feed(std::string("\x06\x01", 2) + blocks.front());
      blocks.erase(blocks.begin());
    }
  }
};

// Prepares record 0 as the own station: ten columns of name, eight of time stamp, eighteen of
// position, then the weather from column 37. The record starts with stamp 010000z and the clock
// text is 151700z, so a test can tell whether a reading refreshed the stamp.
void ownStation(TestStation& t, int type) {
  Station& st = *t;
  st.cfg.weatherStation = type;
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W_");
  st.tables.stationCount = 0;
  st.core.utcStamp = "151700z";
}

// One reading of the own station as the main loop makes it.
void reading(Station& st) {
  // The reading works on updateRecord, and applyUpdate then files it under index 0. Copying the
  // record first keeps the name and position, and avoids applying whatever an earlier update left
  // there.
  st.tables.updateRecord = st.tables.records[0];
  readWeatherStation(st);
  st.core.currentPositIndex = 0;
  applyUpdate(st);
}

}  // namespace

// Worked rows: C0A8300000012 is direction C (12/16 of 360 = 270), speed 0A (10), temperature 83
// (131 - 56 = 75 F) and rain 0012 (18). With # the speed is km/h, so 10 becomes 6 mph; with * it
// stays 10. Bad digits count as 0, hence -56 F. Pressure keeps its last four digits, 10132 giving
// b0132, and 100 % humidity is written h00.
TEST(WeatherReport, StationRecordsTable) {
  struct Case {
    const char* what;
    bool received;
    int code;
    std::string raw;
    const char* report;
  } cases[] = {
      {"own U2000 logger", false, 0, "\n!!" + u2kFields(), "_135/010t075r...p...b0132h45g001dU2k"},
      {"own U2000 -5 F", false, 0, "\n!!" + u2kFields("FFCE"), "_135/010t-05r...p...b0132h45g001dU2k"},
      {"own U2000 no humidity sensor", false, 0, "\n!!" + u2kFields("02EE", "0000"), "_135/010t075r...p...b0132g001dU2k"},
      {"own U2000 100 %", false, 0, "\n!!" + u2kFields("02EE", "03E8"), "_135/010t075r...p...b0132h00g001dU2k"},
      {"heard !! 10 fields", true, 42, ":!!" + u2kFields().substr(0, 40), "_135/010t075#0018b0132h45U2kr"},
      {"heard !! 12 fields", true, 42, ":!!" + u2kFields(), "_135/010t075#0018b0132h45U2kr"},
      {"heard $ULT 13 fields", true, 49, "LTW" + kUlt, "_180/010t075P007#0018b0132h45g020Upkm"},
      {"heard $ULT 12 fields", true, 49, "LTW" + kUlt.substr(0, 48), "_180/020t075P007#0018b0132h45g020Upkm"},
      {"heard $ULT 11 fields", true, 49, "LTW" + kUlt.substr(0, 44), "_180/020t075#0018b0132h45g020Upkm"},
      {"heard Ultimeter II km/h", true, 14, ":#C0A8300000012", "_270/006t075#0018p...dUIIr"},
      {"heard Ultimeter II mph", true, 14, ":*C0A8300000012", "_270/010t075#0018p...dUIIr"},
      {"heard Ultimeter II dry, north", true, 14, ":#00A8300000000", "_360/006t075r...p...dUIIr"},
      {"heard garbage digits", true, 14, ":#zzzzzzzzzzzzz", "_360/000t-56r...p...dUIIr"},
  };
  for (const auto& c : cases) {
    TestStation t;
    // Type -1 selects the Ultimeter; the Davis tests use -4, and -5 for one without a barometer. A
    // new station for each row keeps the gust at a tenth of the first wind, 10 mph giving g001.
    t->cfg.weatherStation = -1;
    EXPECT_EQ(c.received ? heard(*t, c.raw, c.code) : own(*t, c.raw), c.report) << c.what;
  }
}

TEST(WeatherReport, UnknownLengthGivesNothing) {
  TestStation t;
  // The old text shows that a refused record also clears the output, so a caller cannot mistake
  // the previous report for a new one.
  std::string report = "old";
  EXPECT_FALSE(buildWeatherReport(*t, true, ":!!00A0", report, 0.0f, 42));
  EXPECT_EQ(report, "");
  EXPECT_FALSE(buildWeatherReport(*t, false, "", report, 0.0f, 0));
}

TEST(WeatherReport, GroundLevelCorrectsOwnStationOnly) {
  TestStation t;
  t->cfg.weatherStation = -1;
  t->cfg.groundLevel = 1000.0f;  // 10132 * 1.04017 = 10539.0
  EXPECT_EQ(own(*t, "\n!!" + u2kFields()), "_135/010t075r...p...b0539h45g001dU2k");
  // The same fields keep 1013.2 mbar here although groundLevel is set, because the correction
  // belongs to the own barometer.
  EXPECT_EQ(heard(*t, ":!!" + u2kFields(), 42), "_135/010t075#0018b0132h45U2kr");
}

// Block temperatures are tenths of a degree and pressures thousandths of an inch. Direction 0 is
// written 360, 75.5 F becomes t076, and a humidity byte above 100 drops the h field instead of
// printing a false value. A missing barometer still gives b0000, so the fields after it keep their
// places.
TEST(Davis, BlocksTable) {
  struct Case {
    const char* what;
    int type;
    std::string block;
    const char* report;
  } cases[] = {
      {"-5 F, north, 29.920 inHg", -4, davisBlock(-50, 12, 0, 29920, 45, 0), "_360/012t-05r...p...b0129h45g001dDvs"},
      {"no barometer", -5, davisBlock(755, 5, 270, 29920, 60, 0), "_270/005t076r...p...b0000h60g000dDvs"},
      {"humidity byte 101", -4, davisBlock(700, 0, 90, 30000, 101, 0), "_090/000t070r...p...b0156g000dDvs"},
  };
  for (const auto& c : cases) {
    TestStation t;
    t->cfg.weatherStation = c.type;
    EXPECT_EQ(own(*t, c.block), c.report) << c.what;
  }
}

TEST(Davis, RainCounterUnsignedAndBaselineFollowsReadings) {
  TestStation t;
  Station& st = *t;
  st.cfg.weatherStation = -4;
  st.cfg.rainGauge = 100;
  // A counter above 32767 is rain, not a negative number; the first reading fills the history
  // and writes no rain fields (the jump filter).
  EXPECT_EQ(own(st, davisBlock(700, 0, 90, 29920, 50, 40000)).substr(12, 8), "r...p...");
  EXPECT_EQ(own(st, davisBlock(700, 0, 90, 29920, 50, 40006)).substr(12, 8), "r006p006");
  // 9 more counts since the last reading: rain, though 15 since the first one.
  EXPECT_EQ(own(st, davisBlock(700, 0, 90, 29920, 50, 40015)).substr(12, 8), "r015p015");
  // The jump filter measures from this value. Had it stayed at 40000, the last reading would have
  // been a jump of 15 and lost its rain fields.
  EXPECT_EQ(st.weather.rainBaseline, 40015);
  // A jump of more than 10 counts in one reading is a glitch: no rain fields that time.
  EXPECT_EQ(own(st, davisBlock(700, 0, 90, 29920, 50, 40100)).substr(12, 8), "r...p...");
  // The counter going down restarts the history at the next reading.
  EXPECT_EQ(own(st, davisBlock(700, 0, 90, 29920, 50, 5)).substr(12, 8), "r...p...");
  // The old history is still in place just after the drop, so the reset has not happened yet. The
  // next reading performs it and starts from zero, which is why going from 5 to 7 shows r000 and
  // not r002.
  EXPECT_EQ(st.weather.rainTenMinute[7], 9);
  EXPECT_EQ(own(st, davisBlock(700, 0, 90, 29920, 50, 7)).substr(12, 8), "r000p000");
}

TEST(Ultimeter, RainGaugeInTenthsScalesTheCounter) {
  TestStation t;
  Station& st = *t;
  st.cfg.weatherStation = -1;
  st.cfg.rainGauge = 10;
  own(st, "\n#C0A8300000012");                 // 18 counts = 180 hundredths; history starts
  EXPECT_EQ(st.weather.rainBaseline, 180);
  // Hex 13 is 19 counts, or 190 hundredths with this gauge. That is 10 above the 180 stored
  // before, so one tip of the gauge shows as r010.
  EXPECT_EQ(own(st, "\n#C0A8300000013"), "_270/006t075r010p010g001dUII");  // gust estimate 1.19 -> 1
}

TEST(WeatherReport, GustEstimateFollowsTheWind) {
  TestStation t;
  t->cfg.weatherStation = -4;
  std::vector<std::string> gusts;
  // Each reading keeps nine tenths of the old estimate and adds a tenth of the wind: 0.9 * 2 + 0.1
  // * 20 = 3.8, then 0.9 * 3.8 + 0.1 * 30 = 6.42. The gust is at offset 28 only while the b and h
  // fields are both present.
  for (int speed : {20, 20, 30, 5}) gusts.push_back(own(*t, davisBlock(700, speed, 90, 29920, 50, 0)).substr(28, 4));
  // 2, 3.8 -> 4, 6.42 -> 6, 6.28 -> 6
  EXPECT_EQ(gusts, (std::vector<std::string>{"g002", "g004", "g006", "g006"}));
}

TEST(WeatherReport, OwnReportMadeDueWhenChangedOrWindy) {
  TestStation t;
  Station& st = *t;
  st.cfg.weatherStation = -4;
  st.cfg.gpsTransmitPeriod = 540.0f;
  const float now = st.clock();
  // A gust estimate of 10 stays 10 at a steady 10 mph, so the same block gives the same report.
  auto read = [&](int temp, float next) {
    st.weather.gustEstimate = 10.0f;
    st.tx.nextPositionTime = now + next;
    own(st, davisBlock(temp, 10, 90, 29920, 50, 0));
    // The result is relative to the start time: 0 means the report was made due now, and an
    // unchanged offset means the schedule was left alone.
    return st.tx.nextPositionTime - now;
  };
  EXPECT_EQ(read(700, 1000.0f), 0.0f) << "first report: changed";
  EXPECT_EQ(read(700, 1000.0f), 1000.0f) << "an unchanged report waits for its turn";
  EXPECT_EQ(read(700, -1000.0f), -1000.0f) << "far off in the other direction too";
  // This call also makes the 80 F report the last one seen. The next two calls repeat it, so just
  // the wind limit can change their outcome.
  EXPECT_EQ(read(800, 100.0f), 100.0f) << "changed, but due soon anyway";
  st.cfg.wxWindLimit = 5.0f;
  EXPECT_EQ(read(800, 1000.0f), 0.0f) << "wind above the limit";
  st.cfg.wxWindLimit = 0.0f;
  EXPECT_EQ(read(800, 1000.0f), 1000.0f) << "a limit of 0 is no wind test";
}

TEST(WeatherDisplay, StringsTable) {
  struct Case {
    const char* report;
    bool metric;
    const char *speed, *wind, *temperature, *rain, *pressure, *gust;
  } cases[] = {
      {"_270/010t075r000p012b0132h45g015dDvs", false, "010", "270:010mph ", "075", "R00.00\" ", "013.2", "g015"},
      {"_270/010t075r000p012b0132h45g015dDvs", true, " 16", "270: 16kph ", "24", "R00.00\" ", "013.2", "g015"},
      {"_270/010g015t075p012b10/3", false, "010", "270:010mph ", "075", "P00.12\" ", "100.3", "g015"},
      {"_135/010t075#0018b0132h45U2kr", false, "010", "135:010mph ", "075", "#00.18\" ", "013.2", "...."},
      {"_270/010t-05", true, " 16", "270: 16kph ", "-21", "        ", "", "...."},
      {"_270/010t...r...p...", true, " 16", "270: 16kph ", "...", "R0....\" ", "", "...."},
      {"_270/...", true, "...", "270:...kph ", "...", "        ", "", "...."},
      {"_c270s010", false, "s01", "", "...", "        ", "", "...."},
      {"", false, "", "", "...", "        ", "", "...."},
  };
  for (const auto& c : cases) {
    TestStation t;
    t->cfg.metric = c.metric;
    std::string wind, temperature, rain, pressure, gust;
    // The speed is cut from fixed columns 6 to 8 without a digit check, so _c270s010 yields s01
    // and an empty wind text. Metric output converts wind and temperature (10 mph to 16 kph, -5 F
    // to -21 C); rain, pressure and gust stay as reported. Rain shows r if present, then p, then
    // the # counter.
    EXPECT_EQ(formatWeatherDisplay(*t, c.report, wind, temperature, rain, pressure, gust), c.speed) << c.report;
    EXPECT_EQ(wind, c.wind) << c.report;
    // The degree byte and unit follow even an unknown temperature, so the field keeps its form
    // when the value is three dots.
    EXPECT_EQ(temperature, std::string(c.temperature) + kDeg + (c.metric ? "C " : "F ")) << c.report;
    EXPECT_EQ(rain, c.rain) << c.report;
    EXPECT_EQ(pressure, c.pressure) << c.report;
    EXPECT_EQ(gust, c.gust) << c.report;
  }
}

TEST(WeatherAlarm, LimitsTable) {
  const std::string rec = "KB1WX     @010000z3854.00N/07702.00W_270/010t075r012p020";
  // Here the @ stands at column 18 instead of 11, so the check has to find the position and
  // weather in both layouts.
  const std::string air = std::string(16, ' ') + ":@010000z3854.00N/07702.00W_270/010t075r012p020";
  struct Case {
    const char* what;
    std::string text;
    // The high and wind limits trigger when reached, the low limit only when passed. The rain
    // limit is in tenths of an inch, so 1 is met by r012, which is 0.12 inch. A wind limit of 0
    // turns that test off.
    float high, low, rain, wind, range;
    bool alarm;
  } cases[] = {
      {"defaults", rec, 999, -99, 99, 99, 1024, false},
      {"at the high limit", rec, 75, -99, 99, 99, 1024, true},
      {"at the low limit", rec, 999, 75, 99, 99, 1024, false},
      {"below the low limit", rec, 999, 76, 99, 99, 1024, true},
      {"wind at the limit", rec, 999, -99, 99, 10, 1024, true},
      {"wind limit 0", rec.substr(0, 41) + "999t075", 999, -99, 99, 0, 1024, false},
      {"rain 0.1 inch", rec, 999, -99, 1, 99, 1024, true},
      {"outside the area", rec, 75, -99, 99, 99, 30, false},
      {"as the decoder hands it", air, 75, -99, 99, 99, 1024, true},
      {"decoder form, defaults", air, 999, -99, 99, 99, 1024, false},
      {"no temperature", rec.substr(0, 44) + "t...", 999, 32, 99, 99, 1024, false},
      {"t at column 78", rec.substr(0, 44) + std::string(33, ' ') + "t10", 50, -99, 99, 99, 1024, false},
      {"t at column 77", rec.substr(0, 44) + std::string(32, ' ') + "t100", 50, -99, 99, 99, 1024, true},
  };
  for (const auto& c : cases) {
    TestStation t;
    Station& st = *t;
    st.map.centreLat = 38.0f;  // 54' south of the station
    st.map.centreLon = 77.5f;
    st.cfg.wxHighTemp = c.high;
    st.cfg.wxLowTemp = c.low;
    st.cfg.wxRainLimit = c.rain;
    st.cfg.wxWindLimit = c.wind;
    st.cfg.wxAlarmRange = c.range;
    // Starts at a value that is not the alarm code, so a row without an alarm also proves that the
    // check leaves the caller's code untouched.
    int code = 9;
    weatherAlarmCheck(st, c.text, code);
    EXPECT_EQ(code, c.alarm ? 12 : 9) << c.what;
  }
}

TEST(WeatherReceived, MonitorLinesStoreTheReport) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-");
  st.core.utcStamp = "151700z";
  handleTncLine(st, "KB1ULT>APRS,WIDE2-1:$ULTW" + kUlt);
  const int i = findStation(st, name9("KB1ULT"));
  // Index 0 is the own station, so a received one must be above it. The assert stops the test
  // before a failed search is used as an index.
  ASSERT_GT(i, 0);
  // A reference, not a copy: the later lines update the same record, and the checks below read the
  // new text through it.
  const StationRecord& r = st.tables.records[static_cast<std::size_t>(i)];
  EXPECT_EQ(r.cols(11, 18), "@151700z");
  EXPECT_EQ(r.trimmed().substr(36), "_180/010t075P007#0018b0132h45g020Upkm");
  // A shorter report from the same station replaces the whole weather part.
  handleTncLine(st, "KB1ULT>APRS:#C0A8300000012");
  EXPECT_EQ(r.trimmed().substr(36), "_270/006t075#0018p...dUIIr");
  handleTncLine(st, "KB1ULT>APRS:!!" + u2kFields());  // 12 fields
  EXPECT_EQ(r.trimmed().substr(36), "_135/010t075#0018b0132h45U2kr");
}

TEST(Ultimeter, OwnStationOnTheAuxPort) {
  TestStation t;
  Station& st = *t;
  ownStation(t, -1);
  auto port = std::make_unique<MemoryPort>();
  // The raw pointer is taken before ownership moves into the Station. It stays usable as long as
  // the Station keeps this port.
  MemoryPort* aux = port.get();
  st.auxPort = std::move(port);
  // Half a line from before, one whole record, and the line feed of its end.
  aux->feed("02D00005\r\n!!" + u2kFields() + "\r\n");
  // Far enough ahead that a changed report pulls it forward; a transmission due soon would have
  // been left alone.
  st.tx.nextPositionTime = st.clock() + 2000.0f;
  reading(st);
  EXPECT_EQ(st.tables.records[0].trimmed(), "N0CALL    @151700z3854.00N/07702.00W_135/010t075r...p...b0132h45g001dU2k");
  EXPECT_EQ(st.tx.nextPositionTime, st.clock()) << "the new report goes out at once";
  showOwnWeather(st);
  // The cut at 39 columns ends just after the pressure, so the gust in the expected text is not
  // compared.
  EXPECT_EQ(t.row(1).substr(11, 39), ("N0CALL   135:010mph 075" + kDeg + "F R0....\" 013.2g001").substr(0, 39));
  // The own position (with the weather) goes to the TNC.
  auto tnc = std::make_unique<MemoryPort>();
  MemoryPort* tncPort = tnc.get();
  st.tncPort = std::move(tnc);
  // The reading made the report due exactly now; moving the clock on puts that time in the past
  // before the check runs.
  st.pf.clock->advance(1.0);
  positionCheck(st, false);
  EXPECT_NE(tncPort->written().find("@151700z3854.00N/07702.00W_135/010t075r...p...b0132h45g001dU2k"), std::string::npos)
      << tncPort->written();
  // The humidity sensor fails: the shorter report leaves nothing of the longer one.
  aux->feed("!!" + u2kFields("02EE", "0000") + "\r\n");
  reading(st);
  EXPECT_EQ(st.tables.records[0].trimmed(), "N0CALL    @151700z3854.00N/07702.00W_135/010t075r...p...b0132g002dU2k");
}

TEST(Ultimeter, SilentOrOddStationIsReportedNotWaitedFor) {
  TestStation t;
  Station& st = *t;
  ownStation(t, -1);
  auto port = std::make_unique<MemoryPort>();
  MemoryPort* aux = port.get();
  st.auxPort = std::move(port);
  // This has to be a copy, since a reference would compare the record with itself after the
  // reading.
  const StationRecord before = st.tables.records[0];
  aux->feed("\n!!00A0006002EE0012279402F8");  // stops in the middle of a line
  const float start = st.clock();
  reading(st);
  EXPECT_LT(st.clock() - start, 3.0f);
  EXPECT_EQ(st.weather.silentReadings, 1);
  EXPECT_EQ(st.tables.records[0], before);
  EXPECT_NE(t.row(t->core.screenRows - 1).find("No data from the WX station"), std::string::npos);
  // A line of another length is shown and otherwise ignored.
  aux->feed("\r\nHELLO FROM THE STATION\r\n");
  reading(st);
  EXPECT_EQ(st.tables.records[0], before);
  EXPECT_NE(t.row(t->core.screenRows - 1).find("HELLO FROM THE STATION"), std::string::npos);
}

TEST(Davis, OwnStationPolledWithLoop) {
  TestStation t;
  Station& st = *t;
  ownStation(t, -4);
  st.cfg.rainGauge = 100;
  auto port = std::make_unique<DavisPort>();
  DavisPort* aux = port.get();
  aux->blocks = {davisBlock(-50, 12, 0, 29920, 45, 40000), davisBlock(-50, 12, 0, 29920, 45, 40003)};
  st.auxPort = std::move(port);
  // These bytes must be gone before the poll is answered, or they would stand in front of the ACK
  // and spoil the block.
  aux->feed("stale");
  reading(st);
  EXPECT_EQ(aux->takeWritten(), std::string("LOOP\xff\xff\r", 7));
  EXPECT_EQ(st.tables.records[0].trimmed(), "N0CALL    @151700z3854.00N/07702.00W_360/012t-05r...p...b0129h45g001dDvs");
  reading(st);
  EXPECT_EQ(st.tables.records[0].trimmed(), "N0CALL    @151700z3854.00N/07702.00W_360/012t-05r003p003b0129h45g002dDvs");
  // No answer to the third poll: reported, the record stays.
  const StationRecord before = st.tables.records[0];
  const float start = st.clock();
  // Both blocks are used up, so this poll meets silence. The wait has to end by itself, as the
  // main loop stands still meanwhile.
  reading(st);
  EXPECT_LT(st.clock() - start, 5.0f);
  EXPECT_EQ(st.weather.silentReadings, 1);
  EXPECT_EQ(st.tables.records[0], before);
}
