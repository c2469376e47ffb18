// PHG decoding and entry, the DF reports, the DF unit reader and the DF pictures on the map.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Serial.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/map/MapOps.h"
#include "station/stations/StationTable.h"
#include "station/symbols/DfPhg.h"
#include "station/symbols/Plot.h"
#include "tests/support/TestStation.h"

namespace {

TEST(PhgDecode, EveryDigitOfEachField) {
  for (int d = 0; d <= 9; ++d) {
    const char c = static_cast<char>('0' + d);
    const PhgValues p = phgValues(std::string("PHG") + c + "000", 1);
    ASSERT_TRUE(p.valid);
    EXPECT_FLOAT_EQ(p.power, d == 0 ? 0.8f : static_cast<float>(d * d)) << d;  // under 1 W counts 0.8
    EXPECT_FLOAT_EQ(phgValues(std::string("PHG0") + c + "00", 1).height, 10.0f * std::exp2(static_cast<float>(d)));
    EXPECT_NEAR(phgValues(std::string("PHG00") + c + "0", 1).gain, std::pow(10.0, d / 10.0), 1e-5);
    // Directions past north are held at 360.
    EXPECT_FLOAT_EQ(phgValues(std::string("PHG000") + c, 1).direction, std::min(45.0f * static_cast<float>(d), 360.0f));
  }
  // The reach: PHG5130 is 25 W at 20 ft with 3 dB, about 7.9 miles.
  EXPECT_NEAR(phgValues("PHG5130", 1).rangeMiles, 7.9f, 0.05f);
  EXPECT_FLOAT_EQ(phgValues("PHG0000", 1).rangeMiles, 2.0f);
  // A signal report sizes by 10 / s² in the signal plot (s 0 counts 0.8), by 10 otherwise.
  EXPECT_FLOAT_EQ(phgValues("DFS9130", 2).power, 10.0f / 81.0f);
  EXPECT_FLOAT_EQ(phgValues("DFS0130", 2).power, 12.5f);
  EXPECT_FLOAT_EQ(phgValues("DFS9130", 1).power, 10.0f);
  // Anything but four digits is no PHG.
  for (const char* bad : {"PHG5:30", "PHG513", "PHG51?0", "PHG 130"}) EXPECT_FALSE(phgValues(bad, 1).valid) << bad;
  // Disc colours by signal.
  const int colours[10] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
  for (int s = 0; s <= 9; ++s) EXPECT_EQ(signalColour(s), colours[s]);
  EXPECT_EQ(signalColour(15), 12);
}

TEST(PhgEntry, AnswersBecomeOneDigitEach) {
  struct Case {
    char kind;
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {'P', "100{ENTER}100{ENTER}6{ENTER}90{ENTER}", "PHG9362/"},  // floor(sqrt 100) = 10 held at 9
      {'P', "{ENTER}{ENTER}{ENTER}{ENTER}", "PHG3130/"},           // the defaults
      {'P', "5000{ENTER}1{ENTER}-4{ENTER}500{ENTER}", "PHG9008/"},  // 1 ft is below 10 ft: 0, not -3
      {'P', "-10{ENTER}99999{ENTER}20{ENTER}360{ENTER}", "PHG0998/"},
      {'S', "15{ENTER}20{ENTER}3{ENTER}0{ENTER}", "DFS9130/"},
  };
  for (const Case& c : cases) {
    TestStation t;
    StationRecord r(padTo("N0CALL    @151600z3830.00N/07715.00W-Home station", 80));
    t.keys(c.keys);
    phgEntry(*t, c.kind, r);
    EXPECT_EQ(r.cols(38, 45), c.text) << c.keys;
    // The comment moved out of the way to column 46.
    EXPECT_EQ(r.cols(46, 57), "Home station") << c.keys;
  }
  // An existing course/speed is overwritten in place; an area keeps its shape code.
  TestStation t;
  StationRecord mover(padTo("N0CALL    @151600z3830.00N/07715.00W>090/012/Driving", 80));
  t.keys("{ENTER}{ENTER}{ENTER}{ENTER}");
  phgEntry(*t, 'P', mover);
  EXPECT_EQ(mover.cols(38, 52), "PHG3130/Driving");
  StationRecord area(padTo("SEARCH    *151600z3830.00N\\07715.00Wl912/513/Search", 80));
  t.keys("{ENTER}{ENTER}{ENTER}{ENTER}");
  phgEntry(*t, 'P', area);
  EXPECT_EQ(area.cols(38, 44), "912/513");
}

TEST(DfBearingEntry, BearingsQualityAndRefusals) {
  struct Case {
    const char* keys;
    float heading, variation, range;
    const char* from45;  // columns 45 on after the entry ("" when nothing is written)
  };
  const Case cases[] = {
      {"270{ENTER}3", 0, 0, 4, "/270/923/DFreport"},
      {"10R{ENTER}{ENTER}", 355, 0, 64, "/005/968/DFreport"},  // 365 less 360; range 64 gives 6
      {"100M{ENTER}9", 0, -12, 0.03125f, "/088/909/DFreport"},  // a range under 1 gives 0, not -5
      {"90{ENTER}X", 0, 0, 8192, "/090/99?/DFreport"},           // 13 is held at 9; X is unknown
      {"10R{ENTER}", 0, 0, 4, ""},                               // no heading: refused
      {"NORTH{ENTER}", 0, 0, 4, ""},
      {"{ENTER}", 0, 0, 4, ""},
  };
  for (const Case& c : cases) {
    TestStation t;
    Station& st = *t;
    st.gps.ownHeading = c.heading;
    st.cfg.magneticVariation = c.variation;
    st.map.range = c.range;
    StationRecord r(padTo("N0CALL    @151600z3830.00N/07715.00W-", 80));
    t.keys(c.keys);
    dfBearingEntry(st, r);
    if (*c.from45 == 0) {
      EXPECT_EQ(r.at(37), '-') << c.keys;
      EXPECT_EQ(trimRight(r.cols(45, 80)), "") << c.keys;
    } else {
      EXPECT_EQ(r.at(37), '\\') << c.keys;
      EXPECT_EQ(trimRight(r.cols(45, 80)), c.from45) << c.keys;
    }
  }
  // An omni report: the signal questions, then the empty bearing fields.
  TestStation t;
  StationRecord r(padTo("N0CALL    @151600z3830.00N\\07715.00W\\", 80));
  t.keys("0{ENTER}7{ENTER}{ENTER}{ENTER}{ENTER}");
  dfBearingEntry(*t, r);
  EXPECT_EQ(r.cols(38, 53), "DFS7130/       /");  // the two share the "/" of column 45
}

struct DfUnitStation : TestStation {
  MemoryPort* aux = nullptr;
  DfUnitStation(int unit) {
    auto p = std::make_unique<MemoryPort>();
    aux = p.get();
    st->auxPort = std::move(p);
    st->cfg.dfUnit = unit;
    st->cfg.gpsRefreshPeriod = 10.0f;
    st->map.range = 16.0f;
    st->gps.ownHeading = 90.0f;
    setStationRecord(st->tables, 0, StationRecord(padTo("N0CALL    @151600z3830.00N/07715.00W>", 80)));
    st->tables.updateRecord = st->tables.records[0];
  }
  std::string report() const { return trimRight(st->tables.updateRecord.cols(45, 80)); }
};

TEST(DfUnit, ReadingsAveragedIntoAReport) {
  // Doppler: ten readings of 350 relative, one of 400 (no bearing) and a line that is no number.
  DfUnitStation d(99);
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "%350\r\n";
  d.aux->feed(lines + "%400\r\nNOISE\r\n");
  readDfUnit(*d);
  EXPECT_EQ(d.report(), "/080/448/DSInc DF");  // 90 + 350 = 80 true, N = 40 hits / 10 s
  EXPECT_EQ(d.st->tables.updateRecord.at(37), '\\');

  // The generic unit: "@" is ahead, "D" 90 right, "l" (112 - 108) x 22.5 = 90 right too.
  DfUnitStation g(-1);
  g.aux->feed("@@@@D l \x01\xff");
  readDfUnit(*g);
  // Six readings, four ahead and two 90 right: the mean leans right and agrees less.
  const std::string rep = g.report();
  EXPECT_EQ(rep.substr(0, 5), "/117/") << rep;
  EXPECT_EQ(rep.substr(5, 3), "044") << rep;  // 6 hits / 10 s, range 16, Q 20/36 x 8
  EXPECT_EQ(rep.substr(8), "/Kibrx DF");

  // No heading: nothing but the notice.
  DfUnitStation none(99);
  none.st->gps.ownHeading = 0.0f;
  none.aux->feed("%010\r\n%010\r\n");
  readDfUnit(*none);
  EXPECT_EQ(none.report(), "");
  EXPECT_NE(none.row(none.st->core.screenRows - 2).find("No Vehicle Heading. DF fix IGNORED."), std::string::npos);
}

TEST(DfUnit, MeanBearingAndAgreement) {
  struct Case {
    std::vector<float> readings;
    int bearing, quality;
  };
  const Case cases[] = {
      {{10, 10, 10}, 10, 8},  {{350, 10}, 0, 7},     {{0, 180}, -1, 0},  // opposite readings cancel
      {{270}, 270, 8},        {{90, 90, 270}, 90, 0}, {{180}, 180, 8},
  };
  for (const Case& c : cases) {
    const DfMean m = dfMeanBearing(c.readings.data(), static_cast<int>(c.readings.size()));
    if (c.bearing >= 0) {
      EXPECT_EQ(m.bearing % 360, c.bearing) << c.readings[0];
    }
    EXPECT_EQ(m.quality, c.quality) << c.readings[0];
  }
}

TEST(DfUnit, AFloodIsReadAwayWithoutWaitingForALineEnd) {
  DfUnitStation d(99);
  d.aux->feed(std::string(5000, 'x') + "\r\n%020\r\n%020\r\n");
  readDfUnit(*d);
  EXPECT_LT(d.aux->available(), 6);  // at most the last line end
  EXPECT_EQ(d.report(), "/110/048/DSInc DF");
}

TEST(DfReport, AMovingStationLeavesFixObjectsNamedWithinNineColumns) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 0, StationRecord(padTo("WB4APR-9  @151600z3830.00N/07715.00W>090/035/", 80)));
  st.tables.stationCount = 0;
  st.map.range = 4.0f;
  st.plot.df.fixCounter = 999998;
  for (int i = 0; i < 2; ++i) {
    StationRecord rec = st.tables.records[0];
    makeDfReport(st, 10.0f, 3, 7, "/DSInc DF", rec);
  }
  ASSERT_EQ(st.tables.stationCount, 2);
  EXPECT_EQ(st.tables.records[1].cols(1, 9), "APR999999");
  EXPECT_EQ(st.tables.records[2].cols(1, 9), "APR1     ");  // the counter wraps to 1
  const StationRecord& fix = st.tables.records[1];
  EXPECT_EQ(fix.at(11), '+');
  EXPECT_EQ(fix.cols(42, 44), "000");
  EXPECT_EQ(trimRight(fix.cols(37, 80)), "\\090/000/010/327/DSInc DF");
  EXPECT_EQ(st.tables.records[0].cols(1, 9), "WB4APR-9 ");  // the own record is not renamed
}

