/*
 * Turns one page of palette indices into a 4-bit PNG that carries the sixteen current colours. A
 * bad page number, or a failure to open, encode or flush, gives false. libpng reports errors by
 * jumping back into writePng, so what must be released is set up before the jump point.
 */
#include "platform/Png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/Framebuffer.h"

namespace {

struct FileCloser {
  FILE* f;
  ~FileCloser() {
    if (f) std::fclose(f);
  }
};

}  // namespace

// A 4-bit palette image of the page as the palette shows it (the standard PC colours unless the
// program changed an entry).
bool writePng(const Framebuffer& fb, int page, const std::string& path) {
  if (page < 0 || page >= 2) return false;
  const int w = fb.width(), h = fb.height();
  const uint8_t* px = fb.pixels(page);
  FileCloser file{std::fopen(path.c_str(), "wb")};
  if (!file.f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built before setjmp, so the error return below still destroys it; a jump back over its
  // construction would not.
  std::vector<png_bytep> rows(h);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.f);
  png_set_IHDR(png, info, w, h, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color pal[16];
  for (int i = 0; i < 16; ++i) {
    // For example 0xAA5500 gives red 0xAA, green 0x55 and blue 0, as each cast keeps the low eight
    // bits.
    const uint32_t c = fb.rgb(i);
    pal[i].red = static_cast<png_byte>(c >> 16);
    pal[i].green = static_cast<png_byte>(c >> 8);
    pal[i].blue = static_cast<png_byte>(c);
  }
  png_set_PLTE(png, info, pal, 16);
  png_write_info(png, info);
  png_set_packing(png);  // rows are one byte a pixel; libpng packs them to 4 bits
  for (int y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(px + static_cast<std::size_t>(y) * w);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.f) != 0) return false;
  const bool ok = std::ferror(file.f) == 0;
  const int rc = std::fclose(file.f);
  // The stream is gone even when fclose failed, so FileCloser must not close it again.
  file.f = nullptr;
  return ok && rc == 0;
}
