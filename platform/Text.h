// Text helpers shared by both programs.
//
// Everything the station and the editor hold is 8-bit text in the PC character set, and most of
// it comes from outside (the air, map files, the operator). These helpers count columns from 1,
// as the record layouts do, and never read outside the text: a start past the end gives an empty
// text, a length past the end gives what is there.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Characters start..start+len-1 (1-based); empty when start is past the end or len <= 0.
std::string mid(std::string_view s, int start, int len = INT_MAX);
std::string left(std::string_view s, int n);
std::string right(std::string_view s, int n);
// 1-based position of `what` in `s` at or after `start`; 0 when absent (also for an empty `what`
// or a start past the end).
int instr(std::string_view s, std::string_view what, int start = 1);
// `s` padded with blanks or cut to exactly `width` characters.
std::string padTo(std::string_view s, int width);
std::string trimRight(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trim(std::string_view s);
std::string upper(std::string_view s);
std::string repeatChar(char c, int n);
// The same texts as mid(), left() and trimRight(), as views into `s` (valid while `s` is): for
// comparisons and copies into records, where a new string would only be thrown away.
inline std::string_view midView(std::string_view s, int start, int len = INT_MAX) {
  if (start < 1) {
    if (len != INT_MAX) len += start - 1;
    start = 1;
  }
  if (len <= 0 || static_cast<std::size_t>(start) > s.size()) return {};
  return s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len));
}
inline std::string_view leftView(std::string_view s, int n) {
  return n <= 0 ? std::string_view() : s.substr(0, static_cast<std::size_t>(n));
}
inline std::string_view trimRightView(std::string_view s) {
  std::size_t n = s.size();
  // Records end in long runs of blanks: eight at a time, then one at a time.
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + n - 8, 8);
    if (w != 0x2020202020202020ull) break;
    n -= 8;
  }
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// The number at the start of a text after leading blanks: sign, digits, decimal point, optional
// exponent (E or D, sign, digits); 0 when there is none. Also accepts "&H" hexadecimal.
float value(std::string_view s);
// Nearest integer, halves to the even one.
long roundEven(double x);
// Floor as an integer.
long floorInt(double x);

// A number as the program prints it: a blank (or "-") before and a blank after, 7 significant
// digits, no 0 before the point. Same as numberText's printed form.
std::string printNumber(double x);
// A number without the blanks (the text form).
std::string numberString(double x);
// A number as a text in expressions: a blank (or "-") before it, nothing after.
std::string strNumber(double x);

// A fixed-width text record with columns counted from 1.
template <std::size_t N>
struct FixedText {
  std::array<char, N> c;

  FixedText() { c.fill(' '); }
  FixedText(std::string_view s) { assign(s); }  // NOLINT: records are made from texts freely

  static constexpr int width() { return static_cast<int>(N); }

  // Replace the whole record: cut to N and blank-padded.
  void assign(std::string_view s) {
    c.fill(' ');
    std::size_t n = s.size() < N ? s.size() : N;
    s.copy(c.data(), n);
  }
  void clear() { c.fill(' '); }
  // Character at column `col`; a blank outside the record.
  char at(int col) const { return (col >= 1 && col <= width()) ? c[col - 1] : ' '; }
  void set(int col, char ch) {
    if (col >= 1 && col <= width()) c[col - 1] = ch;
  }
  // Columns from..to inclusive, clipped to the record.
  std::string cols(int from, int to) const {
    if (from < 1) from = 1;
    if (to > width()) to = width();
    if (to < from) return {};
    return std::string(c.data() + from - 1, static_cast<std::size_t>(to - from + 1));
  }
  std::string midText(int start, int len = INT_MAX) const { return mid(view(), start, len); }
  // Overwrite from column `col` with `s`, clipped at the end of the record.
  void put(int col, std::string_view s) {
    long long start = col;
    std::size_t from = 0;
    if (start < 1) {
      if (static_cast<unsigned long long>(1 - start) >= s.size()) return;
      from = static_cast<std::size_t>(1 - start);
      start = 1;
    }
    if (from >= s.size() || start > static_cast<long long>(N)) return;
    std::size_t count = s.size() - from;
    const std::size_t room = N - static_cast<std::size_t>(start - 1);
    if (count > room) count = room;
    std::memcpy(c.data() + (start - 1), s.data() + from, count);
  }
  // Overwrite columns from..to with `s` padded or cut to that width.
  void putField(int from, int to, std::string_view s) {
    if (to < from) return;
    put(from, padTo(s, to - from + 1));
  }
  std::string str() const { return std::string(c.data(), N); }
  std::string_view view() const { return std::string_view(c.data(), N); }
  std::string trimmed() const { return trimRight(view()); }
  bool blank() const {
    for (char ch : c)
      if (ch != ' ') return false;
    return true;
  }
  bool operator==(const FixedText& o) const { return c == o.c; }
  bool operator!=(const FixedText& o) const { return c != o.c; }
};

using Record80 = FixedText<80>;