TEST(DfPlots, FadePointsOfOneSeriesGetTheirBisector) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 0, StationRecord(padTo("WB4APR-9  @151600z0000.00N/00000.00W>", 80)));
  MapView& m = st.map;
  m.centreLat = 0.0f;
  m.centreLon = 0.0f;
  m.range = 8.0f;
  updateProjection(st);
  // Two points: the own position now and 0.05 degrees east (a new series for the first).
  t.keys("Y{ENTER}");
  makeFadePoint(st, "0000.00N/00000.00W>");
  t.keys("{ENTER}");
  makeFadePoint(st, "0000.00N/00003.00E>");
  ASSERT_EQ(st.tables.stationCount, 2);
  EXPECT_EQ(st.tables.records[1].cols(1, 11), "(APR)B1   +");
  EXPECT_EQ(st.tables.records[2].cols(1, 9), "(APR)B2  ");
  EXPECT_EQ(trimRight(st.tables.records[2].cols(19, 80)), "0000.00N/00003.00E>/Fade point");
  st.pf.screen.cls();
  dfFadePlot(st);
  const float x1 = toScreenX(st, 0.0f), x2 = toScreenX(st, -0.05f), y = toScreenY(st, 0.0f);
  const int mx = static_cast<int>(std::lround((x1 + x2) / 2.0f)), my = static_cast<int>(std::lround(y));
  EXPECT_EQ(st.pf.screen.point(static_cast<int>(x1) + 5, my), 1);  // the line joining the points
  // The bisector runs north-south through the midpoint, dashed (0x0FF0): some of it lit in 15.
  int lit = 0;
  for (int dy = 8; dy < 60; ++dy) lit += st.pf.screen.point(mx, my - dy) == 15 ? 1 : 0;
  EXPECT_GT(lit, 15);
  EXPECT_LT(lit, 45);
}

}  // namespace

