#include "platform/Font.h"

#include <iconv.h>
#include <zlib.h>

#include <cstring>
#include <unordered_map>

namespace {

// Code page 437 shows pictures for the control bytes; iconv maps those bytes to the control
// characters themselves, so the pictures come from this list (byte 0 shows blank).
constexpr uint32_t kLowPictures[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

struct Cp437Table {
  std::array<uint32_t, 256> code{};
  Cp437Table() {
    for (int i = 0; i < 256; ++i) code[i] = i < 128 ? static_cast<uint32_t>(i) : 0xFFFD;
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      for (int i = 128; i < 256; ++i) {
        char in = static_cast<char>(i);
        unsigned char out[4] = {};
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        size_t il = 1, ol = 4;
        if (iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && ol == 0)
          code[i] = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      }
      iconv_close(cd);
    }
    for (int i = 0; i < 32; ++i) code[i] = kLowPictures[i];
    code[127] = 0x2302;  // house
  }
};

const Cp437Table& cp437() {
  static const Cp437Table table;  // a constant, built once
  return table;
}

struct Psf {
  int height = 0;
  int count = 0;
  std::vector<uint8_t> rows;  // count * height bytes: the leftmost 8 pixels of each row
  std::unordered_map<uint32_t, int> index;  // Unicode value -> glyph (first one listed wins)
};

bool readGz(const std::string& path, std::vector<uint8_t>& data) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  constexpr std::size_t kLimit = 8u << 20;  // console fonts are a few kB; refuse anything silly
  uint8_t buf[16384];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) {
    data.insert(data.end(), buf, buf + n);
    if (data.size() > kLimit) break;
  }
  const bool ok = n == 0 && data.size() <= kLimit;
  gzclose(f);
  return ok;
}

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// PSF1: 2-byte magic 36 04, mode (bit 0: 512 glyphs, bits 1/2: Unicode table), glyph height;
// glyphs 8 pixels wide; table of 16-bit values per glyph, FFFE starts sequences, FFFF ends.
// PSF2: magic 72 B5 4A 86, version, header size, flags (bit 0: Unicode table), glyph count, bytes
// per glyph, height, width; table in UTF-8 per glyph, FE starts sequences, FF ends.
bool parsePsf(const std::vector<uint8_t>& d, Psf& out, std::string& why) {
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    const int mode = d[2], h = d[3];
    const int count = (mode & 1) ? 512 : 256;
    const std::size_t glyphBytes = static_cast<std::size_t>(count) * h;
    if (h == 0 || d.size() < 4 + glyphBytes) return why = "truncated PSF1 font", false;
    out.height = h;
    out.count = count;
    out.rows.assign(d.begin() + 4, d.begin() + 4 + glyphBytes);
    if (mode & 6) {
      std::size_t p = 4 + glyphBytes;
      for (int g = 0; g < count && p + 1 < d.size(); ++g) {
        bool inSeq = false;
        while (p + 1 < d.size()) {
          const uint32_t v = d[p] | (d[p + 1] << 8);
          p += 2;
          if (v == 0xFFFF) break;
          if (v == 0xFFFE) inSeq = true;
          else if (!inSeq) out.index.emplace(v, g);
        }
      }
    }
    return true;
  }
  if (d.size() >= 32 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
    const uint32_t headerSize = le32(&d[8]), flags = le32(&d[12]), count = le32(&d[16]);
    const uint32_t charSize = le32(&d[20]), h = le32(&d[24]), w = le32(&d[28]);
    const uint32_t rowBytes = (w + 7) / 8;
    if (h == 0 || h > 64 || w == 0 || w > 64 || count == 0 || count > 65536 || charSize < rowBytes * h ||
        headerSize < 32 || headerSize > d.size() ||
        static_cast<uint64_t>(count) * charSize > d.size() - headerSize)
      return why = "bad PSF2 header", false;
    out.height = static_cast<int>(h);
    out.count = static_cast<int>(count);
    out.rows.resize(static_cast<std::size_t>(count) * h);
    for (uint32_t g = 0; g < count; ++g)
      for (uint32_t y = 0; y < h; ++y)
        out.rows[g * h + y] = d[headerSize + static_cast<std::size_t>(g) * charSize + y * rowBytes];
    if (flags & 1) {
      std::size_t p = headerSize + static_cast<std::size_t>(count) * charSize;
      for (uint32_t g = 0; g < count && p < d.size(); ++g) {
        bool inSeq = false;
        while (p < d.size()) {
          const uint8_t b = d[p];
          if (b == 0xFF) {
            ++p;
            break;
          }
          if (b == 0xFE) {
            inSeq = true;
            ++p;
            continue;
          }
          // one UTF-8 character
          int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
          uint32_t v = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
          bool good = len > 1 || b < 0x80;
          for (int k = 1; k < len; ++k) {
            if (p + k >= d.size() || (d[p + k] & 0xC0) != 0x80) {
              good = false;
              len = k;
              break;
            }
            v = (v << 6) | (d[p + k] & 0x3F);
          }
          p += len;
          if (good && !inSeq) out.index.emplace(v, static_cast<int>(g));
        }
      }
    }
    return true;
  }
  why = "not a PSF font";
  return false;
}

bool loadPsf(const std::string& path, Psf& out, std::string& why) {
  std::vector<uint8_t> data;
  if (!readGz(path, data)) {
    why = "cannot read";
    return false;
  }
  return parsePsf(data, out, why);
}

