#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Serial.h"
#include "station/core/Coordinates.h"
#include "station/core/ErrorTrap.h"
#include "station/core/Frame.h"
#include "station/core/Wait.h"
#include "station/map/MapOps.h"
#include "station/program/MainLoop.h"
#include "tests/support/TestStation.h"

namespace {

TEST(MainLoop, TransmitJobRunsAtTheFirstPassAfterMidnight) {
  TestStation t("2026-01-15 23:59:50");
  t.writeConfig();
  startUp(*t, {});
  // Run until just before midnight, then watch the first pass after it.
  while (t->clock() > 100.0f && t->clock() < 86399.9f) mainLoopPass(*t);
  long before = t->core.transmitJobRuns;
  float refBefore = t->core.transmitRefTime;
  ASSERT_GT(refBefore, 86390.0f);
  while (t->clock() > 100.0f) mainLoopPass(*t);  // the pass that sees the wrap
  mainLoopPass(*t);
  EXPECT_EQ(t->core.transmitJobRuns, before + 1);
  EXPECT_LT(t->core.transmitRefTime, 5.0f);
  EXPECT_EQ(t->core.localStamp, "160000");
}

TEST(MainLoop, ParkedFixAppliesAfter2Point3SecondsEvenWhenParkedAtMidnight) {
  TestStation t("2026-01-16 00:00:00");
  t.writeConfig();
  startUp(*t, {});
  t->tables.stationCount = 3;
  t->core.pendingFix.index = 3;
  t->core.pendingFix.time = 0.0f;  // parked at midnight exactly
  t->core.pendingFix.record = Record80("W1XYZ-9   @160000z4200.00N/07100.00W>090/010");
  while (t->clock() < 2.2f) mainLoopPass(*t);
  EXPECT_EQ(t->core.pendingFix.index, 3);
  while (t->clock() < 2.5f) mainLoopPass(*t);
  EXPECT_EQ(t->core.pendingFix.index, -1);
  EXPECT_EQ(t->tables.records[3].cols(1, 9), "W1XYZ-9  ");
}

// The pointer as the window reports it, through the loop: the map cursor follows a move, and a
// click whose press and release both came between two passes (a quick tap, or a tool's click)
// still counts. Before, the presenter kept only the button state, so such a click was never seen.
TEST(MainLoop, TheMouseMovesTheCursorAndQuickClicksCount) {
  TestStation t("2026-05-01 14:00:00");
  t.writeConfig();
  startUp(*t, {});
  t->core.mousePresent = true;
  Mouse& mouse = t.pf->mouse;
  auto passes = [&](double seconds) {
    const double end = t.pf->clock->elapsed() + seconds;
    while (t.pf->clock->elapsed() < end) mainLoopPass(*t);
  };
  passes(0.5);
  ASSERT_EQ(t->core.currentPage, "MAP");
  mouse.x = 500;
  mouse.y = 60;
  passes(0.1);
  EXPECT_NEAR(toScreenXRaw(*t, t->map.cursorLon), 500.0f, 0.5f);
  EXPECT_NEAR(toScreenYRaw(*t, t->map.cursorLat), 60.0f, 0.5f);

  const float range = t->map.range;
  mouse.x = 320;
  mouse.y = 175;
  mouse.pressed = 2;  // right button pressed and released again
  passes(0.5);
  EXPECT_EQ(t.row(13).substr(25, 29), "ZOOM .1 .2 .5  1  2  4  8  16");
  mouse.x = 300;  // ".5"
  mouse.pressed = 1;
  passes(0.5);
  EXPECT_EQ(t->map.range, range / 2.0f);
  EXPECT_EQ(mouse.pressed, 0);
}

TEST(WaitSeconds, StretchesShortWaitsByTheBaudAsANumber) {
  struct Case {
    const char* baud;
    float seconds;
    double expected;
  };
  const Case cases[] = {
      {"1200", 0.05f, 0.8},   // x8 then x2
      {"300", 0.05f, 0.8},    // "300" is below 1200 as a number (as text it would not be)
      {"2400", 0.05f, 0.4},   // x4 then x2
      {"9600", 0.05f, 0.2},   // x2 then x2
      {"4800", 1.0f, 2.0},    // long waits are only doubled
  };
  for (const auto& c : cases) {
    TestStation t;
    t->cfg.tncBaud = c.baud;
    double start = t.pf->clock->elapsed();
    waitSeconds(*t, c.seconds);
    EXPECT_NEAR(t.pf->clock->elapsed() - start, c.expected, 0.02) << c.baud;
  }
}

TEST(WaitSeconds, CarriageReturnOnlyWhenAsked) {
  TestStation t;
  auto port = std::make_unique<MemoryPort>();
  MemoryPort* p = port.get();
  t->tncPort = std::move(port);
  waitSeconds(*t, 0.05f);
  EXPECT_EQ(p->written(), "");
  waitSeconds(*t, 0.05f, true);
  EXPECT_EQ(p->written(), "\r");
}

TEST(ErrorTrap, CommOverflowInTncCommsIsReportedAndSkipped) {
  TestStation t;
  t->core.errorSite = "TNCcomms";
  EXPECT_EQ(trapError(*t, errCommBufferOverflow), Resume::Next);
  EXPECT_EQ(t.row(1).substr(51), " Comm-buffer-overflow");
  EXPECT_EQ(t->core.errorSite, "");
  EXPECT_EQ(t->core.errorCount, 1);
}

TEST(ErrorTrap, DeviceIoRetriesABoundedNumberOfTimes) {
  TestStation t;
  int attempt = 0;
  while (trapError(*t, errDeviceIo, attempt) == Resume::Retry) ASSERT_LT(++attempt, 10);
  EXPECT_EQ(attempt, 3);
  EXPECT_NE(t.pf->screen.rowText(0, 2).find("*DEVICE FAULT*"), std::string::npos);
}

TEST(ErrorTrap, FileErrorsNameTheFile) {
  TestStation t;
  t->core.openName = "\\CFIG790.APR";
  EXPECT_EQ(trapError(*t, errFileNotFound), Resume::Next);
  EXPECT_EQ(t.row(1).substr(51), "\\CFIG790.APR-NotFound");
}

TEST(ErrorTrap, UnknownErrorReportResumesOnEnterAndQuitsOnQ) {
  TestStation t;
  t->core.currentLatestIndex = 4;
  t->core.currentPositIndex = 7;
  t->core.currentLine = "N0CALL>APRS:!bad";
  t->core.errorSite = "report";
  t.keys("{ENTER}");
  EXPECT_EQ(trapError(*t, 11), Resume::Restart);
  EXPECT_EQ(t->core.lastErrorCode, 0);
  EXPECT_EQ(t.row(13), "LM,PM: 4 7");
  EXPECT_EQ(t.row(14), "A$:N0CALL>APRS:!bad");
  EXPECT_EQ(t.row(16), "ES$report");
  EXPECT_EQ(t.row(17), "OOOPS! ERR number  11  Hit ENTER to resume or Q to Quit");
  EXPECT_EQ(t->pf.screen.point(5, 14 * 11 + 1), 12);  // the red bar
  EXPECT_EQ(t.pf->sound->log().size(), 2u);            // alert 3

  TestStation q;
  q.keys("q{ENTER}");
  EXPECT_EQ(trapError(*q, 11), Resume::Quit);
}

// A TNC port whose driver fails with an error the trap does not know.
struct FailingPort : MemoryPort {
  int available() override { throw TrappedError(11); }
};

TEST(ErrorTrap, AnErrorInsideTheLoopReachesTheReportAndTheLoopGoesOn) {
  TestStation t;
  t.writeConfig();
  startUp(*t, {});
  t->tncPort = std::make_unique<FailingPort>();
  t.keys("{ENTER}");
  EXPECT_TRUE(mainLoopPass(*t));  // Enter: resume at the loop's entry
  EXPECT_EQ(t.row(17).substr(0, 21), "OOOPS! ERR number  11");
  t->tncPort = std::make_unique<MemoryPort>();
  EXPECT_TRUE(mainLoopPass(*t));
  t->tncPort = std::make_unique<FailingPort>();
  t.keys("Q{ENTER}");
  EXPECT_FALSE(mainLoopPass(*t));  // anything else ends the program
}

TEST(StartUp, ProbesPickTheGeometryTheAdapterAllows) {
  {
    TestStation t;
    t.writeConfig();
    startUp(*t, {});
    EXPECT_EQ(t->core.screenMode, 9);
    EXPECT_FLOAT_EQ(t->core.centreRow, 175);
    EXPECT_FLOAT_EQ(t->core.cellHeight, 14);
    EXPECT_EQ(t->core.maxScreenRows, 43);
    EXPECT_TRUE(t->core.hasSecondPage);
  }
  {
    TestStation t;
    t.writeConfig();
    t.pf->screen.refuseMode(9);
    t.pf->screen.refuseTextRows(43);
    t.pf->screen.refuseSecondPage();
    startUp(*t, {});
    EXPECT_EQ(t->core.screenMode, 8);
    EXPECT_FLOAT_EQ(t->core.centreRow, 100);
    EXPECT_NEAR(t->core.verticalScale, 0.5714286f, 1e-6);
    EXPECT_NEAR(t->core.cellHeight, 8.0f, 1e-4);
    EXPECT_EQ(t->core.maxScreenRows, 25);
    EXPECT_FALSE(t->core.hasSecondPage);
    toggleScreenRows(*t);
    EXPECT_EQ(t->core.screenRows, 25);
  }
  {
    TestStation t;
    t.writeConfig();
    t.pf->screen.refuseMode(9);
    t.pf->screen.refuseMode(8);
    startUp(*t, {});
    EXPECT_EQ(t->core.screenMode, 2);
    EXPECT_EQ(t.pf->screen.mode(), 2);
  }
}

TEST(StartUp, CommandLineSwitches) {
  TestStation t;
  t->cfg.extension = "GPS";
  t.writeConfig();
  t->cfg.extension = "APR";
  startUp(*t, {"/gps"});
  EXPECT_EQ(t->cfg.extension, "GPS");
  EXPECT_FALSE(t->core.loadBackupAtStart);
  TestStation b;
  b.writeConfig();
  startUp(*b, {"/b"});
  EXPECT_TRUE(b->core.loadBackupAtStart);
  EXPECT_EQ(b->cfg.extension, "APR");
}

}  // namespace
