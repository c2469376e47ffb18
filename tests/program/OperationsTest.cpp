// The OPERATIONS and INPUTS menus: ping, radar range, status entry, the position rate.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "station/program/Dispatch.h"
#include "station/stations/StationTable.h"
#include "station/tnc/Paths.h"
#include "tests/tnc/TxFixture.h"

TEST(OperationsMenu, PingRadarAndUnproto) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("P");
  operationsMenu(s);
  ASSERT_EQ(f.tnc->packets.size(), 1u);
  // The path shows up twice: in the header after the destination, and again as text in the ping
  // itself.
  EXPECT_EQ(f.tnc->packets[0].line, "N0CALL>APRS,RELAY,WIDE:Ping! VIA RELAY,WIDE");

  // Set to the present clock so that the zero expected below has to come from the radar entry.
  s.core.transmitRefTime = s.clock();
  f.t.keys("S35{ENTER}");
  operationsMenu(s);
  EXPECT_FLOAT_EQ(s.tables.proximityDistance, 0.5f);
  EXPECT_EQ(s.core.transmitRefTime, 0.0f);

  f.t.keys("U");
  operationsMenu(s);
  EXPECT_EQ(f.t.row(24), "UNPROTO changed to OPS-DIGI-ENTER");
}

TEST(OperationsMenu, DigipathThenEnter) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("DE{ENTER}WIDE{ENTER}");
  operationsMenu(s);
  // The configuration holds the path with its leading " VIA ", while the TNC is given the bare
  // path.
  EXPECT_EQ(s.cfg.unprotoPath, " VIA WIDE");
  EXPECT_EQ(f.tnc->path, "WIDE");
}

TEST(OperationsInputs, StatusEntry) {
  TxStation f;
  Station& s = f.st();
  f.t.keys("MSon the air{ENTER}");
  inputsMenu(s);
  EXPECT_EQ(s.tables.latest[0].trimmed(), "N0CALL    151200 >151700zON THE AIR");
  EXPECT_FLOAT_EQ(s.tx.statusInterval, 8.0f);
  // A next time no later than the clock means the new status is already due.
  EXPECT_LE(s.tx.nextStatusTime, s.clock());
  EXPECT_EQ(s.tables.trafficCount, 1);
  // NONE: a single blank; empty: kept; OTHER Lock: kept.
  f.t.keys("MSNONE{ENTER}");
  inputsMenu(s);
  // Counting from 1, column 18 is the ">", 19 to 25 the stamp and 26 on the text.
  EXPECT_EQ(s.tables.latest[0].cols(18, 27), ">151700z  ");
  // NONE blanked the text, so a known one goes back in; otherwise kept and erased would look
  // alike.
  setLatestLine(s.tables, 0, "N0CALL    151200 >151700zKEEP");
  f.t.keys("MS{ENTER}");
  inputsMenu(s);
  EXPECT_EQ(s.tables.latest[0].trimmed(), "N0CALL    151200 >151700zKEEP");
  s.cfg.statusLock = true;
  f.t.keys("MSNEW{ENTER}");
  inputsMenu(s);
  EXPECT_EQ(s.tables.latest[0].trimmed(), "N0CALL    151200 >151700zKEEP");
}

TEST(OperationsInputs, PositionRate) {
  TxStation f;
  Station& s = f.st();
  s.cfg.weatherStation = -1;
  // The 2 is raised to 5, and the 6 ends up as 10, twice that refresh.
  f.t.keys("2{ENTER}6{ENTER}");
  positionRateEntry(s);
  EXPECT_EQ(s.cfg.gpsRefreshPeriod, 5.0f);  // at least 5 s with a weather station
  EXPECT_EQ(s.cfg.gpsTransmitPeriod, 10.0f);
  EXPECT_EQ(s.tx.positionInterval, 5.0f);
  EXPECT_LE(s.tx.nextPositionTime, s.clock());
}
