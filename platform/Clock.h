// The clock: local time of day in seconds since midnight, and the date.
//
// The system clock reads the machine's local time plus the program's own offset (GPS time lock
// sets the offset, never the machine's clock). The manual clock is for scenario runs and tests:
// it starts at a given local date and time and moves only when told to (idle() moves it 10 ms).
#pragma once

#include <memory>
#include <string>

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0.0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;  // local date and time, offset included
  // Seconds since local midnight with fractions (0 <= t < 86400).
  double secondsSinceMidnight() const;
  // Seconds since the clock was created (monotonic; used for script ports and the sound log).
  virtual double elapsed() const = 0;
  // The program's own correction, in seconds, added to the reading.
  void setOffset(double seconds) { offset_ = seconds; }
  double offset() const { return offset_; }
  virtual bool simulated() const { return false; }
  virtual void advance(double /*seconds*/) {}

 protected:
  double offset_ = 0.0;
};

std::unique_ptr<Clock> makeSystemClock();
// "YYYY-MM-DD HH:MM:SS"; nullptr when the text is not such a time.
std::unique_ptr<Clock> makeManualClock(const std::string& start);
std::unique_ptr<Clock> makeManualClock(const DateTime& start);
bool parseDateTime(const std::string& text, DateTime& out);

// The machine's own zone, as the C library's local time has it (TZ, /etc/localtime): its offset
// from UTC in hours (east positive, summer time included) at a local date and time, and whether
// the zone is UTC all year (no offset on 1 January nor on 1 July).
double systemUtcOffsetHours(const DateTime& local);
bool systemZoneIsUtc(int year);
