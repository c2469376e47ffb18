// The PC character set drawn from the VGA console fonts of Debian's console-setup-linux package.
//
// A PSF (version 1 or 2, gzip-compressed) font is read through zlib with its Unicode table; each
// of the 256 code page 437 characters is looked up by its Unicode value (the CP437 -> Unicode map
// is built once from iconv). Glyphs the VGA fonts lack come from a fallback font of the same
// package or are drawn by rule (the shade and half blocks).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Font {
 public:
  int height() const { return height_; }  // 14 or 8; always 8 pixels wide
  // Row bits of a glyph (bit 7 = leftmost pixel) for a CP437 character; `height()` rows.
  const uint8_t* glyph(uint8_t ch) const { return &bits_[static_cast<std::size_t>(ch) * height_]; }

  // Loads the font of `height` (14 or 8) from `dir` (default /usr/share/consolefonts).
  // nullptr with a clear text in `error` (naming the package) when a file is missing.
  static std::shared_ptr<Font> loadConsole(int height, std::string* error,
                                           const std::string& dir = "/usr/share/consolefonts");

 private:
  int height_ = 0;
  std::vector<uint8_t> bits_;
};

// Unicode value of a CP437 character (0..255).
uint32_t cp437ToUnicode(uint8_t ch);
// UTF-8 text of a CP437 byte string (for screen dumps).
std::string cp437ToUtf8(const std::string& s);
