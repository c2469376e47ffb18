/*
 * Packs a map point into three bytes and unpacks it again. The two text decoders only check the
 * length and pick the bytes; decodePoint3 does the range checks and arithmetic for both.
 */
#include "mapfile/PointCode.h"

bool pointInCodeRange(int x, int y) { return x >= 0 && x <= maxCodeX && y >= 0 && y <= maxCodeY; }

bool pointHasCode(int x, int y) { return x != 0 && pointInCodeRange(x, y); }

std::string encodePoint3(int x, int y) {
  if (x < 0) x = 0;
  if (x > maxCodeX) x = maxCodeX;
  if (y < 0) y = 0;
  if (y > maxCodeY) y = maxCodeY;
  int a = x / 16, r = x - 16 * a;
  int b = y / 8, s = y - 8 * b;
  std::string code(3, ' ');
  // The largest x gives 3598 / 16 = 224 and the largest y 1798 / 8 = 224, so both bytes top out at
  // 224 + 27 = 251.
  code[0] = static_cast<char>(a + minCodeByte);
  code[1] = static_cast<char>(b + minCodeByte);
  code[2] = static_cast<char>(8 * r + s + minCodeByte);
  return code;
}

bool decodePoint3(unsigned char c1, unsigned char c2, unsigned char c3, std::int16_t& x, std::int16_t& y) {
  auto bad = [](unsigned char c) { return c < minCodeByte || c > maxCodeByte; };
  if (bad(c1) || bad(c2) || bad(c3)) return false;
  // Bytes 33 33 61 give t = 34, r = 4, s = 2, hence 16 * 6 + 4 = 100 and 8 * 6 + 2 = 50.
  int t = c3 - minCodeByte;
  int r = t / 8, s = t - 8 * r;
  int dx = 16 * (c1 - minCodeByte) + r;
  int dy = 8 * (c2 - minCodeByte) + s;
  if (dx == 0) return false;
  x = static_cast<std::int16_t>(dx);
  y = static_cast<std::int16_t>(dy);
  return true;
}

bool decodePoint3Exact(std::string_view code, std::int16_t& x, std::int16_t& y) {
  if (code.size() != 3) return false;
  return decodePoint3(static_cast<unsigned char>(code[0]), static_cast<unsigned char>(code[1]),
                      static_cast<unsigned char>(code[2]), x, y);
}

bool decodePoint3Line(std::string_view line, std::int16_t& x, std::int16_t& y) {
  // With three or more characters the last one is never also the second; anything between those
  // two is ignored.
  if (line.size() < 3) return false;
  return decodePoint3(static_cast<unsigned char>(line[0]), static_cast<unsigned char>(line[1]),
                      static_cast<unsigned char>(line.back()), x, y);
}
