// Own position and heading entry, Save-pos, and the reminder while no position is set.
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "station/core/Frame.h"
#include "station/core/Station.h"
#include "station/gps/PositionEntry.h"
#include "station/stations/StationTable.h"
#include "tests/support/TestStation.h"

namespace {

TEST(PositionEntry, OnlyWellFormedPositionsAreTaken) {
  // Each text has 18 columns: eight of latitude, one for the symbol table, nine of longitude. The
  // row without the leading zero is padded with a blank, so its length alone cannot be what
  // refuses it.
  const std::pair<const char*, bool> cases[] = {
      {"3854.00N/07702.00W", true},
      {"3351.12S\\15112.56E", true},
      {"9000.00N/18000.00W", true},
      {"0000.00N/00000.00W", true},
      {"9000.01N/07702.00W", false},  // beyond the pole
      {"3860.00N/07702.00W", false},  // minutes 60
      {"3854.00N/20000.00W", false},  // hundreds digit 2
      {"3854.00N/18000.01W", false},
      {"3854.00X/07702.00W", false},
      {"3854.00N/07702.00N", false},
      {"385400N /07702.00W", false},
      {"3854.0ON/07702.00W", false},
      {"3854.00N/7702.00W ", false},  // no leading zero
      {"3854.00N/07702.00", false},
  };
  for (const auto& [text, ok] : cases) EXPECT_EQ(positionTextValid(text), ok) << text;
}

TEST(PositionEntry, AnswersReplaceEachHalfAndBadOnesKeepTheOld) {
  TestStation t;
  std::string p = "3854.00N/07702.00W";
  // A round asks for latitude, then longitude, and an empty answer keeps that half: here the new
  // 3900.50N joins the old 07702.00W.
  t.keys("3900.50N{ENTER}{ENTER}");
  positionEntry(*t, p);
  EXPECT_EQ(p, "3900.50N/07702.00W");
  t.keys("{ENTER}07630.25W{ENTER}");
  positionEntry(*t, p);
  EXPECT_EQ(p, "3900.50N/07630.25W");
  // Three bad rounds (missing zero, a letter out of place, a command's text): the old position.
  t.keys("390.50N{ENTER}{ENTER}" "{ENTER}0763X.25W{ENTER}" "$(REBOOT){ENTER}{ENTER}");
  positionEntry(*t, p);
  EXPECT_EQ(p, "3900.50N/07630.25W");
  // Zero from find means the row starts with the message, which is still on the bottom row after
  // the entry has returned.
  EXPECT_EQ(trimRight(t.row(t->core.screenRows - 1)).find("BAD FORMAT! Pse include leading zeros..."), 0u);
  // A bad round, then a good one.
  t.keys("39N{ENTER}{ENTER}" "3800.00N{ENTER}{ENTER}");
  positionEntry(*t, p);
  EXPECT_EQ(p, "3800.00N/07630.25W");
}

TEST(HeadingEntry, AnswerTable) {
  struct Case {
    const char* answer;
    float current, variation;
    // -1 stands for a refused answer. It cannot be mistaken for a heading, because negative
    // answers are wrapped: -10 gives 350.
    int heading;
  };
  // R adds the answer to the current heading and M adds the signed variation, so 100M with -12
  // gives 88. Results are brought into 1 to 360: 725 becomes 5, while 360 stays 360 and not 0.
  const Case cases[] = {
      {"90", 0, 0, 90},     {"10R", 355, 0, 5},  // 365 becomes 5
      {"-10", 0, 0, 350},   {"-370", 0, 0, 350}, {"360", 0, 0, 360}, {"725", 0, 0, 5},
      {"100M", 0, -12, 88}, {"355M", 0, 10, 5},  {"20R", 90, 0, 110}, {"ABC", 0, 0, -1},
      {"M", 0, 0, -1},      {"1E9", 0, 0, -1},   {"9,0", 0, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(headingFromAnswer(c.answer, c.current, c.variation), c.heading) << c.answer;
}

TEST(HeadingEntry, WritesOnlyTheHeadingColumns) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 0, StationRecord(padTo("N0CALL    @151600z3830.00N/07715.00W>000/012/Mobile", 80)));
  // Columns count from 1 and include both ends. The heading fills 38 to 40, so this tail, starting
  // with the speed, would show a write that ran too far.
  const std::string tail = st.tables.records[0].cols(41, 80);
  t.keys("45{ENTER}");
  headingEntry(st);
  EXPECT_EQ(st.tables.records[0].cols(38, 40), "045");
  EXPECT_EQ(st.tables.records[0].cols(41, 80), tail);
  EXPECT_FLOAT_EQ(st.gps.ownHeading, 45.0f);
  // Relative with no heading set: refused, nothing written.
  st.gps.ownHeading = 0.0f;
  // The record still holds 045, but a relative answer builds on ownHeading, where zero counts as
  // not set; 055 must not appear.
  t.keys("10R{ENTER}");
  headingEntry(st);
  EXPECT_EQ(st.tables.records[0].cols(38, 40), "045");
  EXPECT_EQ(t.row(st.core.screenRows - 1).find("Current Vehicle HEADING is ZERO!"), 0u);
}

TEST(SavePosition, TheCursorBecomesTheOwnPositionAndGoesOutAtOnce) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 0, StationRecord(padTo("N0CALL    @151600z0000.00N\\00000.00W-NewUser-793-", 80)));
  // West longitude is positive here: 76.9 becomes 07654.00W, as 0.9 degrees is 54 minutes.
  st.map.cursorLat = 38.9f;
  st.map.cursorLon = 76.9f;
  // A long interval to start with, so that the drop to 5 shows the save brought the next
  // transmission forward.
  st.tx.positionInterval = 600.0f;
  t.keys("{ENTER}{ENTER}");  // the cursor's position confirmed as it is
  savePositionEntry(st);
  EXPECT_EQ(st.tables.records[0].cols(19, 36), "3854.00N\\07654.00W");  // own symbol table kept
  EXPECT_FLOAT_EQ(st.tx.positionInterval, 5.0f);
  // The own position by hand; a locked station keeps it.
  t.keys("{ENTER}07700.00W{ENTER}");
  ownPositionEntry(st);
  EXPECT_EQ(st.tables.records[0].cols(19, 36), "3854.00N\\07700.00W");
  st.cfg.statusLock = true;
  t.keys("{ENTER}07600.00W{ENTER}");
  ownPositionEntry(st);
  EXPECT_EQ(st.tables.records[0].cols(28, 36), "07700.00W");
}

TEST(SavePosition, ReminderUntilAPositionIsSetAtMostEveryThreeMinutes) {
  TestStation t;
  Station& st = *t;
  setStationRecord(st.tables, 0, StationRecord(padTo("N0CALL    @151600z0000.00N/00000.00W-NewUser-793-", 80)));
  const int row = st.core.screenRows - 1;
  auto shown = [&] { return t.row(row).find("No position set") != std::string::npos; };
  ownPositionReminder(st);
  EXPECT_TRUE(shown());
  // Blanks the row, so that a later match can only come from a new reminder.
  showMessageLine(st, "", 0);
  t.pf->clock->advance(170.0);
  ownPositionReminder(st);
  EXPECT_FALSE(shown());
  // 170 and 20 make 190 seconds since the first reminder, past the 180 limit.
  t.pf->clock->advance(20.0);
  ownPositionReminder(st);
  EXPECT_TRUE(shown());
  showMessageLine(st, "", 0);
  // Only the latitude changes; a longitude still all zeros does not bring the reminder back.
  st.tables.records[0].put(19, "3854.00N");
  t.pf->clock->advance(600.0);
  ownPositionReminder(st);
  EXPECT_FALSE(shown());
}

}  // namespace
