// METAR observations: the groups read from a report line, the weather text they give a record,
// and the import of a file into the station table.
#include <gtest/gtest.h>

#include "station/core/Station.h"
#include "station/stations/StationTable.h"
#include "station/weather/Metar.h"
#include "station/weather/Weather.h"
#include "tests/support/TestStation.h"

namespace {

std::string textOf(const std::string& line) {
  MetarReport r;
  if (!readMetar(line, r)) return "(not a report)";
  return metarWeatherText(r);
}

}  // namespace

TEST(Metar, GroupsGiveTheWeatherText) {
  struct Case {
    const char* line;
    const char* text;
  } cases[] = {
      // Wind in knots to mph (12 kt is 13.8 mph), temperatures from whole degrees C.
      {"METAR KDCA 261651Z 27012KT 10SM FEW050 15/08 A3012 RMK AO2 SLP201", "270/014t059d046b0201/METAR"},
      {"METAR KDCA 261651Z 27012G25KT 10SM 15/08", "270/014t059d046g029/METAR"},
      {"METAR KDCA 261651Z 270105KT 15/08", "270/121t059d046/METAR"},
      {"METAR KDCA 261651Z VRB03KT 15/08", ".../003t059d046/METAR"},
      {"METAR KDCA 261651Z 00000KT 15/08", "000/000t059d046/METAR"},
      {"METAR KDCA 261651Z 36010KT 15/08", "360/012t059d046/METAR"},
      {"METAR KDCA 261651Z 27012KT 240V300 15/08", "270/014t059d046/METAR"},
      {"METAR UUEE 261651Z 27005MPS 15/08", "270/011t059d046/METAR"},
      {"METAR KDCA 261651Z 27020KMH 15/08", "270/012t059d046/METAR"},
      {"METAR KDCA 261651Z /////KT 15/08", ".../...t059d046/METAR"},
      // Below zero: "M" is minus. -2 C is 28.4 F, -8 C 17.6 F; -30 C is -22 F.
      {"METAR KDCA 261651Z 27012KT M02/M08", "270/014t028d017/METAR"},
      {"METAR KDCA 261651Z 27012KT 02/M02", "270/014t035d028/METAR"},
      {"METAR PAFA 261651Z 00000KT M30/M34", "000/000t-22d-30/METAR"},
      {"METAR KDCA 261651Z 27012KT 15/", "270/014t059/METAR"},
      {"METAR KDCA 261651Z 27012KT M05///", "270/014t023/METAR"},
      // Pressure: the sea-level group wins; its hundreds are dropped (SLP987 is 998.7, SLP132
      // 1013.2, and SLP500 counts as 1050.0); else Q (mbar) or A (inches of mercury).
      {"METAR KDCA 261651Z 27012KT 15/08 A2992 RMK SLP987", "270/014t059d046b9987/METAR"},
      {"METAR KDCA 261651Z 27012KT 15/08 RMK SLP132", "270/014t059d046b0132/METAR"},
      {"METAR KDCA 261651Z 27012KT 15/08 RMK SLP500", "270/014t059d046b0500/METAR"},
      {"METAR EGLL 261650Z 27012KT 15/08 Q0998", "270/014t059d046b9980/METAR"},
      {"METAR KDCA 261651Z 27012KT 15/08 A2992", "270/014t059d046b0132/METAR"},
      {"METAR KDCA 261651Z 27012KT 15/08 RMK SLPNO", "270/014t059d046/METAR"},
      // Groups that move the others, or are missing.
      {"METAR KDCA 261651Z AUTO 27012KT 1/2SM R01/2000FT 15/08=", "270/014t059d046/METAR"},
      {"METAR COR KDCA 261651Z 27012KT 15/08", "270/014t059d046/METAR"},
      {"METAR KDCA 261651Z 10SM 15/08", ".../...t059d046/METAR"},
      {"METAR KDCA 261651Z 27012KT 10SM", "270/014t.../METAR"},
      {"METAR KDCA 27012KT 15/08", "270/014t059d046/METAR"},
      {"METAR KDCA 261651Z 99912KT 1/2SM", ".../...t.../METAR"},
      // Not reports.
      {"SPECI KDCA 261651Z 27012KT 15/08", "(not a report)"},
      {"METAR", "(not a report)"},
      {"METAR KD 261651Z 27012KT", "(not a report)"},
      {"  METAR KDCA 261651Z 27012KT", "(not a report)"},
  };
  for (const auto& c : cases) EXPECT_EQ(textOf(c.line), c.text) << c.line;
}

