#include "tests/gps/GpsFixture.h"

#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"
#include "station/tnc/TncLink.h"

namespace {

const std::string kGga = nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08,0.9,100,M,46.9,M,,");
const std::string kVtg = nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");

TEST(PendingFix, VtgWithinTheWindowAddsCourseAndSpeed) {
  struct Case {
    double delay;
    const char* courseSpeed;
  } cases[] = {{0.5, "054/005"}, {2.1, "054/005"}, {2.25, "GGA/NUL"}};
  for (const auto& c : cases) {
    GpsFixture f;
    f.aux(kGga);
    EXPECT_EQ(f.st.core.pendingFix.index, 0);
    EXPECT_FALSE(gpsFixComplete(f.st));
    f.advance(c.delay);
    f.aux(kVtg);
    EXPECT_TRUE(gpsFixComplete(f.st)) << c.delay;
    // Nothing is stored before the parked fix is 2.3 s old.
    EXPECT_EQ(f.own().substr(18, 8), "3854.00N");
    f.settle();
    EXPECT_EQ(f.own().substr(18, 26), std::string("4807.03N/01131.00E-") + c.courseSpeed) << c.delay;
    EXPECT_EQ(f.st.core.pendingFix.index, -1);
  }
}

TEST(PendingFix, OnlyOneGgaIsTakenPerCycle) {
  GpsFixture f;
  f.aux(kGga);
  f.aux(nmea("GPGGA,170106,4000.000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
  EXPECT_EQ(f.st.core.pendingFix.record.cols(19, 26), "4807.03N");
  // A VTG without a GGA taken in the cycle does nothing.
  f.settle();
  f.nextCycle();
  f.aux(kVtg);
  EXPECT_FALSE(gpsFixComplete(f.st));
  // The next cycle takes the next GGA.
  f.aux(nmea("GPGGA,170206,4000.000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
  f.settle();
  EXPECT_EQ(f.own().substr(18, 18), "4000.00N/07500.00W");
}

TEST(PendingFix, FixCompleteIsClearedAtTheNextCycle) {
  GpsFixture f;
  f.aux(nmea("GPRMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W"));
  EXPECT_TRUE(gpsFixComplete(f.st));
  f.nextCycle();
  f.aux(nmea("GPGSV,3,1,11,03,03,111,00"));
  EXPECT_FALSE(gpsFixComplete(f.st));
}

// GPS on the TNC port (single-port mode): GGA is parked, VTG completes it (the reader's "LN2:"
// step), and after the parked fix is stored the next GGA is taken again.
TEST(PendingFix, SinglePortKeepsTakingFixes) {
  GpsFixture f;
  Station& st = f.st;
  st.cfg.gpsOnAux = false;
  st.cfg.gpsOnTncPort = true;
  handleTncLine(st, kGga);
  EXPECT_EQ(st.core.pendingFix.index, 0);
  handleTncLine(st, kVtg);
  f.settle();
  EXPECT_EQ(f.own().substr(18, 26), "4807.03N/01131.00E-054/005");
  for (int k = 1; k <= 3; ++k) {
    f.advance(1.0);
    handleTncLine(st, nmea("GPGGA,17020" + std::to_string(k) + ",400" + std::to_string(k) +
                           ".000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
    ASSERT_EQ(st.core.pendingFix.index, 0) << k;
    f.settle();
    EXPECT_EQ(f.own().substr(18, 8), "400" + std::to_string(k) + ".00N") << k;
  }
}

// A parked fix of one station is set aside when another station's fix arrives: the reader stores
// it after the line, so neither is lost.
TEST(PendingFix, AnotherStationsFixFlushesTheParkedOne) {
  GpsFixture f;
  Station& st = f.st;
  st.cfg.gpsOnTncPort = true;
  handleTncLine(st, kGga);
  ASSERT_EQ(st.core.pendingFix.index, 0);
  handleTncLine(st, "W2GGA-9>GPS:" + nmea("GPGGA,170105,4000.000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
  EXPECT_EQ(f.own().substr(18, 18), "4807.03N/01131.00E");  // stored at once
  int i = findStation(st, name9("W2GGA-9"));
  ASSERT_GT(i, 0);
  EXPECT_EQ(st.core.pendingFix.index, i);
  f.settle();
  EXPECT_EQ(st.tables.records[i].cols(19, 36), "4000.00N/07500.00W");

  // The same on the aux port: the own GGA sets the other station's parked fix aside.
  handleTncLine(st, "W2GGA-9>GPS:" + nmea("GPGGA,170205,4100.000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
  f.nextCycle();
  f.aux(nmea("GPGGA,170206,4200.000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
  EXPECT_EQ(st.tables.records[i].cols(19, 36), "4100.00N/07500.00W");
  EXPECT_EQ(st.core.pendingFix.index, 0);
}

// HSP: a complete fix returns the shared port to the TNC, and a port that went back on its own
// (time-out) starts a new cycle.
TEST(PendingFix, HspReturnsThePortAfterACompleteFix) {
  GpsFixture f;
  Station& st = f.st;
  st.cfg.gpsOnAux = false;
  st.cfg.gpsOnTncPort = true;
  st.cfg.hspMode = true;
  auto port = std::make_unique<MemoryPort>();
  MemoryPort* p = port.get();
  st.tncPort = std::move(port);

  hspSwitch(st, true);
  ASSERT_TRUE(st.link.hspOnGps);
  handleTncLine(st, nmea("GPRMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W"));
  EXPECT_FALSE(st.link.hspOnGps);
  EXPECT_TRUE(p->dtrLine);
  EXPECT_EQ(f.own().substr(18, 26), "3854.12N/07702.45W-084/022");

  f.advance(40);
  hspSwitch(st, true);
  handleTncLine(st, kGga);
  EXPECT_TRUE(st.link.hspOnGps);  // waits for its VTG
  handleTncLine(st, kVtg);
  EXPECT_FALSE(st.link.hspOnGps);
  f.settle();
  EXPECT_EQ(f.own().substr(18, 26), "4807.03N/01131.00E-054/005");

  // A GGA whose VTG never comes: the port times out, the next turn takes a GGA again.
  f.advance(40);
  hspSwitch(st, true);
  handleTncLine(st, nmea("GPGGA,170405,4000.000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
  f.advance(2.5);
  hspCheck(st);
  EXPECT_FALSE(st.link.hspOnGps);
  f.applyParked();
  EXPECT_EQ(f.own().substr(18, 18), "4000.00N/07500.00W");
  f.advance(40);
  hspSwitch(st, true);
  handleTncLine(st, nmea("GPGGA,170505,4100.000,N,07500.000,W,1,08,0.9,100,M,46.9,M,,"));
  EXPECT_EQ(st.core.pendingFix.index, 0);
}

}  // namespace
