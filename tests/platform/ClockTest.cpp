/*
 * Checks the clocks a platform can run on and the wiring of a platform built from options. The
 * manual clock starts from a date text and moves by advance or by the platform's idle, so
 * midnight, leap days and sound log times can be tested exactly. The system clock is compared with
 * the host's local time within a tolerance, since real time passes between the readings. Waiting
 * is judged by the thread's voluntary context switches, counted before and after a run of idle
 * calls.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <ctime>

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

// How often this thread has given the processor away by waiting (sleeping, blocking on I/O).
long voluntarySwitches() {
  rusage u{};
  ::getrusage(RUSAGE_THREAD, &u);
  return u.ru_nvcsw;
}

std::string show(const DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%06.3f", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

TEST(ClockParse, AcceptsOnlyRealDateTimes) {
  // The leap year rows cover the century rule: 2000 divides by 400 and has a 29 February, 1900
  // does not.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"2026-01-15 12:00:00", true},  {"2024-02-29 23:59:59", true}, {"2000-02-29 00:00:00", true},
      {"2026-01-15 12:00:00.25", true}, {"2023-02-29 00:00:00", false}, {"1900-02-29 00:00:00", false},
      {"2026-13-01 00:00:00", false}, {"2026-00-10 00:00:00", false}, {"2026-04-31 00:00:00", false},
      {"2026-01-15 24:00:00", false}, {"2026-01-15 12:60:00", false}, {"2026-01-15 12:00:60", false},
      {"2026-01-15T12:00:00", false}, {"2026-1-15 12:00:00", false},  {"2026-01-15 12:00:00x", false},
      {"2026-01-15 12:00:00.", false}, {"", false},                   {"2026-01-15", false},
  };
  for (const auto& c : cases) {
    DateTime t;
    EXPECT_EQ(parseDateTime(c.text, t), c.ok) << c.text;
  }
  DateTime t;
  ASSERT_TRUE(parseDateTime("2026-01-15 12:34:56.25", t));
  EXPECT_EQ(show(t), "2026-01-15 12:34:56.250");
  // Text that cannot be parsed yields a null clock, so the result must be tested before it is
  // used.
  EXPECT_EQ(makeManualClock(std::string("not a time")), nullptr);
}

TEST(ClockManual, DateRollsOverAtMidnightMonthEndsAndLeapYears) {
  // The longer rows count through whole months: 40 days from 15 January are 16 to reach the 31st
  // and 24 more, giving 24 February; 366 days from a date in 2026, a common year, end one day past
  // the anniversary.
  struct Case {
    const char* start;
    double advance;
    const char* expect;
  } cases[] = {
      {"2026-01-15 23:59:59", 1.0, "2026-01-16 00:00:00.000"},
      {"2024-02-28 23:59:59", 1.0, "2024-02-29 00:00:00.000"},
      {"2023-02-28 23:59:59", 1.0, "2023-03-01 00:00:00.000"},
      {"2100-02-28 12:00:00", 86400.0, "2100-03-01 12:00:00.000"},
      {"2000-02-28 12:00:00", 86400.0, "2000-02-29 12:00:00.000"},
      {"2026-04-30 23:00:00", 3600.5, "2026-05-01 00:00:00.500"},
      {"2026-12-31 23:59:59", 1.0, "2027-01-01 00:00:00.000"},
      {"2026-01-15 12:00:00", 40.0 * 86400, "2026-02-24 12:00:00.000"},
      {"2026-01-15 12:00:00", 366.0 * 86400, "2027-01-16 12:00:00.000"},
  };
  for (const auto& c : cases) {
    auto clock = makeManualClock(std::string(c.start));
    ASSERT_TRUE(clock) << c.start;
    EXPECT_TRUE(clock->simulated());
    clock->advance(c.advance);
    EXPECT_EQ(show(clock->now()), c.expect) << c.start << " + " << c.advance;
  }
}

TEST(ClockManual, MovesOnlyWhenAdvancedAndTenMillisecondStepsAreExact) {
  auto clock = makeManualClock(std::string("2026-01-15 12:00:00"));
  EXPECT_EQ(clock->elapsed(), 0.0);
  EXPECT_DOUBLE_EQ(clock->secondsSinceMidnight(), 43200.0);
  // 0.01 has no exact binary form, so adding it up in a double may drift off 2.5. The exact
  // comparison below holds the clock to a sum without that drift.
  for (int i = 0; i < 250; ++i) clock->advance(0.01);
  EXPECT_EQ(clock->elapsed(), 2.5);  // exactly, so a 2.5 s wait ends on the 250th step
  clock->advance(-5.0);              // never backwards
  EXPECT_EQ(clock->elapsed(), 2.5);
  EXPECT_NEAR(clock->secondsSinceMidnight(), 43202.5, 1e-6);
}

TEST(ClockManual, OffsetMovesTheReadingAcrossMidnight) {
  auto clock = makeManualClock(std::string("2026-03-01 00:00:10"));
  // The offset is added to the reading: 10 s past midnight less 20 s is 23:59:50 the day before,
  // which is 86400 - 10 = 86390 s into that day.
  clock->setOffset(-20.0);  // GPS says we are 20 s fast
  EXPECT_EQ(show(clock->now()), "2026-02-28 23:59:50.000");
  EXPECT_NEAR(clock->secondsSinceMidnight(), 86390.0, 1e-6);
  EXPECT_EQ(clock->elapsed(), 0.0);  // the offset never touches elapsed time
  // A new offset replaces the earlier one instead of adding to it, so zero brings back the plain
  // reading.
  clock->setOffset(0.0);
  EXPECT_NEAR(clock->secondsSinceMidnight(), 10.0, 1e-6);
}

TEST(ClockSystem, FollowsLocalTimeAndOffset) {
  auto clock = makeSystemClock();
  EXPECT_FALSE(clock->simulated());
  std::time_t tt = std::time(nullptr);
  std::tm tm{};
  localtime_r(&tt, &tm);
  DateTime t = clock->now();
  double expect = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
  double diff = std::fabs(clock->secondsSinceMidnight() - expect);
  EXPECT_TRUE(diff < 3.0 || diff > 86397.0) << diff;  // allow for a tick across midnight
  EXPECT_EQ(t.year, tm.tm_year + 1900);
  clock->setOffset(3600.0);
  double shifted = clock->secondsSinceMidnight();
  // The added hour may wrap past midnight, so two days are added to keep the fmod argument
  // positive: 1800 - 84600 + 172800 = 90000, which leaves 3600.
  double d2 = std::fmod(shifted - expect + 2 * 86400.0, 86400.0);
  EXPECT_NEAR(d2, 3600.0, 3.0);
  double e1 = clock->elapsed();
  double e2 = clock->elapsed();
  EXPECT_GE(e1, 0.0);
  EXPECT_GE(e2, e1);
}

TEST(ClockIdle, ManualIdleStepsTenMillisecondsAndTimesTheSoundLog) {
  // The start lies one second before midnight, so 100 idle steps of 10 ms end exactly on the new
  // day.
  auto p = Platform::forTests("/tmp", "2026-01-15 23:59:59");
  ASSERT_TRUE(p->clock->simulated());
  EXPECT_TRUE(p->headless());
  EXPECT_FALSE(p->quitRequested());
  const long switchesBefore = voluntarySwitches();
  for (int i = 0; i < 100; ++i) p->idle();
  // No sleeping with the manual clock: 100 steps never give the processor away 100 times.
  EXPECT_LT(voluntarySwitches() - switchesBefore, 100);
  EXPECT_EQ(p->clock->elapsed(), 1.0);
  EXPECT_EQ(show(p->clock->now()), "2026-01-16 00:00:00.000");

  p->sound->tone(880, 4.5);
  // The tone takes no clock time; 25 idle steps add 0.25 s, so the rest is logged at 1.25 although
  // the tone was given a length of 4.5.
  for (int i = 0; i < 25; ++i) p->idle();
  p->sound->rest(2);
  ASSERT_EQ(p->sound->log().size(), 2u);
  EXPECT_EQ(p->sound->log()[1].time, 1.25);
  char tmpl[] = "/tmp/trelvane-sounds-XXXXXX";
  // mkstemp writes the chosen name into tmpl, so this has to be a writable array. writeLog needs
  // only the name, so the descriptor is closed first.
  int fd = ::mkstemp(tmpl);
  ASSERT_GE(fd, 0);
  ::close(fd);
  ASSERT_TRUE(p->sound->writeLog(tmpl));
  std::ifstream in(tmpl);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ::unlink(tmpl);
  EXPECT_EQ(text, "1.000 880 4.5\n1.250 0 2\n");

  // The seeded generator: in [0, 1) and the same for the same seed.
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float x = a.next();
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
    EXPECT_EQ(x, b.next());
    if (x != c.next()) differs = true;
  }
  EXPECT_TRUE(differs);
}

TEST(ClockIdle, PlatformFromOptions) {
  char tmpl[] = "/tmp/trelvane-platform-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  std::string dir = tmpl;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before a Platform reads it.
  std::ofstream(dir + "/PORTS.CFG") << "COM1=script:in.txt,out.txt\r\nprinter=LIST.PRN\r\n";
  PlatformOptions o;
  o.headless = true;
  o.installDir = dir;
  o.clockStart = "2026-13-01 00:00:00";
  EXPECT_THROW(Platform bad(o), std::runtime_error);
  o.clockStart = "";
  // The console fonts are a dependency of the build (scripts/install-deps.sh): a platform that
  // cannot be made fails the test, with the text naming the package that holds them.
  std::unique_ptr<Platform> made;
  try {
    // Made on the heap so the object outlives the try block; FAIL returns from the test, so the
    // dereference below never meets a null pointer.
    made = std::make_unique<Platform>(o);
  } catch (const std::runtime_error& e) {
    FAIL() << e.what();
  }
  Platform& p = *made;
  EXPECT_FALSE(p.clock->simulated());
  EXPECT_TRUE(p.headless());
  EXPECT_EQ(p.files.root(), std::filesystem::canonical(dir));
  EXPECT_EQ(p.ports.device("COM1:"), "script:in.txt,out.txt");
  EXPECT_EQ(p.printer.target(), "LIST.PRN");
  // The system clock's idle gives the processor away each time it is called.
  const long switchesBefore = voluntarySwitches();
  for (int i = 0; i < 5; ++i) p.idle();
  EXPECT_GE(voluntarySwitches() - switchesBefore, 5);
  // Tones are recorded only when the record was asked for (it grows with every tone).
  p.sound->tone(880, 1);
  EXPECT_TRUE(p.sound->log().empty());
  o.recordSounds = true;
  Platform q(o);
  q.sound->tone(880, 1);
  EXPECT_EQ(q.sound->log().size(), 1u);
  std::filesystem::remove_all(dir);
}

}  // namespace
