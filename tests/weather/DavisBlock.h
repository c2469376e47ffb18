// A Davis LOOP block of 15 bytes, as the station answers a poll after its ACK and start byte:
// outside temperature in tenths of a degree F, wind speed (mph), direction, barometer
// (thousandths of an inch), humidity, rain counter.
#pragma once

#include <string>

inline std::string davisBlock(int outTemp, int speed, int dir, int baro, int humidity, unsigned rain) {
  std::string b(15, '\0');
  auto word = [&](int pos, int v) {
    b[static_cast<std::size_t>(pos - 1)] = static_cast<char>(v & 0xFF);
    b[static_cast<std::size_t>(pos)] = static_cast<char>((v >> 8) & 0xFF);
  };
  word(1, 720);
  word(3, outTemp);
  b[4] = static_cast<char>(speed);
  word(6, dir);
  word(8, baro);
  b[9] = 40;
  b[10] = static_cast<char>(humidity);
  word(12, static_cast<int>(rain));
  return b;
}
