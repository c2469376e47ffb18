#include "platform/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string mid(std::string_view s, int start, int len) {
  if (start < 1) {
    // A start before the text shortens the length as the columns before column 1 do not exist.
    if (len != INT_MAX) len += start - 1;
    start = 1;
  }
  if (len <= 0 || static_cast<std::size_t>(start) > s.size()) return {};
  std::size_t from = static_cast<std::size_t>(start - 1);
  std::size_t n = s.size() - from;
  if (static_cast<std::size_t>(len) < n) n = static_cast<std::size_t>(len);
  return std::string(s.substr(from, n));
}

std::string left(std::string_view s, int n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

std::string right(std::string_view s, int n) {
  if (n <= 0) return {};
  if (static_cast<std::size_t>(n) >= s.size()) return std::string(s);
  return std::string(s.substr(s.size() - static_cast<std::size_t>(n)));
}

int instr(std::string_view s, std::string_view what, int start) {
  if (start < 1) start = 1;
  if (what.empty() || static_cast<std::size_t>(start) > s.size()) return 0;
  // One character (the usual case: ">", ":", "*") is a plain character search.
  std::size_t p = what.size() == 1 ? s.find(what[0], static_cast<std::size_t>(start - 1))
                                   : s.find(what, static_cast<std::size_t>(start - 1));
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string padTo(std::string_view s, int width) {
  if (width <= 0) return {};
  std::string r(s.substr(0, static_cast<std::size_t>(width)));
  r.resize(static_cast<std::size_t>(width), ' ');
  return r;
}

std::string trimRight(std::string_view s) { return std::string(trimRightView(s)); }

std::string trimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return std::string(s.substr(i));
}

std::string trim(std::string_view s) { return trimLeft(trimRight(s)); }

std::string upper(std::string_view s) {
  std::string r(s);
  for (char& ch : r)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return r;
}

std::string repeatChar(char c, int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), c) : std::string(); }

float value(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  if (i + 1 < s.size() && s[i] == '&' && (s[i + 1] == 'H' || s[i + 1] == 'h')) {
    long v = 0;
    std::size_t j = i + 2;
    int digits = 0;
    while (j < s.size() && digits < 8) {
      char ch = s[j];
      int d = (ch >= '0' && ch <= '9') ? ch - '0'
              : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
              : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                                         : -1;
      if (d < 0) break;
      v = v * 16 + d;
      ++j;
      ++digits;
    }
    if (digits <= 4 && v > 32767) v -= 65536;  // 16-bit hexadecimal constants are signed
    return static_cast<float>(v);
  }
  // The digits as an integer and the count of digits after the point: with at most 15 digits both
  // the integer and the power of ten are exact doubles, so one division gives the correctly
  // rounded value, the same double strtod returns. Blanks inside digits are skipped, as the number
  // reader of the old run-times did.
  const std::size_t numberStart = i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  bool any = false, point = false;
  std::uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  for (; i < s.size(); ++i) {
    char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      any = true;
      if (digits < 16) mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
      ++digits;
      if (point) ++fraction;
    } else if (ch == '.' && !point) {
      point = true;
    } else if (ch == ' ') {
      continue;
    } else {
      break;
    }
  }
  if (!any) return 0.0f;
  const bool exponentFollows =
      i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd');
  if (!exponentFollows && digits <= 15) {
    static constexpr double kTens[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    double d = static_cast<double>(mantissa) / kTens[fraction];
    return static_cast<float>(negative ? -d : d);
  }
  // Otherwise strtod reads the longest numeric prefix, copied into a small buffer.
  char buf[64];
  std::size_t n = 0;
  auto push = [&](char ch) {
    if (n < sizeof buf - 1) buf[n++] = ch;
  };
  {
    std::size_t j = numberStart;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) push(s[j++]);
    bool seenPoint = false;
    for (; j < i; ++j) {
      char ch = s[j];
      if (ch >= '0' && ch <= '9') {
        push(ch);
      } else if (ch == '.' && !seenPoint) {
        push(ch);
        seenPoint = true;
      }
    }
  }
  if (exponentFollows) {
    std::size_t j = i + 1;
    char ebuf[8];
    std::size_t en = 0;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ebuf[en++] = s[j++];
    std::size_t digitsStart = en;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && en < 5) ebuf[en++] = s[j++];
    if (en > digitsStart) {
      push('e');
      for (std::size_t k = 0; k < en; ++k) push(ebuf[k]);
    }
  }
  buf[n] = 0;
  double d = std::strtod(buf, nullptr);
  if (!std::isfinite(d) || d > 3.4e38) return d < 0 ? -3.4e38f : 3.4e38f;
  if (d < -3.4e38) return -3.4e38f;
  return static_cast<float>(d);
}

long roundEven(double x) {
  if (!std::isfinite(x)) return 0;
  if (x > 9.0e18) return LONG_MAX;
  if (x < -9.0e18) return LONG_MIN;
  return static_cast<long>(std::nearbyint(x));  // default rounding mode: halves to even
}

long floorInt(double x) {
  if (!std::isfinite(x)) return 0;
  if (x > 9.0e18) return LONG_MAX;
  if (x < -9.0e18) return LONG_MIN;
  return static_cast<long>(std::floor(x));
}

std::string numberString(double x) {
  float f = static_cast<float>(x);
  if (!std::isfinite(f)) return "0";
  if (f == 0.0f) return "0";
  char buf[48];
  float a = std::fabs(f);
  // Whole numbers below 2^24 are exact in a 32-bit float and are written in full.
  if (a < 16777216.0f && std::floor(a) == a) {
    std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(f));
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(f));
  std::string t = buf;
  std::string mant = t, exp;
  std::size_t e = t.find('E');
  if (e != std::string::npos) {
    mant = t.substr(0, e);
    exp = t.substr(e);  // E+07 / E-05
  }
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
  }
  // No 0 before the decimal point below 1 in magnitude.
  if (mant.rfind("0.", 0) == 0) mant.erase(0, 1);
  else if (mant.rfind("-0.", 0) == 0) mant.erase(1, 1);
  if (!exp.empty()) {
    // Exponents keep a sign and two digits.
    char sign = exp.size() > 1 ? exp[1] : '+';
    std::string digits = exp.substr(2);
    while (digits.size() > 2 && digits[0] == '0') digits.erase(0, 1);
    while (digits.size() < 2) digits.insert(0, "0");
    exp = std::string("E") + sign + digits;
  }
  return mant + exp;
}

std::string printNumber(double x) {
  std::string s = numberString(x);
  if (!s.empty() && s[0] == '-') return s + " ";
  return " " + s + " ";
}

std::string strNumber(double x) {
  std::string s = numberString(x);
  if (!s.empty() && s[0] == '-') return s;
  return " " + s;
}
