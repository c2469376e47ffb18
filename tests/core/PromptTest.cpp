/*
 * Runs the question prompts, alert sounds, screen areas, channel load notice and row switch on a
 * simulated station, then reads the outcome back from its screen, clock and sound log. Keys are
 * queued before the call, because the call itself waits for them. Time is simulated too, so a
 * 30-second timeout can be measured from the elapsed clock. Text is checked by row, counted from
 * 1, and boxes by single pixels: with 14-pixel rows, row 23 starts at pixel 14 * 22 = 308.
 */
#include <gtest/gtest.h>

#include "station/core/Frame.h"
#include "tests/support/TestStation.h"

namespace {

// Runs `f` until the run ends at `seconds` of simulated time (the wait is cut there), so the
// screen can be read while a prompt is still up.
template <typename F>
void cutAt(TestStation& t, double seconds, F&& f) {
  // Put back below whether `f` was cut or returned by itself, so the station can be used further.
  double old = t.pf->endAfter;
  // The limit is a point on the elapsed clock, not a duration, so the time already spent is added:
  // 5 seconds asked for at 2 ends the run at 7.
  t.pf->endAfter = t.pf->clock->elapsed() + seconds;
  try {
    f();
  } catch (const RunEnded&) {
  }
  t.pf->endAfter = old;
}

// The prompt is removed once it times out, so its text and box can only be read from a run cut at
// 5 seconds. A second station then waits the full time, and the answer must come back empty.
TEST(AskKey, ShowsThePromptAndTimesOutAfter30Seconds) {
  TestStation t;
  std::string answer = "junk";
  cutAt(t, 5, [&] { askKey(*t, answer, "H"); });
  EXPECT_EQ(t.row(25), " Hit any key to continue... ? _");
  EXPECT_EQ(t->pf.screen.point(0, 14 * 24), 14);  // yellow box

  TestStation u;
  double start = u.pf->clock->elapsed();
  askKey(*u, answer, "Choose");
  EXPECT_EQ(answer, "");
  EXPECT_GE(u.pf->clock->elapsed() - start, 30.0);
  EXPECT_LT(u.pf->clock->elapsed() - start, 31.0);
  EXPECT_EQ(u.row(25), "");  // cleared afterwards
}

TEST(AskKey, AnswersAreUpperCasedAndEnterIsEmpty) {
  struct Case {
    const char* keys;
    const char* answer;
  };
  const Case cases[] = {{"{WAIT 1}x", "X"}, {"q", "Q"}, {"{ENTER}", ""}, {"7", "7"}, {"{F3}", "\0=", }};
  // A fresh station per case keeps leftover keys and elapsed time out of the next one.
  for (const auto& c : cases) {
    TestStation t;
    t.keys(c.keys);
    std::string answer;
    double start = t.pf->clock->elapsed();
    askKey(*t, answer, "Pick");
    // A `const char*` ends at the first zero byte, so the F3 entry in the table would compare as
    // empty; its two-byte code is built here instead. For one-character keys, `keys[1]` is the
    // terminating zero and the table's answer is used.
    std::string expected = c.keys[1] == 'F' ? extendedKey(61) : std::string(c.answer);
    EXPECT_EQ(answer, expected) << c.keys;
    // Well under the 30-second timeout, yet enough for the case that waits 1 second before its
    // key.
    EXPECT_LT(t.pf->clock->elapsed() - start, 2.0) << c.keys;
  }
}

// An answer of "X" on entry turns the question into a notice: the call returns without waiting for
// a key, leaves the text and its yellow box on screen and does not touch the value.
TEST(AskLine, XLeavesTheQuestionAsANotice) {
  TestStation t;
  float value = 3;
  std::string answer = "X";
  double start = t.pf->clock->elapsed();
  askLine(*t, "Working, please wait", value, answer);
  EXPECT_EQ(t.pf->clock->elapsed(), start);
  EXPECT_EQ(t.row(23), " Working, please wait");
  // Pixel 307 is the one just above row 23, so it shows the box and not the text.
  EXPECT_EQ(t->pf.screen.point(0, 14 * 22 - 1), 14);
  EXPECT_EQ(value, 3);
}

TEST(AskLine, AnswerUpperCasedWithItsLeadingNumber) {
  struct Case {
    const char* keys;
    const char* answer;
    float value;
  };
  const Case cases[] = {
      {"12ab{ENTER}", "12AB", 12},
      {"{ENTER}", "", 7},  // empty answer keeps the caller's value
      {"abc{ENTER}", "ABC", 0},
      {"-5{ENTER}", "-5", -5},
      {"4x{BKSP}8{ENTER}", "48", 48},
      {" 2.5{ENTER}", " 2.5", 2.5f},
  };
  for (const auto& c : cases) {
    TestStation t;
    t.keys(c.keys);
    // Starts at 7 so that an untouched value differs from a parsed one: Enter alone keeps 7, while
    // "abc" has no leading number and gives 0.
    float value = 7;
    std::string answer;
    askLine(*t, "Enter a number", value, answer);
    EXPECT_EQ(answer, c.answer) << c.keys;
    EXPECT_EQ(value, c.value) << c.keys;
    EXPECT_EQ(t.row(23), "") << "the question is removed";
  }
}

TEST(Prompts, EscCancelsInsideACommandAndIsAnEmptyAnswerOutside) {
  // Inside a command: the prompt throws, its yellow box and notice are gone, nothing typed stays.
  {
    TestStation t;
    t.keys("12ab{ESC}34{ENTER}");
    float value = 7;
    std::string answer = "old";
    // Prompts throw on Esc while this scope is alive. It is declared after the station and so is
    // destroyed before it.
    CancelScope scope(*t);
    EXPECT_THROW(askLine(*t, "Enter a number", value, answer), PromptCancelled);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(answer, "");
    EXPECT_EQ(t.row(23), "");
    EXPECT_EQ(t.row(25), "");
    // The same pixel is yellow while a question is up, so the background colour here shows that
    // the box was removed.
    EXPECT_EQ(t->pf.screen.point(0, 14 * 22 - 1), t->cfg.background);
  }
  {
    TestStation t;
    t.keys("{ESC}");
    std::string answer;
    CancelScope scope(*t);
    EXPECT_THROW(askKey(*t, answer, "MENU:  Aa, Bb"), PromptCancelled);
    EXPECT_EQ(t.row(25), "");
    t.keys("{ESC}");
    EXPECT_NO_THROW(askKey(*t, answer, "H"));  // a notice: Esc is the key that continues
  }
  // Outside a command (start-up questions): Esc ends the line with an empty answer at once.
  TestStation t;
  t.keys("12ab{ESC}34{ENTER}");
  float value = 7;
  std::string answer;
  askLine(*t, "Enter a number", value, answer);
  // The "12ab" typed before Esc is discarded, and the value stays 7 as with any empty answer.
  EXPECT_EQ(answer, "");
  EXPECT_EQ(value, 7);
  TestStation u;
  u.keys("{ESC}");
  askKey(*u, answer, "MENU:  Aa, Bb");
  EXPECT_EQ(answer, "");
  EXPECT_EQ(t->core.cancelScopes, 0);
}

TEST(AskLine, ShowsTheQuestionAndTheSuspendedNotice) {
  TestStation t;
  float v = 0;
  std::string a;
  cutAt(t, 2, [&] { askLine(*t, "Enter your radio CALLSIGN", v, a); });
  EXPECT_EQ(t.row(23), " Enter your radio CALLSIGN?");
  EXPECT_NE(t.row(25).find("Packet Processing is SUSPENDED"), std::string::npos);
}

// Each tone is a frequency and a length in ticks. With `beeps` set, alert 1 shrinks from 1 tick to
// 0.3 and alert 7 falls silent; the unknown number 99 plays nothing.
TEST(Sounds, AlertTablesBeepsAndDozing) {
  struct Case {
    int n;
    bool beeps;
    std::vector<std::pair<double, double>> tones;
  };
  const Case cases[] = {
      {1, false, {{700, 1}}},
      {3, false, {{800, 3}, {400, 3}}},
      {7, false, {{1000, 1}, {1500, 1}, {2250, 1}}},
      {1, true, {{700, 0.3}}},
      {7, true, {}},
      {99, false, {}},
  };
  for (const auto& c : cases) {
    TestStation t;
    t->cfg.beeps = c.beeps;
    soundAlert(*t, c.n);
    const auto& log = t.pf->sound->log();
    // Stops the test on a different count, because the loop below indexes both lists by the log's
    // size.
    ASSERT_EQ(log.size(), c.tones.size()) << "alert " << c.n;
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].frequency, c.tones[i].first);
      EXPECT_DOUBLE_EQ(log[i].ticks, c.tones[i].second);
    }
  }
  TestStation t;
  soundAlert(*t, 10);
  EXPECT_EQ(t.pf->sound->log().size(), 10u);
  // Emptied so that the silence checked next comes from `screenOff` and not from a missing earlier
  // tone.
  t.pf->sound->clearLog();
  t->core.screenOff = true;
  soundAlert(*t, 1);
  EXPECT_TRUE(t.pf->sound->log().empty());
}