const uint8_t* findGlyph(const Psf& f, uint32_t u) {
  auto it = f.index.find(u);
  if (it == f.index.end()) return nullptr;
  if (it->second < 0 || it->second >= f.count) return nullptr;
  return &f.rows[static_cast<std::size_t>(it->second) * f.height];
}

// Fits a glyph of another height into `h` rows: the inked rows are kept (adjacent repeated rows
// are merged while they do not fit) and centred on the letter height, one row above the bottom.
void fitGlyph(const uint8_t* src, int srcH, uint8_t* dst, int h) {
  std::memset(dst, 0, h);
  if (srcH == h) {
    std::memcpy(dst, src, h);
    return;
  }
  int a = 0, b = srcH - 1;
  while (a <= b && !src[a]) ++a;
  while (b >= a && !src[b]) --b;
  if (a > b) return;
  std::vector<uint8_t> ink(src + a, src + b + 1);
  const int room = h > 1 ? h - 1 : h;
  for (std::size_t i = ink.size(); ink.size() > static_cast<std::size_t>(room) && i-- > 1;)
    if (ink[i] == ink[i - 1]) ink.erase(ink.begin() + i);
  if (ink.size() > static_cast<std::size_t>(h)) ink.resize(h);
  const int n = static_cast<int>(ink.size());
  const int top = n <= room ? (room - n) / 2 : 0;
  for (int i = 0; i < n; ++i) dst[top + i] = ink[i];
}

// The shade and block characters, drawn so that they tile the cell exactly, and the two solid
// pointers of bytes 16 and 17 (the console fonts list only arrows for them).
bool ruleGlyph(uint8_t ch, uint8_t* g, int h) {
  if (ch == 16 || ch == 17) {
    // Seven rows widening to the point in the middle: 1, 2, 3, 4, 5 then 7 pixels and back
    // (8 rows: 1, 3, 5, 7, 5, 3, 1).
    static constexpr uint8_t right14[14] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE,
                                            0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00};
    static constexpr uint8_t right8[8] = {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00};
    const uint8_t* src = h == 14 ? right14 : h == 8 ? right8 : nullptr;
    if (!src) return false;
    for (int y = 0; y < h; ++y) {
      uint8_t v = src[y];
      if (ch == 17) {  // mirrored and moved one pixel left, to sit in the cell as the right one does
        uint8_t m = 0;
        for (int b = 0; b < 8; ++b)
          if (v & (1 << b)) m |= static_cast<uint8_t>(1 << (7 - b));
        v = static_cast<uint8_t>(m << 1);
      }
      g[y] = v;
    }
    return true;
  }
  for (int y = 0; y < h; ++y) {
    uint8_t v;
    switch (ch) {
      case 176: v = (y & 1) ? 0x44 : 0x11; break;  // light shade
      case 177: v = (y & 1) ? 0xAA : 0x55; break;  // medium shade
      case 178: v = (y & 1) ? 0x77 : 0xDD; break;  // dark shade
      case 219: v = 0xFF; break;                   // full block
      case 220: v = y >= h / 2 ? 0xFF : 0x00; break;  // lower half
      case 221: v = 0xF0; break;                   // left half
      case 222: v = 0x0F; break;                   // right half
      case 223: v = y < h / 2 ? 0xFF : 0x00; break;  // upper half
      default: return false;
    }
    g[y] = v;
  }
  return true;
}

}  // namespace

uint32_t cp437ToUnicode(uint8_t ch) { return cp437().code[ch]; }

std::string cp437ToUtf8(const std::string& s) {
  std::string out;
  out.reserve(s.size() * 3);
  for (unsigned char c : s) {
    const uint32_t u = cp437ToUnicode(c);
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::shared_ptr<Font> Font::loadConsole(int height, std::string* error, const std::string& dir) {
  auto fail = [&](const std::string& text) -> std::shared_ptr<Font> {
    if (error) *error = text;
    return nullptr;
  };
  if (height != 14 && height != 8) return fail("no console font of height " + std::to_string(height));
  const std::string name = height == 14 ? "Uni2-VGA14.psf.gz" : "Uni2-VGA8.psf.gz";
  const std::string path = dir + "/" + name;
  Psf main;
  std::string why;
  if (!loadPsf(path, main, why))
    return fail("Cannot load the screen font " + path + " (" + why +
                "); install the Debian package console-setup-linux");
  if (main.height != height)
    return fail("The screen font " + path + " is " + std::to_string(main.height) + " pixels high, not " +
                std::to_string(height) + "; install the Debian package console-setup-linux");
  Psf spare;
  const bool haveSpare = loadPsf(dir + (height == 14 ? "/Uni2-Fixed14.psf.gz" : "/Uni2-Fixed13.psf.gz"), spare, why);

  auto font = std::make_shared<Font>();
  font->height_ = height;
  font->bits_.assign(static_cast<std::size_t>(256) * height, 0);
  for (int ch = 0; ch < 256; ++ch) {
    uint8_t* dst = &font->bits_[static_cast<std::size_t>(ch) * height];
    if (ch == 0 || ch == 32 || ch == 255) continue;  // blanks
    if (ruleGlyph(static_cast<uint8_t>(ch), dst, height)) continue;
    const uint32_t u = cp437ToUnicode(static_cast<uint8_t>(ch));
    if (const uint8_t* g = findGlyph(main, u)) {
      std::memcpy(dst, g, height);
    } else if (const uint8_t* s = haveSpare ? findGlyph(spare, u) : nullptr) {
      fitGlyph(s, spare.height, dst, height);
    }
  }
  return font;
}
