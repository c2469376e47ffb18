// The street-atlas file, the satellites page and auto-track.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/Keyboard.h"
#include "platform/Serial.h"
#include "platform/Text.h"
#include "station/core/Coordinates.h"
#include "station/core/Station.h"
#include "station/gps/NmeaOutput.h"
#include "station/map/MapOps.h"
#include "station/program/Dispatch.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

namespace {

int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(StreetsOutput, LinesInDecimalDegreesEastPositiveForTheLastFiftyStations) {
  TestStation t;
  Station& st = *t;
  StationTables& tb = st.tables;
  setStationRecord(tb, 0, StationRecord(padTo("N0CALL    @151600z3830.00N/07715.00W>", 80)));
  // 60 stations: the first ten fall outside the last 50; one of the rest has no position.
  tb.stationCount = 60;
  for (int i = 1; i <= 60; ++i)
    tb.records[static_cast<std::size_t>(i)] =
        StationRecord(padTo(padTo("K" + std::to_string(i) + "ABC", 10) + "*151600z3830.00N/07715.00W-", 80));
  setStationRecord(tb, 20, StationRecord(padTo("VK2XYZ    !151600z3351.00S/15112.00E-Home", 80)));
  setStationRecord(tb, 30, StationRecord(padTo("NOWHERE   !151600z0000.00N/00000.00W-", 80)));
  const std::vector<std::string> lines = streetsLines(st);
  ASSERT_EQ(lines.size(), 49u);  // entries 11..60 less the one without a position
  EXPECT_EQ(lines.front().substr(35), "K11ABC   ");
  // Latitude and longitude each fill a 14-character zone; the longitude is east positive.
  EXPECT_EQ(lines[10], padTo(" 38.5 ", 14) + padTo("-77.25 ", 14) + " Type* K21ABC   ");
  EXPECT_EQ(lines[9].substr(0, 28), padTo("-33.85 ", 14) + padTo(" 151.2 ", 14));
  EXPECT_EQ(lines[9].substr(28), " Type! VK2XYZ   ");

  // The file replaces the old one whole; no temporary file stays behind.
  st.pf.files.writeLines("STREETS.GPS", {"old"});
  writeStreetsOutput(st);
  const auto back = st.pf.files.readLines("STREETS.GPS");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, lines);
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(t.dir.str()))
    if (e.path().filename().string().find("STREETS") != std::string::npos) ++entries;
  EXPECT_EQ(entries, 1);
}

struct SatsStation : TestStation {
  MemoryPort* aux = nullptr;
  SatsStation() {
    auto p = std::make_unique<MemoryPort>();
    aux = p.get();
    st->auxPort = std::move(p);
    st->cfg.gpsOnAux = true;
    satellitesPage(*st, 0);
  }
  int pixel(float x, float y) const { return pf->screen.point(static_cast<int>(x), static_cast<int>(y)); }
};

