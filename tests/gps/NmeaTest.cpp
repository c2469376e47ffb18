/*
 * Turns NMEA sentences into station records and compares the fixed-column text. Own-receiver
 * sentences go through the fixture's aux() to readGpsSentence and, when that reports a fix, into
 * record 0; other stations' packets go through handleTncLine or decodeNmea and must leave record
 * 0, the own heading and the clock alone. An RMC fix is stored at once, while a GGA fix is parked
 * in core.pendingFix so that a following sentence can add course or altitude. Tests that check a
 * parked fix therefore call settle(), which moves the clock 2.5 s and stores it. The remaining
 * tests cover the clock offset, checksums, the sentence log and ARNAV blocks.
 */
#include "tests/gps/GpsFixture.h"

#include <vector>

#include "station/decode/MonitorReader.h"
#include "station/stations/StationTable.h"

namespace {

// Same text as the fixture's starting record 0, so equality means that the sentences changed
// nothing. Its stamp 151200z differs from the stamps the fixes below produce.
const std::string kBefore = "N0CALL    @151200z3854.00N/07702.00W-Test station";

struct OwnCase {
  const char* what;
  // Fed in this order with no nextCycle() between them, so a later sentence can complete an
  // earlier fix.
  std::vector<std::string> sentences;
  std::string expected;  // the own record afterwards (trailing blanks removed)
};

// Own receiver sentences through one reading cycle each, the parked fix stored after it.
TEST(NmeaOwnReceiver, SentencesGiveTheOwnRecord) {
  // Positions, courses and speeds are cut, not rounded: 4807.038 becomes 4807.03 and course 359.9
  // becomes 359. Altitudes are converted to feet and rounded: 545.4 m is 1789.4 ft, giving 001789,
  // and -12.6 ft gives -00013. The stamp is day, hour and minute in UTC, so 235959 dated 140126
  // gives 142359z even though the station's clock is on the 15th. Where no course or speed
  // arrives, the seven columns after the symbol hold a filler such as GGA/NUL.
  const OwnCase cases[] = {
      {"GGA then VTG",
       {nmea("GPGGA,170105.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"),
        nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")},
       "N0CALL    @151701z4807.03N/01131.00E-054/005/APRS/good GGA FIX/A=001789"},
      {"GGA altitude 100 m", {nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08,0.9,100,M,46.9,M,,")},
       "N0CALL    @151701z4807.03N/01131.00E-GGA/NUL/APRS/good GGA FIX/A=000328"},
      {"GGA of a DGPS fix, altitude in feet", {nmea("GPGGA,170105,4807.038,S,01131.000,W,2,08,0.9,-12.6,F,,,,")},
       "N0CALL    @151701z4807.03S/01131.00W-GGA/NUL/APRS/Last gps fix/A=-00013"},
      {"GGA too short for an altitude", {nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08")},
       "N0CALL    @151701z4807.03N/01131.00E-GGA/NUL/APRS/PACCOMM  3.1"},
      {"RMC", {nmea("GPRMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W")},
       "N0CALL    @151702z3854.12N/07702.45W-084/022/APRS/good RMC Fix"},
      {"modern GNRMC with decimals",
       {nmea("GNRMC,170311.00,A,3854.12345,N,07702.45678,W,0.004,133.4,150126,,,A")},
       "N0CALL    @151703z3854.12N/07702.45W-133/000/APRS/good RMC Fix"},
      {"RMC without checksum, date gives the UTC day", {"$GPRMC,235959,A,3854.123,N,07702.456,W,1.5,359.9,140126,,"},
       "N0CALL    @142359z3854.12N/07702.45W-359/001/APRS/good RMC Fix"},
      {"RMC status V with a position", {nmea("GPRMC,170230,V,3854.123,N,07702.456,W,,,150126,,")},
       "N0CALL    @151702z3854.12N/07702.45W-NUL/NUL/APRS/old RMC fix"},
      {"void RMC without a position", {nmea("GPRMC,170400,V,,,,,,,150126,,,N")}, kBefore},
      {"void GGA", {nmea("GPGGA,170400,,,,,0,00,,,M,,M,,")}, kBefore},
      {"wrong checksum", {"$GPRMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W*00"}, kBefore},
      {"damaged checksum", {"$GPRMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W*Z"}, kBefore},
      {"garbage",
       {"\x7f\xff$$$,,,,", "$GP", "$GPRMC", "$GPRMC,1", "GPRMC,170230,A,3854.123,N,07702.456,W,1,2,150126",
        nmea("GPRMC,17:02,A,38x4.123,N,07702.456,W,1,2,150126"), nmea("GPRMC,170230,A,3854.123,Q,07702.456,W,1,2,"),
        nmea("GPRMC,170230,A,3899.123,N,07702.456,W,1,2,"), nmea("GPRMC,170230,A,3854.123,N,18102.456,W,1,2,")},
       kBefore},
      {"RMC course and speed not numbers", {nmea("GPRMC,170230,A,3854.123,N,07702.456,W,fast,-3,150126,,")},
       "N0CALL    @151702z3854.12N/07702.45W-NUL/NUL/APRS/good RMC Fix"},
      {"GLL", {nmea("GPGLL,4807.038,N,01131.000,E,170105,A")},
       "N0CALL    @151701z4807.03N/01131.00E-GLL/NUL/APRS/Last GLL fix"},
      {"GLL without time takes the current UTC stamp", {nmea("GPGLL,4807.038,N,01131.000,E")},
       "N0CALL    @151700z4807.03N/01131.00E-GLL/NUL/APRS/Last GLL fix"},
      {"LORAN GLL", {nmea("LCGLL,4807.038,N,01131.000,E,170105,A")},
       "N0CALL    @151701z4807.03N/01131.00E-GLL/NUL/APRS/Last LOR fix"},
      {"short latitude and longitude fields", {nmea("GPGLL,807.3,N,1131,E,170105,A")},
       "N0CALL    @151701z0807.30N/01131.00E-GLL/NUL/APRS/Last GLL fix"},
      {"GGA, then RMZ altitude in feet",
       {nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,"), nmea("PGRMZ,1234.6,f,3")},
       "N0CALL    @151701z4807.03N/01131.00E-GGA/NUL/APRS/good GGA FIX/A=001235"},
      {"RMC after a parked GGA of the same fix keeps its altitude",
       {nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08,0.9,100,M,46.9,M,,"),
        nmea("GPRMC,170106,A,4807.038,N,01131.000,E,5.2,270.0,150126,,")},
       "N0CALL    @151701z4807.03N/01131.00E-270/005/APRS/good RMC Fix/A=000328"},
      {"other sentences are ignored", {nmea("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00")},
       kBefore},
  };
  for (const auto& c : cases) {
    // A new station for each case keeps a parked fix or an altitude from leaking into the next
    // one.
    GpsFixture f;
    for (const auto& s : c.sentences) f.aux(s);
    // Needed for the GGA cases, whose fix would otherwise still be parked; for a fix already
    // stored it changes nothing.
    f.settle();
    EXPECT_EQ(f.own(), c.expected) << c.what;
    // The own station lives at index 0 and is not counted, so a count above 0 would mean that the
    // fix was filed as another station.
    EXPECT_EQ(f.st.tables.stationCount, 0) << c.what;
  }
}

TEST(NmeaOwnReceiver, SentenceChoiceAndQrt) {
  const std::string gga = nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08,0.9,100,M,46.9,M,,");
  const std::string rmc = nmea("GPRMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W");
  {
    GpsFixture f;
    f.st.cfg.nmeaSentences = 7;  // GGA only
    f.aux(rmc);
    EXPECT_EQ(f.own(), kBefore);
    f.aux(gga);
    f.settle();
    EXPECT_EQ(f.own().substr(0, 37), "N0CALL    @151701z4807.03N/01131.00E-");
  }
  {
    GpsFixture f;
    f.st.cfg.nmeaSentences = -7;  // RMC only
    f.aux(gga);
    // Without this wait the check below would also pass for a GGA that was wrongly accepted but
    // still parked.
    f.settle();
    EXPECT_EQ(f.own(), kBefore);
    f.st.core.qrt = true;
    f.aux(rmc);
    // Offset 37 is the first column after the symbol. With qrt set, the speed 022 gives way to QRT
    // while the course stays.
    EXPECT_EQ(f.own().substr(37, 7), "084/QRT");
  }
}

TEST(NmeaOwnReceiver, CourseAboveTwoKnotsAndHdmSetTheOwnHeading) {
  GpsFixture f;
  f.aux(nmea("GPRMC,170230,A,3854.123,N,07702.456,W,1.9,084.4,150126,,"));
  // 1.9 knots is under the limit, so the course 084.4 is not taken over as heading.
  EXPECT_EQ(f.st.gps.ownHeading, 0.0f);
  // Moves the reference time just past the present clock, as the main loop does between readings,
  // so the next RMC counts as a new reading.
  f.nextCycle();
  f.aux(nmea("GPRMC,170330,A,3854.123,N,07702.456,W,2.5,184.9,150126,,"));
  EXPECT_EQ(f.st.gps.ownHeading, 184.0f);
  // HDM is read when RMC is not used.
  f.st.cfg.nmeaSentences = 7;
  f.nextCycle();
  // GGA carries no course, so this fix is parked and the heading sentence that follows can fill
  // the course columns.
  f.aux(nmea("GPGGA,170405,3854.123,N,07702.456,W,1,08,0.9,100,M,46.9,M,,"));
  f.aux(nmea("HCHDM,238.5,M"));
  EXPECT_EQ(f.st.gps.ownHeading, 238.0f);
  f.settle();
  EXPECT_EQ(f.own().substr(37, 3), "238");
}

TEST(NmeaOwnReceiver, ModernTalkersAreAccepted) {
  for (const char* talker : {"GP", "GN", "GL", "GA", "BD"}) {
    GpsFixture f;
    f.aux(nmea(std::string(talker) + "RMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W"));
    // Offset 18 skips the ten name columns, the type character and the seven-character time; the
    // 19 characters from there are latitude, table character, longitude and symbol.
    EXPECT_EQ(f.own().substr(18, 19), "3854.12N/07702.45W-") << talker;
  }
}

// Time lock: the clock's minutes and seconds follow the GPS, the hour stays (nearest hour at the
// turn of an hour); only the own receiver may set it, and never the machine's clock.
TEST(NmeaTimeLock, OwnReceiverSetsTheClockOffsetOnly) {
  // The clock is local time in zone -5 and the sentence time is UTC. At 12:59:50 a GPS time of
  // 18:00:05 must give 13:00:05, 15 s ahead; keeping the hour would give 12:00:05, almost an hour
  // back. The third case crosses the hour the other way, from 13:00:04 to 12:59:58.
  struct Case {
    const char* clock;
    const char* time;
    int hour, minute;
    double second;
  } cases[] = {
      {"2026-01-15 12:00:00", "170230.50", 12, 2, 30.5},
      {"2026-01-15 12:59:50", "180005", 13, 0, 5.0},
      {"2026-01-15 13:00:04", "175958", 12, 59, 58.0},
  };
  for (const auto& c : cases) {
    // The fixture is not used here because its clock start is fixed; the own record is therefore
    // set by hand.
    TestStation t(c.clock);
    Station& st = *t;
    setStationRecord(st.tables, 0, "N0CALL    @151200z3854.00N/07702.00W-Test station");
    requestGpsTimeSync(st);
    // Another station's raw sentence leaves the clock alone and the request pending.
    std::string pos;
    const std::string pkt = "W1ABC-9>GPS:" + nmea(std::string("GPRMC,") + c.time + ",A,3854.123,N,07702.456,W,1,2,150126,,");
    // 12 is the length of the header "W1ABC-9>GPS:", which puts the sentence right behind it.
    decodeNmea(st, pkt, 12, "W1ABC-9", pos);
    EXPECT_EQ(st.pf.clock->offset(), 0.0) << c.clock;
    EXPECT_TRUE(st.gps.timeSyncRequested);
    // Called directly, without applyUpdate: the clock is set while the sentence is read, not when
    // the fix is stored.
    readGpsSentence(st, nmea(std::string("GPRMC,") + c.time + ",A,3854.123,N,07702.456,W,1,2,150126,,"));
    DateTime now = st.pf.clock->now();
    EXPECT_EQ(now.hour, c.hour) << c.clock;
    EXPECT_EQ(now.minute, c.minute) << c.clock;
    EXPECT_NEAR(now.second, c.second, 0.05) << c.clock;
    // A request is used up by the first sentence that sets the clock.
    EXPECT_FALSE(st.gps.timeSyncRequested);
    EXPECT_NE(t.row(1).find("PC now locked to GPS mins"), std::string::npos);
  }
}

TEST(NmeaTimeLock, NothingHappensWithoutARequest) {
  GpsFixture f;
  // Minute 30 against a clock at 12:00 would show up as a large offset if the lock ran unasked.
  f.aux(nmea("GPRMC,173000,A,3854.123,N,07702.456,W,1,2,150126,,"));
  EXPECT_EQ(f.st.pf.clock->offset(), 0.0);
}

// Other stations' raw NMEA packets, through the monitor-line reader.
TEST(NmeaRawPackets, AnotherStationUpdatesOnlyItsOwnRecord) {
  GpsFixture f;
  Station& st = f.st;
  requestGpsTimeSync(st);
  handleTncLine(st, "W1ABC-9>GPSLK,WIDE2-1:" + nmea("GPRMC,170230,A,4000.123,N,07500.456,W,055.0,270.0,150126,,"));
  int i = findStation(st, name9("W1ABC-9"));
  // Index 0 is the own station, so a separate entry has to be above 0. ASSERT stops the test
  // before a failed lookup is used as an index.
  ASSERT_GT(i, 0);
  EXPECT_EQ(st.tables.records[i].trimmed(), "W1ABC-9   /151702z4000.12N/07500.45W>270/055/raw*/good RMC Fix");
  EXPECT_EQ(f.own(), kBefore);
  // The report's 270 degrees at 55 knots would pass the two-knot limit if it came from the own
  // receiver.
  EXPECT_EQ(st.gps.ownHeading, 0.0f);
  EXPECT_EQ(st.pf.clock->offset(), 0.0);
  EXPECT_TRUE(st.gps.timeSyncRequested);

  // A second report moves the same record; the own record stays.
  handleTncLine(st, "W1ABC-9>GPSLK:" + nmea("GPRMC,170330,A,4001.000,N,07501.000,W,010.0,180.0,150126,,"));
  EXPECT_EQ(findStation(st, name9("W1ABC-9")), i);
  // Columns count from 1 and both ends are included: 11 to 44 covers the 34 characters from the
  // type character to the speed.
  EXPECT_EQ(st.tables.records[i].cols(11, 44), "/151703z4001.00N/07501.00W>180/010");
  EXPECT_EQ(f.own(), kBefore);

  // No SSID: "//"; SSID 1: "/a"; a symbol in braces in the status text wins.
  handleTncLine(st, "K2XYZ>GPS:" + nmea("GPRMC,170230,A,4000.123,N,07500.456,W,1,2,150126,,"));
  handleTncLine(st, "K3XYZ-1>GPS:" + nmea("GPRMC,170230,A,4000.123,N,07500.456,W,1,2,150126,,"));
  int k2 = findStation(st, name9("K2XYZ")), k3 = findStation(st, name9("K3XYZ-1"));
  ASSERT_GT(k2, 0);
  ASSERT_GT(k3, 0);
  // Column 27, between latitude and longitude, holds the symbol's table character and column 37
  // the symbol itself.
  EXPECT_EQ(std::string(1, st.tables.records[k2].at(27)) + st.tables.records[k2].at(37), "//");
  EXPECT_EQ(std::string(1, st.tables.records[k3].at(27)) + st.tables.records[k3].at(37), "/a");
  int l = findLatest(st, name9("K3XYZ-1"));
  ASSERT_GT(l, 0);
  // Written straight into the latest line; stationSymbol must now prefer it to the "/a" that the
  // SSID gave in the position record.
  st.tables.latest[l].put(18, "On the road {/k}");
  EXPECT_EQ(stationSymbol(st, "K3XYZ-1"), "/k");
}

TEST(NmeaRawPackets, AStationFirstHeardThroughGgaIsAddedAndParked) {
  GpsFixture f;
  Station& st = f.st;
  handleTncLine(st, "W2GGA-9>GPS:" + nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08,0.9,100,M,46.9,M,,"));
  int i = findStation(st, name9("W2GGA-9"));
  ASSERT_GT(i, 0);
  // The record is added at once, but the fix itself waits under the new station's index.
  EXPECT_EQ(st.core.pendingFix.index, i);
  // Half a second is less than the 2.3 s parking time, so the fix is still waiting when VTG brings
  // 090/012.
  f.advance(0.5);
  handleTncLine(st, "W2GGA-9>GPS:" + nmea("GPVTG,090.0,T,,M,012.0,N,,K"));
  f.settle();
  EXPECT_EQ(st.tables.records[i].trimmed(),
            "W2GGA-9   /151701z4807.03N/01131.00E>090/012/raw*/good GGA FIX/A=000328");
  EXPECT_EQ(f.own(), kBefore);
  // The flag stays clear although VTG has just completed the other station's fix.
  EXPECT_FALSE(st.gps.fixComplete);
}

// 1 means a match, 0 a wrong or incomplete checksum, and -1 none at all. The last two must stay
// apart: the own receiver's RMC without a checksum is accepted above, while a wrong one is
// dropped.
TEST(NmeaChecksum, Forms) {
  EXPECT_EQ(nmeaChecksum(nmea("GPGGA,1")), 1);
  EXPECT_EQ(nmeaChecksum("$GPGGA,1*00"), 0);
  EXPECT_EQ(nmeaChecksum("$GPGGA,1*4"), 0);
  EXPECT_EQ(nmeaChecksum("$GPGGA,1"), -1);
  // GPS example from the standard's documentation.
  EXPECT_EQ(nmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"), 1);
}

TEST(NmeaLog, SentencesThatGaveOrCompletedAFixAreWritten) {
  GpsFixture f;
  Station& st = f.st;
  nmeaLogToggle(st);
  ASSERT_TRUE(st.gps.logOn);
  // The name is built from the local clock, 12:00, and the day of the month, 15.
  EXPECT_EQ(st.gps.logName, "logs\\NMEA1200.15");
  const std::string gga = nmea("GPGGA,170105,4807.038,N,01131.000,E,1,08,0.9,100,M,46.9,M,,");
  const std::string vtg = nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
  // This sentence gives no fix and must be absent from the file, as must the RMC sent after
  // logging is switched off.
  f.aux(nmea("GPGSV,3,1,11,03,03,111,00"));
  f.aux(gga);
  f.aux(vtg);
  nmeaLogToggle(st);
  EXPECT_FALSE(st.gps.logOn);
  f.nextCycle();
  f.aux(nmea("GPRMC,170230,A,3854.123,N,07702.456,W,022.4,084.4,150126,003.1,W"));
  // The directory is spelled in capitals here and in small letters in logName, so the lookup must
  // not depend on case.
  auto lines = st.pf.files.readLines("LOGS\\NMEA1200.15");
  ASSERT_TRUE(lines);
  std::vector<std::string> expected = {"N0CALL " + gga, "N0CALL " + vtg};
  EXPECT_EQ(*lines, expected);
}

TEST(NmeaArnav, BlockThroughTheTncPort) {
  GpsFixture f;
  Station& st = f.st;
  auto port = std::make_unique<MemoryPort>();
  // The station takes ownership of the port; this plain pointer stays usable for as long as
  // st.tncPort holds it.
  MemoryPort* p = port.get();
  st.tncPort = std::move(port);
  // Queued before the call because parseArnav reads the rest of the block from the TNC port
  // itself; the \x03 line closes it.
  p->feed("BW 072 0175\rC123\rD-- \rbb 01234\r\x03\r");
  std::string pos;
  // The literal is split after \x02 because the A of "AN" is a hex digit and would otherwise be
  // read as part of the escape.
  std::string info = "N0CALL>APRS:\x02" "AN 49 0350";
  parseArnav(st, info, 12, pos);
  // Latitude comes from the packet, 49 0350 giving 4903.50N; the port lines give the rest: 072
  // 0175 becomes 07201.75W, C123 the course and bb 01234 the altitude.
  EXPECT_EQ(pos, "N0CALL    @151700z4903.50N/07201.75W-123/000/A=001234/ARNAV data");
  // The closing line has to be consumed too, or it would be left over as input for the next reader
  // of the port.
  EXPECT_EQ(p->available(), 0);
  // A damaged block gives nothing.
  parseArnav(st, "N0CALL>APRS:\x02" "AN 4x 0350", 12, pos);
  EXPECT_EQ(pos, "");
}

}  // namespace
