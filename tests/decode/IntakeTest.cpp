// Through the monitor-line reader: the hand-overs between the dispatch and the decoders (the
// Mic-E rewrite reaching the position step, objects, queries ending the dispatch).
#include <gtest/gtest.h>

#include "station/decode/MonitorReader.h"
#include "tests/decode/DecodeFixture.h"

namespace {

TEST(PositionsIntake, MonitorLinesReachTheTables) {
  DecodeFixture f;
  f.st.tx.nextPositionTime = 90000.0f;
  handleTncLine(f.st, "N0CALL>APRS,WIDE2-1:!4903.50N/07201.75W-Test comment");
  handleTncLine(f.st, "N0CALL-9>S32U6T,WIDE1-1:`dIgoXt>/]\"4T}=");
  handleTncLine(f.st, "K1ABC>APRS:;LEADER   *092345z/5L!!<*e7>7P[");
  handleTncLine(f.st, "K1ABC>APRS:?APRS?");
  EXPECT_EQ(f.record("N0CALL"), rec80("N0CALL    !151200z4903.50N/07201.75W-Test comment"));
  EXPECT_EQ(f.record("N0CALL-9"), rec80("N0CALL-9  /151200z3325.64N/07245.75W>088/036]/A=000200=/Mic-E/M3/Returning."));
  EXPECT_EQ(f.latest("N0CALL-9"), "N0CALL-9  150700 ]/A=000200=/Mic-E/M3/Returning.");
  EXPECT_EQ(f.record("LEADER"), padTo("LEADER    *092345z4930.00N/07245.00W>088/036", 74) + "<1ABC>");
  EXPECT_EQ(f.st.tables.stationCount, 3);  // the query stored nothing
  EXPECT_LT(f.st.tx.nextPositionTime, 90000.0f);
}

}  // namespace
