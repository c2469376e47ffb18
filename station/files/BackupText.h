// The line forms shared by the backup writer and reader.
#pragma once

#include <string>
#include <string_view>

#include "platform/Text.h"

// Capacities the backup keeps to: records and lines 1..94, 23 mail ring lines.
inline constexpr int kMaxRecord = 94;
inline constexpr int kMaxLatest = 94;
inline constexpr int kMaxTraffic = 94;
inline constexpr int kMailRingLines = 23;

// `text` with every control character as a blank (character 127 kept when `keepDel`: the hourly
// counts reach it).
inline std::string blankControls(std::string_view text, bool keepDel) {
  std::string s(text);
  for (char& c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || (u == 127 && !keepDel)) c = ' ';
  }
  return s;
}
// The same with trailing blanks removed: the form every line is stored in.
inline std::string cleanLine(std::string_view text, bool keepDel) {
  return trimRight(blankControls(trimRightView(text), keepDel));
}

struct Station;
// Makes the standard sub-directory (BAKS, HSTS, LOGS) of a completed name when it is missing.
void makeStandardDirectory(Station& st, const std::string& completedName);

// One tagged line: tag, ",", the entry cleaned.
inline std::string backupLine(char tag, std::string_view text) {
  std::string s(1, tag);
  s += ',';
  s += cleanLine(text, false);
  return s;
}