namespace {

// The pixels of a window as text: '#' in `colour`, '.' anything else.
std::string picture(const Station& st, int x0, int y0, int w, int h, int colour) {
  std::string out;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) out += st.pf.screen.point(x, y) == colour ? '#' : '.';
    out += '\n';
  }
  return out;
}

struct MapStation : TestStation {
  explicit MapStation(float range) {
    MapView& m = st->map;
    m.centreLat = 0.0f;
    m.centreLon = 0.0f;
    m.range = range;
    updateProjection(*st);
    st->pf.screen.cls();
  }
};

TEST(DfPictures, TwoBearingLinesCrossWhereTheTransmitterIs) {
  // A hears the transmitter due east, B due north; it stands at 0 N 0 W, the map centre. Each line
  // is 2^2 = 4 nautical miles long, solid (quality 8), drawn by the plotter from the records.
  MapStation t(8.0f);
  Station& st = *t;
  st.tables.stationCount = 2;
  setStationRecord(st.tables, 1, StationRecord(padTo("DFA       >151600z0000.00N\\00003.00W\\000/000/090/928/DFreport", 80)));
  setStationRecord(st.tables, 2, StationRecord(padTo("DFB       >151600z0003.00S\\00000.00W\\000/000/360/928/DFreport", 80)));
  for (int i = 1; i <= 2; ++i) {
    bool visible = false;
    plotStation(st, 0, i, std::string(), 0, 0, visible);
  }
  const int cx = static_cast<int>(std::lround(toScreenX(st, 0.0f)));
  const int cy = static_cast<int>(std::lround(toScreenY(st, 0.0f)));
  EXPECT_EQ(picture(st, cx - 4, cy - 3, 9, 7, 14),
            "....#....\n"
            "....#....\n"
            "....#....\n"
            "#########\n"
            "....#....\n"
            "....#....\n"
            "....#....\n");
  // Quality 3 dashes the line (style 63); a "?" quality draws none.
  MapStation q(8.0f);
  setStationRecord(q->tables, 1, StationRecord(padTo("DFA       >151600z0000.00N\\00003.00W\\000/000/090/923/DFreport", 80)));
  setStationRecord(q->tables, 2, StationRecord(padTo("DFB       >151600z0003.00S\\00000.00W\\000/000/360/92?/DFreport", 80)));
  q->tables.stationCount = 2;
  for (int i = 1; i <= 2; ++i) {
    bool visible = false;
    plotStation(*q, 0, i, std::string(), 0, 0, visible);
  }
  const std::string dashed = picture(*q, cx - 20, cy, 40, 1, 14);
  EXPECT_NE(dashed.find('#'), std::string::npos) << dashed;
  EXPECT_NE(dashed.find('.'), std::string::npos) << dashed;
  std::string column;
  for (int i = 0; i < 14; ++i) column += ".\n";
  EXPECT_EQ(picture(*q, cx, cy - 18, 1, 14, 14), column) << "no line from B";
}