TEST(SatellitesPage, GsvSatellitesGetBarsAndSkyDots) {
  SatsStation t;
  Station& st = *t;
  EXPECT_EQ(st.core.currentPage, "SATS");
  EXPECT_NE(t.row(2).find("AZ-EL DISPLAY"), std::string::npos);
  // Satellite 7 at elevation 90 (the zenith: the plot centre), heard at 30 dB; satellite 12 at
  // elevation 0, azimuth 90 (the east ring), not heard. 40 lies beyond the bars, "AB" is no number.
  t.aux->feed("\n$GPGSV,2,1,04,07,90,000,30,12,00,090,00,40,45,180,44,AB,10,010,20*7F\r");
  satellitesPage(st, 2);
  const float x7 = 352.0f + 8.0f * 7.0f;
  EXPECT_EQ(t.pixel(x7 + 2, 196.0f - 1.0f), 12);         // bar foot
  EXPECT_EQ(t.pixel(x7 + 2, 196.0f - 30 * 3.33f + 1), 12);  // bar top at 30 dB
  EXPECT_EQ(t.pixel(x7 + 2, 196.0f - 30 * 3.33f - 3), 0);
  EXPECT_EQ(t.pixel(160.0f, 120.0f), 12);                 // heard, at the zenith
  EXPECT_EQ(t.pixel(160.0f + 99.0f, 120.0f), 14);         // not heard, on the horizon to the east
  // Nothing drawn for satellite 40 (x = 672 is off the page) nor for a field that is no number.
  for (float y = 60.0f; y < 196.0f; y += 1.0f) EXPECT_NE(t.pixel(639.0f, y), 12);
  // The sentence is shown whole on the GSV row, the leading line feed dropped.
  EXPECT_EQ(t.row(23).substr(0, 14), "$GPGSV,2,1,04,");

  // A bar is drawn again from its foot: a weaker signal leaves no trace of the stronger one.
  t.aux->feed("$GPGSV,2,2,04,07,90,000,10*7F\r");
  satellitesPage(st, 2);
  EXPECT_EQ(t.pixel(x7 + 2, 196.0f - 25 * 3.33f), 0);
  EXPECT_EQ(t.pixel(x7 + 2, 196.0f - 5 * 3.33f), 12);
}

TEST(SatellitesPage, APartLineWaitsAndAnyKeyEndsThePage) {
  SatsStation t;
  Station& st = *t;
  t.aux->feed("$GPGGA,12");
  satellitesPage(st, 2);
  EXPECT_EQ(t.row(22), "");
  t.aux->feed("3519,4807.038,N*47\r");
  satellitesPage(st, 2);
  EXPECT_EQ(t.row(22).substr(0, 13), "$GPGGA,123519");
  // A receiver that never ends its line is not kept for ever.
  t.aux->feed(std::string(400, 'x'));
  satellitesPage(st, 2);
  EXPECT_TRUE(st.gps.satellitesBuffer.empty());

  t.keys("Q");
  dispatchKey(st);
  EXPECT_NE(st.core.currentPage, "SATS");
  EXPECT_FALSE(st.core.quitRequested);  // the key ended the page, it ran no command
}

TEST(AutoTrack, TheMapJumpsAheadOnceForEachNewPosition) {
  TestStation t;
  Station& st = *t;
  auto p = std::make_unique<MemoryPort>();
  MemoryPort* aux = p.get();
  st.auxPort = std::move(p);
  st.cfg.nmeaOutput = true;
  MapView& m = st.map;
  m.centreLat = 38.5f;
  m.centreLon = 77.0f;
  m.range = 8.0f;
  updateProjection(st);
  const float h = m.range / (m.lonFactor * 75.0f), v = m.range * 0.7f / 75.0f;
  st.tables.stationCount = 1;
  // Inside the box: the map stays, the sentences go out.
  setStationRecord(st.tables, 1, StationRecord(padTo("W3ABC-9  T>151600z3830.00N/07700.00W>", 80)));
  autoTrack(st, 1);
  EXPECT_FLOAT_EQ(m.centreLon, 77.0f);
  EXPECT_EQ(countOf(aux->takeWritten(), "$GPGGA"), 1);
  // The same position again: nothing moves, nothing is sent.
  autoTrack(st, 1);
  EXPECT_EQ(aux->takeWritten(), "");
  // East (smaller west longitude) and north beyond the box: the centre goes h east and v north
  // of the station, so it is seen on the trailing side.
  setStationRecord(st.tables, 1, StationRecord(padTo("W3ABC-9  T>151600z3900.00N/07600.00W>", 80)));
  autoTrack(st, 1);
  EXPECT_NEAR(m.centreLon, 76.0f - h, 1e-4);
  EXPECT_NEAR(m.centreLat, 39.0f + v, 1e-4);
  EXPECT_EQ(countOf(aux->takeWritten(), "$GPGGA"), 1);
  EXPECT_EQ(st.core.currentPage, "MAP");
}

}  // namespace
