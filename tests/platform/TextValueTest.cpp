// value(): the plain decimal texts of the records (digits, a point, a sign) take a short path
// that must give bit for bit the float strtod gives, for every text the long path would read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "platform/Text.h"

namespace {

// The number reader as written before the short path: the numeric prefix (blanks inside skipped,
// one point, an exponent) handed to strtod.
float referenceValue(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  std::string buf;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) buf += s[i++];
  bool any = false, point = false;
  for (; i < s.size(); ++i) {
    char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      buf += ch;
      any = true;
    } else if (ch == '.' && !point) {
      buf += ch;
      point = true;
    } else if (ch != ' ') {
      break;
    }
  }
  if (!any) return 0.0f;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::string e;
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) e += s[j++];
    std::size_t start = e.size();
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && e.size() < 5) e += s[j++];
    if (e.size() > start) buf += "e" + e;
  }
  double d = std::strtod(buf.substr(0, 63).c_str(), nullptr);
  if (!(d <= 3.4e38)) return 3.4e38f;
  if (d < -3.4e38) return -3.4e38f;
  return static_cast<float>(d);
}

uint32_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

TEST(TextValue, FixedCasesMatchStrtod) {
  const char* cases[] = {"0",        "-0",         "-0.00",     "+7",          "3854.00",   "07702.00W",
                         "  12.5",   "\t-3.25",    "5.",        ".5",          "-.5",       "1 2.5",
                         "- 4",      "12.34.56",   "abc",       "",            " ",         "-",
                         ".",        "0.1",        "0.3",       "59.995",      "99999.99",  "123456789012345",
                         "1234567890123456", "0.000000000000001", "9.99999999999999", "1e3", "2.5E-2",
                         "1.5D2",    "7e",         "16777217",  "16777216.5", "0.15",      "4903.50N",
                         "-123.456789012345", "000000000000000000001.5"};
  for (const char* c : cases) EXPECT_EQ(bits(value(c)), bits(referenceValue(c))) << '"' << c << '"';
  EXPECT_EQ(value("&H1F"), 31.0f);  // hexadecimal keeps its own reader
}

TEST(TextValue, GeneratedDecimalTextsMatchStrtod) {
  std::mt19937 rng(20261223);
  const std::string alphabet = "0123456789";
  int mismatches = 0;
  for (int n = 0; n < 400000 && mismatches < 5; ++n) {
    std::string s;
    int lead = static_cast<int>(rng() % 3);
    s.append(static_cast<std::size_t>(lead), ' ');
    switch (rng() % 4) {
      case 0: s += '-'; break;
      case 1: s += '+'; break;
      default: break;
    }
    int len = 1 + static_cast<int>(rng() % 17);
    int pointAt = static_cast<int>(rng() % static_cast<unsigned>(len + 2)) - 1;
    for (int k = 0; k < len; ++k) {
      if (k == pointAt) s += '.';
      s += alphabet[rng() % 10];
      if (rng() % 40 == 0) s += ' ';
    }
    switch (rng() % 6) {
      case 0: s += 'N'; break;
      case 1: s += '/'; break;
      case 2: s += "E" + std::to_string(rng() % 40); break;
      default: break;
    }
    if (bits(value(s)) != bits(referenceValue(s))) {
      ++mismatches;
      ADD_FAILURE() << '"' << s << "\" value " << value(s) << " strtod " << referenceValue(s);
    }
  }
}

}  // namespace

namespace {

// FixedText::put copies a whole run at once; it must write exactly the columns a character-by-
// character write would, for runs that start before column 1 or end past the last column.
TEST(FixedTextPut, ClipsLikeCharacterWrites) {
  const std::string text = "ABCDEFGHIJ";
  for (int col = -12; col <= 14; ++col) {
    for (std::size_t len = 0; len <= text.size(); ++len) {
      FixedText<8> got("........");
      FixedText<8> want("........");
      got.put(col, std::string_view(text).substr(0, len));
      for (std::size_t i = 0; i < len; ++i) want.set(col + static_cast<int>(i), text[i]);
      EXPECT_EQ(got.str(), want.str()) << "col " << col << " len " << len;
    }
  }
}

}  // namespace