TEST(Areas, DozingShowsOnlyTheBottomRowAndInfoBox) {
  TestStation t;
  t->core.screenOff = true;
  showMessageLine(*t, "message", 10);
  showTopBox(*t, "top", 14);
  showTopRight(*t, "right", 14);
  showBottomMessage(*t, "bottom", 14);
  showInfoBox(*t, "info", 14);
  EXPECT_EQ(t.row(24), "");
  EXPECT_EQ(t.row(1), "");
  EXPECT_EQ(t.row(25), "bottom");
  EXPECT_EQ(t.row(2), std::string(53, ' ') + "info");
}

// The top box holds 39 characters from column 12 and the right one 20 from column 60, so longer
// text cannot run from one into the other.
TEST(Areas, TextIsCutToTheAreaWidth) {
  TestStation t;
  showTopBox(*t, std::string(60, 'A'), 14);
  EXPECT_EQ(t.row(1), std::string(11, ' ') + std::string(39, 'A'));
  showTopRight(*t, std::string(30, 'B'), 11);
  EXPECT_EQ(t.row(1).substr(59), std::string(20, 'B'));
  EXPECT_EQ(t->pf.screen.point(404, 0), 11);
  showTopBox(*t, "", 0);
  EXPECT_EQ(t->pf.screen.point(85, 0), 0);
}