TEST(Metar, NameTimeAndRemainingGroups) {
  MetarReport r;
  ASSERT_TRUE(readMetar("METAR KDCA 261651Z 27012KT 10SM FEW050 15/08 A3012 RMK AO2=", r));
  EXPECT_EQ(r.name, "DCA ");
  EXPECT_EQ(r.time, "261651");
  EXPECT_EQ(r.rest, "10SM FEW050 15/08 A3012 RMK AO2");
  // Without a wind group the groups after the time are the rest; control codes become blanks;
  // the rest is cut to what the latest line holds.
  ASSERT_TRUE(readMetar("METAR KDCA 261651Z NIL\x07" + std::string(80, 'X'), r));
  EXPECT_FALSE(r.hasWeather());
  EXPECT_EQ(r.rest.substr(0, 4), "NIL ");
  EXPECT_EQ(r.rest.size(), 62u);
}

namespace {

struct MetarStation {
  TestStation t;
  Station& st = *t;
  MetarStation() {
    setStationRecord(st.tables, 0, "N0CALL    @010000z3854.00N/07702.00W-Test station");
    add("W1AAA     @151700z3900.00N/07700.00W>mobile");
    add("DCA       *151200z3851.00N/07702.00WWWashington National Airport");
    add(padTo("IAD       *151200z3857.00N/07727.00WWDulles", 74) + "<KNWS>");
    add("DCA       *151200z3851.00N/07702.00W_a second DCA");
  }
  void add(const std::string& rec) {
    const int i = ++st.tables.stationCount;
    setStationRecord(st.tables, static_cast<std::size_t>(i), rec);
  }
  std::string record(int i) const { return st.tables.records[static_cast<std::size_t>(i)].trimmed(); }
};

}  // namespace

// A file of reports updates the first matching record from the first "W" record on, replaces
// its whole weather part, and puts the remaining groups on the station's latest line.
TEST(Metar, ImportUpdatesTheMatchingRecords) {
  MetarStation m;
  m.t.dir.write("METAR.TXT",
                "000\r\nSAUS70 KWBC 261700\r\n"
                "METAR KDCA 261651Z 27012KT 10SM FEW050 M02/M08 A3012 RMK AO2 SLP201\r\n"
                "METAR KIAD 261652Z 33008KT 10SM CLR M04/M12 A3015\r\n"
                "METAR KBWI 261654Z 31010KT 10SM CLR M03/M11 A3013\r\n"
                "METAR KIAD 261652Z NIL=\r\n");
  m.t.keys("{ENTER}");
  importMetar(m.st);
  EXPECT_EQ(m.record(2), "DCA       *261651z3851.00N/07702.00WW270/014t028d017b0201/METAR");
  EXPECT_EQ(m.record(3), padTo("IAD       *261652z3857.00N/07727.00WW330/009t024d010b0210/METAR", 74) + "<KNWS>");
  EXPECT_EQ(m.record(4), "DCA       *151200z3851.00N/07702.00W_a second DCA") << "only the first match";
  EXPECT_EQ(m.record(1), "W1AAA     @151700z3900.00N/07700.00W>mobile");
  const int li = findLatest(m.st, name9("DCA"));
  ASSERT_GT(li, 0);
  EXPECT_EQ(m.st.tables.latest[static_cast<std::size_t>(li)].trimmed().substr(17), "10SM FEW050 M02/M08 A3012 RMK AO2 SLP201");
  EXPECT_NE(m.t.row(m.st.core.screenRows - 1).find("Updated 2 stations on P-List."), std::string::npos)
      << m.t.row(m.st.core.screenRows - 1);

  // A later report with fewer groups leaves nothing of the earlier text behind.
  m.t.dir.write("LATER.TXT", "METAR KDCA 261751Z 28005KT 10SM\r\n");
  m.t.keys("later.txt{ENTER}");
  importMetar(m.st);
  EXPECT_EQ(m.record(2), "DCA       *261751z3851.00N/07702.00WW280/006t.../METAR");
}

TEST(Metar, AMissingFileChangesNothing) {
  MetarStation m;
  const StationRecord before = m.st.tables.records[2];
  m.t.keys("NOSUCH.TXT{ENTER}");
  importMetar(m.st);
  EXPECT_EQ(m.st.tables.records[2], before);
  EXPECT_NE(m.t.row(1).find("NOSUCH.TXT-NotFound"), std::string::npos) << m.t.row(1);
  // A name that would leave the installation directory is not opened either.
  m.t.keys("../../etc/passwd{ENTER}");
  importMetar(m.st);
  EXPECT_NE(m.t.row(1).find("-NotFound"), std::string::npos) << m.t.row(1);
}