TEST(DfPictures, APhgCircleOfTwoMilesRadius) {
  // PHG0000: under 1 W, 10 ft, 0 dB gives R = 2 miles; at 127.5 pixels a degree that is a radius
  // of 2 x 127.5 / 51 = 5 pixels, drawn round on the 4:3 picture (flatter in pixels).
  MapStation t(10000.0f / 127.5f);
  ExtensionFields ext;
  ext.phgText = "PHG0000";
  StationRecord r(padTo("N0PHG     >151600z0000.00N/00000.00W-", 80));
  phgCircle(*t, r, ext, 100.0f, 100.0f, 10, 0);
  EXPECT_EQ(picture(*t, 94, 95, 13, 11, 10),
            ".............\n"
            ".....###.....\n"
            "...##...##...\n"
            "..#.......#..\n"
            ".#.........#.\n"
            ".#.........#.\n"
            ".#.........#.\n"
            "..#.......#..\n"
            "...##...##...\n"
            ".....###.....\n"
            ".............\n");
}

TEST(DfPictures, SignalDiscsByStrengthThenPhgForTheRest) {
  // Two DFS stations 0.2 degrees apart: signal 9 (a small red disc, P = 10 / 81) and signal 0
  // (a large grey one, P = 12.5), the not-heard disc drawn last, over the heard one.
  MapStation t(16.0f);
  Station& st = *t;
  st.map.dfPlotOn = true;
  st.tables.stationCount = 2;
  setStationRecord(st.tables, 1, StationRecord(padTo("HEARD     >151600z0000.00N\\00006.00E\\DFS9130/", 80)));
  setStationRecord(st.tables, 2, StationRecord(padTo("NOTHEARD  >151600z0000.00N\\00006.00W\\DFS0130/", 80)));
  drawDfPlot(st);
  const float y = toScreenY(st, 0.0f);
  const float xHeard = toScreenX(st, -0.1f), xNot = toScreenX(st, 0.1f);
  const double small = phgValues("DFS9130", 2).rangeMiles * st.map.pixelsPerDegree / 51.0;
  const double large = phgValues("DFS0130", 2).rangeMiles * st.map.pixelsPerDegree / 51.0;
  ASSERT_LT(small + 2.0, large);
  EXPECT_EQ(st.pf.screen.point(static_cast<int>(xHeard + small - 2.0), static_cast<int>(y)), 12);
  EXPECT_EQ(st.pf.screen.point(static_cast<int>(xNot + large - 2.0), static_cast<int>(y)), 8);
  EXPECT_EQ(st.pf.screen.point(static_cast<int>(xNot + large + 3.0), static_cast<int>(y)), 0);
  EXPECT_EQ(phgMode(st), 3);  // the plotting that follows draws PHG circles for the others
  // Only the heard stations: no grey disc.
  MapStation h(16.0f);
  h->map.dfPlotOn = true;
  h->plot.df.selection = 'H';
  h->tables.stationCount = 2;
  setStationRecord(h->tables, 1, st.tables.records[1]);
  setStationRecord(h->tables, 2, st.tables.records[2]);
  drawDfPlot(*h);
  EXPECT_EQ(h->pf.screen.point(static_cast<int>(xNot + large - 2.0), static_cast<int>(y)), 0);
  EXPECT_EQ(h->pf.screen.point(static_cast<int>(xHeard + small - 2.0), static_cast<int>(y)), 12);
}

}  // namespace