TEST(ChannelLoad, NoticeColourAndRestart) {
  struct Case {
    int lines;
    float seconds;
    const char* text;  // "" = no notice
    int colour;
  };
  // The percentages fit 200 * lines / seconds with the fraction cut: 20 lines in 60 s give 66.7,
  // shown as 66. By that measure 5 lines are 16%, which brings no notice.
  const Case cases[] = {
      {20, 60, " Channel Load is at 66% ", 14},
      {10, 60, " Channel Load is at 33% ", 10},
      {5, 60, "", 0},
      {28, 60, " Channel Load is at 93% ", 12},
      {50, 700, "", 0},  // more than 600 s since the last check: nothing, count restarts
  };
  for (const auto& c : cases) {
    TestStation t;
    // Read before the clock moves, so that exactly `c.seconds` lie between the two checks.
    float last = t->clock();
    t.pf->clock->advance(c.seconds);
    int count = c.lines;
    channelLoad(*t, last, count);
    EXPECT_EQ(count, 0);
    EXPECT_FLOAT_EQ(last, t->clock());
    // The whole row is needed, because the expected 24 characters end in a blank that trimming
    // would remove.
    std::string row = t.pf->screen.rowText(0, 25);
    if (*c.text) {
      EXPECT_EQ(row.substr(55, 24), c.text) << c.lines;
      EXPECT_EQ(t->pf.screen.point(440, 14 * 24), c.colour) << c.lines;
    } else {
      EXPECT_EQ(trimRight(row), "") << c.lines;
    }
  }
}

TEST(ScreenRows, Toggle43RowsMovesTheBottomRows) {
  TestStation t;
  // The switch depends on this limit; with 25, as at the end of the test, the call leaves the rows
  // and the screen alone.
  t->core.maxScreenRows = 43;
  toggleScreenRows(*t);
  EXPECT_EQ(t->core.screenRows, 43);
  EXPECT_FLOAT_EQ(t->core.cellHeight, 8);
  EXPECT_EQ(t->core.rows.bottomR1, 8 * 42);
  EXPECT_EQ(t->core.rows.lastPixelB, 8 * 43 - 1);
  EXPECT_EQ(t->core.rows.rowTop[3], 24);
  EXPECT_EQ(t->pf.screen.textRows(), 43);
  EXPECT_EQ(t.row(15), "         HIGH RESOLUTION 43 LINE MODE.  Hit any APRS command to continue...");
  drawStatusLine(*t);
  // The status line stays third from the bottom: row 23 of 25 becomes row 41 of 43.
  EXPECT_EQ(t.row(41).substr(0, 11), "     | tnc ");
  toggleScreenRows(*t);
  EXPECT_EQ(t->core.screenRows, 25);
  EXPECT_FLOAT_EQ(t->core.cellHeight, 14);
  EXPECT_EQ(t.row(15), "         LOW res 25 line mode.  Hit any APRS command to continue...");

  TestStation small;  // an adapter limited to 25 rows: nothing changes
  small->core.maxScreenRows = 25;
  toggleScreenRows(*small);
  EXPECT_EQ(small->core.screenRows, 25);
  EXPECT_EQ(small.row(15), "");
}

}  // namespace
