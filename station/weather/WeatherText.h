// Small text searches the weather readers share.
#pragma once

#include <string_view>

// True when `s` holds a digit.
inline bool hasDigit(std::string_view s) {
  for (char c : s)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// 1-based position of the first `what` (either case) at or after `from`; 0 when absent.
inline int findNoCase(std::string_view s, char what, int from) {
  const char lo = static_cast<char>(what | 0x20), up = static_cast<char>(what & ~0x20);
  for (int i = from < 1 ? 1 : from; i <= static_cast<int>(s.size()); ++i) {
    char c = s[static_cast<std::size_t>(i - 1)];
    if (c == lo || c == up) return i;
  }
  return 0;
}
