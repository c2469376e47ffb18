// The system clock and the manual clock.
//
// The system clock reads the machine's local time (localtime_r, so the zone and summer time are
// the machine's) and adds the program's own offset; elapsed() comes from the monotonic
// steady_clock so that a change of the machine's time never makes script ports or the sound log
// jump. The manual clock counts whole microseconds, so that a run of many 10 ms steps lands
// exactly on 2.5 s and two runs of the same script are the same; its date follows the proleptic
// Gregorian calendar with no zone and no summer time.
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Days since 1970-01-01 of a civil date (valid for any year of the Gregorian calendar).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// A date-time as seconds on a zone-free time line, and back.
double toLinear(const DateTime& t) {
  return static_cast<double>(daysFromCivil(t.year, static_cast<unsigned>(t.month),
                                           static_cast<unsigned>(t.day))) *
             86400.0 +
         t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

DateTime fromLinear(double s) {
  DateTime t;
  double days = std::floor(s / 86400.0);
  double rest = s - days * 86400.0;
  if (rest >= 86400.0) {  // rounding at the very end of a day
    rest -= 86400.0;
    days += 1.0;
  }
  if (rest < 0.0) rest = 0.0;
  civilFromDays(static_cast<long long>(days), t.year, t.month, t.day);
  int whole = static_cast<int>(std::floor(rest));
  t.hour = whole / 3600;
  t.minute = whole / 60 % 60;
  t.second = rest - (whole - whole % 60);
  return t;
}

class SystemClock : public Clock {
 public:
  SystemClock() : start_(std::chrono::steady_clock::now()) {}

  DateTime now() const override {
    using namespace std::chrono;
    auto wall = system_clock::now();
    double secs = duration<double>(wall.time_since_epoch()).count() + offset_;
    double whole = std::floor(secs);
    std::time_t tt = static_cast<std::time_t>(whole);
    std::tm tm{};
    localtime_r(&tt, &tm);
    DateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second (tm_sec 60) is folded into 59 so that the seconds since midnight stay in range.
    t.second = (tm.tm_sec > 59 ? 59 : tm.tm_sec) + (secs - whole);
    return t;
  }

  double elapsed() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(const DateTime& start) : start_(toLinear(start)) {}

  DateTime now() const override { return fromLinear(start_ + elapsed() + offset_); }
  double elapsed() const override { return static_cast<double>(micros_) / 1e6; }
  bool simulated() const override { return true; }
  void advance(double seconds) override {
    if (!(seconds > 0.0)) return;  // the clock never goes back (also refuses NaN)
    micros_ += std::llround(seconds * 1e6);
  }

 private:
  double start_;
  long long micros_ = 0;
};

}  // namespace

double Clock::secondsSinceMidnight() const {
  DateTime t = now();
  double s = t.hour * 3600.0 + t.minute * 60.0 + t.second;
  if (s < 0.0) s = 0.0;
  if (s >= 86400.0) s = std::nextafter(86400.0, 0.0);
  return s;
}

std::unique_ptr<Clock> makeSystemClock() { return std::make_unique<SystemClock>(); }

std::unique_ptr<Clock> makeManualClock(const DateTime& start) {
  return std::make_unique<ManualClock>(start);
}

std::unique_ptr<Clock> makeManualClock(const std::string& start) {
  DateTime t;
  if (!parseDateTime(start, t)) return nullptr;
  return makeManualClock(t);
}

// "YYYY-MM-DD HH:MM:SS", optionally with a fraction of a second; every field checked.
bool parseDateTime(const std::string& text, DateTime& out) {
  auto digits = [&](std::size_t pos, std::size_t n, int& v) {
    if (pos + n > text.size()) return false;
    v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
      char c = text[i];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    return true;
  };
  DateTime t;
  int sec = 0;
  if (text.size() < 19) return false;
  if (!digits(0, 4, t.year) || text[4] != '-' || !digits(5, 2, t.month) || text[7] != '-' ||
      !digits(8, 2, t.day) || text[10] != ' ' || !digits(11, 2, t.hour) || text[13] != ':' ||
      !digits(14, 2, t.minute) || text[16] != ':' || !digits(17, 2, sec))
    return false;
  double frac = 0.0;
  if (text.size() > 19) {
    if (text[19] != '.' || text.size() == 20) return false;
    double scale = 0.1;
    for (std::size_t i = 20; i < text.size(); ++i) {
      char c = text[i];
      if (c < '0' || c > '9') return false;
      frac += (c - '0') * scale;
      scale /= 10.0;
    }
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || sec > 59)
    return false;
  t.second = sec + frac;
  out = t;
  return true;
}

double systemUtcOffsetHours(const DateTime& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = static_cast<int>(local.second);
  tm.tm_isdst = -1;  // the zone's rules say whether summer time is in force
  if (std::mktime(&tm) == static_cast<std::time_t>(-1)) return 0.0;
  return static_cast<double>(tm.tm_gmtoff) / 3600.0;
}

bool systemZoneIsUtc(int year) {
  DateTime winter, summer;
  winter.year = summer.year = year;
  winter.day = summer.day = 1;
  winter.hour = summer.hour = 12;
  summer.month = 7;
  return systemUtcOffsetHours(winter) == 0.0 && systemUtcOffsetHours(summer) == 0.0;
}
