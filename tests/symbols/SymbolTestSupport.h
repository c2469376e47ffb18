// Shared helpers of the symbol tests: a fresh station with the shipped overlay characters and a
// text picture of a screen region (one character per pixel: "." for colour 0, else the colour in
// hexadecimal).
#pragma once

#include <filesystem>
#include <string>

#include "platform/Framebuffer.h"
#include "station/symbols/Symbols.h"
#include "tests/support/TestStation.h"

inline std::filesystem::path shippedSystemDir() { return std::filesystem::path(SOURCE_DIR) / "share" / "SYSTEM"; }

struct SymbolStation : TestStation {
  SymbolStation() {
    std::filesystem::create_directories(dir / "SYSTEM");
    for (const char* f : {"CHARS.SYS", "Symbols.sys"})
      std::filesystem::copy_file(shippedSystemDir() / f, dir / "SYSTEM" / f);
    loadOverlayGlyphs(*st);
  }
  void draw(const std::string& symbol, float x, float y, int colour, float course = 0, float x2 = 0,
            float width = 0) {
    drawSymbol(*st, symbol, course, x2, x, y, static_cast<float>(colour), width);
  }
};

// Rows y1..y2 of columns x1..x2 of the active page, one line per row.
inline std::string picture(const Framebuffer& fb, int x1, int y1, int x2, int y2) {
  std::string out;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      int c = fb.point(x, y);
      out += c <= 0 ? '.' : "0123456789ABCDEF"[c];
    }
    out += '\n';
  }
  return out;
}

// A picture written in a test as lines of equal width.
inline std::string grid(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + '\n';
  return out;
}

inline int countColour(const Framebuffer& fb, int colour) {
  int n = 0;
  for (int y = 0; y < fb.height(); ++y)
    for (int x = 0; x < fb.width(); ++x) n += fb.point(x, y) == colour;
  return n;
}
