#include "mapfile/NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "platform/Text.h"

// The platform's number texts already follow the rules above (7 significant digits, no leading
// 0, exponent with a sign and two digits); the three forms only differ in their blanks.
std::string numberText(double x, NumberForm form) {
  switch (form) {
    case NumberForm::Printed:
      return printNumber(x);
    case NumberForm::Bare:
    case NumberForm::Text:
      return numberString(x);
  }
  return numberString(x);
}

bool readNumber(std::string_view field, float& out) {
  out = 0.0f;
  std::size_t i = 0, n = field.size();
  auto blank = [&](std::size_t k) { return field[k] == ' ' || field[k] == '\t'; };
  while (i < n && blank(i)) ++i;
  while (n > i && blank(n - 1)) --n;
  if (i >= n) return false;
  const std::size_t start = i;
  if (field[i] == '+' || field[i] == '-') ++i;
  int digits = 0;
  bool point = false;
  for (; i < n; ++i) {
    char c = field[i];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < n && (field[i] == 'E' || field[i] == 'e' || field[i] == 'D' || field[i] == 'd')) {
    ++i;
    if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
    int expDigits = 0;
    for (; i < n && field[i] >= '0' && field[i] <= '9'; ++i) ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != n) return false;
  // Whole numbers of up to 7 digits (every point of a Normal map) are exact in a float and are
  // converted directly; the rest goes through strtod on a terminated copy.
  if (!point && i == n && digits <= 7 && field.find_first_of("eEdD", start) == std::string_view::npos) {
    std::size_t k = start;
    bool negative = field[k] == '-';
    if (field[k] == '-' || field[k] == '+') ++k;
    long v = 0;
    for (; k < n; ++k) v = v * 10 + (field[k] - '0');
    out = static_cast<float>(negative ? -v : v);
    return true;
  }
  std::string text(field.substr(start, n - start));
  for (char& c : text)
    if (c == 'D' || c == 'd') c = 'e';
  double d = std::strtod(text.c_str(), nullptr);
  if (std::isnan(d)) return false;
  if (d > FLT_MAX) d = FLT_MAX;
  if (d < -FLT_MAX) d = -FLT_MAX;
  out = static_cast<float>(d);
  return true;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    std::size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.push_back(bytes.substr(start, stop - start));
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

std::string safeText(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) c = '.';
  }
  return r;
}
